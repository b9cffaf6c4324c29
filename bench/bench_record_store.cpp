// Loading the record files at the data limit, against a plain read of the
// same bytes, and saving an edited record there, against a plain synced
// write of it. Run by hand: build/bench/bench_record_store

#include "record_data_generator.h"

#include "counting_messages.h"
#include "record_items.h"
#include "record_store.h"
#include "reminder_rows.h"
#include "services/message_service.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>
#include <map>
#include <memory>

namespace {

benchdata::CountingMessages g_messages;
DataPaths g_paths;

const QStringList kAllFiles = {QStringLiteral("Terms.txt"),         QStringLiteral("Classes.txt"),
                               QStringLiteral("Assignments.txt"),   QStringLiteral("Notes.txt"),
                               QStringLiteral("StudySessions.txt"), QStringLiteral("Tasks.txt"),
                               QStringLiteral("Events.txt")};
const QStringList kTermFiles = {QStringLiteral("Assignments.txt"), QStringLiteral("Notes.txt"),
                                QStringLiteral("StudySessions.txt")};

// The floor: each file opened and read in one go into one buffer, as the
// loaders read them.
qint64 plainRead(const QStringList &files, QByteArray &buffer)
{
    qint64 total = 0;
    for (const QString &name : files) {
        QFile f(g_paths.dataFile(name));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const qint64 size = f.size();
        if (buffer.capacity() < size)
            buffer = QByteArray(size, Qt::Uninitialized);
        buffer.resize(size);
        total += f.read(buffer.data(), size);
        benchmark::DoNotOptimize(buffer.data());
    }
    return total;
}

void loadAll(RecordStore &store)
{
    store.LoadTermsAndClasses();
    store.ActiveTermID = benchdata::kActiveTerm;
    store.LoadAssignmentsNotesAndStudySessions();
    store.LoadTasks();
    store.LoadEvents();
}

void clearAll(RecordStore &store)
{
    store.terms.clear();
    store.classes.clear();
    store.assignments.clear();
    store.notes.clear();
    store.studySessions.clear();
    store.tasks.clear();
    store.events.clear();
}

// Resident memory of this process in kB, from /proc/self/status.
long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Every text of every list read once, as a session that shows every record
// would.
template <typename Lists>
void readEveryField(const Lists &lists, std::initializer_list<FieldList Lists::*> fields, qsizetype &chars)
{
    for (FieldList Lists::*list : fields) {
        const FieldList &l = lists.*list;
        for (int i = 1; i <= l.count(); ++i)
            chars += l.at(i).size();
    }
}

// The memory a full load adds, then what reading every field adds to it.
void printMemory()
{
    malloc_trim(0);
    const long before = residentKb();
    RecordStore store(g_paths);
    loadAll(store);
    const long loaded = residentKb();
    qsizetype chars = 0;
    using T = TermLists;
    readEveryField(store.terms, {&T::TermID, &T::TermName, &T::TermStart, &T::TermEnd}, chars);
    using C = ClassLists;
    readEveryField(store.classes,
                   {&C::ClassID, &C::ClassTermLink, &C::ClassName, &C::ClassForeColor, &C::ClassBackColor,
                    &C::ClassNotes},
                   chars);
    using A = AssignmentLists;
    readEveryField(store.assignments,
                   {&A::AssignmentRecordNo, &A::AssignmentID, &A::AssignmentClassLink, &A::AssignmentDate,
                    &A::AssignmentType, &A::AssignmentDifficulty, &A::AssignmentEstTime,
                    &A::AssignmentDescription, &A::AssignmentDone, &A::AssignmentGrade, &A::AssignmentWeight,
                    &A::AssignmentReminder},
                   chars);
    readEveryField(store.notes, {&NoteLists::NoteRecordNo, &NoteLists::NoteLinkID}, chars);
    using S = StudySessionLists;
    readEveryField(
        store.studySessions,
        {&S::StudySessionRecordNo, &S::StudySessionLinkID, &S::StudySessionLength, &S::StudySessionDate},
        chars);
    using K = TaskLists;
    readEveryField(store.tasks,
                   {&K::TaskRecordNo, &K::TaskID, &K::TaskDescription, &K::TaskDateExists, &K::TaskDate,
                    &K::TaskType, &K::TaskPriority, &K::TaskDone, &K::TaskNotes, &K::TaskReminder},
                   chars);
    using E = EventLists;
    readEveryField(store.events,
                   {&E::EventRecordNo, &E::EventID, &E::EventDate, &E::EventDescription, &E::EventType,
                    &E::EventTime, &E::EventRecurrence, &E::EventSameDate, &E::EventRepeatNumber,
                    &E::EventRepeatDay, &E::EventRepeatDaily, &E::EventEnd, &E::EventEndDate, &E::EventNotes,
                    &E::EventReminder},
                   chars);
    const long read = residentKb();
    std::printf("Resident memory: %ld kB before, full load +%ld kB, every field read +%ld kB more "
                "(%lld characters)\n",
                before, loaded - before, read - loaded, static_cast<long long>(chars));
}

void countRecords(benchmark::State &state, const RecordStore &store)
{
    state.counters["terms"] = store.terms.count();
    state.counters["classes"] = store.classes.count();
    state.counters["assignments"] = store.assignments.count();
    state.counters["notes"] = store.notes.count();
    state.counters["sessions"] = store.studySessions.count();
    state.counters["tasks"] = store.tasks.count();
    state.counters["events"] = store.events.count();
}

// Steady state: the memory of the last round is reused, as when the
// program loads again while running. Measures the work of reading and
// parsing rather than the system's cost of handing out fresh pages.
void BM_PlainRead(benchmark::State &state, const QStringList *files)
{
    QByteArray buffer;
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = plainRead(*files, buffer);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_FullLoad(benchmark::State &state)
{
    RecordStore store(g_paths);
    for (auto _ : state) {
        state.PauseTiming();
        clearAll(store);
        // Let the allocator sort out what was just freed (one larger request
        // does it), as a program starting up has nothing freed to sort out.
        std::free(std::malloc(4096));
        state.ResumeTiming();
        loadAll(store);
    }
    countRecords(state, store);
}

// What making a term active does to the store: the assignment, note and
// session lists emptied and loaded again.
void BM_ReloadActiveTerm(benchmark::State &state)
{
    RecordStore store(g_paths);
    store.LoadTermsAndClasses();
    store.ActiveTermID = benchdata::kActiveTerm;
    for (auto _ : state) {
        state.PauseTiming();
        store.assignments.clear();
        store.notes.clear();
        store.studySessions.clear();
        state.ResumeTiming();
        store.LoadAssignmentsNotesAndStudySessions();
    }
    state.counters["assignments"] = store.assignments.count();
    state.counters["notes"] = store.notes.count();
    state.counters["sessions"] = store.studySessions.count();
}

// The first Today's Reminders build after the files are loaded: every task,
// assignment and event the rule reads is read from its loaded bytes. The
// generated records lie in 2000 to 2009, so on the day after them every one
// not done is overdue and listed.
void BM_FirstRemindersAfterLoad(benchmark::State &state)
{
    RecordStore store(g_paths);
    qsizetype rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearAll(store);
        loadAll(store);
        state.ResumeTiming();
        rows = BuildReminderRows(store, QDate(2010, 1, 1), ReminderListFilter::All).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// One task edited and saved at the data limit, every file loaded, as the
// edit flow does it: its
// description replaced in the lists and its record written in place, synced.
// The floor is the same record's bytes written in place and synced with no
// store around them. The same source builds against a store whose edit takes
// the store itself (one save of several files) and one whose edit takes the
// lists alone, so two builds compare on it.
template <typename Store, typename Save>
auto editTask(Store &store, int index, const RecordItems<TaskLists> &items, Save save, int)
    -> decltype(storeEditedRecord(store, store.tasks, index, items, save))
{
    return storeEditedRecord(store, store.tasks, index, items, save);
}
template <typename Store, typename Save>
bool editTask(Store &store, int index, const RecordItems<TaskLists> &items, Save save, long)
{
    return storeEditedRecord(store.tasks, index, items, save);
}

constexpr int kEditedTask = 100;

void fillEditedTask(TaskBuffer &task, const QString &description)
{
    const QString number = QString::number(kEditedTask);
    task = {number, number, QDate(2005, 1, 1), description, QStringLiteral("True"), QStringLiteral("School"),
            QStringLiteral("High"), QStringLiteral("False"), QString(), QStringLiteral("None")};
}

void BM_EditTaskSave(benchmark::State &state)
{
    RecordStore store(g_paths);
    loadAll(store); // as the planner holds them: every list full
    int round = 0;
    bool saved = true;
    for (auto _ : state) {
        const QString description = QStringLiteral("Edited task %1").arg(++round % 2);
        saved = editTask(store, kEditedTask, {{&TaskLists::TaskDescription, description}}, [&] {
            fillEditedTask(store.CurrentTask, description);
            return store.SaveTaskRecord(kEditedTask);
        }, 0) && saved;
    }
    if (!saved)
        state.SkipWithError("a save failed");
    state.counters["tasks"] = store.tasks.count();
}

void BM_PlainRecordWriteSynced(benchmark::State &state)
{
    QFile f(g_paths.dataFile(QStringLiteral("Tasks.txt")));
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        state.SkipWithError("Tasks.txt does not open");
        return;
    }
    const qint64 at = qint64(kEditedTask - 1) * 1000;
    f.seek(at);
    const QByteArray record = f.read(1000);
    for (auto _ : state) {
        if (!f.seek(at) || f.write(record) != record.size() || ::fsync(f.handle()) != 0) {
            state.SkipWithError("the write failed");
            break;
        }
    }
}

// Start-up: each round begins as a new process would, with every page it
// touches handed out afresh by the system.
void BM_PlainReadAllCold(benchmark::State &state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        QByteArray buffer;
        bytes = plainRead(kAllFiles, buffer);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_FullLoadCold(benchmark::State &state)
{
    std::unique_ptr<RecordStore> store;
    for (auto _ : state) {
        state.PauseTiming();
        store = std::make_unique<RecordStore>(g_paths);
        malloc_trim(0);
        state.ResumeTiming();
        loadAll(*store);
    }
    countRecords(state, *store);
}

BENCHMARK_CAPTURE(BM_PlainRead, all, &kAllFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(BM_PlainRead, term, &kTermFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReloadActiveTerm)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PlainReadAllCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_FirstRemindersAfterLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FullLoadCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_PlainRecordWriteSynced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_EditTaskSave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MessageService::install(&g_messages);
    // BRINDLECOVE_BENCH_DATA names a folder that keeps the generated files
    // between runs; otherwise they go to a temporary folder.
    QTemporaryDir tmp;
    const QString keep = qEnvironmentVariable("BRINDLECOVE_BENCH_DATA");
    g_paths.DataPath = keep.isEmpty() ? tmp.path() : keep;
    if (!QFileInfo::exists(g_paths.dataFile(QStringLiteral("Events.txt")))) {
        std::printf("Generating seven files of %d records in %s ...\n", benchdata::kRecords,
                    qPrintable(g_paths.DataPath));
        if (!QDir().mkpath(g_paths.DataPath) || !benchdata::generate(g_paths.DataPath)) {
            std::fprintf(stderr, "Could not write the record files.\n");
            return 1;
        }
    }
    if (!g_paths.openDataFolder()) {
        std::fprintf(stderr, "Could not open the data folder.\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    printMemory();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto ratio = [&](const char *load, const char *floor) {
        const auto l = reporter.times.find(load), f = reporter.times.find(floor);
        if (l == reporter.times.end() || f == reporter.times.end() || f->second <= 0)
            return;
        std::printf("%-20s %8.2f ms   floor %-20s %8.2f ms   ratio %.2f\n", load, l->second * 1e3, floor,
                    f->second * 1e3, l->second / f->second);
    };
    std::printf("\n");
    ratio("BM_FullLoad", "BM_PlainRead/all");
    ratio("BM_ReloadActiveTerm", "BM_PlainRead/term");
    ratio("BM_FullLoadCold", "BM_PlainReadAllCold");
    ratio("BM_EditTaskSave", "BM_PlainRecordWriteSynced");
    if (g_messages.count)
        std::printf("warning: %d message boxes were shown during the run\n", g_messages.count);
    MessageService::install(nullptr);
    return 0;
}
