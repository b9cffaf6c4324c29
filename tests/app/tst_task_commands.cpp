/*
 * Runs the planner's task commands on a started main window and checks the editor's parameters,
 * the redraws, the store and the files. Scripted forms stand in for the editor: each request is
 * recorded and answered with the next queued result, or as cancelled when none is queued. The
 * forms are not handed to the window; they only have to be alive when a command runs. The last
 * test moves the data folder away under the running planner and expects neither the next task nor
 * the exit to write anything.
 */
#include "app_fixture.h"
#include "fake_planner_forms.h"
#include "test_main.h"
#include "tile_button.h"

#include <QAction>
#include <QtTest>

namespace tst_task_commands {

namespace {

// Sets the description alone and leaves the other fields at their defaults, as the tests tell
// tasks apart by description.
TaskResult named(const QString &description)
{
    TaskResult r;
    r.TextBoxDescription = description;
    return r;
}

// Every file and folder under `root` with the bytes of each file.
QMap<QString, QByteArray> filesOf(const QString &root)
{
    // A folder cannot be opened as a file, so it gets the marker text. An empty folder that
    // appears or disappears therefore changes the map as well.
    QMap<QString, QByteArray> files;
    for (const QString &entry : treeOf(root)) {
        QFile f(QDir(root).filePath(entry));
        files.insert(entry, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<folder>"));
    }
    return files;
}

} // namespace

class TestTaskCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void newTaskCommandsOpenTheEditorInTasksMode();
    void storedTaskRedrawsCancelledDoesNot();
    void editTaskChangesTheRowItWasGiven();
    void movedDataFolderTakesNoTaskAndNoExit_data();
    void movedDataFolderTakesNoTaskAndNoExit();
};

void TestTaskCommands::newTaskCommandsOpenTheEditorInTasksMode()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    ScriptedPlannerForms forms;

    // Homework mode: the menu item is there but off.
    QVERIFY(!w.MenuNewTask->isEnabled());
    w.MenuTasks->trigger();
    QVERIFY(w.MenuNewTask->isEnabled());
    QVERIFY(w.ButtonNewTask->isEnabled());
    QVERIFY(w.ButtonNewTask->isVisible());

    w.ClickedDate = QDate(2026, 3, 18);
    w.CalendarDate = w.ClickedDate;
    w.MenuNewTask->trigger();
    // Nothing is queued, so the menu item and the button each open an editor that is cancelled.
    // Both requests are still recorded.
    w.ButtonNewTask->click();
    QCOMPARE(forms.taskAsked.size(), 2);
    for (const TaskParams &p : forms.taskAsked) {
        QCOMPARE(p.EditMode, DialogMode::New);
        QCOMPARE(p.ClickedDate, QDate(2026, 3, 18));
    }
}

void TestTaskCommands::storedTaskRedrawsCancelledDoesNot()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    w.MenuTasks->trigger();
    // Attached after the switch to Tasks mode, so the drawing done by the switch is not among the
    // recorded calls.
    RecordingViews views(w);
    views.attach();
    ScriptedPlannerForms forms;

    w.NewTask(); // cancelled
    QVERIFY(views.calls.isEmpty());
    QCOMPARE(w.store.tasks.count(), 0);
    // QFileInfo gives size 0 for a missing file as well, so this holds whether or not the file
    // exists yet.
    QCOMPARE(QFileInfo(planner.dataFile(QStringLiteral("Tasks.txt"))).size(), 0);

    forms.queueTask(named(QStringLiteral("Buy stamps")));
    w.NewTask();
    QCOMPARE(w.store.tasks.count(), 1);
    // One task record takes 1000 bytes, so the file holds exactly one.
    QCOMPARE(QFileInfo(planner.dataFile(QStringLiteral("Tasks.txt"))).size(), 1000);
    // One redraw of the Tasks mode for a new record.
    const QString tasks = QString::number(int(ViewMode::Tasks));
    QCOMPARE(views.calls, QStringList({"C", "L" + tasks, "B" + tasks}));
    QCOMPARE(w.refreshReason(), RefreshReason::None);
}

