#pragma once

// Events of mixed recurrence written straight into the field lists, for the
// benchmarks of the Events list, the reminders and the calendar's day marks.

#include "record_store.h"
#include "values/date_text.h"

#include <QDate>
#include <QRandomGenerator>
#include <array>
#include <map>
#include <memory>
#include <utility>

// Which days the events fall on: any, or Mondays only (the same mix, but
// whatever month is shown only its Mondays can hold events).
enum class EventDays
{
    Any,
    MondaysOnly
};

// One event in ten once, three in ten each weekly on one to three weekdays,
// monthly and yearly; dated over the last 25 years (so that old series are skipped over),
// a third of them ending, all reminded 30 days ahead.
inline void fillEvents(EventLists &events, int count, QDate today, EventDays days = EventDays::Any)
{
    const bool mondays = days == EventDays::MondaysOnly;
    static const std::array<QString, 5> numbers = {QStringLiteral("First"), QStringLiteral("Second"),
                                                   QStringLiteral("Third"), QStringLiteral("Fourth"),
                                                   QStringLiteral("Last")};
    static const std::array<QString, 7> weekdays = {QStringLiteral("Monday"),    QStringLiteral("Tuesday"),
                                                    QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                                    QStringLiteral("Friday"),    QStringLiteral("Saturday"),
                                                    QStringLiteral("Sunday")};
    static const std::array<QString, 4> types = {QStringLiteral("Class"), QStringLiteral("Birthday"),
                                                 QStringLiteral("Work"), QStringLiteral("None")};
    QRandomGenerator rng(4711);
    for (int n = 1; n <= count; ++n) {
        const int kind = n % 10 == 0 ? 0 : 1 + (n % 10 - 1) / 3; // once, weekly, monthly, yearly
        QDate date = today.addDays(-int(rng.bounded(25 * 365)) + 30);
        if (mondays)
            date = date.addDays(1 - date.dayOfWeek());
        QString recurrence = QStringLiteral("None"), sameDate = QStringLiteral("False"),
                number = QStringLiteral("First"), repeatDay = QStringLiteral("Day"),
                mask = QStringLiteral("FFFFFFF");
        if (kind == 1) {
            recurrence = QStringLiteral("Day");
            for (int k = 0; k < 3; ++k)
                mask[rng.bounded(7)] = QLatin1Char('T');
            if (mondays)
                mask = QStringLiteral("TFFFFFF");
        } else if (kind >= 2) {
            recurrence = kind == 2 ? QStringLiteral("Month") : QStringLiteral("Year");
            if (rng.bounded(3) == 0 && !mondays) {
                sameDate = QStringLiteral("True");
            } else {
                const int week = (date.day() - 1) / 7;
                number = numbers[size_t(week == 4 ? 4 : week)];
                repeatDay = weekdays[size_t(date.dayOfWeek() - 1)];
            }
        }
        const bool ends = rng.bounded(3) == 0;
        events.EventRecordNo.append(QString::number(n));
        events.EventID.append(QString::number(n));
        events.EventDate.append(datetext::format(date));
        events.EventDescription.append(QStringLiteral("Event %1").arg(n));
        events.EventType.append(types[size_t(rng.bounded(4))]);
        events.EventTime.append(QStringLiteral("None"));
        events.EventRecurrence.append(recurrence);
        events.EventSameDate.append(sameDate);
        events.EventRepeatNumber.append(number);
        events.EventRepeatDay.append(repeatDay);
        events.EventRepeatDaily.append(mask);
        events.EventEnd.append(ends ? QStringLiteral("True") : QStringLiteral("False"));
        events.EventEndDate.append(ends ? datetext::format(today.addDays(int(rng.bounded(400)))) : QString());
        events.EventNotes.append(QString());
        events.EventReminder.append(QStringLiteral("30 Days"));
    }
}

// `count` weekly events ticked on all seven days, begun before any range
// from 2025/09/01 on and not ending: one occurrence on every day. Every third
// is of Type "Work", the others "Class"; all at 8:00 am.
inline void fillEveryDayEvents(EventLists &e, int count)
{
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        e.EventRecordNo.append(n);
        e.EventID.append(n);
        e.EventDate.append(QStringLiteral("2025/09/01"));
        e.EventDescription.append(QStringLiteral("Event %1").arg(i));
        e.EventType.append(i % 3 ? QStringLiteral("Class") : QStringLiteral("Work"));
        e.EventTime.append(QStringLiteral("8:00 am"));
        e.EventRecurrence.append(QStringLiteral("Day"));
        e.EventSameDate.append(kFalseText);
        e.EventRepeatNumber.append(QStringLiteral("First"));
        e.EventRepeatDay.append(QStringLiteral("Day"));
        e.EventRepeatDaily.append(QStringLiteral("TTTTTTT"));
        e.EventEnd.append(kFalseText);
        e.EventEndDate.append(QString());
        e.EventNotes.append(QString());
        e.EventReminder.append(QStringLiteral("None"));
    }
}

// A store holding `count` generated events, made once for each count and
// kind of days and kept for the whole run.
inline const RecordStore &generatedEventStore(int count, QDate today, EventDays days = EventDays::Any)
{
    static std::map<std::pair<int, EventDays>, std::unique_ptr<RecordStore>> stores;
    std::unique_ptr<RecordStore> &store = stores[{count, days}];
    if (!store) {
        store = std::make_unique<RecordStore>();
        fillEvents(store->events, count, today, days);
    }
    return *store;
}
