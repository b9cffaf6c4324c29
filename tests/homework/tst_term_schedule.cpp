/*
 * Table tests for the rules behind the course schedule form: the suggested term name, the checks
 * on a term and on a class name, and the colour picked from a grid position. Each _data slot fills
 * rows with inputs and the expected result, and its partner fetches them by column name and makes
 * a single call. No form or file takes part, so a case is added by adding a row.
 */
#include "term_schedule.h"
#include "test_main.h"
#include "test_support.h"

#include <QTest>

namespace tst_term_schedule {

using namespace termschedule;

class TestTermSchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void newTermName_data();
    void newTermName();
    void validateTerm_data();
    void validateTerm();
    void checkClassName_data();
    void checkClassName();
    void colorGridIndex_data();
    void colorGridIndex();
};

// The rows sit at the edges of the seasons: February to April is Spring, May starts Summer, August
// to October is Fall. November and December are Winter of the same year, not the next, so January
// and December 2007 both give "Winter 2007".
void TestTermSchedule::newTermName_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("name");
    QTest::newRow("15 January") << QDate(2007, 1, 15) << "Winter 2007";
    QTest::newRow("1 February") << QDate(2007, 2, 1) << "Spring 2007";
    QTest::newRow("30 April") << QDate(2007, 4, 30) << "Spring 2007";
    QTest::newRow("1 May") << QDate(2007, 5, 1) << "Summer 2007";
    QTest::newRow("1 August") << QDate(2007, 8, 1) << "Fall 2007";
    QTest::newRow("31 October") << QDate(2007, 10, 31) << "Fall 2007";
    QTest::newRow("1 November") << QDate(2007, 11, 1) << "Winter 2007";
    QTest::newRow("31 December") << QDate(2007, 12, 31) << "Winter 2007";
}

void TestTermSchedule::newTermName()
{
    QFETCH(QDate, today);
    QFETCH(QString, name);
    // The namespace has to be spelled out: inside this slot the plain name finds the slot itself,
    // which takes no arguments.
    QCOMPARE(termschedule::newTermName(today), name);
}

// The rows also fix the order of the checks, as only one problem is reported: the dates come
// before an empty name and before characters that can't be saved. Term names are compared by
// letter case and with leading blanks, but without trailing ones.
void TestTermSchedule::validateTerm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("days"); // end minus start
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("previousName");
    QTest::addColumn<QString>("message"); // empty: accepted

    // The modes travel as int, a type Qt Test knows without registration, and are cast back in
    // validateTerm().
    const int fresh = int(TermEditMode::New);
    const int based = int(TermEditMode::NewBasedOn);
    const int edit = int(TermEditMode::Edit);
    // The live terms are "Fall 2006" and "Spring 2007".
    QTest::newRow("end equal to start, empty name: only the dates")
        << "" << 0 << fresh << "" << kEndBeforeStart;
    QTest::newRow("end before start") << "Fall 2007" << -5 << fresh << "" << kEndBeforeStart;
    QTest::newRow("end one day after start") << "Fall 2007" << 1 << fresh << ""
                                             << "";
    QTest::newRow("blanks only") << "   " << 70 << fresh << "" << kEnterTermName;
    QTest::newRow("duplicate") << "Fall 2006" << 70 << fresh << "" << kDuplicateTerm;
    QTest::newRow("duplicate with a trailing blank") << "Fall 2006 " << 70 << fresh << "" << kDuplicateTerm;
    QTest::newRow("other letter case is another name") << "fall 2006" << 70 << fresh << ""
                                                       << "";
    QTest::newRow("leading blank is another name") << " Fall 2006" << 70 << fresh << ""
                                                   << "";
    // The source term stays in the list, so a copy can't share its name. Only Edit, in the next
    // row, lets previousName through, because there the term replaces itself.
    QTest::newRow("based on, keeping the copied name")
        << "Spring 2007" << 70 << based << "Spring 2007" << kDuplicateTerm;
    QTest::newRow("edit keeping its own name") << "Spring 2007" << 70 << edit << "Spring 2007"
                                               << "";
    QTest::newRow("edit taking another term's name")
        << "Fall 2006" << 70 << edit << "Spring 2007" << kDuplicateTerm;
    // The mark is refused although it isn't among the live names passed in: a term stored under it
    // would be taken for a deleted one.
    QTest::newRow("deleted mark") << "DELETED RECORD" << 70 << fresh << "" << kDuplicateTerm;
    QTest::newRow("deleted mark with a trailing blank")
        << "DELETED RECORD " << 70 << edit << "Fall 2006" << kDuplicateTerm;
    // Each offending character is listed, with blanks between them.
    QTest::newRow("a name Terms.txt cannot hold")
        << "\u65E5\u672C" << 70 << fresh << "" << "These characters can't be saved: \u65E5 \u672C";
    // The carriage return and line feed are shown as one readable entry instead of being put into
    // the message.
    QTest::newRow("a name with a line break, from a record")
        << "Fall\r\n2007" << 70 << fresh << "" << "These characters can't be saved: [line break]";
    QTest::newRow("characters named before the duplicate") << "Fall 2006 \u2615" << 70 << fresh << ""
                                                           << "These characters can't be saved: \u2615";
    QTest::newRow("the dates before the characters") << "\u65E5" << 0 << fresh << "" << kEndBeforeStart;
    // Both letters lie outside Latin-1 but have a place in code page 1252, so the limit is that
    // code page and not Latin-1.
    QTest::newRow("code page 1252 letters are kept") << "\u0160kola \u20AC" << 70 << fresh << "" << "";
}

