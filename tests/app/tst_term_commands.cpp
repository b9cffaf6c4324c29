/*
 * Runs the term commands of a started main window, from choosing a term to adding, deleting,
 * activating or renaming one, and checks the labels, the store and the term files. Most tests use
 * the real dialogs, where a callback clicks through each one as it is shown; the others use a fake
 * that records requests and gives queued answers. The window is given its forms by pointer. They
 * are declared after the planner and destroyed before it, so each test sets the pointer back to
 * null at its end.
 */
#include "app_fixture.h"
#include "fake_homework_forms.h"
#include "frm_course_schedule.h"
#include "frm_select_course_schedule.h"
#include "test_main.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tst_term_commands {

namespace {

// The real term dialogs, shown without a modal loop: each showing runs a
// script of clicks, and the flow reads the dialog's answer as it would after
// the modal loop.
class ScriptedDialogs : public HomeworkForms
{
public:
    // The click script runs between show() and result(), so by the time the answer is read the
    // dialog has been closed by its own buttons. With no script set, the result is read without
    // any click.
    std::optional<TermChooserResult> SelectCourseSchedule(const TermChooserParams &params) override
    {
        chooser.Form_Activate(params);
        chooser.show();
        if (onChooser)
            onChooser(chooser);
        return chooser.result();
    }
    std::optional<CourseScheduleResult> CourseSchedule(const CourseScheduleParams &params) override
    {
        editor.Form_Activate(params);
        editor.show();
        if (onEditor)
            onEditor(editor);
        return editor.result();
    }
    // The term commands tested here need no assignment editor, so a request for one is answered as
    // cancelled.
    std::optional<AssignmentResult> editAssignment(const AssignmentParams &) override { return std::nullopt; }

    // Both dialogs live as long as this object, so a script works on the same instance at every
    // showing and Form_Activate has to fill it afresh.
    frmSelectCourseSchedule chooser;
    frmCourseSchedule editor;
    std::function<void(frmSelectCourseSchedule &)> onChooser;
    std::function<void(frmCourseSchedule &)> onEditor;
};

// A disabled button fails the test under its object name and is not clicked. The check returns
// from this helper only, so the calling script goes on to its next step.
void click(QPushButton *button)
{
    QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestTermCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void commandsAreReady();
    void newTermOnAnEmptyDrive();
    void deletingTheOnlyTerm();
    void makeAnotherTermActive();
    void editingAnotherTermKeepsTheActiveOne();
};

void TestTermCommands::commandsAreReady()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QVERIFY(w.ButtonSelectTerm->isEnabled());
    QVERIFY(w.MenuClassSchedule->isEnabled());
    w.MenuTasks->trigger();
    // Class schedules belong to Homework mode, so the item is off in Tasks mode and the test
    // switches back before using it.
    QVERIFY(!w.MenuClassSchedule->isEnabled());
    w.MenuHomework->trigger();

    FakeHomeworkForms forms;
    w.setHomeworkForms(&forms);
    w.MenuClassSchedule->trigger();
    QTest::mouseClick(w.ButtonSelectTerm, Qt::LeftButton);
    // The menu item and the button have each opened the chooser once.
    QCOMPARE(forms.chooserAsked.size(), 2);
    w.setHomeworkForms(nullptr);
}

void TestTermCommands::newTermOnAnEmptyDrive()
{
    // The fixed date decides the suggested term: 15 January 2007 gives "Winter 2007", starting
    // that day.
    StartedPlanner planner(QDateTime(QDate(2007, 1, 15), QTime(10, 0)));
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QCOMPARE(w.LabelTerm->text(), QStringLiteral("No Term Selected"));
    RecordingViews views(w);
    views.attach();

    ScriptedDialogs dialogs;
    w.setHomeworkForms(&dialogs);
    // With no terms there is nothing to edit or activate, so New is the one way on to the schedule
    // editor.
    dialogs.onChooser = [](frmSelectCourseSchedule &chooser) {
        QCOMPARE(chooser.ComboTermList->count(), 0);
        QVERIFY(!chooser.ButtonEdit->isEnabled() && !chooser.ButtonActive->isEnabled());
        click(chooser.ButtonNew);
    };
    dialogs.onEditor = [](frmCourseSchedule &editor) {
        QCOMPARE(editor.TextBoxTermName->text(), QStringLiteral("Winter 2007"));
        click(editor.ButtonAddClass);
        QTest::keyClicks(editor.TextBoxClassName, QStringLiteral("Math"));
        // The class is accepted before the term, so that it belongs to what the term's OK stores.
        click(editor.ButtonOKClass);
        click(editor.ButtonOK);
    };
    QTest::mouseClick(w.ButtonSelectTerm, Qt::LeftButton);

    QCOMPARE(w.LabelTerm->text(), QStringLiteral("Winter 2007"));
    // From 15 January to 26 March is 16 + 28 + 26 = 70 days.
    QCOMPARE(w.LabelDaysLeft->text(), QStringLiteral("70 Days Left in Term"));
    QCOMPARE(w.ActiveTermName, QStringLiteral("Winter 2007"));
    QCOMPARE(w.ActiveTermEnd, QDate(2007, 3, 26));
    QCOMPARE(w.store.ActiveTermID, 1);
    QCOMPARE(views.calls.first(), QStringLiteral("C")); // the "NewTerm" redraw
    const QByteArray terms = planner.drive.readDataFile(QStringLiteral("Terms.txt"));
    QCOMPARE(terms.size(), recordLength(RecordFile::Terms));
    // The 70 bytes are the ID in 5, the name in 35 and the two dates in 15 each, all padded with
    // blanks.
    QCOMPARE(terms.left(70),
             QByteArray("1    Winter 2007                        2007/01/15     2007/03/26     "));
    const QByteArray classes = planner.drive.readDataFile(QStringLiteral("Classes.txt"));
    QCOMPARE(classes.size(), recordLength(RecordFile::Classes));
    // The term ID and the class ID take 5 bytes each, and the name is padded to 25, which makes
    // 35.
    QCOMPARE(classes.left(35), QByteArray("1    1    Math                     "));
    w.setHomeworkForms(nullptr);
}

