// New Assignment from the menu, the button and the Homework list, and the
// list's clicks on a row, in the running main window.

#include "../core/record_test_fixture.h"
#include "app_fixture.h"
#include "fake_homework_forms.h"
#include "test_main.h"
#include "tile_button.h"

#include <QAction>
#include <QtTest>

namespace tst_assignment_commands {

namespace {

// Term 1 "Spring 2026" with the classes Math (1) and History (2), and one
// assignment of History.
void writeTerm(const StartedPlanner &p, bool withAssignment = true)
{
    // Has to run before planner.start(), which is when the tests expect the records to be read.
    p.drive.initPaths();
    p.drive.writeDataFile(QStringLiteral("Terms.txt"), termRec("1", "Spring 2026", "2026/01/12", "2026/05/29"));
    // The first number is the class's own, the second its term's. Records are joined with nothing
    // between them.
    p.drive.writeDataFile(QStringLiteral("Classes.txt"), classRec("1", "1", "Math") + classRec("2", "1", "History"));
    // The "2" ties Essay to History, the second class, so a test can tell that the class is looked
    // up and not just taken from the top of the list.
    if (withAssignment)
        p.drive.writeDataFile(QStringLiteral("Assignments.txt"), assignmentRec(1, "2", "Essay", "2026/03/12"));
}

} // namespace

// The tests put FakeHomeworkForms in place of the real dialogs: answers are queued before a
// command runs, and what the command asked for is read afterwards. The fake is taken out again
// with nullptr, because it is declared after the planner and is destroyed first.
class TestAssignmentCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void newAssignmentIsReadyInHomeworkMode();
    void withoutATermNewAssignmentOffersTheChooser();
    void storedAssignmentShowsInTheHomeworkList();
    void listClicksOpenTheEditor();
};

void TestAssignmentCommands::newAssignmentIsReadyInHomeworkMode()
{
    // No term is written, so the commands are enabled even with nothing to add to; the next test
    // covers what they do then.
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QVERIFY(w.MenuNewAssignment->isEnabled());
    QVERIFY(w.ButtonNewAssignment->isEnabled());
}

void TestAssignmentCommands::withoutATermNewAssignmentOffersTheChooser()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    FakeHomeworkForms forms;
    w.setHomeworkForms(&forms);

    planner.messages.queueAnswers({MessageAnswer::Yes});
    w.MenuNewAssignment->trigger();
    QCOMPARE(planner.messages.last().text,
             QStringLiteral("There is no Term selected. Do you want to set the active Term?"));
    // Yes leads to the term chooser and not on to the assignment form.
    QCOMPARE(forms.chooserAsked.size(), 1);
    QVERIFY(forms.assignmentAsked.isEmpty());

    planner.messages.queueAnswers({MessageAnswer::No});
    w.ButtonNewAssignment->click();
    QCOMPARE(planner.messages.count(), 2);
    // Still 1: after No the question is the end of it, by the button as by the menu.
    QCOMPARE(forms.chooserAsked.size(), 1);
    w.setHomeworkForms(nullptr);
}

void TestAssignmentCommands::storedAssignmentShowsInTheHomeworkList()
{
    StartedPlanner planner;
    writeTerm(planner, false);
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    FakeHomeworkForms forms;
    w.setHomeworkForms(&forms);
    QCOMPARE(w.ItemCount, 0);

    // A cancelled form must leave the store empty, so the count of 1 further down comes from the
    // second command alone.
    forms.queueAssignmentCancel();
    w.MenuNewAssignment->trigger();
    QCOMPARE(w.store.assignments.count(), 0);

    forms.queueAssignmentOk([](AssignmentResult &r) { r.TextBoxDescription = QStringLiteral("Chapter 4"); });
    w.ButtonNewAssignment->click();
    QCOMPARE(forms.assignmentAsked.last().ActiveTermName, QStringLiteral("Spring 2026"));
    QCOMPARE(forms.assignmentAsked.last().ClickedDate, w.ClickedDate);
    QCOMPARE(w.store.assignments.count(), 1);
    // One record takes 160 bytes, so the size shows that exactly one was written to the file.
    QCOMPARE(QFileInfo(planner.dataFile(QStringLiteral("Assignments.txt"))).size(), 160);
    QCOMPARE(w.ItemCount, 1);
    QCOMPARE(w.refreshReason(), RefreshReason::None);
    w.setHomeworkForms(nullptr);
}

void TestAssignmentCommands::listClicksOpenTheEditor()
{
    StartedPlanner planner;
    writeTerm(planner);
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    w.show();
    FakeHomeworkForms forms;
    w.setHomeworkForms(&forms);
    QCOMPARE(w.ItemCount, 1);

    // The middle of the first row: with a header of 20 pixels and rows of 18, y would be 29.
    const QPoint firstRow(40, w.HeaderHeightPx + w.RowHeight / 2);
    QTest::mouseClick(w.picGrid, Qt::LeftButton, {}, firstRow);
    QCOMPARE(forms.assignmentAsked.size(), 1);
    QCOMPARE(forms.assignmentAsked.last().EditMode, DialogMode::Edit);
    QCOMPARE(forms.assignmentAsked.last().tempAssignmentDescription, QStringLiteral("Essay"));
    QCOMPARE(forms.assignmentAsked.last().tempAssignmentClassName, QStringLiteral("History"));

    // Three row heights below the header is where a fourth row would begin. The list holds one, so
    // the click meets no assignment and opens the form for a new one.
    const QPoint belowTheRows(40, w.HeaderHeightPx + 3 * w.RowHeight);
    QTest::mouseClick(w.picGrid, Qt::LeftButton, {}, belowTheRows);
    QCOMPARE(forms.assignmentAsked.size(), 2);
    QCOMPARE(forms.assignmentAsked.last().EditMode, DialogMode::New);
    w.setHomeworkForms(nullptr);
}

BRINDLECOVE_TEST_MAIN(TestAssignmentCommands)

} // namespace tst_assignment_commands
#include "tst_assignment_commands.moc"
