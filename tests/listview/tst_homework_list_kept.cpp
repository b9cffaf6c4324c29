// The Homework and Study Sessions lists keep what they read of the records
// between builds and read again only the records whose fields changed; their
// rows, sorted by any column, must be what a fresh list gives, sorted as the
// rows that hold their texts sort.

#include "homework_list.h"
#include "list_fixture.h"
#include "list_sort.h"
#include "study_list.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <vector>

namespace tst_homework_list_kept {

namespace {

const QDate kToday(2026, 3, 10);

// Classes, assignments and sessions of every kind around kToday: shared and
// unreadable IDs and links, dates that do not read or use other separators,
// deleted and done assignments, sessions removed from their assignment.
void generate(ListFixture &f, QRandomGenerator &random)
{
    // These serve as both text and background colours, so classes can share a colour or even have
    // the same one for both.
    const QStringList colours = {"Black", "Navy", "Tomato", "White", "LightYellow"};
    auto pick = [&](const QStringList &texts) { return texts.at(int(random.bounded(texts.size()))); };
    // The eighth class takes ID 3 again, so an assignment linked to 3 meets two classes with that
    // ID.
    for (int c = 1; c <= 8; ++c)
        f.addClass(c == 8 ? 3 : c, QStringLiteral("Class %1").arg(c), pick(colours), pick(colours));
    // With this the class IDs are 1, 2, 3, 4, 6, 7, a second 3 and one that is no number. Of the
    // links 0 to 9 drawn below, 0, 5, 8 and 9 meet no class.
    f.store.classes.ClassID.replace(5, QStringLiteral("five"));
    const QStringList words = {"essay", "Lab", "read", "Zebra", "apple", "quiz", "Review", "notes"};
    for (int i = 0; i < 300; ++i) {
        // IDs run from 100 to 379 and start over at i = 280, so the last twenty assignments share
        // IDs 100 to 119 with the first twenty.
        AssignmentSpec a{100 + i % 280, int(random.bounded(10))};
        a.date = datetext::format(kToday.addDays(int(random.bounded(40)) - 20));
        if (i % 37 == 0)
            a.date = QStringLiteral("not a date");
        // Changes only the separators, as from 2026/03/10 to 2026.03.10. At i = 0 the text is
        // already "not a date", which has no slash and stays as it is.
        if (i % 41 == 0)
            a.date.replace(QLatin1Char('/'), QLatin1Char('.'));
        a.estimate = encoding::durationText(int(random.bounded(4)), int(random.bounded(60)));
        // Eight words give 64 pairs for 300 records, so descriptions must repeat and sorting by
        // them has ties to settle. The words also mix capital and small first letters.
        a.description = pick(words) + QLatin1Char(' ') + pick(words);
        if (i % 29 == 0)
            a.description = kDeletedRecordMark;
        // "TRUE" is there beside "True" so that both lists compared have to read a done mark in
        // another letter case alike.
        a.done = pick({"True", "False", "False", "TRUE"});
        a.grade = pick({"", "A", "B-", "C+", "a"});
        a.type = pick({"Test", "Quiz", "Lab"});
        a.difficulty = pick({"Hard", "Medium", "Average"});
        f.addAssignment(a);
    }
    // Row 7 held ID 106, which row 287 holds as well, so sessions linked to 106 still have an
    // assignment to meet.
    f.store.assignments.AssignmentID.replace(7, QStringLiteral("x"));
    for (int i = 0; i < 300; ++i) {
        // Links run from 90 to 389 while the assignments end at 379, so 90 to 99 and 380 to 389
        // belong to no assignment. Every 23rd session is marked as removed with -1.
        const int link = i % 23 == 0 ? -1 : 90 + int(random.bounded(300));
        f.addSession(link, encoding::durationText(int(random.bounded(3)), int(random.bounded(60))),
                     datetext::format(kToday.addDays(int(random.bounded(20)) - 10)));
    }
}

bool sameRow(const HomeworkRow &a, const HomeworkRow &b)
{
    return a.AssignmentRowIndex == b.AssignmentRowIndex && a.AssignmentRowClassName == b.AssignmentRowClassName &&
           a.AssignmentRowForeColor == b.AssignmentRowForeColor &&
           a.AssignmentRowBackColor == b.AssignmentRowBackColor && a.HomeworkRowTimeLeft == b.HomeworkRowTimeLeft;
}

// The session index is compared first because several sessions can share one assignment, and their
// rows would otherwise look the same.
bool sameRow(const StudyRow &a, const StudyRow &b)
{
    return a.StudyRowSessionIndex == b.StudyRowSessionIndex && a.AssignmentRowIndex == b.AssignmentRowIndex &&
           a.AssignmentRowClassName == b.AssignmentRowClassName &&
           a.AssignmentRowForeColor == b.AssignmentRowForeColor &&
           a.AssignmentRowBackColor == b.AssignmentRowBackColor;
}

// This overload and the next give both row types one name, so that compareWithFresh picks the
// right sort by the type of its rows.
void sortRows(QList<HomeworkRow> &rows, const RecordStore &store, int column, int direction)
{
    SortHomeworkList(rows, store, column, direction);
}

void sortRows(QList<StudyRow> &rows, const RecordStore &store, int column, int direction)
{
    SortStudySessionList(rows, store, column, direction);
}

// The kept list against a fresh one under every choice, then sorted by
// every column both ways against the fresh rows sorted with their texts.
template<class List>
QString compareWithFresh(List &kept, const RecordStore &store, const QList<ListChoices> &choices)
{
    for (const ListChoices &c : choices) {
        List fresh(store);
        const ListBuild expected = fresh.build(c);
        // A copy in the builder's order. It is never sorted itself, so each column and direction
        // below starts from the same rows.
        const QList builtRows = fresh.rows();
        for (int column = 0; column <= 9; ++column) {
            for (const int direction : {kSortAscending, kSortDescending}) {
                // Puts the kept rows back into the builder's order before each sort, to match the
                // copy taken from builtRows. Otherwise ties could follow the previous column.
                const ListBuild got = kept.build(c);
                if (got.title != expected.title || got.summary != expected.summary)
                    return QStringLiteral("title or boxes, list %1").arg(c.list);
                kept.sort(column, direction);
                auto rows = builtRows;
                sortRows(rows, store, column, direction);
                const auto &keptRows = kept.rows();
                // Checked before the loop, which reads both lists by the same index and would run
                // past the end of a shorter one.
                if (keptRows.size() != rows.size() || kept.rowCount() != rows.size())
                    return QStringLiteral("row count, list %1 %2").arg(c.list, c.range);
                for (qsizetype r = 0; r < rows.size(); ++r) {
                    // rows() counts from 0 but foreColor and backColor count from 1, hence r + 1.
                    // The colours are asked for separately because they must follow the row to its
                    // sorted place.
                    if (!sameRow(keptRows.at(r), rows.at(r)) ||
                        kept.foreColor(int(r + 1)) != rows.at(r).AssignmentRowForeColor ||
                        kept.backColor(int(r + 1)) != rows.at(r).AssignmentRowBackColor)
                        return QStringLiteral("row %1, column %2, direction %3, list %4 %5")
                            .arg(r + 1)
                            .arg(column)
                            .arg(direction)
                            .arg(c.list, c.range);
                }
            }
        }
    }
    return {};
}

} // namespace

class TestHomeworkListKept : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    // Both lists read one store and live through all the edits. A study row carries its
    // assignment's class name and colours, so changes to classes and assignments have to reach it
    // as well as changes to sessions.
    void keptFactsFollowEveryEdit()
    {
        ListFixture f;
        QRandomGenerator random(2515);
        generate(f, random);
        RecordStore &s = f.store;
        AssignmentLists &a = s.assignments;
        StudySessionLists &st = s.studySessions;
        // Copied before any edit. Putting it back restores the assignments alone; the sessions and
        // classes keep their edits.
        const AssignmentLists older = a;
        // The steps run in this order and add up. Some make new clashes: the "assignment ID" step
        // gives row 9 the ID 120, which row 21 already has.
        const std::vector<std::pair<const char *, std::function<void()>>> edits = {
            {"no edit", [] {}},
            {"done", [&] { a.AssignmentDone.replace(3, kTrueText); }},
            {"undone", [&] { a.AssignmentDone.replace(4, kFalseText); }},
            {"deleted", [&] { a.AssignmentDescription.replace(5, kDeletedRecordMark); }},
            {"due", [&] { a.AssignmentDate.replace(6, QStringLiteral("2026/03/10")); }},
            {"estimates",
             [&] {
                 // Generated estimates stop at 3:59, so 9:59 is a real change in all six records,
                 // made between two builds.
                 for (int j = 13; j <= 18; ++j)
                     a.AssignmentEstTime.replace(j, QStringLiteral("09 : 59"));
             }},
            {"assignment ID", [&] { a.AssignmentID.replace(9, QStringLiteral("120")); }},
            {"class link", [&] { a.AssignmentClassLink.replace(10, QStringLiteral("3")); }},
            {"description", [&] { a.AssignmentDescription.replace(11, QStringLiteral("aardvark")); }},
            {"grade", [&] { a.AssignmentGrade.replace(12, QStringLiteral("A+")); }},
            {"session link", [&] { st.StudySessionLinkID.replace(2, QStringLiteral("101")); }},
            {"session length", [&] { st.StudySessionLength.replace(3, QStringLiteral("03 : 10")); }},
            {"session day", [&] { st.StudySessionDate.replace(4, QStringLiteral("2026/03/10")); }},
            {"session removed", [&] { st.StudySessionLinkID.replace(5, QStringLiteral("-1")); }},
            {"class ID", [&] { s.classes.ClassID.replace(2, QStringLiteral("9")); }},
            {"class name", [&] { s.classes.ClassName.replace(3, QStringLiteral("Biology")); }},
            {"class colour", [&] { s.classes.ClassBackColor.replace(4, QStringLiteral("Navy")); }},
            {"new assignment and session",
             [&] {
                 // No other assignment has ID 500, so the new session can belong only to this one.
                 // Class 2 was given ID 9 in an earlier step, so link 2 now meets no class.
                 f.addAssignment({500, 2, QStringLiteral("2026/03/10")});
                 f.addSession(500, QStringLiteral("00 : 20"));
             }},
            {"every field of one record",
             [&] {
                 const int j = 20;
                 a.AssignmentID.replace(j, QStringLiteral("501"));
                 a.AssignmentClassLink.replace(j, QStringLiteral("1"));
                 a.AssignmentDate.replace(j, QStringLiteral("2026/03/11"));
                 a.AssignmentEstTime.replace(j, QStringLiteral("00 : 05"));
                 a.AssignmentDescription.replace(j, QStringLiteral("Zulu"));
                 a.AssignmentDone.replace(j, kFalseText);
             }},
            {"last assignments removed", [&] { a.truncate(a.count() - 3); }},
            {"a removal inside",
             [&] {
                 // The four lists hold one session per row and must lose row 7 together, or
                 // lengths and dates would slide onto other sessions. Later sessions all move up
                 // by one.
                 for (FieldList *l : {&st.StudySessionRecordNo, &st.StudySessionLinkID, &st.StudySessionLength,
                                      &st.StudySessionDate})
                     l->removeAt(7);
             }},
            {"all assignments replaced", [&] { a = older; }},
            {"no edit again", [] {}},
        };
        // The first three choices change the list and then the range while the records stay the
        // same, so rows have to be chosen anew even when nothing was edited.
        const QList<ListChoices> choices = {
            {kToday, kListAll, kRangeTerm, QStringLiteral("Spring")},
            {kToday, kListDone, kRangeTerm, QStringLiteral("Spring")},
            {kToday, kListNotDone, kRangeDay, QStringLiteral("Spring")},
            {kToday, kListAll, kRangeDay, QStringLiteral("Spring")},
        };
        // Made before the loop so that what they keep from one step is still there when the next
        // edit comes.
        HomeworkList homework(s);
        StudySessionList study(s);
        for (const auto &[step, edit] : edits) {
            edit();
            const QString homeworkFault = compareWithFresh(homework, s, choices);
            QVERIFY2(homeworkFault.isEmpty(), qPrintable(QStringLiteral("%1: homework %2").arg(step, homeworkFault)));
            const QString studyFault = compareWithFresh(study, s, choices);
            QVERIFY2(studyFault.isEmpty(), qPrintable(QStringLiteral("%1: study %2").arg(step, studyFault)));
        }
    }
};

BRINDLECOVE_TEST_GUILESS_MAIN(TestHomeworkListKept)

} // namespace tst_homework_list_kept
#include "tst_homework_list_kept.moc"
