/*
 * Checks what the Homework and Study Sessions lists show for small sets of records whose results
 * can be worked out by hand. A test fills a ListFixture, builds a list over its store and compares
 * the outcome: the title and summary boxes come back from build, while rows, cells and colours are
 * read from the list afterwards. The records must be in place before build, and building again
 * replaces the rows. termChoices and dayChoices supply the same term and differ in range, so a
 * test can switch between all records and those of one day.
 */
#include "homework_list.h"
#include "list_fixture.h"
#include "study_list.h"
#include "test_main.h"
#include "test_support.h"
#include "type_colors.h"

#include <QtTest>

namespace tst_homework_lists {

namespace {

// The day is filled in but does not narrow a "Term" build: assignments due on other days, or with
// a date that does not read, still get their rows.
ListChoices termChoices(const QString &list = QStringLiteral("All"))
{
    return {QDate(2026, 3, 10), list, QStringLiteral("Term"), QStringLiteral("Spring 2026")};
}

ListChoices dayChoices(QDate day)
{
    return {day, QStringLiteral("All"), QStringLiteral("Day"), QStringLiteral("Spring 2026")};
}

// The tint expected of a box that signals nothing, such as a total or a count with no records
// behind it.
const QString white = kColorWhiteLiteral;

} // namespace

class TestHomeworkLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected titles and cells hold English day and month names, so the locale is settled
    // before any list is built.
    void initTestCase() { useTestLocale(); }

    void noActiveTerm()
    {
        ListFixture f;
        HomeworkList list(f.store);
        ListChoices choices = termChoices();
        // Without a term there are no rows and no title, yet the three boxes still come back, with
        // zeros and no tint, so old figures do not stay on show.
        choices.ActiveTermName.clear();
        const ListBuild built = list.build(choices);
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(built.title, QString());
        QCOMPARE(summaryTexts(built.summary), (QStringList{"0", "0", "00:00"}));
        QCOMPARE(summaryTints(built.summary), (QStringList{white, white, white}));
        // The other tests read the boxes by position, so their order is pinned here: the total
        // first, the time remaining third.
        QCOMPARE(built.summary.at(0).box, SummaryBox::TextBoxTotalAssignments);
        QCOMPARE(built.summary.at(2).box, SummaryBox::TextBoxTimeRemaining);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("homework");
        QTest::addColumn<QString>("study");
        QTest::newRow("term") << "Term" << "Spring 2026" << "Homework for Spring 2026" << "Study for Spring 2026";
        QTest::newRow("day") << "Day" << "Spring 2026" << "Homework for Tuesday, March 10, 2026"
                             << "Study on Tuesday, March 10, 2026";
        // A day alone is not enough for a title: with no term it stays empty even in the "Day"
        // range. A term whose name is the deletion mark counts as no term.
        QTest::newRow("no term, day") << "Day" << "" << "" << "";
        QTest::newRow("deleted term") << "Term" << "DELETED RECORD" << "" << "";
    }
    void titles()
    {
        QFETCH(QString, range);
        QFETCH(QString, term);
        ListFixture f;
        const ListChoices choices{QDate(2026, 3, 10), QStringLiteral("All"), range, term};
        HomeworkList homework(f.store);
        StudySessionList study(f.store);
        // QTEST compares the value with the data column named by its second argument, so one data
        // row covers both lists.
        QTEST(homework.build(choices).title, "homework");
        QTEST(study.build(choices).title, "study");
    }

