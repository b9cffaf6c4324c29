// A screen reader's press does what a click would and no more: on a window
// that a modal dialog blocks it does nothing, for every kind of control that
// takes a press, also when the dialog opened between the press and its
// delivery. And an editor never opens while another one is open, however it
// is asked for, so no record is ever open in two editors.

#include "accessibility.h"
#include "app_fixture.h"
#include "calendar_box.h"
#include "dialog_fixtures.h"
#include "dialogs/editor_dialog.h"
#include "fake_homework_forms.h"
#include "fake_planner_forms.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "homework_list.h"
#include "input/input_modality.h"
#include "input/presses.h"
#include "look/cell_palette.h"
#include "press_fixtures.h"
#include "test_main.h"
#include "tile_button.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace tst_reader_presses {

namespace {

// Everything a press could change that a user would notice: the window's
// pixels, its labels' texts, an open drop-down, a dialog asked for.
struct Seen
{
    QByteArray pixels;
    QStringList labels;
    bool popup = false;
    QList<qsizetype> asked;

    bool operator==(const Seen &o) const
    {
        return pixels == o.pixels && labels == o.labels && popup == o.popup && asked == o.asked;
    }
};

// Lets queued presses, and the click a Qt button's press animates, run.
void settle()
{
    QTest::qWait(250);
}

QAccessibleActionInterface *actionsOf(QAccessibleInterface *iface)
{
    return iface ? iface->actionInterface() : nullptr;
}

using Find = std::function<QAccessibleInterface *(frmMain &)>;

} // namespace

} // namespace tst_reader_presses
Q_DECLARE_METATYPE(tst_reader_presses::Find)
namespace tst_reader_presses {

class TestReaderPresses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QAccessible::installFactory(brindlecoveAccessible); }

    void blockingFollowsModality();

    void mainWindowPressUnderADialog_data();
    void mainWindowPressUnderADialog();
    void dialogPressUnderADialog_data();
    void dialogPressUnderADialog();

    void editorIsNeverOpenedTwice();
    void pressOnTheOpenRecordCannotUndoItsSave();
    void everyOpenWaitsForTheOpenEditor();

    void returnPressesAFocusedButtonButNotFromABox();
};

void TestReaderPresses::blockingFollowsModality()
{
    QWidget main;
    main.show();
    QWidget other;
    other.show();
    QVERIFY(!isBlockedByModal(&main));

    auto app = openBlocker(&main);
    QVERIFY(isBlockedByModal(&main));
    QVERIFY(isBlockedByModal(&other));
    QVERIFY(!isBlockedByModal(app.get()));
    // A question over the dialog takes input; the dialog beneath does not.
    QDialog question(app.get());
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    QVERIFY(!isBlockedByModal(&question));
    QVERIFY(isBlockedByModal(app.get()));
    question.hide();
    QVERIFY(!isBlockedByModal(app.get()));
    app->hide();
    QVERIFY(!isBlockedByModal(&main));

    // Modal for its window only: the other window still takes presses.
    QDialog sheet(&main);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    QVERIFY(isBlockedByModal(&main));
    QVERIFY(!isBlockedByModal(&other));
    QVERIFY(!isBlockedByModal(&sheet));
    QVERIFY(pressMayAct(&sheet));
    sheet.hide();

    // A press queued while the window was free, delivered under a dialog.
    int runs = 0;
    queuePress(&main, [&] { ++runs; });
    auto late = openBlocker(&main);
    settle();
    QCOMPARE(runs, 0);
    late->hide();
    queuePress(&main, [&] { ++runs; });
    settle();
    QCOMPARE(runs, 1);
}

