/*
 * Pins the byte layout of the three share lines and the rules for reading them back. Encoding
 * turns a record into a header followed by blank-padded fields at fixed offsets; parsing checks
 * length, header and field contents and gives a record, or an empty optional if anything is off.
 * The tests first compare encoded lines with expected bytes, then damage valid lines one field at
 * a time. Offsets and widths are written as plain numbers, so a change to a field's width means
 * recounting the offsets after it.
 */
#include "share_line.h"
#include "share_test_lines.h"
#include "test_main.h"
#include "test_support.h"

#include <QTest>

namespace tst_share_line {

// Works on byte arrays in memory only, with no files or dialogs. Tests with a _data slot run once
// per row of its table.
class TestShareLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void taskLineIsByteExact();
    void eventLineFields();
    void assignmentLineFields();
    void bytesAreCountedAfterEncoding();
    void readingKeepsLeadingBlanksOnly();
    void notesLineBreaks_data();
    void notesLineBreaks();
    void refusedTaskLines_data();
    void refusedTaskLines();
    void refusedEventAndAssignmentFields_data();
    void refusedEventAndAssignmentFields();
};

// The task layout is header 0, description 4, date flag 64, date 69, type 84, priority 94 and
// notes 104. The notes take 845 bytes, which makes 949 in all.
void TestShareLine::taskLineIsByteExact()
{
    const QByteArray line = EncodeTaskShareLine(planTrip());
    QCOMPARE(line.size(), kTaskShareLineLength);
    QCOMPARE(line, planTripLine());

    const std::optional<TaskShare> back = ParseTaskShareLine(line);
    // Has to come before the first use of back: on failure QVERIFY leaves the function, so an
    // empty optional is not dereferenced.
    QVERIFY(back);
    QCOMPARE(back->Description, QStringLiteral("Plan trip"));
    QCOMPARE(back->DateExists, true);
    QCOMPARE(back->Date, QDate(2024, 3, 5));
    QCOMPARE(back->Type, QStringLiteral("Home"));
    QCOMPARE(back->Priority, QStringLiteral("High"));
    QCOMPARE(back->Notes, QStringLiteral("a\nb"));
}

// Compares the encoded fields from the date onwards by offset, then parses the same line and
// compares the record with its source. A field written and read at the same wrong offset would
// pass the second half but not the first.
void TestShareLine::eventLineFields()
{
    const QByteArray line = EncodeEventShareLine(weeklyEvent());
    QCOMPARE(line.size(), kEventShareLineLength);
    QCOMPARE(line.left(5), QByteArray("EVENT"));
    QCOMPARE(line.mid(65, 15), padded("2024/03/04", 15));
    QCOMPARE(line.mid(80, 10), QByteArray("Recreation")); // fills its field
    QCOMPARE(line.mid(90, 10), padded("4:30 pm", 10));
    QCOMPARE(line.mid(100, 5), QByteArray("Day  "));
    QCOMPARE(line.mid(105, 5), QByteArray("False"));
    QCOMPARE(line.mid(110, 20), padded("First", 10) + padded("Monday", 10));
    // Seven T or F flags side by side, then three blanks to fill the ten bytes.
    QCOMPARE(line.mid(130, 10), QByteArray("TFTFTFF   "));
    QCOMPARE(line.mid(140, 5), QByteArray("True "));
    QCOMPARE(line.mid(145, 15), padded("2024/06/28", 15));
    // The notes run to the end of the line: 160 + 795 = 955 bytes.
    QCOMPARE(line.mid(160), padded("Bring towel", 795));

    const std::optional<EventShare> back = ParseEventShareLine(line);
    QVERIFY(back);
    const EventShare e = weeklyEvent();
    QCOMPARE(back->Description, e.Description);
    QCOMPARE(back->Date, e.Date);
    QCOMPARE(back->Type, e.Type);
    QCOMPARE(back->Time, e.Time);
    QCOMPARE(back->Recurrence, e.Recurrence);
    QCOMPARE(back->SameDate, e.SameDate);
    QCOMPARE(back->RepeatNumber, e.RepeatNumber);
    QCOMPARE(back->RepeatDay, e.RepeatDay);
    QVERIFY(back->RepeatDaily == e.RepeatDaily);
    QCOMPARE(back->End, e.End);
    QCOMPARE(back->EndDate, e.EndDate);
    QCOMPARE(back->Notes, e.Notes);
}

