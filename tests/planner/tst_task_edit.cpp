/*
 * Checks the rules behind the task editor without opening it: what ValidateTask refuses, which
 * entries the choice lists offer, and how line breaks in notes change between the record and the
 * text box. The validation rows also fix the order of the checks, since ValidateTask returns a
 * single problem: the name comes first, then the reminder, then the notes. Rows that break two
 * rules at once show which one wins.
 */
#include "task_edit.h"
#include "test_main.h"

#include <QTest>

namespace tst_task_edit {

class TestTaskEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so the two must be renamed together.
    void validationReportsTheFirstProblem_data();
    void validationReportsTheFirstProblem();
    void valueLists();
    void storedValueOutsideItsListShowsTheFirstEntry();
    void notesLineBreaks_data();
    void notesLineBreaks();
};

void TestTaskEdit::validationReportsTheFirstProblem_data()
{
    // The values streamed into a row must follow this column order and these types, and QFETCH
    // looks them up by the same names. An empty field and message mean that the task is accepted.
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("deadline");
    QTest::addColumn<QString>("reminder");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");

    const QString noName = QStringLiteral("This task has no name.");
    const QString needsDeadline = QStringLiteral("Set a Deadline for this Task if you want a Reminder.");
    QTest::newRow("empty name") << "" << true << "None" << ""
                                << "TextBoxDescription" << noName;
    QTest::newRow("empty name before reminder") << "" << false << "2 Days" << ""
                                                << "TextBoxDescription" << noName;
    // Only a name of length zero is refused; blanks are not trimmed away before that check.
    QTest::newRow("blanks are a name") << "   " << false << "None" << ""
                                       << ""
                                       << "";
    // The problem is placed on the deadline box, which the user has to tick, and not on the
    // reminder list.
    QTest::newRow("reminder without deadline") << "Read" << false << "1 Day" << ""
                                               << "CheckBoxDeadline" << needsDeadline;
    QTest::newRow("reminder with deadline") << "Read" << true << "30 Days" << ""
                                            << ""
                                            << "";
    QTest::newRow("no reminder, no deadline") << "Read" << false << "None" << ""
                                              << ""
                                              << "";

    // What would not come back from Tasks.txt as typed.
    const QString deleted = QStringLiteral("There is already a Task with this name.");
    QTest::newRow("the deleted mark") << "DELETED RECORD" << false << "1 Day" << ""
                                      << "TextBoxDescription" << deleted;
    // Blanks typed at the end can't be told from the padding of the record field, so this name
    // would read back as the mark itself. A leading blank survives, which is why that row below is
    // accepted.
    QTest::newRow("the deleted mark with trailing blanks")
        << "DELETED RECORD  " << true << "None" << "" << "TextBoxDescription" << deleted;
    QTest::newRow("the mark inside a name") << "DELETED RECORDS" << true << "None" << "" << "" << "";
    QTest::newRow("the mark in another case") << "Deleted Record" << true << "None" << "" << "" << "";
    QTest::newRow("a leading blank") << " DELETED RECORD" << true << "None" << "" << "" << "";
    // The accented letter exists in code page 1252 and is not listed; the other three characters
    // are, separated by blanks.
    QTest::newRow("a name the file cannot hold, before the reminder")
        << "Caf\u00E9 \u2615 \u65E5\u672C" << false << "1 Day" << "" << "TextBoxDescription"
        << "These characters can't be saved: \u2615 \u65E5 \u672C";
    // CR LF is reported as one line break, and characters that can't be seen are named in
    // brackets. In notes a CR LF is allowed: the next row lists only the arrow.
    QTest::newRow("a name with line breaks and a tab, from a record, before the reminder")
        << "Line1\r\nLine2\ttab" << false << "1 Day" << "" << "TextBoxDescription"
        << "These characters can't be saved: [line break] [tab]";
    QTest::newRow("notes the file cannot hold, after the reminder")
        << "Read" << true << "1 Day" << "p. 4\r\n\u2192 p. 9" << "TextBoxNotes"
        << "These characters can't be saved: \u2192";
    // 843 letters plus CR LF make 845 characters, exactly the width of the notes field. The next
    // row has one letter more and is refused at 846.
    QTest::newRow("notes that fill the record")
        << "Read" << true << "None" << QString(843, QLatin1Char('n')) + QStringLiteral("\r\n") << "" << "";
    QTest::newRow("notes one past the record, a line break taking two")
        << "Read" << true << "None" << QString(844, QLatin1Char('n')) + QStringLiteral("\r\n") << "TextBoxNotes"
        << "These notes are too long to be saved: they take 846 characters, and at most 845 can be saved (a line "
           "break takes two). Please shorten them.";
    QTest::newRow("the reminder before the notes")
        << "Read" << false << "1 Day" << "\u2192" << "CheckBoxDeadline" << needsDeadline;
    // Curly quotes, the dash, the euro sign and the ellipsis are outside Latin-1 but inside code
    // page 1252, so a check against Latin-1 would refuse this row.
    QTest::newRow("code page 1252 punctuation") << "\u201CRead\u201D \u2013 \u20AC5" << true << "None"
                                                << "\u2026" << "" << "";
}

