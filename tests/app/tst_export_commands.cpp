/*
 * Triggers the window's print and export commands with fake dialogs in place of the real ones, and
 * compares the files written with the expected HTML. An export test first writes small templates
 * into the planner's program folder, then tells the dialogs which path to choose, and only then
 * triggers the menu entry. The view mode decides which title, file name and content the export
 * gets. The fakes record the requests made, while the planner records the messages shown, so a
 * test can also tell that no question or error came up.
 */
#include "../export/fake_export_dialogs.h"
#include "app_fixture.h"
#include "homework_list.h"
#include "list_view.h"
#include "test_main.h"

#include <QAction>
#include <QDir>
#include <QTest>

namespace tst_export_commands {

class TestExportCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void printScreenPrintsTheWindowOncePerCopy();
    void calendarExportOfEachMode_data();
    void calendarExportOfEachMode();
    void homeworkListExportWritesTheRowsShown();
    void taskAndEventListExports();
};

// The fake dialogs cancel until they are told a number of copies, so the first trigger must leave
// no PDF and the second must print.
void TestExportCommands::printScreenPrintsTheWindowOncePerCopy()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    FakeExportDialogs dialogs;
    QVERIFY(w.MenuPrintScreen->isEnabled());

    w.MenuPrintScreen->trigger(); // cancelled
    QVERIFY(!QFile::exists(dialogs.pdfPath()));

    dialogs.printCopies(3);
    w.MenuPrintScreen->trigger();
    // The cancelled request is counted too, which makes two requests for one printout.
    QCOMPARE(dialogs.printRequests.size(), 2);
    QCOMPARE(planner.messages.count(), 0);
    // The window takes one page, so three copies give three pages.
    QCOMPARE(dialogs.printedPages(), 3);
}

// Homework, Study Sessions and Reminders share one calendar export, so their rows expect the same
// texts; Tasks and Events each have their own.
void TestExportCommands::calendarExportOfEachMode_data()
{
    // The mode travels as an int, which QtTest handles without a metatype declaration, and is cast
    // back to ViewMode in the test.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    // Only the file name is given here; the test puts the data folder in front of it.
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("heading");
    QTest::newRow("Homework") << int(ViewMode::Homework) << "Export Assignments to HTML Calendar File"
                              << "March Homework Calendar.html"
                              << "March 2026 Homework Calendar";
    QTest::newRow("Study Sessions") << int(ViewMode::StudySessions)
                                    << "Export Assignments to HTML Calendar File"
                                    << "March Homework Calendar.html"
                                    << "March 2026 Homework Calendar";
    QTest::newRow("Reminders") << int(ViewMode::Reminders) << "Export Assignments to HTML Calendar File"
                               << "March Homework Calendar.html"
                               << "March 2026 Homework Calendar";
    QTest::newRow("Tasks") << int(ViewMode::Tasks) << "Export Tasks to HTML Calendar File"
                           << "March Task Calendar.html"
                           << "March 2026 Task Calendar";
    QTest::newRow("Events") << int(ViewMode::Events) << "Export Events to HTML Calendar File"
                            << "March Event Calendar.html"
                            << "March 2026 Event Calendar";
}

void TestExportCommands::calendarExportOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, proposed);
    QFETCH(QString, heading);
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    const QDir exec(planner.drive.env().deviceExecPath);
    // Both templates are written in each run, so the row need not say which one its mode uses.
    for (const char *name : {"Homework Calendar Template.html", "Tasks-Events Calendar Template.html"}) {
        // The file object ends with each pass of the loop, which closes it and puts the template
        // on disk before the export reads it.
        QFile t(exec.filePath(QString::fromLatin1(name)));
        QVERIFY(t.open(QIODevice::WriteOnly));
        // The title, the creation line, the weekday names, and so on.
        t.write(QByteArray("<p>~</p>\n").repeated(303));
    }
    FakeExportDialogs dialogs;
    w.modeCommand(ViewMode(mode));
    QVERIFY(w.MenuExportCalendar->isEnabled());
    const QString out = QDir(w.paths.BaseDataPath).filePath(QStringLiteral("page.html"));
    // The chosen path differs from the proposed one, so the checks below can tell the name offered
    // from the name used.
    dialogs.choose(out);
    w.MenuExportCalendar->trigger();
    QCOMPARE(planner.messages.count(), 0);
    QCOMPARE(dialogs.fileRequests.size(), 1);
    QCOMPARE(dialogs.fileRequests[0].title, title);
    QCOMPARE(dialogs.fileRequests[0].fileName, QDir(w.paths.BaseDataPath).filePath(proposed));
    // The finished page is opened once, at the path the user chose.
    QCOMPARE(dialogs.opened, QStringList{out});
    QFile page(out);
    QVERIFY(page.open(QIODevice::ReadOnly));
    // The template was written with bare line feeds and the page comes back with CRLF. Splitting
    // on CRLF leaves no stray carriage return to spoil the comparisons.
    const QStringList lines = QString::fromUtf8(page.readAll()).split(QStringLiteral("\r\n"));
    // The tildes are filled in order, one to a line: the heading takes the first, the creation
    // line the second and the first weekday the third. The outer QString gives QCOMPARE two
    // operands of one type even where + yields a string builder.
    QCOMPARE(lines[0], QString(QStringLiteral("<p>") + heading + QStringLiteral("</p>")));
    QCOMPARE(lines[1], QStringLiteral("<p>Created on Tuesday, March 10, 2026</p>"));
    // The weekday names follow the calendar's start day (Sunday by default).
    QCOMPARE(lines[2], QStringLiteral("<p>Sunday</p>"));
}

