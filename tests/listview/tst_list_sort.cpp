/*
 * Checks which sort choice a header click leads to, and the row order that each list's sort
 * function produces. A ListFixture holds the records; the rows mostly carry record indexes and a
 * few computed texts, so the sort functions also take the store, or one of its tables, to look up
 * keys. A test adds records, builds rows in a known order, sorts them in place and compares the
 * resulting sequence. Columns are numbered like the headers, with 0 for "#"; direction 1 is
 * ascending and 2 descending. Equal keys must keep their earlier order in both directions, and
 * many expected lists depend on that.
 */
#include "list_fixture.h"
#include "list_sort.h"
#include "test_main.h"
#include "test_support.h"

#include <QtTest>

namespace tst_list_sort {

namespace {

// Homework rows over the fixture's assignments, in record order.
QList<HomeworkRow> homeworkRows(const ListFixture &f, const QStringList &classNames = {},
                                const QStringList &timesLeft = {})
{
    QList<HomeworkRow> rows;
    // Records count from 1 and the string lists from 0, hence j - 1. value() falls back to an
    // empty name or "00:00" past the end of a list, so a test may pass short lists or none.
    for (int j = 1; j <= f.store.assignments.count(); ++j)
        rows.append({j, classNames.value(j - 1), QString(), QString(), timesLeft.value(j - 1, QStringLiteral("00:00"))});
    return rows;
}

// The row types name their index fields differently, so the caller passes a function that picks
// the one to compare.
template<class Row, class Index>
QList<int> order(const QList<Row> &rows, Index index)
{
    QList<int> out;
    for (const Row &r : rows)
        out << index(r);
    return out;
}

QList<int> homeworkOrder(const QList<HomeworkRow> &rows)
{
    return order(rows, [](const HomeworkRow &r) { return r.AssignmentRowIndex; });
}

QList<int> taskOrder(const QList<TaskRow> &rows)
{
    return order(rows, [](const TaskRow &r) { return r.TaskRowIndex; });
}

} // namespace

class TestListSort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots, so the locale is in place before texts are
    // compared.
    void initTestCase() { useTestLocale(); }