void TestTaskCommands::editTaskChangesTheRowItWasGiven()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    ScriptedPlannerForms forms;
    forms.queueTask(named(QStringLiteral("First")));
    forms.queueTask(named(QStringLiteral("Second")));
    w.NewTask();
    w.NewTask();

    // Task rows count from 1. Row 1 is edited while row 2 is the latest, so a change that went to
    // the last row would be noticed.
    forms.queueTask(named(QStringLiteral("First, changed")));
    w.EditTask(1);
    QCOMPARE(forms.taskAsked.last().EditMode, DialogMode::Edit);
    QCOMPARE(forms.taskAsked.last().tempTaskDescription, QStringLiteral("First"));
    QCOMPARE(w.store.tasks.TaskDescription.at(1), QStringLiteral("First, changed"));
    QCOMPARE(w.store.tasks.TaskDescription.at(2), QStringLiteral("Second"));
    // Two tasks are stored and the next free row is still 3, so the edit replaced a row and did
    // not append one.
    QCOMPARE(w.store.NextTaskRecord(), 3);
}

void TestTaskCommands::movedDataFolderTakesNoTaskAndNoExit_data()
{
    QTest::addColumn<bool>("restoredCopy"); // a copy put where the folder was
    QTest::newRow("Data renamed") << false;
    QTest::newRow("Data renamed, a restored copy in its place") << true;
}

void TestTaskCommands::movedDataFolderTakesNoTaskAndNoExit()
{
    QFETCH(bool, restoredCopy);
    StartedPlanner planner;
    // Gives the data folder a Terms.txt, which the second row of the test copies into the new
    // folder.
    writeTerms(planner.drive, {{"1", "Fall 2006", "2006/08/28", "2006/12/20"}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    w.MenuTasks->trigger();
    ScriptedPlannerForms forms;
    forms.queueTask(named(QStringLiteral("Buy stamps")));
    w.NewTask();
    QCOMPARE(w.store.tasks.count(), 1);

    // In the file manager, while the planner runs.
    const QString old = planner.dataPath() + QStringLiteral("-old");
    QVERIFY(QDir().rename(planner.dataPath(), old));
    if (restoredCopy) {
        // mkpath also creates the data folder itself. The copy gets a Backup folder and Terms.txt
        // but no Tasks.txt, so a task written there would show as a new file.
        QVERIFY(QDir().mkpath(planner.dataFile(QStringLiteral("Backup"))));
        QVERIFY(QFile::copy(old + QStringLiteral("/Terms.txt"), planner.dataFile(QStringLiteral("Terms.txt"))));
    }
    const QString documents = planner.drive.env().deviceDocumentPath;
    // Taken after the move and the copy. It starts at the documents folder, so the moved folder
    // and its replacement are both compared later.
    const QMap<QString, QByteArray> drive = filesOf(documents);

    forms.queueTask(named(QStringLiteral("Essay due Friday")));
    w.NewTask();
    QCOMPARE(planner.messages.count(), 1);
    QCOMPARE(planner.messages.last().title, QStringLiteral("Brindlecove - Directory Error"));
    QVERIFY(planner.messages.last().text.startsWith(QStringLiteral("Error creating or changing the File Directory.")));
    // The refused task must not stay in memory either: the store still has one task, and its next
    // row is 2.
    QCOMPARE(w.store.tasks.count(), 1);
    QCOMPARE(w.store.NextTaskRecord(), 2);

    w.close();

    // Neither Preferences.ini nor a backup went anywhere; the folder moved
    // and the one now in its place are as they were.
    QVERIFY(w.shutdownOutcome().ran && !w.shutdownOutcome().preferencesWritten);
    QVERIFY(!w.shutdownOutcome().backupsRotated);
    // Still the one message from the refused task, so the exit adds none of its own.
    QCOMPARE(planner.messages.count(), 1);
    QCOMPARE(filesOf(documents), drive);
    QCOMPARE(QFileInfo(old + QStringLiteral("/Tasks.txt")).size(), 1000);
    QVERIFY(!QFileInfo::exists(old + QStringLiteral("/Preferences.ini")));
    QVERIFY(!QFileInfo::exists(old + QStringLiteral("/Backup/Tasks_backup1.txt")));
    // Without a restored copy, the exit must not create the data folder again.
    QCOMPARE(QFileInfo::exists(planner.dataPath()), restoredCopy);
    if (restoredCopy)
        QVERIFY(!QFileInfo::exists(planner.dataFile(QStringLiteral("Tasks.txt"))));
}

BRINDLECOVE_TEST_MAIN(TestTaskCommands)

} // namespace tst_task_commands
#include "tst_task_commands.moc"
