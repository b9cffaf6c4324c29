// The assignment editor without its window: value lists, normalisation of
// stored values, the OK rules and the study-time sums.

#include "assignment_edit.h"
#include "test_main.h"
#include "test_support.h"

#include <QTest>

namespace tst_assignment_edit {

// Checks the functions behind the assignment editor as plain calls, with no window opened. The
// value lists are spot-checked at positions that fix their step and range, and the three
// table-driven tests feed stored values, whole results and session lengths through normalisation,
// ValidateAssignment and computeStudyTimes. Rows in the rule table often break several rules at
// once, so the field they expect also fixes the order of the checks. The tests share no data, so
// each can run alone.
class TestAssignmentEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void valueLists();
    // Qt Test pairs a slot with the _data slot of the same name and runs it once per row, so
    // renaming one without the other cuts the test off from its rows.
    void storedValuesShown_data();
    void storedValuesShown();
    void okRules_data();
    void okRules();
    void studyTimes_data();
    void studyTimes();
    void sessionRows();
};

void TestAssignmentEdit::valueLists()
{
    QCOMPARE(assignmentTypes().size(), 7);
    QCOMPARE(assignmentDifficulties(), QStringList({"Easy", "Average", "Hard"}));
    QCOMPARE(assignmentGrades().size(), 14);
    // The first grade is one blank, not an empty string; normalisedGrade must return exactly this
    // entry for a missing grade.
    QCOMPARE(assignmentGrades().first(), QStringLiteral(" "));
    QCOMPARE(assignmentGrades().last(), QStringLiteral("E"));
    QCOMPARE(assignmentWeights().size(), 100);
    QCOMPARE(assignmentWeights().first(), QStringLiteral("1"));
    QCOMPARE(assignmentWeights().last(), QStringLiteral("100"));

    const QStringList &est = assignmentEstTimes();
    // Entry i stands for (i + 1) * 5 minutes: 5 gives 30 minutes, 11 gives an hour, 598 gives 2995
    // minutes or 49 : 55, and the 600th entry is 50 : 00.
    QCOMPARE(est.size(), 600);
    QCOMPARE(est.first(), QStringLiteral("00 : 05"));
    QCOMPARE(est.at(5), QStringLiteral("00 : 30"));
    QCOMPARE(est.at(11), QStringLiteral("01 : 00"));
    QCOMPARE(est.at(598), QStringLiteral("49 : 55"));
    QCOMPARE(est.last(), QStringLiteral("50 : 00"));
    const QStringList &lengths = studySessionLengths();
    // The same five-minute steps, but 120 of them, so one session can last ten hours at most.
    QCOMPARE(lengths.size(), 120);
    QCOMPARE(lengths.at(5), QStringLiteral("00 : 30"));
    QCOMPARE(lengths.last(), QStringLiteral("10 : 00"));

    const QStringList &reminders = assignmentReminders();
    QCOMPARE(reminders.size(), 30);
    // Entry i reads i + 1 days, and just the first one is in the singular.
    QCOMPARE(reminders.first(), QStringLiteral("1 Day"));
    QCOMPARE(reminders.at(1), QStringLiteral("2 Days"));
    QCOMPARE(reminders.last(), QStringLiteral("30 Days"));
    QVERIFY(!reminders.contains(QStringLiteral("None")));
}

void TestAssignmentEdit::storedValuesShown_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("shownWeight");
    // Zero is a number but lies below the list, which runs from 1 to 100, so it falls back to 5
    // just as text does.
    QTest::newRow("0") << "0" << "5";
    QTest::newRow("101") << "101" << "5";
    QTest::newRow("abc") << "abc" << "5";
    QTest::newRow("empty") << "" << "5";
    QTest::newRow("-3") << "-3" << "5";
    QTest::newRow("fraction") << "5.5" << "5";
    QTest::newRow("1 kept") << "1" << "1";
    QTest::newRow("100 kept") << "100" << "100";
    // The value is read as a number and written out again; compared as text, "07" would match no
    // entry.
    QTest::newRow("leading zero") << "07" << "7";
}

void TestAssignmentEdit::storedValuesShown()
{
    QFETCH(QString, weight);
    QFETCH(QString, shownWeight);
    QCOMPARE(normalisedWeight(weight), shownWeight);
    // Whatever was stored, the result has to be an entry of the list, or there would be nothing to
    // select.
    QVERIFY(assignmentWeights().contains(normalisedWeight(weight)));
    // Grades outside the list show no grade; those in it stay.
    QCOMPARE(normalisedGrade(QStringLiteral("F")), QStringLiteral(" "));
    // A null string stands for a record without a grade and gives the blank entry, not an empty
    // text.
    QCOMPARE(normalisedGrade(QString()), QStringLiteral(" "));
    QCOMPARE(normalisedGrade(QStringLiteral("C-")), QStringLiteral("C-"));
}