void TestExportCommands::homeworkListExportWritesTheRowsShown()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    // One class and one assignment of the active term, due on the day shown.
    w.store.ActiveTermID = 1;
    // A record is spread over parallel lists and found by its position, so each list gets one
    // entry, even an empty one. Leaving one out would put the lists out of step.
    ClassLists &c = w.store.classes;
    c.ClassID.append(QStringLiteral("1"));
    c.ClassTermLink.append(QStringLiteral("1"));
    // The ampersand here and the tags in the description below test the escaping: they must come
    // out as A&amp;B and &lt;b&gt;x&lt;/b&gt;.
    c.ClassName.append(QStringLiteral("A&B"));
    c.ClassForeColor.append(QStringLiteral("Black"));
    c.ClassBackColor.append(QStringLiteral("White"));
    c.ClassNotes.append(QString());
    AssignmentLists &a = w.store.assignments;
    a.AssignmentRecordNo.append(QStringLiteral("1"));
    a.AssignmentID.append(QStringLiteral("1"));
    a.AssignmentClassLink.append(QStringLiteral("1"));
    a.AssignmentDate.append(QStringLiteral("2026/03/10"));
    a.AssignmentType.append(QStringLiteral("Test"));
    a.AssignmentDifficulty.append(QStringLiteral("Hard"));
    // The stored time has spaces around the colon; the exported cell must read 01:30.
    a.AssignmentEstTime.append(QStringLiteral("01 : 30"));
    a.AssignmentDescription.append(QStringLiteral("<b>x</b>"));
    a.AssignmentDone.append(QStringLiteral("False"));
    a.AssignmentGrade.append(QStringLiteral(" "));
    a.AssignmentWeight.append(QStringLiteral("10"));
    a.AssignmentReminder.append(QStringLiteral("1 Day"));
    // The record went straight into the store, past the window's commands, so the view has to be
    // refreshed before the list has a row to export.
    w.RefreshView(RefreshReason::NewRecord);
    QCOMPARE(w.listView().homeworkList().rows().size(), 1);

    const QDir exec(planner.drive.env().deviceExecPath);
    QFile t(exec.filePath(QStringLiteral("Homework List Template.html")));
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("<table>\n<!-- INSERT -->\n</table>\n");
    // This file object lives to the end of the test, so it is closed by hand; otherwise the text
    // could still sit in its buffer when the export reads the template.
    t.close();
    FakeExportDialogs dialogs;
    const QString out = QDir(w.paths.BaseDataPath).filePath(QStringLiteral("list.html"));
    dialogs.choose(out);
    // No mode was chosen, so this exports the list of the view the planner starts in, the homework
    // list.
    w.MenuExportList->trigger();
    QCOMPARE(planner.messages.count(), 0);
    QCOMPARE(dialogs.fileRequests.size(), 1);
    QCOMPARE(dialogs.fileRequests[0].title, QStringLiteral("Export Assignment List to HTML File"));
    QFile page(out);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    // The template holds no table row of its own, so the count is that of the exported rows. The
    // cast gives QCOMPARE two ints whatever type count() returns.
    QCOMPARE(int(text.count(QStringLiteral("<tr "))), 1);
    QVERIFY(
        text.contains(QStringLiteral("  <td height=21 class=xl30 style='height:15.95pt'>A&amp;B</td>\r\n")));
    QVERIFY(text.contains(QStringLiteral("  <td class=xl30>&lt;b&gt;x&lt;/b&gt;</td>\r\n")));
    QVERIFY(text.contains(QStringLiteral("  <td class=xl30>01:30</td>\r\n")));
}

