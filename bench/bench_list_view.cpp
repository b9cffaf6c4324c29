// The Homework and Study Sessions lists at the data limit: 32,767
// assignments and 32,767 study sessions, rebuilt and sorted as on every
// redraw, scroll and header click. Sorted by the mode's default column, by a
// text column and by a date. The floors: one pass over the fields a build
// reads, and a stable sort of as many plain integers.
//
// Run: build/bench/bench_list_view

#include "homework_list.h"
#include "list_sort.h"
#include "record_format.h"
#include "record_store.h"
#include "study_list.h"
#include "values/date_text.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr int kCount = kMaxRecords;
const QDate kFirstDue(2026, 1, 12);

QString words(QRandomGenerator &rng, int count)
{
    static const QString pool[] = {QStringLiteral("Read"),     QStringLiteral("chapter"), QStringLiteral("essay"),
                                   QStringLiteral("problems"), QStringLiteral("lab"),     QStringLiteral("Review"),
                                   QStringLiteral("notes"),    QStringLiteral("draft"),   QStringLiteral("quiz")};
    QString out;
    for (int i = 0; i < count; ++i)
        out += (i ? QStringLiteral(" ") : QString()) + pool[rng.bounded(9)];
    return out;
}

// Eight classes of the active term, 32,767 assignments in them and 32,767
// study sessions, written as record files and loaded as the program loads
// them (the lists keep the record bytes and decode a text when it is read).
const RecordStore &store()
{
    static QTemporaryDir folder;
    static std::unique_ptr<RecordStore> s;
    if (s)
        return *s;
    QRandomGenerator rng(1953);
    DataPaths paths;
    paths.DataPath = folder.path();
    paths.openDataFolder();
    auto write = [&paths](const QString &name, const QByteArray &bytes) {
        QFile f(paths.dataFile(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    };
    QByteArray bytes;
    TermLists terms;
    terms.TermID.append(QStringLiteral("1"));
    terms.TermName.append(QStringLiteral("Spring 2026"));
    terms.TermStart.append(QStringLiteral("2026/01/12"));
    terms.TermEnd.append(QStringLiteral("2026/05/29"));
    recordformat::appendTerm(bytes, terms, 1);
    write(QStringLiteral("Terms.txt"), bytes);

    static const QString colours[] = {QStringLiteral("RoyalBlue"), QStringLiteral("Khaki"),
                                      QStringLiteral("LightGreen"), QStringLiteral("Firebrick"),
                                      QStringLiteral("White"), QStringLiteral("Plum")};
    ClassLists classes;
    bytes.clear();
    for (int c = 1; c <= 8; ++c) {
        classes.ClassID.append(QString::number(c));
        classes.ClassTermLink.append(QStringLiteral("1"));
        classes.ClassName.append(QStringLiteral("Class %1").arg(c));
        classes.ClassForeColor.append(QStringLiteral("Black"));
        classes.ClassBackColor.append(colours[c % 6]);
        classes.ClassNotes.append(QString());
        recordformat::appendClass(bytes, classes, c);
    }
    write(QStringLiteral("Classes.txt"), bytes);

    static const QString types[] = {QStringLiteral("Homework"), QStringLiteral("Test"), QStringLiteral("Quiz"),
                                    QStringLiteral("Reading"), QStringLiteral("Project")};
    static const QString difficulties[] = {QStringLiteral("Easy"), QStringLiteral("Average"),
                                           QStringLiteral("Hard")};
    bytes.clear();
    for (int j = 1; j <= kCount; ++j) {
        const QString n = QString::number(j);
        const AssignmentBuffer a{n,
                                 n,
                                 QString::number(1 + rng.bounded(8)),
                                 kFirstDue.addDays(rng.bounded(140)),
                                 types[rng.bounded(5)],
                                 difficulties[rng.bounded(3)],
                                 encoding::durationText(int(rng.bounded(10)), 15 * int(rng.bounded(4))),
                                 words(rng, 2 + int(rng.bounded(6))),
                                 rng.bounded(2) ? kTrueText : kFalseText,
                                 QString(),
                                 QStringLiteral("10"),
                                 QStringLiteral("1 Day")};
        recordformat::appendAssignment(bytes, a);
    }
    write(QStringLiteral("Assignments.txt"), bytes);

    StudySessionWorkSet work;
    bytes.clear();
    for (int i = 1; i <= kCount; ++i) {
        work.StudySessionWorkRecordNo.append(QString::number(i));
        work.StudySessionWorkLinkID.append(QString::number(1 + rng.bounded(kCount)));
        work.StudySessionWorkLength.append(encoding::durationText(int(rng.bounded(3)), 5 * int(rng.bounded(12))));
        work.StudySessionWorkDate.append(datetext::format(kFirstDue.addDays(rng.bounded(140))));
        recordformat::appendStudySession(bytes, work, i);
    }
    write(QStringLiteral("StudySessions.txt"), bytes);
    write(QStringLiteral("Notes.txt"), QByteArray());

    s = std::make_unique<RecordStore>(paths);
    s->LoadTermsAndClasses();
    s->ActiveTermID = 1;
    s->LoadAssignmentsNotesAndStudySessions();
    if (s->assignments.count() != kCount || s->studySessions.count() != kCount)
        qFatal("loaded %d assignments and %d sessions", s->assignments.count(), s->studySessions.count());
    return *s;
}

const ListChoices kTerm{QDate(2026, 3, 10), QStringLiteral("All"), QStringLiteral("Term"),
                        QStringLiteral("Spring 2026")};

// Floor: read the fields a Homework and a Study build read, once each.
void BM_Floor_ReadFields(benchmark::State &state)
{
    const RecordStore &s = store();
    const AssignmentLists &a = s.assignments;
    const StudySessionLists &st = s.studySessions;
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int j = 1; j <= a.count(); ++j)
            chars += a.AssignmentID.at(j).size() + a.AssignmentDescription.at(j).size() +
                     a.AssignmentDone.at(j).size() + a.AssignmentEstTime.at(j).size() +
                     a.AssignmentClassLink.at(j).size();
        for (int i = 1; i <= st.count(); ++i)
            chars += st.StudySessionLinkID.at(i).size() + st.StudySessionLength.at(i).size();
        benchmark::DoNotOptimize(chars);
    }
}