void TestAssignmentEdit::okRules_data()
{
    QTest::addColumn<int>("classRow");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("studiedTooLong");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    const QString tooLong = QStringLiteral("You have studied longer than the Estimated Time.\r\n\r\n"
                                           "Increase the Estimated Time so the Time Left is more than zero.");
    // Class, time, description and notes are all wrong here, and the class is the one reported, so
    // it is checked first. Only one problem comes back at a time.
    QTest::newRow("no class, before everything") << -1 << "Assignment" << "" << false << true << "\u2615"
                                                 << "ComboClassNameList" << "Select a Class for this Assignment.";
    // The description is empty too, so the time check has to come before the description check.
    QTest::newRow("studied too long") << 0 << "Quiz" << "" << false << true << "" << "ComboEstTime" << tooLong;
    QTest::newRow("no description") << 0 << "Quiz" << "" << false << false << "" << "TextBoxDescription"
                                    << "Add a Description to this Quiz.";
    // The same studiedTooLong value that was refused above passes once the assignment is done.
    QTest::newRow("done covers the time") << 0 << "Test" << "Ch. 3" << true << true << "" << "" << "";
    // A single blank counts as a description; only an empty one is refused.
    QTest::newRow("accepted") << 1 << "Test" << " " << false << false << "" << "" << "";

    // What would not come back from Assignments.txt and Notes.txt as typed.
    QTest::newRow("the deleted mark") << 0 << "Assignment" << "DELETED RECORD" << false << false << ""
                                      << "TextBoxDescription" << "There is already an Assignment with this name.";
    // Trailing blanks don't survive in a fixed-width field, so this text would read back as the
    // bare mark. Done lifts the time rule but not this one.
    QTest::newRow("the deleted mark with trailing blanks")
        << 0 << "Test" << "DELETED RECORD   " << true << true << "" << "TextBoxDescription"
        << "There is already a Test with this name.";
    QTest::newRow("the mark in another case") << 0 << "Test" << "deleted record" << false << false << "" << ""
                                              << "";
    QTest::newRow("a description the file cannot hold")
        << 0 << "Reading" << "\u0160kola \u0141\u00F3d\u017A" << false << false << "\u2615" << "TextBoxDescription"
        << "These characters can't be saved: \u0141 \u017A";
    QTest::newRow("a description with a tab, from a record")
        << 0 << "Reading" << "Ch.\t3" << false << false << "" << "TextBoxDescription"
        << "These characters can't be saved: [tab]";
    // The line break in the notes is accepted, while a tab in the description is not.
    QTest::newRow("notes the file cannot hold") << 0 << "Reading" << "Ch. 3" << false << false
                                                << "p. 4\r\n\u65E5\u672C" << "TextBoxNotes"
                                                << "These characters can't be saved: \u65E5 \u672C";
    QTest::newRow("notes that fill the record") << 0 << "Reading" << "Ch. 3" << false << false
                                                << QString(1450, QLatin1Char('n')) << "" << "";
    // 1448 letters, two characters for the break and one more letter make 1451. Counting the break
    // as one would give 1450 and let the notes through.
    QTest::newRow("notes one past the record")
        << 0 << "Reading" << "Ch. 3" << false << false << QString(1448, QLatin1Char('n')) + QStringLiteral("\r\nn")
        << "TextBoxNotes"
        << "These notes are too long to be saved: they take 1451 characters, and at most 1450 can be saved (a line "
           "break takes two). Please shorten them.";
}

void TestAssignmentEdit::okRules()
{
    QFETCH(int, classRow);
    QFETCH(QString, type);
    QFETCH(QString, description);
    QFETCH(bool, done);
    QFETCH(bool, studiedTooLong);
    QFETCH(QString, notes);
    QFETCH(QString, field);
    QFETCH(QString, message);
    AssignmentResult r;
    r.ComboClassNameList = classRow;
    r.ClassName = classRow < 0 ? QString() : QStringLiteral("Math");
    r.ComboTypeList = type;
    r.TextBoxDescription = description;
    r.CheckBoxDone = done;
    r.TextBoxNotes = notes;
    const std::optional<FieldProblem> problem = ValidateAssignment(r, studiedTooLong);
    // An empty field column means the result is accepted. A mismatch ends the test here, so the
    // block below runs only for rows that expect a problem.
    QCOMPARE(problem.has_value(), !field.isEmpty());
    if (problem) {
        QCOMPARE(problem->field, field);
        QCOMPARE(problem->message, message);
    }
}

