/*
 * Builds small record stores and hand-written templates, turns them into list pages and compares
 * the result with texts spelled out in full. Two steps are checked, alone and together: the cell
 * functions turn a record into plain cell texts, and RenderListExport escapes those texts and puts
 * them as table rows after each marker line of the template. Records are addressed by number,
 * counted from 1 in the order they were added. Each test that needs records makes its own store,
 * so the tests do not depend on their order.
 */
#include "event_rows.h"
#include "export_fixtures.h"
#include "html_export.h"
#include "reminder_rows.h"
#include "test_main.h"
#include "test_support.h"

#include <QTest>

namespace tst_html_export {

class TestHtmlExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the other slots. The expected texts hold English month and weekday
    // names, such as 05-Mar-24 and Tuesday.
    void initTestCase() { useTestLocale(); }

    void escaping();
    void homeworkRowLines();
    void cellsOfEachList();
    void eventTimeCells_data();
    void eventTimeCells();
    void reminderDistances_data();
    void reminderDistances();
    void templateLinesAndMarkers();
    void eventRowsStartWithABlank();
    void specs();
};

void TestHtmlExport::escaping()
{
    // The "&amp;" at the end must come out as "&amp;amp;": text that looks escaped already is
    // still the user's text. It also fixes the order of the work: an "&" replaced after "<" would
    // damage the "&lt;" just made.
    QCOMPARE(HtmlEscape(QStringLiteral("a&b <i>\"q\" &amp;")),
             QStringLiteral("a&amp;b &lt;i&gt;&quot;q&quot; &amp;amp;"));
}

void TestHtmlExport::homeworkRowLines()
{
    RecordStore store;
    // Two stored forms differ from what the page shows: the type loses its blank at the end, and
    // "True" becomes "Yes".
    addAssignment(store, {.date = QStringLiteral("2024/03/05"),
                          .type = QStringLiteral("Test "),
                          .description = QStringLiteral("<b>x</b>"),
                          .done = QStringLiteral("True")});
    // The class name and the time are handed in, not read from the record. The cells are still
    // unescaped here: "A&B" turns into "A&amp;B" only when the page is rendered.
    const QStringList cells =
        HomeworkListCells(store.assignments, 1, QStringLiteral("A&B"), QStringLiteral("01:30"));
    // The template has bare "\n" breaks and the page has "\r\n" on each line. The marker line
    // stays in the page, with the row below it.
    const QString page = RenderListExport(QStringLiteral("<table>\n<!-- INSERT rows -->\n</table>\n"),
                                          ListExport::Homework, {cells}, QDate(2024, 3, 1));
    QCOMPARE(page, QStringLiteral("<table>\r\n"
                                  "<!-- INSERT rows -->\r\n"
                                  "<tr height=21 style='mso-height-source:userset;height:15.95pt'>\r\n"
                                  "  <td height=21 class=xl30 style='height:15.95pt'>A&amp;B</td>\r\n"
                                  "  <td class=xl30>Test</td>\r\n"
                                  "  <td class=xl30>&lt;b&gt;x&lt;/b&gt;</td>\r\n"
                                  "  <td class=xl30>01:30</td>\r\n"
                                  "  <td class=xl30>05-Mar-24</td>\r\n"
                                  "  <td class=xl30>Yes</td>\r\n"
                                  "</tr>\r\n"
                                  "</table>\r\n"));
}