void TestReaderPresses::mainWindowPressUnderADialog_data()
{
    QTest::addColumn<Find>("find");
    QTest::addColumn<QString>("action");
    auto tableCell = [](int row, int column) {
        return Find([row, column](frmMain &w) -> QAccessibleInterface * {
            QAccessibleInterface *table = QAccessible::queryAccessibleInterface(w.picGrid);
            if (!table || !table->tableInterface())
                return nullptr;
            return row < 0 ? table->child(column) : table->tableInterface()->cellAt(row, column);
        });
    };
    const QString press = QAccessibleActionInterface::pressAction();
    QTest::newRow("list cell") << tableCell(1, 3) << press;
    QTest::newRow("list column header") << tableCell(-1, 3) << press;
    QTest::newRow("painted mode button")
        << Find([](frmMain &w) { return QAccessible::queryAccessibleInterface(w.PictureBarTasks); }) << press;
    QTest::newRow("calendar day") << Find([](frmMain &w) -> QAccessibleInterface * {
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(w.picCalendar);
        return box && box->tableInterface() ? box->tableInterface()->cellAt(4, 2) : nullptr;
    }) << press;
    QTest::newRow("clickable label") << Find([](frmMain &w) -> QAccessibleInterface * {
        for (QLabel *label : w.findChildren<QLabel *>()) {
            if (label->accessibleName() == QLatin1String("Study timer"))
                return QAccessible::queryAccessibleInterface(label);
        }
        return nullptr;
    }) << press;
    QTest::newRow("Qt push button") << Find([](frmMain &w) {
        return QAccessible::queryAccessibleInterface(w.ButtonSelectTerm);
    }) << press;
    QTest::newRow("tile button") << Find([](frmMain &w) {
        return QAccessible::queryAccessibleInterface(w.ButtonNewAssignment);
    }) << press;
    QTest::newRow("combo box") << Find([](frmMain &w) {
        return QAccessible::queryAccessibleInterface(w.ComboList);
    }) << press;
    QTest::newRow("menu item") << Find([](frmMain &w) -> QAccessibleInterface * {
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(w.MenuFile);
        for (int i = 0; menu && i < menu->childCount(); ++i) {
            if (menu->child(i)->text(QAccessible::Name) == QLatin1String("Tasks"))
                return menu->child(i);
        }
        return nullptr;
    }) << press;
}

void TestReaderPresses::mainWindowPressUnderADialog()
{
    QFETCH(Find, find);
    QFETCH(QString, action);
    StartedPlanner planner;
    writeTwoAssignments(planner);
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    FakeHomeworkForms homework;
    w.setHomeworkForms(&homework);
    ScriptedPlannerForms plannerForms;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // As after a click: no focus mark, whose look follows the active window.
    InputModality::instance().setKeyboard(false);

    const auto seen = [&] {
        Seen s;
        const QImage image = w.grab().toImage();
        s.pixels = QCryptographicHash::hash(
            QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()),
            QCryptographicHash::Sha1);
        for (const QLabel *label : w.findChildren<QLabel *>())
            s.labels << label->text();
        s.popup = QApplication::activePopupWidget() != nullptr || w.ComboList->view()->isVisible();
        s.asked = {homework.assignmentAsked.size(), homework.chooserAsked.size(),
                   plannerForms.taskAsked.size(), plannerForms.eventAsked.size()};
        return s;
    };

    QAccessibleActionInterface *actions = actionsOf(find(w));
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(action));
    const Seen before = seen();

    // Under a dialog: nothing.
    {
        auto blocker = openBlocker(&w);
        actions->doAction(action);
        settle();
        QVERIFY2(seen() == before, "a press reached a blocked window");
    }
    // Pressed while free, delivered once a dialog has opened: nothing more
    // than the press did at once (a day is picked at once, what may open a
    // dialog waits).
    {
        actionsOf(find(w))->doAction(action);
        const Seen atPress = seen();
        auto blocker = openBlocker(&w);
        settle();
        if (atPress == before) // a press that waits for the reader's call to return
            QVERIFY2(seen() == before, "a queued press reached a window blocked meanwhile");
    }
    // Free: the press acts, so the cases above were live.
    actionsOf(find(w))->doAction(action);
    settle();
    QVERIFY2(!(seen() == before), "the press does nothing even on a free window");
    w.ComboList->hidePopup();
}

void TestReaderPresses::dialogPressUnderADialog_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("palette cell") << 0;
    QTest::newRow("clickable label") << 1;
    QTest::newRow("Qt push button") << 2;
}

