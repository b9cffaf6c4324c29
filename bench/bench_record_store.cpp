// Loading the record files at the data limit, against a plain read of the
// same bytes. Run by hand: build/bench/bench_record_store

#include "record_data_generator.h"

#include "message_service.h"
#include "record_store.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>

namespace {

// Counts the boxes instead of showing them: a benchmark run must show none.
class CountingMessages : public MessageService
{
public:
    MessageAnswer show(const MessageRequest &) override
    {
        ++count;
        return MessageAnswer::Ok;
    }
    int count = 0;
};

CountingMessages g_messages;
DataPaths g_paths;

const QStringList kAllFiles = {QStringLiteral("Terms.txt"),         QStringLiteral("Classes.txt"),
                               QStringLiteral("Assignments.txt"),   QStringLiteral("Notes.txt"),
                               QStringLiteral("StudySessions.txt"), QStringLiteral("Tasks.txt"),
                               QStringLiteral("Events.txt")};
const QStringList kTermFiles = {QStringLiteral("Assignments.txt"), QStringLiteral("Notes.txt"),
                                QStringLiteral("StudySessions.txt")};

// The floor: each file opened and read in one go, as the loaders do.
qint64 plainRead(const QStringList &files)
{
    qint64 total = 0;
    for (const QString &name : files) {
        QFile f(g_paths.dataFile(name));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const qint64 size = f.size();
        QByteArray bytes(size, Qt::Uninitialized);
        total += f.read(bytes.data(), size);
        benchmark::DoNotOptimize(bytes.data());
    }
    return total;
}

// Each iteration starts as a new process would: the memory freed by the
// last one goes back to the system, so every page is touched afresh.
void freshMemory(benchmark::State &state)
{
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

void BM_PlainReadAll(benchmark::State &state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        freshMemory(state);
        bytes = plainRead(kAllFiles);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_FullLoad(benchmark::State &state)
{
    std::unique_ptr<RecordStore> store;
    for (auto _ : state) {
        state.PauseTiming();
        store = std::make_unique<RecordStore>(g_paths);
        malloc_trim(0);
        state.ResumeTiming();
        store->LoadTermsAndClasses();
        store->ActiveTermID = benchdata::kActiveTerm;
        store->LoadAssignmentsNotesAndStudySessions();
        store->LoadTasks();
        store->LoadEvents();
        benchmark::DoNotOptimize(store.get());
    }
    state.counters["terms"] = store->terms.count();
    state.counters["classes"] = store->classes.count();
    state.counters["assignments"] = store->assignments.count();
    state.counters["notes"] = store->notes.count();
    state.counters["sessions"] = store->studySessions.count();
    state.counters["tasks"] = store->tasks.count();
    state.counters["events"] = store->events.count();
}

void BM_PlainReadTerm(benchmark::State &state)
{
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = plainRead(kTermFiles);
    state.SetBytesProcessed(state.iterations() * bytes);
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
        benchmark::DoNotOptimize(&store);
    }
    state.counters["assignments"] = store.assignments.count();
    state.counters["notes"] = store.notes.count();
    state.counters["sessions"] = store.studySessions.count();
}

void BM_Tmp(benchmark::State &state)
{
    std::unique_ptr<RecordStore> store;
    for (auto _ : state) {
        state.PauseTiming();
        store = std::make_unique<RecordStore>(g_paths);
        state.ResumeTiming();
        switch (state.range(0)) {
        case 0: store->LoadTermsAndClasses(); break;
        case 1: store->LoadTasks(); break;
        case 2: store->LoadEvents(); break;
        case 3: store->ActiveTermID = benchdata::kActiveTerm; store->LoadAssignmentsNotesAndStudySessions(); break;
        }
    }
}
BENCHMARK(BM_Tmp)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadTerm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReloadActiveTerm)->Unit(benchmark::kMillisecond)->UseRealTime();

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

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto ratio = [&](const char *load, const char *floor) {
        const auto l = reporter.times.find(load), f = reporter.times.find(floor);
        if (l == reporter.times.end() || f == reporter.times.end() || f->second <= 0)
            return;
        std::printf("%-22s %8.2f ms   floor %-18s %8.2f ms   ratio %.2f\n", load, l->second * 1e3, floor,
                    f->second * 1e3, l->second / f->second);
    };
    std::printf("\n");
    ratio("BM_FullLoad", "BM_PlainReadAll");
    ratio("BM_ReloadActiveTerm", "BM_PlainReadTerm");
    if (g_messages.count)
        std::printf("warning: %d message boxes were shown during the run\n", g_messages.count);
    MessageService::install(nullptr);
    return 0;
}
