#include "app_fixture.h"
#include "fake_planner_forms.h"
#include "tile_button.h"

#include <QAction>
#include <QtTest>

namespace {

TaskResult named(const QString &description)
{
    TaskResult r;
    r.TextBoxDescription = description;
    return r;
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
    RecordingViews views(w);
    views.attach();
    ScriptedPlannerForms forms;

    w.NewTask(); // cancelled
    QVERIFY(views.calls.isEmpty());
    QCOMPARE(w.store.tasks.count(), 0);
    QCOMPARE(QFileInfo(planner.dataFile(QStringLiteral("Tasks.txt"))).size(), 0);

    forms.queueTask(named(QStringLiteral("Buy stamps")));
    w.NewTask();
    QCOMPARE(w.store.tasks.count(), 1);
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

    forms.queueTask(named(QStringLiteral("First, changed")));
    w.EditTask(1);
    QCOMPARE(forms.taskAsked.last().EditMode, DialogMode::Edit);
    QCOMPARE(forms.taskAsked.last().tempTaskDescription, QStringLiteral("First"));
    QCOMPARE(w.store.tasks.TaskDescription.at(1), QStringLiteral("First, changed"));
    QCOMPARE(w.store.tasks.TaskDescription.at(2), QStringLiteral("Second"));
    QCOMPARE(w.store.NextTaskRecord(), 3);
}

QTEST_MAIN(TestTaskCommands)
#include "tst_task_commands.moc"