void TestReaderPresses::dialogPressUnderADialog()
{
    QFETCH(int, kind);
    RecordingMessageService messages;
    std::unique_ptr<QWidget> dialog;
    QAccessibleInterface *pressed = nullptr;
    if (kind == 0) {
        auto editor = newTermEditor();
        editor->picColorGrid->setEnabled(true); // as while a class is edited
        editor->show();
        pressed = QAccessible::queryAccessibleInterface(editor->picColorGrid)->child(7);
        dialog = std::move(editor);
    } else {
        auto editor = std::make_unique<FrmEvent>(EventParams{});
        editor->show();
        auto *target = kind == 1 ? static_cast<QWidget *>(editor->LabelViewRecurring)
                                 : static_cast<QWidget *>(editor->ButtonOK);
        pressed = QAccessible::queryAccessibleInterface(target);
        dialog = std::move(editor);
    }
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(actionsOf(pressed));
    int clicks = 0;
    if (kind == 2)
        connect(static_cast<QAbstractButton *>(static_cast<QWidget *>(pressed->object())),
                &QAbstractButton::clicked, this, [&] { ++clicks; });
    const auto seen = [&]() -> QByteArray {
        const QImage image = dialog->grab().toImage();
        return QCryptographicHash::hash(
                   QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()),
                   QCryptographicHash::Sha1) +
               QByteArray::number(dialog->width()) + QByteArray::number(dialog->height()) +
               QByteArray::number(clicks) +
               QByteArray::number(static_cast<EditorDialog *>(dialog.get())->ChangeFlag);
    };
    {
        // As a question over the dialog: the dialog, inactive, is drawn so.
        auto blocker = openBlocker(dialog.get());
        settle();
        const QByteArray before = seen();
        actionsOf(pressed)->doAction(QAccessibleActionInterface::pressAction());
        settle();
        QCOMPARE(seen(), before);
    }
    settle();
    const QByteArray before = seen();
    actionsOf(pressed)->doAction(QAccessibleActionInterface::pressAction());
    settle();
    QVERIFY(seen() != before);
}

void TestReaderPresses::editorIsNeverOpenedTwice()
{
    StartedPlanner planner;
    writeTwoAssignments(planner);
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    FakeHomeworkForms homework;
    w.setHomeworkForms(&homework);
    ScriptedPlannerForms plannerForms;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QByteArray files = planner.drive.readDataFile(QStringLiteral("Assignments.txt"));

    // The open editor: while it is up, every way to an editor is tried.
    bool tried = false;
    homework.queueAssignment([&](const AssignmentParams &) {
        tried = true;
        {
            auto blocker = openBlocker(&w); // what the real editor is
            QAccessibleInterface *table = QAccessible::queryAccessibleInterface(w.picGrid);
            actionsOf(table->tableInterface()->cellAt(0, 3))
                ->doAction(QAccessibleActionInterface::pressAction());
            actionsOf(QAccessible::queryAccessibleInterface(w.ButtonNewAssignment))
                ->doAction(QAccessibleActionInterface::pressAction());
            actionsOf(QAccessible::queryAccessibleInterface(w.ButtonSelectTerm))
                ->doAction(QAccessibleActionInterface::pressAction());
            settle();
        }
        // Any way that still reached the window: a key, a click, a menu, a
        // command.
        w.picGrid->setFocus();
        QTest::keyClick(w.picGrid, Qt::Key_Return);
        QTest::mouseClick(w.picGrid, Qt::LeftButton, {}, w.listView().cellRect(1, 3).center());
        w.MenuNewAssignment->trigger();
        w.MenuNewTask->trigger();
        w.MenuNewEvent->trigger();
        w.MenuClassSchedule->trigger();
        w.EditAssignment(1);
        w.EditTask(1);
        w.EditEvent(1);
        settle();
        return std::optional<AssignmentResult>();
    });
    // What a second editor would save.
    homework.queueAssignmentOk(
        [](AssignmentResult &r) { r.TextBoxDescription = QStringLiteral("SECOND EDIT"); });
    homework.queueAssignmentOk(
        [](AssignmentResult &r) { r.TextBoxDescription = QStringLiteral("SECOND EDIT"); });

    w.EditAssignment(1);
    QVERIFY(tried);
    QCOMPARE(homework.assignmentAsked.size(), 1);
    QCOMPARE(homework.chooserAsked.size(), 0);
    QCOMPARE(plannerForms.taskAsked.size(), 0);
    QCOMPARE(plannerForms.eventAsked.size(), 0);
    QCOMPARE(planner.drive.readDataFile(QStringLiteral("Assignments.txt")), files);

    // Once it closed, the next open opens.
    w.EditAssignment(1);
    QCOMPARE(homework.assignmentAsked.size(), 2);
}

