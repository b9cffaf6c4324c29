// The grade point averages and the study time of the day, recomputed on every
// refresh (the study time from the open work kept since the records last
// changed, and after an edit that makes it read them again), over an active term of 1,000 and of 32,767 assignments (eight
// classes, as many study sessions), with the due dates within four months
// (near) or one of them 2,700 years ahead (far). The floor: a plain pass over
// the fields both read.
//
// Run: build/bench/bench_homework_panels

#include "date_text.h"
#include "grade_averages.h"
#include "record_store.h"
#include "study_time.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>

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
    const RecordStore &store = storeWith(int(state.range(0)), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(gradeAverageItems(store));
}

void BM_StudyTime(benchmark::State &state)
{
    const RecordStore &store = storeWith(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeSuggestedStudyTime(store, kToday));
}

// The study time as the main window computes it on each refresh: from the
// open work kept since the records last changed.
void BM_StudyTimeKept(benchmark::State &state)
{
    StudyTimeSource source(storeWith(int(state.range(0)), state.range(1) != 0));
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(source.studyTime(kToday.addDays(k++ % 60)));
}

// The same after one assignment was ticked done or not: the open work is read
// again.
void BM_StudyTimeAfterEdit(benchmark::State &state)
{
    RecordStore &store = storeWith(int(state.range(0)), state.range(1) != 0);
    StudyTimeSource source(store);
    FieldList &done = store.assignments.AssignmentDone;
    const QString before = done.at(1);
    int k = 0;
    for (auto _ : state) {
        done.replace(1, k++ % 2 ? kTrueText : kFalseText);
        benchmark::DoNotOptimize(source.studyTime(kToday));
    }
    done.replace(1, before);
}

} // namespace

BENCHMARK(BM_PassOverHomeworkLists)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradeAverages)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudyTime)
    ->ArgsProduct({{1000, 32767}, {0, 1}})
    ->ArgNames({"n", "far"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudyTimeKept)
    ->ArgsProduct({{1000, 32767}, {0, 1}})
    ->ArgNames({"n", "far"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudyTimeAfterEdit)
    ->ArgsProduct({{32767}, {0, 1}})
    ->ArgNames({"n", "far"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