    void timeLeftTakesStudyOff()
    {
        ListFixture f;
        f.addClass(1, "Algebra", "White", "RoyalBlue");
        f.addAssignment({1, 1, "2026/03/10", "Test", "Hard", "02 : 00"});
        f.addAssignment({2, 1, "2026/03/11", "Test", "Hard", "01 : 00"});
        f.addAssignment({3, 1, "2026/03/12", "Test", "Hard", "01 : 45"});
        f.addSession(1, "01 : 30");
        f.addSession(1, "01 : 00");
        f.addSession(3, "00 : 50");
        HomeworkList list(f.store);
        const ListBuild built = list.build(termChoices());
        // Row by row: 2:00 less 2:30 of study stops at zero, 1:00 has no study, and 1:45 less 0:50
        // leaves 0:55. These cells add up to 1:55, which is not the total below.
        QCOMPARE(columnTexts(list, ListColumnName::Time), (QStringList{"00:00", "01:00", "00:55"}));
        // Studied beyond the first estimate lowers the total: 4:45 - 3:20.
        QCOMPARE(summaryTexts(built.summary), (QStringList{"3", "3", "01:25"}));
        QCOMPARE(summaryTints(built.summary), (QStringList{white, kColorPaleRed, kColorPaleRed}));
        QCOMPARE(list.rows().at(0).AssignmentRowClassName, QStringLiteral("Algebra"));
        QCOMPARE(list.foreColor(1), QStringLiteral("White"));
        QCOMPARE(list.backColor(1), QStringLiteral("RoyalBlue"));
    }

    // The total is taken from the sums, not from the cells: 3:00 estimated less 2:30 studied is
    // 0:30, although the cells, stopped at zero one by one, add up to 1:00.
    void twoAssignmentsTotal()
    {
        ListFixture f;
        f.addClass(1, "Algebra");
        f.addAssignment({1, 1, "2026/03/10", "Test", "Hard", "02 : 00"});
        f.addAssignment({2, 1, "2026/03/10", "Test", "Hard", "01 : 00"});
        f.addSession(1, "01 : 30");
        f.addSession(1, "01 : 00");
        HomeworkList list(f.store);
        const ListBuild built = list.build(termChoices());
        QCOMPARE(columnTexts(list, ListColumnName::Time), (QStringList{"00:00", "01:00"}));
        QCOMPARE(built.summary.at(2).text, QStringLiteral("00:30"));
    }

    // A done assignment has no time left whatever its estimate, so 2:00 and 1:00 both show 00:00.
    // Green needs assignments that are all done; with none at all the boxes stay white.
    void allDoneIsGreen()
    {
        ListFixture f;
        f.addClass(1, "Algebra");
        f.addAssignment({1, 1, "2026/03/10", "Test", "Hard", "02 : 00", "x", "True"});
        f.addAssignment({2, 1, "2026/03/10", "Test", "Hard", "01 : 00", "y", "True"});
        HomeworkList list(f.store);
        const ListBuild built = list.build(termChoices());
        QCOMPARE(summaryTexts(built.summary), (QStringList{"2", "0", "00:00"}));
        QCOMPARE(summaryTints(built.summary), (QStringList{white, kColorPaleGreen, kColorPaleGreen}));
        QCOMPARE(columnTexts(list, ListColumnName::Time), (QStringList{"00:00", "00:00"}));
    }