void TestReaderPresses::pressOnTheOpenRecordCannotUndoItsSave()
{
    // The open editor's record is pressed in the list beneath. Had a second
    // editor opened and saved, the OK of the first one would put the old
    // description back.
    StartedPlanner planner;
    writeTwoAssignments(planner);
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    FakeHomeworkForms homework;
    w.setHomeworkForms(&homework);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    FakeHomeworkForms okMaker;
    okMaker.queueAssignmentOk(
        [](AssignmentResult &r) { r.TextBoxDescription = QStringLiteral("FIRST EDIT"); });
    const FakeHomeworkForms::AssignmentAnswer ok = okMaker.assignmentAnswers.first();
    homework.queueAssignment([&](const AssignmentParams &p) {
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(w.picGrid);
        QAccessibleInterface *cell = nullptr;
        for (int row = 0; row < table->tableInterface()->rowCount() && !cell; ++row) {
            if (table->tableInterface()->cellAt(row, 3)->text(QAccessible::Name) ==
                p.tempAssignmentDescription)
                cell = table->tableInterface()->cellAt(row, 3);
        }
        if (cell)
            actionsOf(cell)->doAction(QAccessibleActionInterface::pressAction());
        settle(); // no dialog beneath: only the one-editor rule stands
        return ok(p);
    });
    homework.queueAssignmentOk(
        [](AssignmentResult &r) { r.TextBoxDescription = QStringLiteral("SECOND EDIT"); });

    const int index = w.listView().homeworkList().rows().first().AssignmentRowIndex;
    w.EditAssignment(index);
    QCOMPARE(homework.assignmentAsked.size(), 1);
    const QByteArray file = planner.drive.readDataFile(QStringLiteral("Assignments.txt"));
    QVERIFY(file.contains("FIRST EDIT"));
    QVERIFY(!file.contains("SECOND EDIT"));
}

void TestReaderPresses::everyOpenWaitsForTheOpenEditor()
{
    // Each editor's own open, while another editor is open.
    StartedPlanner planner;
    writeTwoAssignments(planner);
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    FakeHomeworkForms homework;
    w.setHomeworkForms(&homework);
    ScriptedPlannerForms plannerForms;
    const std::function<void()> opens[] = {[&] { w.NewAssignment(); },    [&] { w.EditAssignment(1); },
                                           [&] { w.NewTask(); },          [&] { w.EditTask(1); },
                                           [&] { w.NewEvent(); },         [&] { w.EditEvent(1); },
                                           [&] { w.ShowClassSchedule(); }};
    for (const auto &open : opens) {
        const OneEditor outer;
        QVERIFY(outer.open());
        open();
    }
    QCOMPARE(homework.assignmentAsked.size(), 0);
    QCOMPARE(homework.chooserAsked.size(), 0);
    QCOMPARE(plannerForms.taskAsked.size(), 0);
    QCOMPARE(plannerForms.eventAsked.size(), 0);
    QVERIFY(!OneEditor::anyOpen());
}

void TestReaderPresses::returnPressesAFocusedButtonButNotFromABox()
{
    RecordingMessageService messages;
    FrmEvent editor{EventParams{}};
    editor.show();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    const QList<QPushButton *> buttons = editor.findChildren<QPushButton *>();
    QVERIFY(!buttons.isEmpty());
    int clicks = 0;
    for (QPushButton *b : buttons)
        connect(b, &QPushButton::clicked, this, [&] { ++clicks; });

    // Return in the box: no button.
    editor.TextBoxEvent->setFocus();
    QTest::keyClick(editor.TextBoxEvent, Qt::Key_Return);
    QTest::keyClick(editor.TextBoxEvent, Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    QCOMPARE(clicks, 0);

    // Return and Enter on a focused button press it, as Space does (OK on
    // an empty event asks for its name and stays open).
    QPushButton *ok = editor.ButtonOK;
    int pressed = 0;
    connect(ok, &QPushButton::clicked, this, [&] { ++pressed; });
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    QTRY_COMPARE(pressed, 1);
    QVERIFY(editor.isVisible());
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE(pressed, 2);
    QCOMPARE(messages.shown.size(), 2);
}

BRINDLECOVE_TEST_MAIN(TestReaderPresses)

} // namespace tst_reader_presses
#include "tst_reader_presses.moc"