void TestAssignmentEdit::studyTimes_data()
{
    QTest::addColumn<QStringList>("lengths");
    QTest::addColumn<QString>("estimate");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("back");
    QTest::newRow("none") << QStringList() << "00 : 30" << false << "Study Sessions: 00" << "00 : 00" << "00 : 30"
                          << false << "MistyRose";
    // 45 + 30 = 75 minutes against 60: the time left stops at zero and does not go negative.
    QTest::newRow("45 + 30 against an hour") << QStringList{"00 : 45", "00 : 30"} << "01 : 00" << false
                                             << "Study Sessions: 02" << "01 : 15" << "00 : 00" << true << "MistyRose";
    // The flag is already set when the sum equals the estimate, because no time is left then.
    QTest::newRow("exactly the estimate") << QStringList{"00 : 30", "00 : 30"} << "01 : 00" << false
                                          << "Study Sessions: 02" << "01 : 00" << "00 : 00" << true << "MistyRose";
    // 185 - 70 = 115 minutes, which is 01 : 55, so the subtraction has to borrow across the hour.
    QTest::newRow("time left") << QStringList{"01 : 10"} << "03 : 05" << false << "Study Sessions: 01" << "01 : 10"
                               << "01 : 55" << false << "MistyRose";
    // 170 minutes remain by the sums, yet a done assignment shows zero. The flag stays off, so it
    // can't be derived from the shown time left.
    QTest::newRow("done shows no time left") << QStringList{"00 : 10"} << "03 : 00" << true << "Study Sessions: 01"
                                             << "00 : 10" << "00 : 00" << false << "Honeydew";
    QTest::newRow("done, flag follows the sums") << QStringList{"02 : 00"} << "01 : 00" << true
                                                 << "Study Sessions: 01" << "02 : 00" << "00 : 00" << true
                                                 << "Honeydew";
    // 600 hours don't fit two digits, so the hours stop at 99.
    QTest::newRow("sixty of ten hours: capped") << QStringList(60, QStringLiteral("10 : 00")) << "50 : 00" << false
                                                << "Study Sessions: 60" << "99 : 00" << "00 : 00" << true
                                                << "MistyRose";
    // Twelve sessions of ten hours plus 3:20 and 0:20 make 123:40. Only the hours are capped and
    // the minutes stay, which gives 99 : 40 and not 99 : 00.
    QStringList hours123 = QStringList(12, QStringLiteral("10 : 00"));
    hours123 << "03 : 20" << "00 : 20";
    QTest::newRow("123:40 shows 99:40") << hours123 << "50 : 00" << false << "Study Sessions: 14" << "99 : 40"
                                        << "00 : 00" << true << "MistyRose";
    QTest::newRow("five sessions") << QStringList(5, QStringLiteral("00 : 05")) << "01 : 00" << false
                                   << "Study Sessions: 05" << "00 : 25" << "00 : 35" << false << "MistyRose";
}

void TestAssignmentEdit::studyTimes()
{
    QFETCH(QStringList, lengths);
    QFETCH(QString, estimate);
    QFETCH(bool, done);
    const StudyTimes t = computeStudyTimes(lengths, estimate, done);
    // QTEST compares the value with the current row's column of that name, so these strings must
    // match the names given to addColumn.
    QTEST(t.LabelStudySessions, "count");
    QTEST(t.TextBoxTotalTime, "total");
    QTEST(t.TextBoxTimeLeft, "left");
    QTEST(t.UpdateEstimateFlag, "flag");
    QTEST(t.TimeLeftBackColor, "back");
}

void TestAssignmentEdit::sessionRows()
{
    QCOMPARE(studySessionRow(QStringLiteral("00 : 45"), QStringLiteral("2026/03/09")),
             QStringLiteral("00 : 45    Monday, Mar 9, 2026"));
    // Dates are accepted with dashes as well as slashes, and both come out in the same long form.
    QCOMPARE(studySessionRow(QStringLiteral("01 : 00"), QStringLiteral("2026-12-31")),
             QStringLiteral("01 : 00    Thursday, Dec 31, 2026"));
    // An unreadable date leaves the length and the four separating blanks, so the row still
    // appears in the list.
    QCOMPARE(studySessionRow(QStringLiteral("01 : 00"), QStringLiteral("junk")), QStringLiteral("01 : 00    "));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestAssignmentEdit)

} // namespace tst_assignment_edit
#include "tst_assignment_edit.moc"