void TestShareLine::assignmentLineFields()
{
    const QByteArray line = EncodeAssignmentShareLine(artEssay());
    QCOMPARE(line.size(), kAssignmentShareLineLength);
    QCOMPARE(line.left(35), QByteArray("ASSIGNMENT") + padded("Art/History", 25));
    // Leading blanks belong to the text and are stored; padding is added on the right.
    QCOMPARE(line.mid(35, 50), padded("  Essay on Monet", 50));
    QCOMPARE(line.mid(85, 15), padded("2024/03/05", 15));
    // The time takes 7 bytes and the weight 3, from 120 and 127. "02 : 30" and "100" fill them
    // exactly, so no blank separates the two.
    QCOMPARE(line.mid(100, 30), padded("Report", 10) + padded("Hard", 10) + "02 : 30" + "100");
    // A line break in the notes is stored as VT LF and so takes two of the 1450 bytes; parsing
    // turns it back into LF.
    QCOMPARE(line.mid(130), padded("Two pages\x0B\nCite sources", 1450));

    const std::optional<AssignmentShare> back = ParseAssignmentShareLine(line);
    QVERIFY(back);
    const AssignmentShare a = artEssay();
    QCOMPARE(back->ClassName, a.ClassName);
    QCOMPARE(back->Description, a.Description);
    QCOMPARE(back->Date, a.Date);
    QCOMPARE(back->Type, a.Type);
    QCOMPARE(back->Difficulty, a.Difficulty);
    QCOMPARE(back->EstTime, a.EstTime);
    QCOMPARE(back->Weight, a.Weight);
    QCOMPARE(back->Notes, a.Notes);
}

// Field widths count bytes of the single-byte encoding, not UTF-8, where the euro sign would take
// three bytes. Text that is too long is cut without an error.
void TestShareLine::bytesAreCountedAfterEncoding()
{
    TaskShare t = planTrip();
    // 59 characters and a euro sign: 60 bytes; one more character is cut.
    t.Description = QString(QString(59, QLatin1Char('x')) + QChar(0x20AC) + QLatin1Char('y'));
    // 901 characters go in, and 845 bytes of them are kept.
    t.Notes = QString(QChar(0x4E2D)) + QString(900, QLatin1Char('n')); // no byte for it: "?"
    const QByteArray line = EncodeTaskShareLine(t);
    QCOMPARE(line.size(), kTaskShareLineLength);
    QCOMPARE(line.mid(4, 60), QByteArray(59, 'x') + '\x80');
    QCOMPARE(line.mid(104, 2), QByteArray("?n"));
    QCOMPARE(line.mid(104).size(), 845);
    const std::optional<TaskShare> back = ParseTaskShareLine(line);
    QVERIFY(back);
    QCOMPARE(back->Description, QString(QString(59, QLatin1Char('x')) + QChar(0x20AC)));
}

// Trailing blanks cannot be told from padding, so reading drops them. Only blanks go: in the notes
// the trimming stops at the line break, which keeps the break and the two blanks before it.
void TestShareLine::readingKeepsLeadingBlanksOnly()
{
    TaskShare t = planTrip();
    t.Description = QStringLiteral("  Plan trip  ");
    t.Notes = QStringLiteral("  a  \n  ");
    const std::optional<TaskShare> back = ParseTaskShareLine(EncodeTaskShareLine(t));
    QVERIFY(back);
    QCOMPARE(back->Description, QStringLiteral("  Plan trip"));
    QCOMPARE(back->Notes, QStringLiteral("  a  \n"));
}

