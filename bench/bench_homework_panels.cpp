// The grade point averages and the study time of the day: computed afresh,
// as a refresh computes them from what is kept since the records last
// changed, and after an edit of one field that makes them read it again.
// Over an active term of 1,000 and of 32,767 assignments (eight classes, as
// many study sessions), with the due dates within four months (near) or one
// of them 2,700 years ahead (far); the records put into the lists as texts,
// or written to the record files and loaded (loaded: the texts stay the
// files' bytes until read). The floor: a plain pass over the fields both
// read.
//
// Run: build/bench/bench_homework_panels

#include "grade_averages.h"
#include "record_format.h"
#include "record_store.h"
#include "study_time.h"
#include "values/date_text.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace {

const QDate kToday(2026, 3, 10);

void fillTerm(RecordStore &store, int count, bool farDueDate)
{
    static const std::array<QString, 15> grades = {QString(),
                                                   QString(),
                                                   QString(),
                                                   QStringLiteral("A"),
                                                   QStringLiteral("A-"),
                                                   QStringLiteral("B+"),
                                                   QStringLiteral("B"),
                                                   QStringLiteral("B-"),
                                                   QStringLiteral("C+"),
                                                   QStringLiteral("C"),
                                                   QStringLiteral("C-"),
                                                   QStringLiteral("D+"),
                                                   QStringLiteral("D"),
                                                   QStringLiteral("E+"),
                                                   QStringLiteral("E")};
    QRandomGenerator rng(1107);
    store.ActiveTermID = 1;
    ClassLists &c = store.classes;
    for (int k = 1; k <= 8; ++k) {
        c.ClassID.append(QString::number(k));
        c.ClassTermLink.append(QStringLiteral("1"));
        c.ClassName.append(QStringLiteral("Class %1").arg(k));
        c.ClassForeColor.append(QStringLiteral("Black"));
        c.ClassBackColor.append(QStringLiteral("White"));
        c.ClassNotes.append(QString());
    }
    AssignmentLists &a = store.assignments;
    StudySessionLists &s = store.studySessions;
    for (int n = 1; n <= count; ++n) {
        const QString id = QString::number(n);
        const int due = farDueDate && n == count ? 1000000 : int(rng.bounded(150)) - 30;
        a.AssignmentRecordNo.append(id);
        a.AssignmentID.append(id);
        a.AssignmentClassLink.append(QString::number(1 + n % 8));
        a.AssignmentDate.append(datetext::format(kToday.addDays(due)));
        a.AssignmentType.append(QStringLiteral("Assignment"));
        a.AssignmentDifficulty.append(QStringLiteral("Average"));
        a.AssignmentEstTime.append(encoding::durationText(int(rng.bounded(6)), int(rng.bounded(60))));
        a.AssignmentDescription.append(QStringLiteral("Assignment %1").arg(n));
        a.AssignmentDone.append(rng.bounded(5) < 2 ? kTrueText : kFalseText);
        a.AssignmentGrade.append(grades[size_t(rng.bounded(int(grades.size())))]);
        a.AssignmentWeight.append(QString::number(1 + rng.bounded(10)));
        a.AssignmentReminder.append(QStringLiteral("1 Day"));

        s.StudySessionRecordNo.append(id);
        s.StudySessionLinkID.append(QString::number(1 + rng.bounded(count)));
        s.StudySessionLength.append(encoding::durationText(int(rng.bounded(3)), int(rng.bounded(60))));
        s.StudySessionDate.append(datetext::format(kToday.addDays(-int(rng.bounded(30)))));
    }
}

RecordStore &storeWith(int count, bool farDueDate)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<RecordStore>> stores;
    std::unique_ptr<RecordStore> &store = stores[{count, farDueDate}];
    if (!store) {
        store = std::make_unique<RecordStore>();
        fillTerm(*store, count, farDueDate);
    }
    return *store;
}