void TestTaskEdit::validationReportsTheFirstProblem()
{
    QFETCH(QString, description);
    QFETCH(bool, deadline);
    QFETCH(QString, reminder);
    QFETCH(QString, notes);
    QFETCH(QString, field);
    QFETCH(QString, message);
    TaskResult r;
    r.TextBoxDescription = description;
    r.CheckBoxDeadline = deadline;
    r.ComboRemindMe = reminder;
    r.TextBoxNotes = notes;
    const std::optional<FieldProblem> problem = ValidateTask(r);
    // A problem must be present exactly when the row expects a message. A mismatch ends the test
    // here, and the optional is read only when it holds a value.
    QCOMPARE(problem.has_value(), !message.isEmpty());
    if (problem) {
        QCOMPARE(problem->field, field);
        QCOMPARE(problem->message, message);
    }
}

void TestTaskEdit::valueLists()
{
    QCOMPARE(taskTypes(), QStringList({"None", "Class", "School", "Home", "Personal", "Friends", "Family",
                                       "Recreation", "Work", "Project", "Idea"}));
    QCOMPARE(taskPriorities(), QStringList({"None", "Low", "Medium", "High"}));
    const QStringList reminders = taskReminders();
    // "None" plus 30 day counts. The first four entries pin the singular "1 Day" against the
    // plural that follows.
    QCOMPARE(reminders.size(), 31);
    QCOMPARE(reminders.mid(0, 4), QStringList({"None", "1 Day", "2 Days", "3 Days"}));
    QCOMPARE(reminders.last(), QStringLiteral("30 Days"));
}

void TestTaskEdit::storedValueOutsideItsListShowsTheFirstEntry()
{
    QCOMPARE(listEntryOrFirst(taskTypes(), QStringLiteral("Family")), QStringLiteral("Family"));
    // The match is case sensitive, so "family" falls back to the first entry. "31 Days", one past
    // the end of its list, and a null string do the same.
    QCOMPARE(listEntryOrFirst(taskTypes(), QStringLiteral("family")), QStringLiteral("None"));
    QCOMPARE(listEntryOrFirst(taskReminders(), QStringLiteral("31 Days")), QStringLiteral("None"));
    QCOMPARE(listEntryOrFirst(taskPriorities(), QString()), QStringLiteral("None"));
}

void TestTaskEdit::notesLineBreaks_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedAgain");
    QTest::newRow("none") << "one line"
                          << "one line"
                          << "one line";
    QTest::newRow("CR LF") << "a\r\nb\r\n"
                           << "a\nb\n"
                           << "a\r\nb\r\n";
    // This row does not come back as it was stored: a lone CR and a lone LF both become a line
    // break in the box and are written as CR LF.
    QTest::newRow("bare CR and LF") << "a\rb\nc"
                                    << "a\nb\nc"
                                    << "a\r\nb\r\nc";
    QTest::newRow("empty lines") << "\r\n\r\n"
                                 << "\n\n"
                                 << "\r\n\r\n";
}

void TestTaskEdit::notesLineBreaks()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, storedAgain);
    // Each direction is checked against the table. The second call gets the expected text and not
    // the result of the first, so an error in one can't hide an error in the other.
    QCOMPARE(notesForBox(stored), shown);
    QCOMPARE(notesForRecord(shown), storedAgain);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestTaskEdit)

} // namespace tst_task_edit
#include "tst_task_edit.moc"