void TestExportCommands::taskAndEventListExports()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    TaskLists &t = w.store.tasks;
    t.TaskRecordNo.append(QStringLiteral("1"));
    t.TaskID.append(QStringLiteral("1"));
    t.TaskDescription.append(QStringLiteral("Pack <bags>"));
    // The task still holds a date, but with this flag False the date must not reach the page; the
    // row expected below has none.
    t.TaskDateExists.append(QStringLiteral("False"));
    t.TaskDate.append(QStringLiteral("2026/03/10"));
    t.TaskType.append(QStringLiteral("Home"));
    t.TaskPriority.append(QStringLiteral("High"));
    t.TaskDone.append(QStringLiteral("False"));
    t.TaskNotes.append(QString());
    t.TaskReminder.append(QStringLiteral("None"));
    EventLists &e = w.store.events;
    e.EventRecordNo.append(QStringLiteral("1"));
    e.EventID.append(QStringLiteral("1"));
    e.EventDate.append(QStringLiteral("2026/03/12"));
    e.EventDescription.append(QStringLiteral("Recital"));
    e.EventType.append(QStringLiteral("School"));
    // The export rewrites both values: 2026/03/12 becomes 12-Mar-26, and 7:00 pm becomes 07:00 PM.
    e.EventTime.append(QStringLiteral("7:00 pm"));
    e.EventRecurrence.append(QStringLiteral("None"));
    e.EventSameDate.append(QStringLiteral("True"));
    e.EventRepeatNumber.append(QStringLiteral("First"));
    e.EventRepeatDay.append(QStringLiteral("Day"));
    e.EventRepeatDaily.append(QStringLiteral("FFFFFFF"));
    e.EventEnd.append(QStringLiteral("False"));
    e.EventEndDate.append(QStringLiteral("2026/03/12"));
    e.EventNotes.append(QString());
    e.EventReminder.append(QStringLiteral("None"));

    const QDir exec(planner.drive.env().deviceExecPath);
    for (const char *name : {"Task List Template.html", "Event List Template.html"}) {
        QFile tmpl(exec.filePath(QString::fromLatin1(name)));
        QVERIFY(tmpl.open(QIODevice::WriteOnly));
        tmpl.write("<!-- INSERT -->\n");
    }
    FakeExportDialogs dialogs;
    const QString out = QDir(w.paths.BaseDataPath).filePath(QStringLiteral("list.html"));
    // Reads the page afresh at each call, since both exports write to the same path. A page that
    // can't be opened gives an empty string, which fails the check that follows.
    auto exported = [&] {
        QFile page(out);
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
    };

    // Changing the mode switches the list that the same menu entry exports. It comes after the
    // store is filled, and no separate refresh is made.
    w.modeCommand(ViewMode::Tasks);
    dialogs.choose(out);
    w.MenuExportList->trigger();
    QCOMPARE(dialogs.fileRequests.last().title, QStringLiteral("Export Tasks to HTML File"));
    // The whole page is compared: the marker line stays and the row follows it, so nothing extra
    // may be written before or after.
    QCOMPARE(exported(), QStringLiteral("<!-- INSERT -->\r\n"
                                        "<tr height=21 style='mso-height-source:userset;height:15.95pt'>\r\n"
                                        "  <td height=21 class=xl29 style='height:15.95pt;border-top:none'>"
                                        "Pack &lt;bags&gt;</td>\r\n"
                                        "  <td class=xl29>Home</td>\r\n  <td class=xl29>High</td>\r\n"
                                        "  <td class=xl29> </td>\r\n  <td class=xl29></td>\r\n</tr>\r\n"));

    w.modeCommand(ViewMode::Events);
    dialogs.choose(out);
    w.MenuExportList->trigger();
    QCOMPARE(dialogs.fileRequests.last().title, QStringLiteral("Export Event List to HTML File"));
    // An event row starts with a space before its tag, unlike the task row above. The page is
    // passed along as the message, to show what was written if the check fails.
    QVERIFY2(exported().contains(QStringLiteral(" <tr height=21")), qPrintable(exported()));
    QVERIFY(exported().contains(
        QStringLiteral("  <td class=xl29>12-Mar-26</td>\r\n  <td class=xl29>07:00 PM</td>")));
    // The second export replaced the first one's page: asked first.
    QCOMPARE(planner.messages.count(), 1);
    // The task export found no file at that path and asked nothing, so the one message belongs to
    // the event export.
    QCOMPARE(planner.messages.last().text, QStringLiteral("list.html already exists.\nDo you want to replace it?"));
}

BRINDLECOVE_TEST_MAIN(TestExportCommands)

} // namespace tst_export_commands
#include "tst_export_commands.moc"