// Floor: a stable sort of 32,767 integers.
void BM_Floor_StableSortInts(benchmark::State &state)
{
    QRandomGenerator rng(7);
    std::vector<int> keys(kCount);
    for (int &k : keys)
        k = int(rng.bounded(10000));
    for (auto _ : state) {
        std::vector<int> copy = keys;
        std::stable_sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}

// One list rebuilt and sorted by the column given.
template<class List>
void buildAndSort(benchmark::State &state)
{
    List list(store());
    const int column = int(state.range(0));
    for (auto _ : state) {
        list.build(kTerm);
        list.sort(column, kSortAscending);
        benchmark::DoNotOptimize(list.rowCount());
    }
    state.counters["rows"] = double(list.rowCount());
}

void BM_HomeworkBuildAndSort(benchmark::State &state) { buildAndSort<HomeworkList>(state); }
void BM_StudyBuildAndSort(benchmark::State &state) { buildAndSort<StudySessionList>(state); }

} // namespace

BENCHMARK(BM_Floor_ReadFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_StableSortInts)->Unit(benchmark::kMillisecond);
// Column 0: no sort. Done (the default), Description (text), Due (date).
BENCHMARK(BM_HomeworkBuildAndSort)->Arg(0)->Arg(7)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);
// Column 0: no sort. Done On (the default), Class (text), Time.
BENCHMARK(BM_StudyBuildAndSort)->Arg(0)->Arg(6)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
