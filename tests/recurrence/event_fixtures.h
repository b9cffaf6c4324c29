#pragma once

// Events written straight into the field lists, and a generator of random
// events for the cross-checks.

#include "event_rule.h"
#include "record_store.h"
#include "values/date_text.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <array>

// The stored texts of one event, defaulting to a one-off event.
struct EventTexts
{
    QString date{};
    QString recurrence = QStringLiteral("None");
    QString sameDate = QStringLiteral("False");
    QString repeatNumber = QStringLiteral("First");
    QString repeatDay = QStringLiteral("Day");
    QString repeatDaily = QStringLiteral("FFFFFFF");
    QString end = QStringLiteral("False");
    QString endDate{};
    QString type = QStringLiteral("None");
    QString reminder = QStringLiteral("None");
    QString description = QStringLiteral("Event");

    EventTexts &ending(const QString &last)
    {
        end = QStringLiteral("True");
        endDate = last;
        return *this;
    }
    EventTexts &ofType(const QString &t)
    {
        type = t;
        return *this;
    }
    EventTexts &remindedBy(const QString &r)
    {
        reminder = r;
        return *this;
    }
};
Q_DECLARE_METATYPE(EventTexts)

inline EventTexts onceOn(const QString &date)
{
    return EventTexts{.date = date};
}

inline EventTexts weeklyFrom(const QString &date, const QString &mask)
{
    return EventTexts{.date = date, .recurrence = QStringLiteral("Day"), .repeatDaily = mask};
}

// recurrence "Month" or "Year", on the same date.
inline EventTexts sameDateFrom(const QString &recurrence, const QString &date)
{
    return EventTexts{.date = date, .recurrence = recurrence, .sameDate = QStringLiteral("True")};
}

// recurrence "Month" or "Year", on the Nth day or weekday.
inline EventTexts nthFrom(const QString &recurrence, const QString &date, const QString &number,
                          const QString &day)
{
    return EventTexts{.date = date, .recurrence = recurrence, .repeatNumber = number, .repeatDay = day};
}

inline int addEvent(EventLists &events, const EventTexts &s)
{
    const int n = events.count() + 1;
    events.EventRecordNo.append(QString::number(n));
    events.EventID.append(QString::number(n));
    events.EventDate.append(s.date);
    events.EventDescription.append(s.description);
    events.EventType.append(s.type);
    events.EventTime.append(QStringLiteral("None"));
    events.EventRecurrence.append(s.recurrence);
    events.EventSameDate.append(s.sameDate);
    events.EventRepeatNumber.append(s.repeatNumber);
    events.EventRepeatDay.append(s.repeatDay);
    events.EventRepeatDaily.append(s.repeatDaily);
    events.EventEnd.append(s.end);
    events.EventEndDate.append(s.endDate);
    events.EventNotes.append(QString());
    events.EventReminder.append(s.reminder);
    return n;
}

inline const std::array<QString, 5> &repeatNumberTexts()
{
    static const std::array<QString, 5> texts = {QStringLiteral("First"), QStringLiteral("Second"),
                                                 QStringLiteral("Third"), QStringLiteral("Fourth"),
                                                 QStringLiteral("Last")};
    return texts;
}

// Monday first, as QDate::dayOfWeek() - 1.
inline const std::array<QString, 7> &weekdayTexts()
{
    static const std::array<QString, 7> texts = {QStringLiteral("Monday"),    QStringLiteral("Tuesday"),
                                                 QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                                 QStringLiteral("Friday"),    QStringLiteral("Saturday"),
                                                 QStringLiteral("Sunday")};
    return texts;
}

// Random events with a fixed seed. editorEvent() gives only what the event
// editor lets the student store; anyEvent() also gives readable events the
// editor would refuse (a rule that does not describe the event's own date, no
// weekday ticked, an end before the date) and damaged ones.
class EventGenerator
{
public:
    explicit EventGenerator(quint32 seed) : m_rng(seed) {}