// The same records written to the record files and loaded, as after a
// start: the texts stay the files' bytes until they are read.
RecordStore &loadedStoreWith(int count, bool farDueDate)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<RecordStore>> stores;
    static QTemporaryDir dir;
    std::unique_ptr<RecordStore> &store = stores[{count, farDueDate}];
    if (store)
        return *store;
    const RecordStore &texts = storeWith(count, farDueDate);
    DataPaths paths;
    paths.DataPath = dir.filePath(QStringLiteral("%1-%2").arg(count).arg(farDueDate));
    paths.BackupPath = paths.DataPath + QStringLiteral("/Backup");
    QDir().mkpath(paths.BackupPath);
    if (!paths.openDataFolder())
        std::abort();
    const auto write = [&paths](const char *name, int n, auto &&append) {
        QByteArray bytes;
        for (int i = 1; i <= n; ++i)
            append(bytes, i);
        QFile file(paths.dataFile(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    };
    TermLists terms;
    terms.TermID.append(QStringLiteral("1"));
    terms.TermName.append(QStringLiteral("Term"));
    terms.TermStart.append(datetext::format(kToday.addDays(-60)));
    terms.TermEnd.append(datetext::format(kToday.addDays(60)));
    write("Terms.txt", 1, [&terms](QByteArray &out, int i) { recordformat::appendTerm(out, terms, i); });
    write("Classes.txt", texts.classes.count(),
          [&texts](QByteArray &out, int i) { recordformat::appendClass(out, texts.classes, i); });
    const AssignmentLists &a = texts.assignments;
    write("Assignments.txt", a.count(), [&a](QByteArray &out, int i) {
        recordformat::appendAssignment(
            out, AssignmentBuffer{a.AssignmentRecordNo.at(i), a.AssignmentID.at(i), a.AssignmentClassLink.at(i),
                                  datetext::parse(a.AssignmentDate.at(i)), a.AssignmentType.at(i),
                                  a.AssignmentDifficulty.at(i), a.AssignmentEstTime.at(i),
                                  a.AssignmentDescription.at(i), a.AssignmentDone.at(i), a.AssignmentGrade.at(i),
                                  a.AssignmentWeight.at(i), a.AssignmentReminder.at(i)});
    });
    write("Notes.txt", 0, [](QByteArray &, int) {});
    StudySessionWorkSet work;
    const StudySessionLists &s = texts.studySessions;
    for (int i = 1; i <= s.count(); ++i) {
        work.StudySessionWorkRecordNo.append(s.StudySessionRecordNo.at(i));
        work.StudySessionWorkLinkID.append(s.StudySessionLinkID.at(i));
        work.StudySessionWorkLength.append(s.StudySessionLength.at(i));
        work.StudySessionWorkDate.append(s.StudySessionDate.at(i));
    }
    write("StudySessions.txt", s.count(),
          [&work](QByteArray &out, int i) { recordformat::appendStudySession(out, work, i); });
    store = std::make_unique<RecordStore>(paths);
    store->LoadTermsAndClasses();
    store->ActiveTermID = 1;
    store->LoadAssignmentsNotesAndStudySessions();
    if (store->assignments.count() != count || store->studySessions.count() != count)
        std::abort();
    return *store;
}

RecordStore &storeWith(const benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool far = state.range(1) != 0;
    return state.range(2) != 0 ? loadedStoreWith(count, far) : storeWith(count, far);
}

// Floor: touch every field the two computations read, once.
void BM_PassOverHomeworkLists(benchmark::State &state)
{
    const RecordStore &store = storeWith(int(state.range(0)), false);
    const AssignmentLists &a = store.assignments;
    const StudySessionLists &s = store.studySessions;
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int i = 1; i <= a.count(); ++i)
            chars += a.AssignmentID.at(i).size() + a.AssignmentClassLink.at(i).size() +
                     a.AssignmentDate.at(i).size() + a.AssignmentEstTime.at(i).size() +
                     a.AssignmentDescription.at(i).size() + a.AssignmentDone.at(i).size() +
                     a.AssignmentGrade.at(i).size() + a.AssignmentWeight.at(i).size();
        for (int i = 1; i <= s.count(); ++i)
            chars += s.StudySessionLinkID.at(i).size() + s.StudySessionLength.at(i).size();
        benchmark::DoNotOptimize(chars);
    }
}