void TestTermCommands::deletingTheOnlyTerm()
{
    StartedPlanner planner;
    writeTerms(planner.drive, {{"1", "Fall 2025", "2025/09/01", "2026/06/30"}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QCOMPARE(w.LabelTerm->text(), QStringLiteral("Fall 2025"));

    ScriptedDialogs dialogs;
    w.setHomeworkForms(&dialogs);
    dialogs.onChooser = [](frmSelectCourseSchedule &chooser) {
        QCOMPARE(chooser.ComboTermList->currentText(), QStringLiteral("Fall 2025"));
        click(chooser.ButtonEdit);
    };
    // Delete ends the edit by itself; the script presses neither OK nor Cancel afterwards.
    dialogs.onEditor = [](frmCourseSchedule &editor) { click(editor.ButtonDelete); };
    w.ShowClassSchedule();

    QCOMPARE(planner.messages.count(), 2); // the two questions, answered Yes
    QCOMPARE(w.LabelTerm->text(), QStringLiteral("No Term Selected"));
    QCOMPARE(w.LabelDaysLeft->text(), QString());
    // 0 stands for no active term, which matches the label and the empty day count.
    QCOMPARE(w.store.ActiveTermID, 0);
    const QByteArray terms = planner.drive.readDataFile(QStringLiteral("Terms.txt"));
    // Deleting does not shorten the file: the record stays in its place, and its name field is
    // overwritten with a marker padded to 35 bytes.
    QCOMPARE(terms.size(), recordLength(RecordFile::Terms));
    QCOMPARE(terms.mid(5, 35), QByteArray("DELETED RECORD                     "));
    w.setHomeworkForms(nullptr);
}

void TestTermCommands::makeAnotherTermActive()
{
    StartedPlanner planner;
    writeTerms(planner.drive, {{"1", "Fall 2025", "2025/09/01", "2026/03/20"},
                               {"2", "Spring 2026", "2026/01/10", "2026/06/30"}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    // The fixture's date falls within both terms, and start-up picks Spring 2026, so making Fall
    // 2025 active is a real change.
    QCOMPARE(w.ActiveTermName, QStringLiteral("Spring 2026"));

    ScriptedDialogs dialogs;
    w.setHomeworkForms(&dialogs);
    dialogs.onChooser = [](frmSelectCourseSchedule &chooser) {
        // The chooser lists the terms in the opposite order to the file: Spring 2026 is at index 0
        // and Fall 2025 at index 1.
        QCOMPARE(chooser.ComboTermList->currentIndex(), 0);
        chooser.ComboTermList->setCurrentIndex(1);
        click(chooser.ButtonActive);
    };
    w.ShowClassSchedule();
    QCOMPARE(w.LabelTerm->text(), QStringLiteral("Fall 2025"));
    // The term ends on 2026/03/20, so 10 days left puts the fixture's clock at 10 March 2026.
    QCOMPARE(w.LabelDaysLeft->text(), QStringLiteral("10 Days Left in Term"));
    // This is the ID from the record, not the position in the list: Fall 2025 was chosen at index
    // 1 and its ID is 1 as well.
    QCOMPARE(w.store.ActiveTermID, 1);
    w.setHomeworkForms(nullptr);
}

void TestTermCommands::editingAnotherTermKeepsTheActiveOne()
{
    StartedPlanner planner;
    writeTerms(planner.drive, {{"1", "Fall 2025", "2025/09/01", "2026/03/20"},
                               {"2", "Spring 2026", "2026/01/10", "2026/06/30"}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    RecordingViews views(w);
    views.attach();

    FakeHomeworkForms forms;
    w.setHomeworkForms(&forms);
    // Picks the term that is not active, which is row 1 of the chooser counting from 0.
    forms.queueChooser(chooseEdit(1, QStringLiteral("Fall 2025")));
    forms.queueScheduleOk([](CourseScheduleResult &r) { r.TermName = QStringLiteral("Autumn 2025"); });
    w.ShowClassSchedule();

    QCOMPARE(w.ActiveTermName, QStringLiteral("Spring 2026"));
    QCOMPARE(w.LabelTerm->text(), QStringLiteral("Spring 2026"));
    // The rename concerns a term that is not on display, so nothing is redrawn.
    QCOMPARE(views.calls, QStringList());
    // The store counts its rows from 1, so chooser row 1 is row 2 here, although the term's ID is
    // 1.
    QCOMPARE(w.store.terms.TermName.at(2), QStringLiteral("Autumn 2025"));
    w.setHomeworkForms(nullptr);
}

BRINDLECOVE_TEST_MAIN(TestTermCommands)

} // namespace tst_term_commands
#include "tst_term_commands.moc"
