// Events list ranges and Today's Reminders over generated events of mixed
// recurrence, at 1,000 events and at the data limit of 32,767. The floors: a
// plain pass over the event field lists, and reading every event's rule.
//
// Run: build/bench/bench_recurrence

#include "event_data_generator.h"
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

const RecordStore &storeWith(int count)
{
    return generatedEventStore(count, kToday);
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