void BM_GradeAverages(benchmark::State &state)
{
    const RecordStore &store = storeWith(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(gradeAverageItems(store));
}

// Before each computation one assignment is edited: `field` flips between
// two texts, and with record:1 every field the assignment editor writes is
// replaced too, as it writes them.
template<class Compute>
void afterEdit(benchmark::State &state, FieldList AssignmentLists::*field, const QString &one, const QString &other,
               Compute &&compute)
{
    static constexpr FieldList AssignmentLists::*kEdited[] = {
        &AssignmentLists::AssignmentClassLink, &AssignmentLists::AssignmentDate,
        &AssignmentLists::AssignmentType,      &AssignmentLists::AssignmentDifficulty,
        &AssignmentLists::AssignmentEstTime,   &AssignmentLists::AssignmentDescription,
        &AssignmentLists::AssignmentDone,      &AssignmentLists::AssignmentReminder,
        &AssignmentLists::AssignmentGrade,     &AssignmentLists::AssignmentWeight,
    };
    RecordStore &store = storeWith(state);
    AssignmentLists &a = store.assignments;
    const bool wholeRecord = state.range(3) != 0;
    const QString before = (a.*field).at(1);
    compute(store);
    int k = 0;
    for (auto _ : state) {
        if (wholeRecord) {
            for (FieldList AssignmentLists::*edited : kEdited)
                (a.*edited).replace(1, QString((a.*edited).at(1)));
        }
        (a.*field).replace(1, k++ % 2 ? one : other);
        compute(store);
    }
    (a.*field).replace(1, before);
}

// The grade averages as the main window computes them on a refresh after an
// edit: only what changed is read again.
void BM_GradeAveragesAfterEdit(benchmark::State &state)
{
    std::optional<GradeAverageSource> source;
    afterEdit(state, &AssignmentLists::AssignmentGrade, QStringLiteral("A"), QStringLiteral("B"),
              [&source](const RecordStore &store) {
                  if (!source)
                      source.emplace(store);
                  benchmark::DoNotOptimize(source->items());
              });
}

void BM_StudyTime(benchmark::State &state)
{
    const RecordStore &store = storeWith(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeSuggestedStudyTime(store, kToday));
}

// The study time as the main window computes it on each refresh: from the
// open work kept since the records last changed.
void BM_StudyTimeKept(benchmark::State &state)
{
    StudyTimeSource source(storeWith(state));
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(source.studyTime(kToday.addDays(k++ % 60)));
}

// The same after an edit (an assignment ticked done or not): only what
// changed is read again.
void BM_StudyTimeAfterEdit(benchmark::State &state)
{
    std::optional<StudyTimeSource> source;
    afterEdit(state, &AssignmentLists::AssignmentDone, kTrueText, kFalseText, [&source](const RecordStore &store) {
        if (!source)
            source.emplace(store);
        benchmark::DoNotOptimize(source->studyTime(kToday));
    });
}

} // namespace

BENCHMARK(BM_PassOverHomeworkLists)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradeAverages)
    ->ArgsProduct({{1000, 32767}, {0}, {0, 1}})
    ->ArgNames({"n", "far", "loaded"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradeAveragesAfterEdit)
    ->ArgsProduct({{32767}, {0}, {0, 1}, {0, 1}})
    ->ArgNames({"n", "far", "loaded", "record"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudyTime)
    ->ArgsProduct({{1000, 32767}, {0, 1}, {0, 1}})
    ->ArgNames({"n", "far", "loaded"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudyTimeKept)
    ->ArgsProduct({{1000, 32767}, {0, 1}, {0}})
    ->ArgNames({"n", "far", "loaded"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudyTimeAfterEdit)
    ->ArgsProduct({{32767}, {0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"n", "far", "loaded", "record"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