    void headerClick_data()
    {
        // Clicking the sorted column swaps 1 and 2; clicking another column changes the column and
        // carries the direction over.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("newColumn");
        QTest::addColumn<int>("newDirection");
        QTest::newRow("same column reverses") << 7 << 1 << 7 << 7 << 2;
        QTest::newRow("twice restores") << 7 << 2 << 7 << 7 << 1;
        QTest::newRow("other column keeps descending") << 7 << 2 << 3 << 3 << 2;
        QTest::newRow("other column keeps ascending") << 7 << 1 << 3 << 3 << 1;
        // Header 0 leaves both the column and the direction as they were.
        QTest::newRow("# does nothing") << 7 << 2 << 0 << 7 << 2;
        // A direction that is neither 1 nor 2 turns into 1 on a click, not into 2.
        QTest::newRow("odd direction becomes ascending") << 4 << 0 << 4 << 4 << 1;
    }
    void headerClick()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(int, header);
        const SortChoice next = sortAfterHeaderClick({column, direction}, header);
        QTEST(next.SortColumn, "newColumn");
        QTEST(next.SortDirection, "newDirection");
    }

    void homeworkColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        // Record numbers in the order expected after the sort.
        QTest::addColumn<QList<int>>("expected");
        // Assignments 1..5 (see the fixture in homeworkColumns).
        QTest::newRow("class ignores case, ties keep order") << 1 << 1 << QList<int>{2, 4, 1, 3, 5};
        // Descending is not the ascending result read backwards. That would give 5, 3, 1, 4, 2;
        // here the three maths rows stay 1, 3, 5 and the two biology rows 2, 4.
        QTest::newRow("class descending, ties keep order") << 1 << 2 << QList<int>{1, 3, 5, 2, 4};
        // Alphabetical, not by how hard the work is: Average, Hard, Hard, Medium, Medium.
        QTest::newRow("difficulty by the words") << 4 << 1 << QList<int>{3, 1, 4, 2, 5};
        QTest::newRow("time left, finished first") << 5 << 1 << QList<int>{2, 5, 1, 3, 4};
        // Records 3 and 5 are both due on 2026/03/09 and stay in that order.
        QTest::newRow("due date descending") << 6 << 2 << QList<int>{4, 1, 3, 5, 2};
        QTest::newRow("done: False before True") << 7 << 1 << QList<int>{1, 3, 4, 2, 5};
        QTest::newRow("done descending") << 7 << 2 << QList<int>{2, 5, 1, 3, 4};
        // An empty grade comes first, then A, B, B+, B-. The plus sign has a lower character code
        // than the minus sign, so B+ comes before B-.
        QTest::newRow("grade by exact text") << 8 << 1 << QList<int>{1, 3, 2, 5, 4};
        // Column 0, a column past the last and a direction other than 1 or 2 all leave the rows
        // untouched.
        QTest::newRow("# column keeps builder order") << 0 << 1 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("column beyond the last") << 9 << 1 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("odd direction") << 1 << 3 << QList<int>{1, 2, 3, 4, 5};
    }
    void homeworkColumns()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(QList<int>, expected);
        ListFixture f;
        f.addAssignment({1, 1, "2026/03/10", "Test", "Hard", "01 : 00", "a", "False", ""});
        f.addAssignment({2, 1, "2026/03/01", "Quiz", "Medium", "01 : 00", "b", "True", "B"});
        f.addAssignment({3, 1, "2026/03/09", "Lab", "Average", "01 : 00", "c", "False", "A"});
        f.addAssignment({4, 1, "2026/04/01", "Essay", "Hard", "01 : 00", "d", "False", "B-"});
        f.addAssignment({5, 1, "2026/03/09", "Quiz", "Medium", "01 : 00", "e", "True", "B+"});
        // Class names and times left are computed texts that live in the rows; difficulty, due
        // date, done and grade come from the assignment records.
        QList<HomeworkRow> rows =
            homeworkRows(f, {"math", "Biology", "Math", "biology", "MATH"}, {"02:00", "00:00", "02:00", "10:30", "00:00"});
        SortHomeworkList(rows, f.store, column, direction);
        QCOMPARE(homeworkOrder(rows), expected);
    }

    // A sort has to move whole rows. If it reordered only the keys or the indexes, a row would end
    // up with another row's time left.
    void rowsTravelWhole()
    {
        ListFixture f;
        for (int j = 1; j <= 3; ++j)
            f.addAssignment({j, 1});
        QList<HomeworkRow> rows = homeworkRows(f, {"C", "A", "B"}, {"03:00", "01:00", "02:00"});
        SortHomeworkList(rows, f.store, 1, 1);
        // Works out each row's time from its own index: record 1 had 03:00, record 2 had 01:00 and
        // record 3 had 02:00, so for the last two it is the index less one.
        for (const HomeworkRow &r : rows)
            QCOMPARE(r.HomeworkRowTimeLeft, QStringLiteral("0%1:00").arg(r.AssignmentRowIndex == 1 ? 3 : r.AssignmentRowIndex - 1));
    }

    void shortListsStayAsTheyAre()
    {
        // An empty list and a single row must pass through without any access beyond their ends.
        ListFixture f;
        f.addAssignment({1, 1});
        QList<HomeworkRow> none;
        SortHomeworkList(none, f.store, 1, 1);
        QVERIFY(none.isEmpty());
        QList<HomeworkRow> one = homeworkRows(f, {"x"});
        SortHomeworkList(one, f.store, 3, 2);
        QCOMPARE(homeworkOrder(one), QList<int>{1});
    }

    void studySessionColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("sessions");
        // Compared as durations: 45, 60 and 600 minutes for sessions 3, 1 and 2.
        QTest::newRow("time") << 5 << 1 << QList<int>{3, 1, 2};
        QTest::newRow("done on") << 6 << 1 << QList<int>{2, 3, 1};
        // The due date belongs to the assignment. Sessions 1 and 3 share the one due on
        // 2026/03/20, so they tie and keep their order behind session 2.
        QTest::newRow("due descending") << 7 << 2 << QList<int>{2, 1, 3};
    }
    void studySessionColumns()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(QList<int>, sessions);
        ListFixture f;
        // The ids 10 and 11 differ on purpose from the record positions 1 and 2: sessions refer to
        // the id, while the rows below hold positions.
        f.addAssignment({10, 1, "2026/03/20"});
        f.addAssignment({11, 1, "2026/03/25"});
        f.addSession(10, "01 : 00", "2026/03/09");
        f.addSession(11, "10 : 00", "2026/03/01");
        f.addSession(10, "00 : 45", "2026/03/05");
        QList<StudyRow> rows = {{1, 1, "A", "", ""}, {2, 2, "B", "", ""}, {3, 1, "A", "", ""}};
        SortStudySessionList(rows, f.store, column, direction);
        QCOMPARE(order(rows, [](const StudyRow &r) { return r.StudyRowSessionIndex; }), sessions);
        // The session index and the assignment index must stay paired after the move; only session
        // 2 belongs to the second assignment.
        for (const StudyRow &r : rows)
            QCOMPARE(r.AssignmentRowIndex, r.StudyRowSessionIndex == 2 ? 2 : 1);
    }

    void taskColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("expected");
        // High, Low, Medium by the alphabet, not by urgency.
        QTest::newRow("priority by the words, None last") << 3 << 1 << QList<int>{1, 3, 2, 4};
        // Only the real priorities turn round; None stays at the end in either direction, so
        // descending cannot be a plain reversal.
        QTest::newRow("priority descending, None still last") << 3 << 2 << QList<int>{2, 3, 1, 4};
        QTest::newRow("type None last") << 2 << 1 << QList<int>{3, 1, 2, 4};
        QTest::newRow("type descending None last") << 2 << 2 << QList<int>{2, 1, 3, 4};
        QTest::newRow("no date last") << 4 << 1 << QList<int>{3, 1, 2, 4};
        // Tasks 2 and 4 have no date and follow the dated ones in record order, here as well as
        // ascending.
        QTest::newRow("no date last descending") << 4 << 2 << QList<int>{1, 3, 2, 4};
        QTest::newRow("done exact") << 5 << 1 << QList<int>{2, 3, 1, 4};
    }
    void taskColumns()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(QList<int>, expected);
        ListFixture f;
        f.addTask({"one", "School", "High", "True", "2026/03/10", "True"});
        // The fourth value is False, so the task counts as having no date although it carries the
        // same date text as task three.
        f.addTask({"two", "Shopping", "Medium", "False", "2026/03/01", "False"});
        f.addTask({"three", "Errand", "Low", "True", "2026/03/01", "False"});
        f.addTask({"four", "None", "None", "False", "", "True"});
        QList<TaskRow> rows = taskRows(4);
        SortTaskList(rows, f.store.tasks, column, direction);
        QCOMPARE(taskOrder(rows), expected);
    }

    void eventColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("expected");
        // Read as clock times: midnight, 9:15 in the morning, 7:30 in the evening. As plain text,
        // 7:30 pm would come before 9:15 am.
        QTest::newRow("time, none last") << 4 << 1 << QList<int>{3, 1, 2, 4};
        // Descending, no time compares as midnight and ties with the midnight event.
        QTest::newRow("time descending") << 4 << 2 << QList<int>{2, 1, 3, 4};
        // By the words Day, Month, Year, not by length of the interval.
        QTest::newRow("recurrence, None last") << 5 << 1 << QList<int>{2, 4, 3, 1};
        QTest::newRow("occurrence date") << 3 << 1 << QList<int>{3, 2, 1, 4};
    }
    void eventColumns()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(QList<int>, expected);
        ListFixture f;
        f.addEvent({"one", "None", "9:15 am", "None"});
        f.addEvent({"two", "None", "7:30 pm", "Day"});
        f.addEvent({"three", "None", "12:00 am", "Year"});
        f.addEvent({"four", "None", "None", "Month"});
        // The date to sort by is that of the occurrence and sits in the row, not in the event
        // record. Events 1 and 4 fall on the same day and keep their order.
        QList<EventRow> rows = {{1, QDate(2026, 3, 12)},
                                {2, QDate(2026, 3, 11)},
                                {3, QDate(2026, 3, 10)},
                                {4, QDate(2026, 3, 12)}};
        SortEventList(rows, f.store.events, column, direction);
        QCOMPARE(order(rows, [](const EventRow &r) { return r.EventRowIndex; }), expected);
    }

    void reminderColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("for") << 1 << 1 << QStringList{"Concert", "Exercises", "Lab report", "pack bags"};
        // The task and the event have no class; they tie at the end and stay in row order, task
        // first, in both directions.
        QTest::newRow("class, empty last") << 2 << 1 << QStringList{"Exercises", "Lab report", "pack bags", "Concert"};
        QTest::newRow("class descending, empty last")
            << 2 << 2 << QStringList{"Lab report", "Exercises", "pack bags", "Concert"};
        QTest::newRow("type") << 3 << 1 << QStringList{"pack bags", "Exercises", "Lab report", "Concert"};
        QTest::newRow("description descending")
            << 4 << 2 << QStringList{"pack bags", "Lab report", "Exercises", "Concert"};
        // The earliest date comes first, so this matches ascending order of the dates from March 8
        // to March 13.
        QTest::newRow("when, most overdue first")
            << 5 << 1 << QStringList{"Concert", "Exercises", "Lab report", "pack bags"};
        QTest::newRow("date descending") << 6 << 2 << QStringList{"pack bags", "Lab report", "Exercises", "Concert"};
    }
    void reminderColumns()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(QStringList, expected);
        // The rows read their texts from the records.
        ListFixture f;
        f.addClass(1, QStringLiteral("Algebra"));
        f.addClass(2, QStringLiteral("biology"));
        f.addTask({.description = QStringLiteral("pack bags"), .type = QStringLiteral("Home")});
        f.addAssignment({.id = 1, .classLink = 1});
        f.addAssignment({.id = 2, .classLink = 2, .type = QStringLiteral("Lab"), .description = QStringLiteral("Lab report")});
        f.addEvent({});
        // The task, the first assignment and the event all have record index 1, since each kind
        // counts on its own. An index alone cannot identify a row here.
        QList<ReminderRow> rows = {ReminderRow(ReminderKind::Task, 1, QDate(2026, 3, 13)),
                                   ReminderRow(ReminderKind::Homework, 1, QDate(2026, 3, 10), 1),
                                   ReminderRow(ReminderKind::Homework, 2, QDate(2026, 3, 11), 2),
                                   ReminderRow(ReminderKind::Event, 1, QDate(2026, 3, 8))};
        SortReminderList(rows, f.store, column, direction);
        QStringList order;
        // Descriptions differ between all four records, so they serve as the identity of a row.
        for (const ReminderRow &r : rows)
            order << r.ReminderRowDescription(f.store);
        QCOMPARE(order, expected);
    }

    void clockMinutesReadsBothForms()
    {
        // Spaces around the colon are optional and hours may pass 24: 50:00 is 50 * 60 = 3000
        // minutes. A part that is no number counts as 0, so "xx : 15" gives 15, and an empty text
        // gives 0.
        QCOMPARE(durationMinutes(QStringLiteral("01 : 30")), 90);
        QCOMPARE(durationMinutes(QStringLiteral("50:00")), 3000);
        QCOMPARE(durationMinutes(QStringLiteral("xx : 15")), 15);
        QCOMPARE(durationMinutes(QString()), 0);
    }
};

BRINDLECOVE_TEST_GUILESS_MAIN(TestListSort)

} // namespace tst_list_sort
#include "tst_list_sort.moc"
