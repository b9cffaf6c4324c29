// Events list ranges and Today's Reminders over generated events of mixed
// recurrence, at 1,000 events and at the data limit of 32,767. The floors: a
// plain pass over the event field lists, and reading every event's rule.
//
// Run: build/bench/bench_recurrence

#include "date_text.h"
#include "event_rows.h"
#include "event_rule.h"
#include "record_store.h"
#include "reminder_rows.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>

namespace {

const QDate kToday(2026, 3, 10);

// One event in ten once, three in ten each weekly on one to three weekdays,
// monthly and yearly; dated over the last 25 years (so that old series are skipped over),
// a third of them ending, all reminded 30 days ahead.
void fillEvents(EventLists &events, int count)
{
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
        QDate date = kToday.addDays(-int(rng.bounded(25 * 365)) + 30);
        QString recurrence = QStringLiteral("None"), sameDate = QStringLiteral("False"),
                number = QStringLiteral("First"), repeatDay = QStringLiteral("Day"),
                mask = QStringLiteral("FFFFFFF");
        if (kind == 1) {
            recurrence = QStringLiteral("Day");
            for (int k = 0; k < 3; ++k)
                mask[rng.bounded(7)] = QLatin1Char('T');
        } else if (kind >= 2) {
            recurrence = kind == 2 ? QStringLiteral("Month") : QStringLiteral("Year");
            if (rng.bounded(3) == 0) {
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
        events.EventEndDate.append(ends ? datetext::format(kToday.addDays(int(rng.bounded(400))))
                                        : QString());
        events.EventNotes.append(QString());
        events.EventReminder.append(QStringLiteral("30 Days"));
    }
}

const RecordStore &storeWith(int count)
{
    static std::map<int, std::unique_ptr<RecordStore>> stores;
    std::unique_ptr<RecordStore> &store = stores[count];
    if (!store) {
        store = std::make_unique<RecordStore>();
        fillEvents(store->events, count);
    }
    return *store;
}

// Floor: touch the fields the rule reads, once per event.
void BM_PassOverEventLists(benchmark::State &state)
{
    const EventLists &events = storeWith(int(state.range(0))).events;
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int i = 1; i <= events.count(); ++i)
            chars += events.EventDate.at(i).size() + events.EventRecurrence.at(i).size() +
                     events.EventRepeatDaily.at(i).size() + events.EventReminder.at(i).size();
        benchmark::DoNotOptimize(chars);
    }
}

// Floor: read every event's rule into its typed form.
void BM_ParseEventRules(benchmark::State &state)
{
    const EventLists &events = storeWith(int(state.range(0))).events;
    for (auto _ : state)
        benchmark::DoNotOptimize(parseEventRules(events));
}

void BM_YearRange(benchmark::State &state)
{
    const EventLists &events = storeWith(int(state.range(0))).events;
    qsizetype rows = 0;
    for (auto _ : state) {
        const EventRowBuild build =
            BuildEventRowsForRange(events, kToday, EventRange::Year, EventListFilter::All);
        rows = build.rows.size();
        benchmark::DoNotOptimize(build.rows.data());
    }
    state.counters["rows"] = double(rows);
}

void BM_Reminders(benchmark::State &state)
{
    const RecordStore &store = storeWith(int(state.range(0)));
    qsizetype rows = 0;
    for (auto _ : state) {
        const ReminderRowBuild build = BuildReminderRows(store, kToday, ReminderListFilter::All);
        rows = build.rows.size();
        benchmark::DoNotOptimize(build.rows.data());
    }
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BM_PassOverEventLists)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseEventRules)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearRange)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reminders)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