void TestShareLine::notesLineBreaks_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("notes");
    QTest::newRow("VT LF") << QByteArray("a\x0B\nb") << QStringLiteral("a\nb");
    QTest::newRow("lone LF") << QByteArray("a\nb") << QStringLiteral("a\nb");
    // The literal is split because "\x0Bb" would be read as one hex escape that swallows the b.
    QTest::newRow("lone VT") << QByteArray("a\x0B"
                                           "b")
                             << QStringLiteral("a\nb");
    QTest::newRow("two breaks") << QByteArray("a\x0B\n\x0B\nb") << QStringLiteral("a\n\nb");
    QTest::newRow("tab") << QByteArray("a\tb") << QStringLiteral("a\tb");
    // 841 + 4 fills the 845 bytes exactly, with the break already in its two-byte form.
    QTest::newRow("full field, VT LF") << QByteArray(841, 'n') + "\x0B\nab"
                                       << QString(841, QLatin1Char('n')) + QStringLiteral("\nab");
    // 844 bytes, but the lone LF counts as two, which makes 845 and just fits. One more character
    // would be refused.
    QTest::newRow("one short of full, lone LF") << QByteArray(841, 'n') + "\nab"
                                                << QString(841, QLatin1Char('n')) + QStringLiteral("\nab");
}

void TestShareLine::notesLineBreaks()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, notes);
    QByteArray line = planTripLine();
    // The stored text is padded to the full width, so the line keeps its length and old notes
    // cannot show through.
    line.replace(104, 845, padded(stored, 845));
    const std::optional<TaskShare> back = ParseTaskShareLine(line);
    QVERIFY(back);
    QCOMPARE(back->Notes, notes);
}

void TestShareLine::refusedTaskLines_data()
{
    QTest::addColumn<QByteArray>("line");
    const QByteArray good = planTripLine();
    // Overwrites bytes in a copy of the valid line without changing its length, so a refusal comes
    // from the field and not from the size.
    auto with = [&good](int offset, const QByteArray &field) {
        QByteArray l = good;
        l.replace(offset, field.size(), field);
        return l;
    };
    QTest::newRow("948 bytes") << good.left(948);
    QTest::newRow("950 bytes") << good + ' ';
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("lower-case header") << with(0, "Task");
    QTest::newRow("event line") << EncodeEventShareLine(weeklyEvent());
    QTest::newRow("flag true") << with(64, "true ");
    QTest::newRow("flag Yes") << with(64, "Yes  ");
    QTest::newRow("not a date") << with(69, padded("2024/02/30", 15));
    // Both this and the 3101 row are real calendar dates, so a range check on the year has to
    // refuse them.
    QTest::newRow("year 1599") << with(69, padded("1599/12/31", 15));
    QTest::newRow("year 3101") << with(69, padded("3101/01/01", 15));
    QTest::newRow("blank date") << with(69, QByteArray(15, ' '));
    // Leading blanks are not trimmed from a date, even though the field has room for them.
    QTest::newRow("date with a blank before") << with(69, padded(" 2024/03/05", 15));
    QTest::newRow("type not listed") << with(84, padded("Chores", 10));
    QTest::newRow("type lower case") << with(84, padded("home", 10));
    QTest::newRow("priority not listed") << with(94, padded("Urgent", 10));
    // Built with a count, because a "\0" literal would convert to an empty array and overwrite
    // nothing.
    QTest::newRow("NUL in the notes") << with(500, QByteArray(1, '\0'));
    QTest::newRow("NUL in the description") << with(10, QByteArray(1, '\0'));
    QTest::newRow("LF in the description") << with(6, "\n");
    QTest::newRow("VT in the description") << with(6, "\x0B");
    QTest::newRow("ESC in the description") << with(6, "\x1B[2J");
    QTest::newRow("BEL in the description") << with(6, "\x07");
    QTest::newRow("BS in the description") << with(6, "\x08");
    QTest::newRow("DEL in the description") << with(6, "\x7F");
    // Tabs are refused here but accepted in the notes, as the "tab" row of notesLineBreaks_data()
    // shows.
    QTest::newRow("tab in the description") << with(6, "\t");
    QTest::newRow("unassigned byte in the description") << with(6, "\x81");
    QTest::newRow("ESC in the notes") << with(500, "\x1B");
    QTest::newRow("DEL in the notes") << with(500, "\x7F");
    // "Home" takes bytes 84 to 87, so this ESC lands in the padding behind a valid type.
    QTest::newRow("ESC in the type") << with(88, "\x1B");
    // A lone LF or VT is a line break of two characters in Tasks.txt.
    QTest::newRow("full notes with a lone LF") << with(104, "a\n" + QByteArray(843, 'n'));
    QTest::newRow("full notes with a lone VT") << with(104, QByteArray(843, 'n') + "\x0B" "b");
}