void TestHtmlExport::cellsOfEachList()
{
    RecordStore store;
    addAssignment(store, {.date = QStringLiteral("2024/03/05"), .description = QStringLiteral("Essay")});
    // The blanks around the colon go: "10 : 00" is shown as "10:00". The session's date comes
    // before the assignment's in the row, so the two dates differ here to catch a swap.
    addStudySession(store, QStringLiteral("101"), QStringLiteral("10 : 00"), QStringLiteral("2024/03/02"));
    QCOMPARE(StudyListCells(store.assignments, store.studySessions, 1, QStringLiteral("Art"), 1),
             QStringList({"Art", "Test", "Essay", "10:00", "02-Mar-24", "05-Mar-24"}));

    // With dateExists "False" the date cell is a single blank, although the record holds a date.
    // The description keeps its outer blanks, unlike the assignment type above.
    addTask(store, {.date = QStringLiteral("2024/03/05"),
                    .description = QStringLiteral(" Pack "),
                    .dateExists = QStringLiteral("False"),
                    .priority = QStringLiteral("High")});
    addTask(store, {.date = QStringLiteral("2024/03/06"), .done = QStringLiteral("True")});
    QCOMPARE(TaskListCells(store.tasks, 1), QStringList({" Pack ", "Home", "High", " ", ""}));
    QCOMPARE(TaskListCells(store.tasks, 2), QStringList({"Task", "Home", "None", "06-Mar-24", "Yes"}));

    addOneOffEvent(store, QStringLiteral("2024/03/07"), QStringLiteral("Recital"), QStringLiteral("4:30 pm"));
    addOneOffEvent(store, QStringLiteral("2024/03/07"), QStringLiteral("Club"), QStringLiteral("None"),
                   QStringLiteral("Month"));
    EventRow row(1, QDate(2024, 3, 7));
    QCOMPARE(EventListCells(store.events, row),
             QStringList({"Recital", "Class", "07-Mar-24", "04:30 PM", ""}));
    // The date cell comes from the row, not from the record: the event is stored for 7 March and
    // this occurrence reads 07-Apr-24. The time "None" gives an empty cell.
    row = EventRow(2, QDate(2024, 4, 7));
    QCOMPARE(EventListCells(store.events, row), QStringList({"Club", "Class", "07-Apr-24", "", "Month"}));

    // A reminder row's cells come from its record: task 1, then assignment 1
    // once its class is there.
    const QDate today(2024, 3, 15);
    // The distance runs from today to the row's date: 5 March seen from 15 March is -10 days, so
    // "10 Days Ago".
    const ReminderRow taskReminder(ReminderKind::Task, 1, QDate(2024, 3, 5));
    QCOMPARE(ReminderListCells(store, today, taskReminder),
             QStringList({"Task", "Home", " Pack ", "10 Days Ago", ""}));
    addClass(store, QStringLiteral("1"), QStringLiteral("Math"));
    const ReminderRow homeworkReminder(ReminderKind::Homework, 1, QDate(2024, 3, 5), 1);
    QCOMPARE(ReminderListCells(store, today, homeworkReminder),
             QStringList({"Math", "Test", "Essay", "10 Days Ago", ""}));
    // Without the fourth argument the row has no class to name, and the first cell falls back to
    // "Homework" even though Math is in the store.
    QCOMPARE(ReminderListCells(store, today, ReminderRow(ReminderKind::Homework, 1, QDate(2024, 3, 16))).first(),
             QStringLiteral("Homework"));
}

// An event's time reads as the Events list reads it: every stored form the
// list shows is exported, and what it leaves blank stays blank.
void TestHtmlExport::eventTimeCells_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("cell");
    QTest::newRow("as the planner stores it") << "4:30 pm" << "04:30 PM";
    QTest::newRow("capitals") << "4:30 PM" << "04:30 PM";
    QTest::newRow("24 hours") << "16:30" << "04:30 PM";
    // Seconds are accepted but not shown.
    QTest::newRow("seconds") << "16:30:20" << "04:30 PM";
    QTest::newRow("seconds and pm") << "4:30:20 pm" << "04:30 PM";
    QTest::newRow("hour and pm") << "4 pm" << "04:00 PM";
    QTest::newRow("none") << "None" << "";
    QTest::newRow("blank") << "" << "";
    QTest::newRow("not a time") << "after tea" << "";
    // A time with am or pm has hours 1 to 12, so hour 0 makes it no time at all and the cell stays
    // blank.
    QTest::newRow("hour 0 am") << "0:30 am" << "";
}

void TestHtmlExport::eventTimeCells()
{
    QFETCH(QString, time);
    QFETCH(QString, cell);
    RecordStore store;
    addOneOffEvent(store, QStringLiteral("2024/03/07"), QStringLiteral("Recital"), time);
    const EventRow row(1, QDate(2024, 3, 7));
    // Cell 3 is the time, after description, type and date.
    QCOMPARE(EventListCells(store.events, row).at(3), cell);
    // The maker is a second way to the same cells, so each stored form must read alike through
    // both.
    EventListCellMaker maker(store.events);
    QCOMPARE(maker(row).at(3), cell);
}

