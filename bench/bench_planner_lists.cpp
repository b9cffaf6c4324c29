// The Tasks, Events and Today's Reminders lists, rebuilt and sorted as on
// every redraw and header click:
//  - Tasks at the data limit, 32,767 tasks;
//  - Today's Reminders over 32,767 tasks, 32,767 assignments and 32,767
//    events: rebuilt on a redraw, the first build after loading, and the
//    build after one task was edited;
//  - Events over a Year range: 1,000 events of mixed recurrence (about
//    38,000 rows), and the limit: 32,767 events on every day of the week,
//    about 12 million rows, with the bytes a row takes;
//  - one screen of cells, at 1,000 events and at the limit: what painting or
//    scrolling a screen costs.
// The floors: one pass over the fields a build reads, and one pass writing
// as many 8-byte rows as the limit builds.
//
// Run: build/bench/bench_planner_lists
// For the memory figure alone: --benchmark_filter=EventsAtTheLimit

#include "event_data_generator.h"
#include "event_list.h"
#include "list_sort.h"
#include "record_store.h"
#include "reminder_list.h"
#include "task_list.h"
#include "values/date_text.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCount = kMaxRecords;
const QDate kToday(2026, 3, 10);

QString words(QRandomGenerator &rng, int count)
{
    static const QString pool[] = {QStringLiteral("Buy"),  QStringLiteral("paper"), QStringLiteral("call"),
                                   QStringLiteral("plan"), QStringLiteral("trip"),  QStringLiteral("Clean"),
                                   QStringLiteral("room"), QStringLiteral("bike"),  QStringLiteral("fix")};
    QString out;
    for (int i = 0; i < count; ++i)
        out += (i ? QStringLiteral(" ") : QString()) + pool[rng.bounded(9)];
    return out;
}

const QString kLeads[] = {QStringLiteral("None"), QStringLiteral("1 Day"), QStringLiteral("7 Days"),
                          QStringLiteral("14 Days")};

// 32,767 tasks of every type and priority, two in three with a deadline
// within a year around today, a third done.
void fillTasks(TaskLists &t)
{
    static const QString types[] = {QStringLiteral("None"),   QStringLiteral("School"), QStringLiteral("Home"),
                                    QStringLiteral("Idea"),   QStringLiteral("Work"),   QStringLiteral("Project")};
    static const QString priorities[] = {QStringLiteral("None"), QStringLiteral("Low"), QStringLiteral("Medium"),
                                         QStringLiteral("High")};
    QRandomGenerator rng(1953);
    for (int i = 1; i <= kCount; ++i) {
        const QString n = QString::number(i);
        t.TaskRecordNo.append(n);
        t.TaskID.append(n);
        t.TaskDescription.append(words(rng, 2 + int(rng.bounded(4))));
        t.TaskDateExists.append(rng.bounded(3) ? kTrueText : kFalseText);
        t.TaskDate.append(datetext::format(kToday.addDays(int(rng.bounded(365)) - 182)));
        t.TaskType.append(types[rng.bounded(6)]);
        t.TaskPriority.append(priorities[rng.bounded(4)]);
        t.TaskDone.append(rng.bounded(3) == 0 ? kTrueText : kFalseText);
        t.TaskNotes.append(QString());
        t.TaskReminder.append(kLeads[rng.bounded(4)]);
    }
}

// Eight classes and 32,767 assignments in them, due within a term around today.
void fillHomework(RecordStore &s)
{
    QRandomGenerator rng(1954);
    for (int c = 1; c <= 8; ++c) {
        s.classes.ClassID.append(QString::number(c));
        s.classes.ClassTermLink.append(QStringLiteral("1"));
        s.classes.ClassName.append(QStringLiteral("Class %1").arg(c));
        s.classes.ClassForeColor.append(QStringLiteral("Black"));
        s.classes.ClassBackColor.append(QStringLiteral("Khaki"));
        s.classes.ClassNotes.append(QString());
    }
    AssignmentLists &a = s.assignments;
    for (int j = 1; j <= kCount; ++j) {
        const QString n = QString::number(j);
        a.AssignmentRecordNo.append(n);
        a.AssignmentID.append(n);
        a.AssignmentClassLink.append(QString::number(1 + rng.bounded(8)));
        a.AssignmentDate.append(datetext::format(kToday.addDays(int(rng.bounded(140)) - 70)));
        a.AssignmentType.append(QStringLiteral("Homework"));
        a.AssignmentDifficulty.append(QStringLiteral("Average"));
        a.AssignmentEstTime.append(QStringLiteral("01 : 00"));
        a.AssignmentDescription.append(words(rng, 3));
        a.AssignmentDone.append(rng.bounded(2) ? kTrueText : kFalseText);
        a.AssignmentGrade.append(QString());
        a.AssignmentWeight.append(QStringLiteral("10"));
        a.AssignmentReminder.append(kLeads[rng.bounded(4)]);
    }
}

const RecordStore &taskStore()
{
    static std::unique_ptr<RecordStore> s;
    if (!s) {
        s = std::make_unique<RecordStore>();
        fillTasks(s->tasks);
    }
    return *s;
}

RecordStore &reminderStore()
{
    static std::unique_ptr<RecordStore> s;
    if (!s) {
        s = std::make_unique<RecordStore>();
        fillTasks(s->tasks);
        fillHomework(*s);
        fillEvents(s->events, kCount, kToday);
    }
    return *s;
}