    int below(int n) { return int(m_rng.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // A day between 1996 and 2036, or around 2100 (not a leap year), often on
    // the 29th to 31st, the last day of a month or in February.
    QDate date()
    {
        const int year = chance(8) ? 2097 + below(7) : 1996 + below(41);
        const int month = chance(20) ? 2 : 1 + below(12);
        const int dim = QDate(year, month, 1).daysInMonth();
        const int day = chance(35) ? std::min(29 + below(3), dim) : chance(10) ? dim : 1 + below(dim);
        return QDate(year, month, day);
    }

    QDate dateNear(QDate around, int spread)
    {
        return around.isValid() ? around.addDays(below(2 * spread + 1) - spread) : date();
    }
    QDate ownDateOf(const EventLists &events)
    {
        return datetext::parse(events.EventDate.at(1 + below(events.count())));
    }

    EventTexts editorEvent()
    {
        static const std::array<QString, 4> recurrences = {QStringLiteral("None"), QStringLiteral("Day"),
                                                           QStringLiteral("Month"), QStringLiteral("Year")};
        EventTexts s;
        QDate d = date();
        s.recurrence = recurrences[size_t(below(4))];
        if (s.recurrence == QLatin1String("Day")) {
            s.repeatDaily = mask(false);
        } else if (s.recurrence != QLatin1String("None")) {
            s.sameDate = chance(35) ? QStringLiteral("True") : QStringLiteral("False");
            s.repeatNumber = repeatNumberTexts()[size_t(below(5))];
            s.repeatDay = chance(50) ? QStringLiteral("Day") : weekdayTexts()[size_t(below(7))];
            if (s.sameDate == QLatin1String("False")) {
                if (chance(40)) {
                    // The Nth day: the date lies on day 1 to 4, or the last day.
                    s.repeatDay = QStringLiteral("Day");
                    const int n = below(5);
                    s.repeatNumber = repeatNumberTexts()[size_t(n)];
                    d = QDate(d.year(), d.month(), n < 4 ? n + 1 : d.daysInMonth());
                } else {
                    // The Nth weekday of the date itself; often in days 22 to
                    // 28, where "Fourth" and "Last" may both describe it.
                    if (chance(40))
                        d = QDate(d.year(), d.month(), 22 + below(7));
                    s.repeatDay = weekdayTexts()[size_t(d.dayOfWeek() - 1)];
                    const int week = (d.day() - 1) / 7; // 0..4
                    s.repeatNumber = repeatNumberTexts()[size_t(week == 4                 ? 4
                                                                : week == 3 && chance(50) ? 4
                                                                                          : week)];
                }
            }
        }
        s.date = datetext::format(d);
        if (chance(50))
            s.ending(datetext::format(d.addDays(chance(10) ? 0 : below(1500))));
        s.type = chance(30) ? QStringLiteral("Class") : QStringLiteral("Birthday");
        s.reminder = leadText(below(31));
        return s;
    }

    EventTexts anyEvent()
    {
        static const std::array<QString, 6> recurrences = {QStringLiteral("None"),  QStringLiteral("Day"),
                                                           QStringLiteral("Month"), QStringLiteral("Year"),
                                                           QStringLiteral("Week"),  QStringLiteral("month")};
        EventTexts s;
        const QDate d = date();
        s.date = chance(3) ? QStringLiteral("2026/02/30") : datetext::format(d);
        s.recurrence = recurrences[size_t(chance(5) ? 4 + below(2) : below(4))];
        s.repeatDaily = chance(5) ? QStringLiteral("TTT") : mask(true);
        s.sameDate = chance(35)  ? QStringLiteral("True")
                     : chance(3) ? QStringLiteral("Yes")
                                 : QStringLiteral("False");
        s.repeatNumber = chance(3) ? QStringLiteral("Fifth") : repeatNumberTexts()[size_t(below(5))];
        s.repeatDay = chance(40)  ? QStringLiteral("Day")
                      : chance(3) ? QStringLiteral("Funday")
                                  : weekdayTexts()[size_t(below(7))];
        if (chance(50))
            s.ending(chance(3) ? QStringLiteral("never") : datetext::format(d.addDays(below(1600) - 100)));
        s.type = chance(30) ? QStringLiteral("Class") : QStringLiteral("Work");
        s.reminder = leadText(below(31));
        return s;
    }

    static QString leadText(int lead)
    {
        if (lead == 0)
            return QStringLiteral("None");
        return lead == 1 ? QStringLiteral("1 Day") : QString::number(lead) + QStringLiteral(" Days");
    }

private:
    QString mask(bool mayBeEmpty)
    {
        for (;;) {
            QString m;
            for (int k = 0; k < 7; ++k)
                m += chance(40) ? QLatin1Char('T') : QLatin1Char('F');
            if (mayBeEmpty || m.contains(QLatin1Char('T')))
                return m;
        }
    }

    QRandomGenerator m_rng;
};

// Empty when the occurrences of one event, as a build listed them, come in
// the enumeration order: ascending by date, except that a weekly event lists
// each ticked weekday's days (a run of 7-day steps) before the next weekday's,
// the runs starting in date order (its own date, when unticked, is a run of
// its own and comes first).
inline QString enumerationOrderFault(const EventRule &rule, const QList<QDate> &dates)
{
    const bool weekly = rule.recurrence == Recurrence::Weekly;
    for (qsizetype k = 1, runStart = 0; k < dates.size(); ++k) {
        if (weekly && dates[k] == dates[k - 1].addDays(7))
            continue;
        if (!(dates[runStart] < dates[k]))
            return QStringLiteral("%1 listed after %2")
                .arg(dates[k].toString(Qt::ISODate), dates[runStart].toString(Qt::ISODate));
        runStart = k;
    }
    return {};
}
