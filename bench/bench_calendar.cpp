// The calendar's day marks in Events mode over generated events of mixed
// recurrence, at 1,000 events and at the data limit of 32,767: right after
// the events are loaded (no field decoded yet) and again later, for the month
// of today and for a month ten years back, with the events on any day and on
// Mondays only (where the cells never all fill). The floors: decoding the
// fields once after a load, and reading every event's rule once.
//
// Run: build/bench/bench_calendar

#include "day_marks.h"
#include "event_data_generator.h"
#include "event_rule.h"
#include "record_format.h"
#include "record_store.h"
#include "values/date_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDate kToday(2026, 3, 10);

const RecordStore &storeWith(int count, EventDays days = EventDays::Any)
{
    return generatedEventStore(count, kToday, days);
}

// Floor: read every event's rule into its typed form.
void BM_ParseEventRules(benchmark::State &state)
{
    const EventLists &events = storeWith(int(state.range(0))).events;
    for (auto _ : state)
        benchmark::DoNotOptimize(parseEventRules(events));
}

void markMonth(benchmark::State &state, QDate day, const QString &list, EventDays days = EventDays::Any)
{
    const RecordStore &store = storeWith(int(state.range(0)), days);
    const QDate first = MonthGrid(day, WeekStart::Sunday).firstCell();
    DayMarkSources sources;
    sources.mode = ViewMode::Events;
    sources.listText = list;
    sources.store = &store;
    DayMarks marks;
    for (auto _ : state) {
        marks = MarkCalendarDays(sources, first, marks);
        benchmark::DoNotOptimize(marks.CalCellHasItems.data());
    }
    state.counters["marked"] = double(marks.markedCount());
}

// The first marks after the events are loaded from Events.txt, when every
// field the marks read is still undecoded (the calendar is drawn before the
// Events list is built).
template <typename Work> void firstAfterLoad(benchmark::State &state, EventDays days, Work work)
{
    const EventLists &source = storeWith(int(state.range(0)), days).events;
    QTemporaryDir dir;
    DataPaths paths;
    paths.DataPath = dir.path();
    paths.openDataFolder();
    QByteArray bytes;
    for (int i = 1; i <= source.count(); ++i) {
        const EventBuffer e{source.EventRecordNo.at(i),
                            source.EventID.at(i),
                            datetext::parse(source.EventDate.at(i)),
                            source.EventDescription.at(i),
                            source.EventType.at(i),
                            source.EventTime.at(i),
                            source.EventReminder.at(i),
                            source.EventRecurrence.at(i),
                            source.EventSameDate.at(i),
                            source.EventRepeatNumber.at(i),
                            source.EventRepeatDay.at(i),
                            source.EventRepeatDaily.at(i),
                            source.EventEnd.at(i),
                            datetext::parse(source.EventEndDate.at(i)),
                            source.EventNotes.at(i)};
        recordformat::appendEvent(bytes, e);
    }
    QFile file(paths.dataFile(QStringLiteral("Events.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write Events.txt");
        return;
    }
    file.close();
    const QDate first = MonthGrid(kToday, WeekStart::Sunday).firstCell();
    DayMarks marks;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<RecordStore>(paths);
        store->LoadEvents();
        state.ResumeTiming();
        work(store->events, first, marks);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    if (marks.markedCount() > 0)
        state.counters["marked"] = double(marks.markedCount());
}

// With events on any day the 42 cells fill up early and the rest is
// skipped; with events on Mondays only no more than six cells can be marked,
// so every event is looked at: the worst case.
void markAll(const EventLists &events, QDate first, DayMarks &marks)
{
    marks = MarkEventDays(events, first, kListAll);
    benchmark::DoNotOptimize(marks.CalCellHasItems.data());
}

// Floor of the first marks after a load: decoding every field the marks may
// read, once.
void BM_DecodeAfterLoad(benchmark::State &state)
{
    firstAfterLoad(state, EventDays::MondaysOnly, [](const EventLists &e, QDate, DayMarks &) {
        qsizetype chars = 0;
        for (int i = 1; i <= e.count(); ++i)
            chars += e.EventDate.at(i).size() + e.EventRecurrence.at(i).size() +
                     e.EventDescription.at(i).size() + e.EventEnd.at(i).size() + e.EventEndDate.at(i).size() +
                     e.EventSameDate.at(i).size() + e.EventRepeatNumber.at(i).size() +
                     e.EventRepeatDay.at(i).size() + e.EventRepeatDaily.at(i).size();
        benchmark::DoNotOptimize(chars);
    });
}

void BM_MarkEventDays_FirstAfterLoad(benchmark::State &state)
{
    firstAfterLoad(state, EventDays::Any, markAll);
}
void BM_MarkEventDays_FirstAfterLoadMondays(benchmark::State &state)
{
    firstAfterLoad(state, EventDays::MondaysOnly, markAll);
}
void BM_MarkEventDays_ThisMonthMondays(benchmark::State &state)
{
    markMonth(state, kToday, kListAll, EventDays::MondaysOnly);
}
void BM_MarkEventDays_ThisMonth(benchmark::State &state)
{
    markMonth(state, kToday, kListAll);
}
void BM_MarkEventDays_ThisMonthClasses(benchmark::State &state)
{
    markMonth(state, kToday, kListClasses);
}
void BM_MarkEventDays_TenYearsBack(benchmark::State &state)
{
    markMonth(state, kToday.addYears(-10), kListAll);
}

} // namespace

BENCHMARK(BM_ParseEventRules)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAfterLoad)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkEventDays_FirstAfterLoad)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkEventDays_FirstAfterLoadMondays)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkEventDays_ThisMonthMondays)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkEventDays_ThisMonth)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkEventDays_ThisMonthClasses)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkEventDays_TenYearsBack)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