void TestShareLine::refusedTaskLines()
{
    QFETCH(QByteArray, line);
    QVERIFY(!ParseTaskShareLine(line));
}

// Each row gives an offset and the bytes to put there; the flag picks an event or an assignment
// line as the base. The replacements fill their field or, for control characters, hit one byte
// inside a text field.
void TestShareLine::refusedEventAndAssignmentFields_data()
{
    QTest::addColumn<bool>("event");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("event time not listed") << true << 90 << padded("4:31 pm", 10);
    QTest::newRow("event time 24 hours") << true << 90 << padded("16:30", 10);
    QTest::newRow("recurrence") << true << 100 << QByteArray("Week ");
    QTest::newRow("same date flag") << true << 105 << QByteArray("1    ");
    QTest::newRow("repeat number") << true << 110 << padded("Fifth", 10);
    QTest::newRow("repeat day") << true << 120 << padded("Mon", 10);
    QTest::newRow("end flag") << true << 140 << QByteArray("     ");
    QTest::newRow("end date") << true << 145 << padded("2024-13-01", 15);
    QTest::newRow("event type") << true << 80 << padded("Party", 10);
    QTest::newRow("assignment type") << false << 100 << padded("Homework", 10);
    QTest::newRow("difficulty") << false << 110 << padded("Medium", 10);
    QTest::newRow("estimated time 00 : 00") << false << 120 << QByteArray("00 : 00");
    QTest::newRow("estimated time 50 : 05") << false << 120 << QByteArray("50 : 05");
    QTest::newRow("estimated time 00 : 07") << false << 120 << QByteArray("00 : 07");
    QTest::newRow("weight 0") << false << 127 << QByteArray("0  ");
    // Leading zeros are refused, so a weight has one spelling.
    QTest::newRow("weight 007") << false << 127 << QByteArray("007");
    QTest::newRow("due date") << false << 85 << padded("March 5", 15);
    QTest::newRow("line break in the class name") << false << 12 << QByteArray("\n");
    QTest::newRow("ESC in the class name") << false << 12 << QByteArray("\x1B");
    QTest::newRow("BEL in the event description") << true << 7 << QByteArray("\x07");
    QTest::newRow("BS in the event notes") << true << 170 << QByteArray("\x08");
}

void TestShareLine::refusedEventAndAssignmentFields()
{
    QFETCH(bool, event);
    QFETCH(int, offset);
    QFETCH(QByteArray, field);
    QByteArray line = event ? EncodeEventShareLine(weeklyEvent()) : EncodeAssignmentShareLine(artEssay());
    // The untouched line must parse first; otherwise the refusal below would prove nothing about
    // the replaced field.
    QVERIFY(event ? bool(ParseEventShareLine(line)) : bool(ParseAssignmentShareLine(line)));
    line.replace(offset, field.size(), field);
    QVERIFY(event ? !ParseEventShareLine(line) : !ParseAssignmentShareLine(line));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestShareLine)

} // namespace tst_share_line
#include "tst_share_line.moc"