void TestTermSchedule::validateTerm()
{
    QFETCH(QString, name);
    QFETCH(int, days);
    QFETCH(int, mode);
    QFETCH(QString, previousName);
    QFETCH(QString, message);
    // The start is fixed and the end is reckoned from it, so a row needs only the distance: -5
    // gives 10 January, before the 15th.
    const QDate start(2007, 1, 15);
    const std::optional<ScheduleProblem> problem =
        ValidateTerm(name, start, start.addDays(days), TermEditMode(mode),
                     {QStringLiteral("Fall 2006"), QStringLiteral("Spring 2007")}, previousName);
    // No problem becomes a null string, which equals the empty one in the message column.
    QCOMPARE(problem ? problem->message : QString(), message);
}

// Class names are compared more loosely than term names: letter case and blanks on either side
// don't count. A selectedID of 6 matches no class in the schedule, while 3 is "Math" being edited
// and is not compared with itself.
void TestTermSchedule::checkClassName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("original");
    QTest::addColumn<int>("selectedID");
    QTest::addColumn<int>("mode");
    // When true, the schedule also gets class 7, which the row on the first 25 characters needs.
    QTest::addColumn<bool>("withDeletedClass");
    QTest::addColumn<int>("check");

    const int edit = int(TermEditMode::Edit);
    const int fresh = int(TermEditMode::New);
    const int ok = int(ClassNameCheck::Ok);
    const int dup = int(ClassNameCheck::Duplicate);
    // The classes: 3 "Math", 4 "History " and, in some rows, 5 "DELETED RECORD"; adding takes ID 6.
    QTest::newRow("blank") << "  "
                           << "" << 6 << edit << false << int(ClassNameCheck::Empty);
    QTest::newRow("new name") << "Art"
                              << "" << 6 << edit << false << ok;
    QTest::newRow("other case") << "math"
                                << "" << 6 << edit << false << dup;
    QTest::newRow("surrounding blanks") << " history"
                                        << "" << 6 << fresh << false << dup;
    QTest::newRow("editing keeps its own name") << "Math"
                                                << "Math" << 3 << edit << false << ok;
    // The duplicate is reported ahead of the rename, though this is a stored term whose class
    // changes its name.
    QTest::newRow("renaming onto another class") << "History"
                                                 << "Math" << 3 << edit << false << dup;
    // Renamed is a result of its own, apart from Ok, and comes only in Edit mode; the same change
    // in a new term, in the next row, is plain Ok.
    QTest::newRow("rename in a stored term") << "Algebra"
                                             << "Math" << 3 << edit << false << int(ClassNameCheck::Renamed);
    QTest::newRow("rename in a new term asks nothing") << "Algebra"
                                                       << "Math" << 3 << fresh << false << ok;
    QTest::newRow("deleted class's mark") << "deleted record"
                                          << "" << 6 << edit << true << dup;
    // As with terms, the mark is refused even if no class bears it.
    QTest::newRow("deleted mark without a deleted class") << "DELETED RECORD"
                                                          << "" << 6 << edit << false << dup;
    // Compared as Classes.txt keeps them: 25 characters.
    QTest::newRow("same first 25 characters") << "Mathematics and Statistics II"
                                              << "" << 6 << edit << true << dup;
}

void TestTermSchedule::checkClassName()
{
    QFETCH(QString, name);
    QFETCH(QString, original);
    QFETCH(int, selectedID);
    QFETCH(int, mode);
    QFETCH(bool, withDeletedClass);
    QFETCH(int, check);
    ClassSchedule schedule;
    schedule.append(3, QStringLiteral("Math"), QStringLiteral("Black"), QStringLiteral("White"), QString());
    // The trailing blank is deliberate test data: "History" and " history" must both match this
    // stored name.
    schedule.append(4, QStringLiteral("History "), QStringLiteral("Black"), QStringLiteral("White"),
                    QString());
    if (withDeletedClass) {
        schedule.append(5, QStringLiteral("DELETED RECORD"), QStringLiteral("Black"), QStringLiteral("White"),
                        QString());
        schedule.append(7, QStringLiteral("Mathematics and Statistics I"), QStringLiteral("Black"),
                        QStringLiteral("White"), QString());
    }
    QCOMPARE(int(CheckClassName(name, original, selectedID, TermEditMode(mode), schedule)), check);
}

// Cells are 150 wide and high, 14 to a row and 10 rows, which gives 140 colours. A cell owns its
// right and lower border: x = 150 is still column 1 and 151 is column 2. The second row starts at
// 14 + 1 = 15.
void TestTermSchedule::colorGridIndex_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("color"); // 0: none
    QTest::newRow("top-left corner") << 0 << 0 << 1;
    QTest::newRow("first cell's lower right border") << 150 << 150 << 1;
    QTest::newRow("second column") << 151 << 10 << 2;
    QTest::newRow("second row") << 10 << 151 << 15;
    QTest::newRow("last cell") << 2100 << 1500 << 140;
    QTest::newRow("right of the grid") << 2101 << 10 << 0;
    QTest::newRow("below the grid") << 10 << 1501 << 0;
}

void TestTermSchedule::colorGridIndex()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, color);
    // A point outside the grid gives no value; 0 can stand for that because colours are numbered
    // from 1.
    QCOMPARE(ColorGridIndex(x, y).value_or(0), color);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestTermSchedule)

} // namespace tst_term_schedule
#include "tst_term_schedule.moc"