void TestHtmlExport::reminderDistances_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");
    // Positive numbers are days ahead and negative ones days past. The one-day cases have words of
    // their own, so "1 Days" cannot appear.
    QTest::newRow("2") << 2 << "2 Days";
    QTest::newRow("1") << 1 << "Tomorrow";
    QTest::newRow("0") << 0 << "Today";
    QTest::newRow("-1") << -1 << "Yesterday";
    QTest::newRow("-2") << -2 << "2 Days Ago";
    QTest::newRow("-10") << -10 << "10 Days Ago";
}

void TestHtmlExport::reminderDistances()
{
    QFETCH(int, days);
    // QTEST looks up the expected "text" column itself, so only the number is fetched.
    QTEST(reminderDistanceText(days), "text");
}

void TestHtmlExport::templateLinesAndMarkers()
{
    // The first cell holds both the marker word and "~", to show that neither is acted on once it
    // is part of a row.
    const QStringList row = {QStringLiteral("INSERT ~"), QStringLiteral("b"), QStringLiteral("c"),
                             QStringLiteral("d"), QStringLiteral("e")};
    // Two "~" on a line, two marker lines (one in lower case), a last line
    // without its line break; the marker in a value is the user's text.
    const QString page =
        RenderListExport(QStringLiteral("<p>~ and ~</p>\r\n<!-- insert -->\n<!-- INSERT -->\n</html>"),
                         ListExport::Tasks, {row}, QDate(2024, 3, 5));
    // Only the first cell of a row carries the height and the border style; the tasks page uses
    // class xl29 where the homework page has xl30.
    const QString rows = QStringLiteral("<tr height=21 style='mso-height-source:userset;height:15.95pt'>\r\n"
                                        "  <td height=21 class=xl29 style='height:15.95pt;border-top:none'>"
                                        "INSERT ~</td>\r\n"
                                        "  <td class=xl29>b</td>\r\n  <td class=xl29>c</td>\r\n"
                                        "  <td class=xl29>d</td>\r\n  <td class=xl29>e</td>\r\n</tr>\r\n");
    QCOMPARE(page,
             QString(QStringLiteral("<p>Created on Tuesday, March 5, 2024 and Created on Tuesday, March 5, "
                                    "2024</p>\r\n<!-- insert -->\r\n") +
                     rows + QStringLiteral("<!-- INSERT -->\r\n") + rows + QStringLiteral("</html>\r\n")));

    // No rows, no marker: only the date.
    QCOMPARE(RenderListExport(QStringLiteral("~\n"), ListExport::Homework, {}, QDate(2024, 3, 5)),
             QStringLiteral("Created on Tuesday, March 5, 2024\r\n"));
    // An empty line in the middle is kept, while the break after "b" ends the last line and does
    // not start a fourth one.
    QCOMPARE(templateLines(QStringLiteral("a\r\n\r\nb\n")), QStringList({"a", "", "b"}));
}

void TestHtmlExport::eventRowsStartWithABlank()
{
    const QString page = RenderListExport(QStringLiteral("INSERT\n"), ListExport::Events,
                                          {{"a", "b", "c", "d", "e"}}, QDate(2024, 3, 5));
    const QStringList lines = page.split(QStringLiteral("\r\n"));
    QCOMPARE(lines[1], QStringLiteral(" <tr height=21 style='mso-height-source:userset;height:15.95pt'>"));
    QCOMPARE(lines[2],
             QStringLiteral("  <td height=21 class=xl29 style='height:15.95pt;border-top:none'>a</td>"));
    QCOMPARE(lines[7], QStringLiteral(" </tr>"));
}

void TestHtmlExport::specs()
{
    QCOMPARE(listExportSpec(ListExport::StudySessions).proposedName, QStringLiteral("Study Time List.html"));
    QCOMPARE(listExportSpec(ListExport::Reminders).dialogTitle,
             QStringLiteral("Export Reminder List to HTML File"));
    QCOMPARE(listExportSpec(ListExport::Events).templateName, QStringLiteral("Event List Template.html"));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestHtmlExport)

} // namespace tst_html_export
#include "tst_html_export.moc"