// 32,767 weekly events ticked on all seven days, begun before the range and
// not ending: one row for every event and every day of a Year range.
const RecordStore &everyDayStore()
{
    static std::unique_ptr<RecordStore> s;
    if (!s) {
        s = std::make_unique<RecordStore>();
        fillEveryDayEvents(s->events, kCount);
    }
    return *s;
}

ListChoices choices(const QString &range) { return {kToday, QStringLiteral("All"), range, QString()}; }

double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// --- Floors -----------------------------------------------------------------

// One pass over the fields a Tasks build reads.
void BM_Floor_ReadTaskFields(benchmark::State &state)
{
    const TaskLists &t = taskStore().tasks;
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int i = 1; i <= t.count(); ++i)
            chars += t.TaskDescription.at(i).size() + t.TaskDateExists.at(i).size() + t.TaskDone.at(i).size() +
                     t.TaskType.at(i).size();
        benchmark::DoNotOptimize(chars);
    }
}

// Writing 12 million 8-byte rows, nothing else.
void BM_Floor_WriteRowsAtTheLimit(benchmark::State &state)
{
    const qint64 days = 365;
    for (auto _ : state) {
        QList<EventRow> rows;
        for (int i = 1; i <= kCount; ++i) {
            for (qint64 d = 0; d < days; ++d)
                rows.append(EventRow(i, kToday.addDays(d)));
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = double(kCount) * double(days);
}

// --- The lists --------------------------------------------------------------

template<class List>
void buildAndSort(benchmark::State &state, const RecordStore &store, const ListChoices &c)
{
    List list(store);
    const int column = int(state.range(0));
    for (auto _ : state) {
        list.build(c);
        list.sort(column, kSortAscending);
        benchmark::DoNotOptimize(list.rowCount());
    }
    state.counters["rows"] = double(list.rowCount());
}

// Column 5: Done (the default); 1: Name; 4: Date.
void BM_TasksBuildAndSort(benchmark::State &state)
{
    buildAndSort<TaskList>(state, taskStore(), choices(QStringLiteral("All")));
}

// Rebuilt with the records unchanged since the last build, as on every
// redraw. Column 5: When (the default); 4: Description; 2: Class.
void BM_RemindersBuildAndSort(benchmark::State &state)
{
    buildAndSort<ReminderList>(state, reminderStore(), choices(QStringLiteral("Today")));
}

// The first build after the records are loaded: every task, assignment and
// event read. Column 5: When.
void BM_RemindersFirstBuild(benchmark::State &state)
{
    for (auto _ : state) {
        ReminderList list(reminderStore());
        list.build(choices(QStringLiteral("Today")));
        list.sort(5, kSortAscending);
        benchmark::DoNotOptimize(list.rowCount());
    }
}

// The build after one task was edited: the tasks are read again, the
// assignments and events are not. Column 5: When.
void BM_RemindersAfterTaskEdit(benchmark::State &state)
{
    RecordStore &store = reminderStore();
    ReminderList list(store);
    list.build(choices(QStringLiteral("Today")));
    for (auto _ : state) {
        store.tasks.TaskDescription.replace(1, store.tasks.TaskDescription.at(1));
        list.build(choices(QStringLiteral("Today")));
        list.sort(5, kSortAscending);
        benchmark::DoNotOptimize(list.rowCount());
    }
}

// 1,000 events of mixed recurrence over a Year range. Column 3: Date (the
// default); 1: Name; 4: Time.
void BM_EventsYearBuildAndSort(benchmark::State &state)
{
    buildAndSort<EventList>(state, generatedEventStore(1000, kToday), choices(QStringLiteral("Year")));
}

// The limit: about 12 million rows. Column 0: built only; 3: Date (the
// default); 1: Name.
void BM_EventsAtTheLimit(benchmark::State &state)
{
    buildAndSort<EventList>(state, everyDayStore(), choices(QStringLiteral("Year")));
    state.counters["bytes_per_row"] = double(sizeof(EventRow));
    state.counters["rows_MB"] = state.counters["rows"] * double(sizeof(EventRow)) / 1e6;
    state.counters["peak_RSS_MB"] = peakResidentMB();
}

// One screen (24 rows) of cells in the middle of the list, as painting or
// scrolling reads them; at 1,000 mixed events and at the limit.
void BM_EventScreenCells(benchmark::State &state)
{
    const RecordStore &store = state.range(0) == 0 ? generatedEventStore(1000, kToday) : everyDayStore();
    EventList list(store);
    list.build(choices(QStringLiteral("Year")));
    list.sort(3, kSortAscending);
    const int top = list.rowCount() / 2;
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int n = top; n < top + 24; ++n) {
            chars += list.backColor(n).size() + list.foreColor(n).size();
            for (int k = 1; k <= 5; ++k)
                chars += list.cell(n, k).text.size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.counters["rows"] = double(list.rowCount());
}

} // namespace

BENCHMARK(BM_EventsAtTheLimit)->Arg(0)->Arg(3)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Floor_WriteRowsAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Floor_ReadTaskFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TasksBuildAndSort)->Arg(5)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemindersBuildAndSort)->Arg(5)->Arg(4)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemindersFirstBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemindersAfterTaskEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventsYearBuildAndSort)->Arg(3)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventScreenCells)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