    void listChoiceNarrowsRowsNotCounts_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("all") << "All" << QList<int>{1, 2, 4};
        QTest::newRow("done") << "Done" << QList<int>{2};
        QTest::newRow("not done") << "Not Done" << QList<int>{1, 4};
        // A list name that is none of the known ones does not empty the list; it acts like "All".
        QTest::newRow("other text keeps all") << "Whatever" << QList<int>{1, 2, 4};
    }
    void listChoiceNarrowsRowsNotCounts()
    {
        QFETCH(QString, list);
        QFETCH(QList<int>, rows);
        ListFixture f;
        f.addClass(1, "Algebra");
        f.addAssignment({1, 1, "2026/03/10", "Test", "Hard", "01 : 00", "a", "False"});
        f.addAssignment({2, 1, "2026/03/10", "Test", "Hard", "01 : 00", "b", "True"});
        f.addAssignment({3, 1, "2026/03/10", "Test", "Hard", "01 : 00", "DELETED RECORD", "False"});
        f.addAssignment({4, 1, "2026/03/10", "Test", "Hard", "00 : 30", "d", "False"});
        HomeworkList homework(f.store);
        const ListBuild built = homework.build(termChoices(list));
        QList<int> got;
        for (const HomeworkRow &r : homework.rows())
            got << r.AssignmentRowIndex;
        QCOMPARE(got, rows);
        // The same for every data row, since the boxes ignore the list choice. Three assignments
        // are not deleted, two of them are not done, and those two need 1:00 + 0:30.
        QCOMPARE(summaryTexts(built.summary), (QStringList{"3", "2", "01:30"}));
        QCOMPARE(summaryTints(built.summary).at(1), kColorPaleRed);
    }

    // The due date is compared as a date and not as text: "2026-03-11" with hyphens still matches
    // 11 March. The unreadable date matches neither day asked for.
    void dayRangeMatchesTheDueDate()
    {
        ListFixture f;
        f.addClass(1, "Algebra");
        f.addAssignment({1, 1, "2026/03/10"});
        f.addAssignment({2, 1, "2026-03-11"});
        f.addAssignment({3, 1, "not a date"});
        HomeworkList list(f.store);
        QCOMPARE(summaryTexts(list.build(dayChoices(QDate(2026, 3, 11))).summary).at(0), QStringLiteral("1"));
        QCOMPARE(list.rows().at(0).AssignmentRowIndex, 2);
        const ListBuild empty = list.build(dayChoices(QDate(2026, 3, 12)));
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(summaryTexts(empty.summary), (QStringList{"0", "0", "00:00"}));
        QCOMPARE(summaryTints(empty.summary), (QStringList{white, white, white}));
        // The same list goes back from an empty day to the whole term, where the unreadable date
        // no longer keeps its assignment out.
        list.build(termChoices());
        QCOMPARE(list.rowCount(), 3);
    }

    void largeTotalsShowNinetyNineHours()
    {
        ListFixture f;
        f.addClass(1, "Algebra");
        // Eleven assignments at the largest estimate: 550 hours.
        for (int j = 1; j <= 11; ++j)
            f.addAssignment({j, 1, "2026/03/10", "Test", "Hard", "50 : 00"});
        HomeworkList list(f.store);
        QCOMPARE(list.build(termChoices()).summary.at(2).text, QStringLiteral("99:00"));
        // The hours are capped at 99 and the minutes kept, so 123:05 becomes 99:05. A negative
        // number of minutes shows as zero.
        QCOMPARE(clockTextOfMinutes(123 * 60 + 5), QStringLiteral("99:05"));
        QCOMPARE(clockTextOfMinutes(125), QStringLiteral("02:05"));
        QCOMPARE(clockTextOfMinutes(-10), QStringLiteral("00:00"));
    }

    void homeworkCells()
    {
        ListFixture f;
        f.addClass(1, "Algebra");
        // The blanks around type, difficulty and grade are there on purpose: the cells below must
        // show these texts trimmed.
        f.addAssignment({1, 1, "2026/03/10", " Test ", " Hard ", "01 : 00", "Long text", "True", " B+ "});
        f.addAssignment({2, 7, "2026/03/10"}); // its class is not loaded
        HomeworkList list(f.store);
        list.build(termChoices());
        QCOMPARE(cellOf(list, 1, ListColumnName::Class).kind, ListCell::Fitted);
        QCOMPARE(cellOf(list, 1, ListColumnName::Class).text, QStringLiteral("Algebra"));
        QCOMPARE(cellOf(list, 1, ListColumnName::Type).text, QStringLiteral("Test"));
        QCOMPARE(cellOf(list, 1, ListColumnName::Description).kind, ListCell::Fitted);
        QCOMPARE(cellOf(list, 1, ListColumnName::Difficulty).text, QStringLiteral("Hard"));
        QCOMPARE(cellOf(list, 1, ListColumnName::Due).text, QStringLiteral("10-Mar-26"));
        QCOMPARE(cellOf(list, 1, ListColumnName::Done).kind, ListCell::Check);
        QVERIFY(cellOf(list, 1, ListColumnName::Done).checked);
        QVERIFY(!cellOf(list, 2, ListColumnName::Done).checked);
        QCOMPARE(cellOf(list, 1, ListColumnName::Grade).text, QStringLiteral("B+"));
        // An assignment whose class is not found keeps its row, with an empty class text and no
        // background colour.
        QCOMPARE(cellOf(list, 2, ListColumnName::Class).text, QString());
        QCOMPARE(list.backColor(2), QString());
    }

    // Four sessions give two rows: the one marked -1 and the one linked to a missing assignment
    // are left out of the rows, the count and the time, which is 0:45 + 1:30 = 2:15.
    void studyTotalsAndRemovedSessions()
    {
        ListFixture f;
        f.addClass(1, "Algebra", "White", "RoyalBlue");
        f.addAssignment({5, 1});
        f.addSession(5, "00 : 45", "2026/03/09");
        f.addSession(-1, "03 : 00", "2026/03/09");
        f.addSession(5, "01 : 30", "2026/03/10");
        f.addSession(9, "01 : 00", "2026/03/10"); // no such assignment
        StudySessionList list(f.store);
        const ListBuild built = list.build(termChoices());
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(summaryTexts(built.summary), (QStringList{"2", "02:15"}));
        QCOMPARE(summaryTints(built.summary), (QStringList{white, white}));
        QCOMPARE(built.summary.at(0).box, SummaryBox::TextBoxStudySessions);
        QCOMPARE(columnTexts(list, ListColumnName::Time), (QStringList{"00:45", "01:30"}));
        // The range goes by the session's own date. Both sessions belong to the same assignment,
        // so its due date could not tell them apart.
        const ListBuild day = list.build(dayChoices(QDate(2026, 3, 10)));
        QCOMPARE(summaryTexts(day.summary), (QStringList{"1", "01:30"}));
        // The index is the session's place in the records, with the removed one still counted, and
        // not its place in the list.
        QCOMPARE(list.rows().at(0).StudyRowSessionIndex, 3);
    }

    void studyRowsKeepTheirSessionWhenSorted()
    {
        ListFixture f;
        f.addClass(1, "Zoology");
        f.addClass(2, "art");
        f.addAssignment({1, 1, "2026/03/20"});
        f.addAssignment({2, 2, "2026/03/25"});
        f.addSession(1, "00 : 10", "2026/03/01");
        f.addSession(2, "00 : 20", "2026/03/02");
        f.addSession(1, "00 : 30", "2026/03/03");
        f.addSession(2, "00 : 40", "2026/03/04");
        StudySessionList list(f.store);
        list.build(termChoices());
        // Letter case is ignored: by character code "Zoology" would come before "art". Sessions of
        // the same class stay in record order, giving 2, 4, 1, 3.
        list.sort(headerOf(ViewMode::StudySessions, ListColumnName::Class), 1);
        QCOMPARE(columnTexts(list, ListColumnName::Class), (QStringList{"art", "art", "Zoology", "Zoology"}));
        QCOMPARE(columnTexts(list, ListColumnName::Time), (QStringList{"00:20", "00:40", "00:10", "00:30"}));
        // The day done comes from the session and the due day from its assignment, so the four
        // days done differ while the due days repeat in pairs.
        QCOMPARE(columnTexts(list, ListColumnName::DoneOn), (QStringList{"02-Mar-26", "04-Mar-26", "01-Mar-26", "03-Mar-26"}));
        QCOMPARE(columnTexts(list, ListColumnName::Due), (QStringList{"25-Mar-26", "25-Mar-26", "20-Mar-26", "20-Mar-26"}));
    }
};

BRINDLECOVE_TEST_GUILESS_MAIN(TestHomeworkLists)

} // namespace tst_homework_lists
#include "tst_homework_lists.moc"
