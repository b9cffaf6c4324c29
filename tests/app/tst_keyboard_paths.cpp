// The planner run by the keyboard alone: Tab goes through every window's
// controls as they read and never to a hidden or covered one; a dialog opens
// by keys; an event's recurrence and the class colour palette are reached and
// changed by keys; and when a question or a dialog closes, whatever its
// answer, the window beneath is active again with the focus where it was.

#include "access/accessible_controls.h"
#include "accessibility.h"
#include "app_fixture.h"
#include "calendar_box.h"
#include "context_help.h"
#include "dialog_fixtures.h"
#include "dialogs/focus_return.h"
#include "fake_homework_forms.h"
#include "fake_planner_forms.h"
#include "frm_about.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_select_course_schedule.h"
#include "frm_task.h"
#include "frm_tip.h"
#include "homework_dialogs.h"
#include "input/focus_mark.h"
#include "input/input_modality.h"
#include "look/cell_palette.h"
#include "named_colors.h"
#include "popup_date_picker.h"
#include "test_main.h"
#include "tile_button.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWhatsThis>

#include <QScopeGuard>
#include <functional>
#include <memory>

namespace tst_keyboard_paths {

namespace {

QString focusName()
{
    QWidget *f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("<none>");
}

// The controls Tab reaches from `start`, in order, until it comes back.
QStringList tabCycle(QWidget *start)
{
    start->setFocus(Qt::TabFocusReason);
    QStringList cycle{focusName()};
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == start)
            break;
        cycle << focusName();
    }
    return cycle;
}

// Presses Tab until the control named `name` has the focus.
bool tabTo(const QString &name)
{
    for (int i = 0; i < 60; ++i) {
        if (focusName() == name)
            return true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return false;
}

// Whether `window` is the application's active window, once the window
// system's events have been seen.
bool waitActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return waitActive(window);
}

// A message service that shows each question as a window of its own, as the
// real one does, takes the focus into it and closes it with the scripted
// answer: what a question does to the active window and the focus.
class WindowedMessageService : public MessageService
{
public:
    WindowedMessageService() { MessageService::install(this); }
    ~WindowedMessageService() override { MessageService::install(nullptr); }

    MessageAnswer show(const MessageRequest &request) override
    {
        FocusReturn back;
        asked << request.text;
        QDialog box(QApplication::activeWindow());
        auto *yes = new QPushButton(QStringLiteral("Yes"), &box);
        box.show();
        box.activateWindow();
        if (waitActive(&box))
            yes->setFocus();
        const MessageAnswer answer = answers.isEmpty() ? MessageAnswer::Yes : answers.takeFirst();
        request.answered(answer);
        box.hide();
        return answer;
    }

    QStringList asked;
    QList<MessageAnswer> answers;
};


} // namespace


class TestKeyboardPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QAccessible::installFactory(brindlecoveAccessible); }

    void mainWindowTabOrder_data();
    void mainWindowTabOrder();
    void dialogTabOrder_data();
    void dialogTabOrder();
    void dialogOpensByKeys();
    void eventRecurrenceByKeys_data();
    void eventRecurrenceByKeys();
    void optionsTakeEveryArrow_data();
    void optionsTakeEveryArrow();
    void aGreyedDateIsNoTabStop_data();
    void aGreyedDateIsNoTabStop();
    void colourPaletteByKeys_data();
    void colourPaletteByKeys();
    void clickOnThePaletteShowsNoRing();
    void focusComesBackAfterAQuestion_data();
    void focusComesBackAfterAQuestion();
    void focusComesBackAfterAnEditor_data();
    void focusComesBackAfterAnEditor();
    void aTaskDatedByThePickersKeysIsSaved();
    void thePickersReturnGivesTheFocusBackToItsButton();
    void editClassGetsTheFocusBack_data();
    void editClassGetsTheFocusBack();
    void theTermChooserOpensOnItsListEveryTime();
    void helpByAKeyIsTheHelpOfTheControlBefore_data();
    void helpByAKeyIsTheHelpOfTheControlBefore();
    void aWindowOpenedByAKeyShowsItsMark_data();
    void aWindowOpenedByAKeyShowsItsMark();
    void aClickAnywhereHidesTheRingAndAKeyBringsItBack();
};

// The main window's controls in the order Tab must reach them: the
// calendar's parts and the list among them, each once.
void TestKeyboardPaths::mainWindowTabOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("order");
    const QStringList top{"PictureBarReminders", "PictureBarHomework", "PictureBarStudySessions", "PictureBarTasks",
                          "PictureBarEvents",    "LabelTime",          "ButtonStart",             "ButtonReset",
                          "PictureBarWeb",       "picHelp",            "picCalMonthDown",         "picCalMonthUp",
                          "picCalendar",         "picToday",           "picTomorrow",             "picCalDayDown",
                          "picCalDayUp"};
    const QStringList menus{"ComboList", "ComboDateRange", "picGrid"};
    const QStringList term{"ButtonSelectTerm", "ComboGPA"};
    QTest::newRow("Homework") << int(ViewMode::Homework)
                              << top + QStringList{"ButtonNewAssignment"} + term + menus;
    // New Assignment stays behind the Study Sessions picture: no tab stop.
    QTest::newRow("Study Sessions") << int(ViewMode::StudySessions) << top + term + menus;
    QTest::newRow("Tasks") << int(ViewMode::Tasks) << top + QStringList{"ButtonNewTask"} + menus;
    QTest::newRow("Events") << int(ViewMode::Events) << top + QStringList{"ButtonNewEvent"} + menus;
    // The calendar is locked, drawn greyed: none of its parts is a tab stop.
    QStringList unlocked = top;
    for (const char *part : {"picCalMonthDown", "picCalMonthUp", "picCalendar", "picToday", "picTomorrow",
                             "picCalDayDown", "picCalDayUp"})
        unlocked.removeOne(QLatin1String(part));
    QTest::newRow("Today's Reminders") << int(ViewMode::Reminders) << unlocked + menus;
}

void TestKeyboardPaths::mainWindowTabOrder()
{
    QFETCH(int, mode);
    QFETCH(QStringList, order);
    StartedPlanner planner;
    writeTerms(planner.drive, {{"1", "Fall 2026", "2026/08/28", "2026/12/20"}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QVERIFY(showActive(&w));
    w.modeCommand(ViewMode(mode));

    const QStringList cycle = tabCycle(w.PictureBarReminders);
    QStringList mine;
    for (const QString &name : cycle) {
        QWidget *control = w.findChild<QWidget *>(name);
        QVERIFY2(control && control->isVisible(), qPrintable(name + QStringLiteral(" is no visible control")));
        mine << name;
    }
    QCOMPARE(mine.join(QLatin1Char(' ')), order.join(QLatin1Char(' ')));
}

void TestKeyboardPaths::dialogTabOrder_data()
{
    QTest::addColumn<MakeWindow>("make");
    QTest::addColumn<QStringList>("order");
    auto assignment = [](bool small) {
        return MakeWindow([small] {
            AssignmentParams p;
            p.FormSmall = small;
            p.ActiveTermName = QStringLiteral("Fall 2026");
            p.tempClassNameArray = {QStringLiteral("Math")};
            return std::unique_ptr<QWidget>(new frmAssignment(p));
        });
    };
    const QStringList assignmentTop{"TextboxDateDue", "picButtonDateDue", "ComboClassNameList", "ComboTypeList", "ComboDifficulty",
                                    "ComboEstTime",   "ComboRemindMe",      "TextBoxDescription", "TextBoxNotes",
                                    "picHelp",        "LabelViewSessions",  "ButtonShare",   "ButtonCancel",
                                    "ButtonOK"}; // Delete is disabled for a new one
    const QStringList &top = assignmentTop;
    QTest::newRow("new assignment") << assignment(true) << top;
    QTest::newRow("new assignment with its study sessions")
        << assignment(false)
        << top + QStringList{"CheckBoxDone", "ComboGrade", "ComboWeight", "ComboSessionLength", "TextboxSessionDate", "picButtonSessionDate",
                             "ButtonSessionAdd", "ListBoxStudySessions"};
    QTest::newRow("new task") << MakeWindow([] { return std::unique_ptr<QWidget>(new FrmTask(TaskParams{})); })
                              << QStringList{"CheckBoxDeadline", "ComboType", "TextBoxDescription", // no date: greyed
                                             "ComboPriority",    "CheckBoxDone",    "ComboRemindMe", "TextBoxNotes",
                                             "picHelp",          "ButtonShare",     "ButtonCancel", "ButtonOK"};
    const QStringList eventTop{"TextboxEventDate", "picButtonEventDate", "ComboType",    "ComboTime", "TextBoxEvent",
                               "ComboRemindMe",    "TextBoxNotes", "picHelp",   "ButtonOK",
                               "ButtonCancel",     "ButtonShare",  "LabelViewRecurring"};
    QTest::newRow("new event") << MakeWindow([] { return std::unique_ptr<QWidget>(new FrmEvent(EventParams{})); })
                               << eventTop;
    QTest::newRow("new event with its recurrence") << MakeWindow([] {
        EventParams p;
        p.FormSmall = false;
        return std::unique_ptr<QWidget>(new FrmEvent(p));
    }) << eventTop + QStringList{"RadioRepeatNone", "CheckboxEndDate"}; // the options: one stop; no end: greyed
    QTest::newRow("term chooser") << MakeWindow([] { return std::unique_ptr<QWidget>(filledTermChooser()); }) << QStringList{"ComboTermList", "ButtonActive", "ButtonEdit", "ButtonNew", "CheckBoxBasedOnTerm", "picHelp",
                      "ButtonCancel"};
    QTest::newRow("new term") << MakeWindow([] { return std::unique_ptr<QWidget>(newTermEditor()); }) << QStringList{"TextBoxTermName", "TextboxTermStart", "picButtonStart", "TextboxTermEnd", "picButtonEnd", "ComboBoxClassList", "ButtonAddClass",
                      "picHelp", "ButtonOK", "ButtonCancel"};
    QTest::newRow("about box") << MakeWindow([] { return std::unique_ptr<QWidget>(new frmAbout(QStringLiteral("x"))); })
                               << QStringList{"lblDescription", "cmdOK"};
    QTest::newRow("tip of the day") << MakeWindow([] { return std::unique_ptr<QWidget>(new frmTip); })
                                    << QStringList{"ButtonNextTip", "ButtonClose", "CheckBoxShowTips"};
}

void TestKeyboardPaths::dialogTabOrder()
{
    QFETCH(MakeWindow, make);
    QFETCH(QStringList, order);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    // Share is enabled where the program has a share file to write.
    frmAssignment::setShareAction([](frmAssignment &) {});
    FrmTask::setShareAction([](FrmTask &) {});
    FrmEvent::setShareAction([](FrmEvent &) {});
    std::unique_ptr<QWidget> window = make();
    QVERIFY(showActive(window.get()));
    QWidget *first = window->findChild<QWidget *>(order.first());
    QVERIFY(first);
    QStringList cycle = tabCycle(first);
    QCOMPARE(cycle.join(QLatin1Char(' ')), order.join(QLatin1Char(' ')));
}

void TestKeyboardPaths::dialogOpensByKeys()
{
    StartedPlanner planner;
    writeTerms(planner.drive, {{"1", "Fall 2026", "2026/08/28", "2026/12/20"}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    FakeHomeworkForms homework;
    w.setHomeworkForms(&homework);
    ScriptedPlannerForms planner_forms;
    QVERIFY(showActive(&w));

    // The term chooser from its button, reached by Tab.
    w.PictureBarReminders->setFocus(Qt::TabFocusReason);
    QVERIFY(tabTo(QStringLiteral("ButtonSelectTerm")));
    homework.queueChooser(std::nullopt);
    QTest::keyClick(w.ButtonSelectTerm, Qt::Key_Space);
    QCOMPARE(homework.chooserAsked.size(), 1);
    QCOMPARE(QApplication::focusWidget(), w.ButtonSelectTerm);

    // Tasks mode by its mode button, then a new task by Return on its button.
    w.PictureBarReminders->setFocus(Qt::TabFocusReason);
    QVERIFY(tabTo(QStringLiteral("PictureBarTasks")));
    QVERIFY(w.PictureBarTasks->focusMark().isShown());
    QTest::keyClick(w.PictureBarTasks, Qt::Key_Space);
    QCOMPARE(w.mode(), ViewMode::Tasks);
    QVERIFY(w.PictureBarTasks->isChecked());
    QVERIFY(!w.PictureBarHomework->isChecked());
    QVERIFY(tabTo(QStringLiteral("ButtonNewTask")));
    QTest::keyClick(w.ButtonNewTask, Qt::Key_Space);
    QCOMPARE(planner_forms.taskAsked.size(), 1);
    QCOMPARE(planner_forms.taskAsked.first().ClickedDate, w.ClickedDate);
}

void TestKeyboardPaths::eventRecurrenceByKeys_data()
{
    QTest::addColumn<int>("rights"); // from None: the arrows move between the options
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("recurrence");
    QTest::newRow("weekly, Wednesday ticked") << 1 << "CheckBoxWednesday" << int(Qt::Key_Space)
                                              << int(::Recurrence::Weekly);
    QTest::newRow("monthly, the day chosen") << 2 << "ComboMonthlyDay" << int(Qt::Key_Down)
                                             << int(::Recurrence::Monthly);
}

void TestKeyboardPaths::eventRecurrenceByKeys()
{
    QFETCH(int, rights);
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, recurrence);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    EventParams p;
    p.ClickedDate = QDate(2026, 3, 10);
    FrmEvent form(p);
    QVERIFY(showActive(&form));
    QCOMPARE(form.size(), FrmEvent::compactSize());

    // "Show Recurring Events" by Tab and Space.
    QVERIFY(tabTo(QStringLiteral("LabelViewRecurring")));
    QVERIFY(KeyClick::of(form.LabelViewRecurring)->focusMark().isShown());
    QTest::keyClick(form.LabelViewRecurring, Qt::Key_Space);
    QCOMPARE(form.size(), FrmEvent::expandedSize());
    QCOMPARE(form.LabelViewRecurring->text(), QStringLiteral("Hide Recurring Events"));

    // The options are one tab stop, at the one chosen.
    QVERIFY(tabTo(QStringLiteral("RadioRepeatNone")));
    for (int i = 0; i < rights; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(int(form.Recurrence()), recurrence);
    if (field == QLatin1String("ComboMonthlyDay")) {
        QVERIFY(tabTo(QStringLiteral("RadioMonthlyThisDate")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("RadioMonthlyUser"));
        QVERIFY(form.recurrence->RadioMonthlyUser->isChecked());
    }
    QVERIFY(tabTo(field));
    const RecurrenceSettings before = form.recurrence->settings();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    const RecurrenceSettings after = form.recurrence->settings();
    if (field == QLatin1String("CheckBoxWednesday"))
        QCOMPARE(after.Weekdays[2], !before.Weekdays[2]);
    else
        QVERIFY(after.Monthly.Day != before.Monthly.Day);
    QVERIFY(form.ChangeFlag);
}

void TestKeyboardPaths::optionsTakeEveryArrow_data()
{
    // Up and Left go to the option before, Down and Right to the one after,
    // in a row of options and in a column alike; the one moved to is chosen.
    QTest::addColumn<QString>("recurrence"); // the option chosen first
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("chosen"); // and focused
    const QString none = QStringLiteral("RadioRepeatNone");
    QTest::newRow("row: Down") << none << none << QList<int>{Qt::Key_Down} << "RadioRepeatDaily";
    QTest::newRow("row: Down, Down, Up") << none << none << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
                                         << "RadioRepeatDaily";
    QTest::newRow("row: Right, Right, Left, as before")
        << none << none << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << "RadioRepeatDaily";
    QTest::newRow("row: Up at the first") << none << none << QList<int>{Qt::Key_Up} << none;
    QTest::newRow("row: Down past the last")
        << none << none << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << "RadioRepeatYearly";
    const QString monthly = QStringLiteral("RadioRepeatMonthly");
    const QString thisDate = QStringLiteral("RadioMonthlyThisDate");
    QTest::newRow("column: Down, as before") << monthly << thisDate << QList<int>{Qt::Key_Down} << "RadioMonthlyUser";
    QTest::newRow("column: Right") << monthly << thisDate << QList<int>{Qt::Key_Right} << "RadioMonthlyUser";
    QTest::newRow("column: Right, Left") << monthly << thisDate << QList<int>{Qt::Key_Right, Qt::Key_Left}
                                         << thisDate;
    QTest::newRow("column: Up, as before") << monthly << "RadioMonthlyUser" << QList<int>{Qt::Key_Up} << thisDate;
    // The class colour's options of the term editor: Text, Background.
    const QString text = QStringLiteral("OptionForeColor");
    QTest::newRow("class colour: Down") << QString() << text << QList<int>{Qt::Key_Down} << "OptionBackColor";
    QTest::newRow("class colour: Down, Up") << QString() << text << QList<int>{Qt::Key_Down, Qt::Key_Up} << text;
}

void TestKeyboardPaths::optionsTakeEveryArrow()
{
    QFETCH(QString, recurrence);
    QFETCH(QString, start);
    QFETCH(QList<int>, keys);
    QFETCH(QString, chosen);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    std::unique_ptr<QWidget> form;
    if (recurrence.isEmpty()) {
        auto term = newTermEditor();
        for (QRadioButton *option : term->findChildren<QRadioButton *>())
            option->setEnabled(true); // as while a class is edited
        form = std::move(term);
    } else {
        EventParams p;
        p.ClickedDate = QDate(2026, 3, 10);
        p.FormSmall = false;
        form = std::make_unique<FrmEvent>(p);
    }
    QVERIFY(showActive(form.get()));
    if (!recurrence.isEmpty())
        form->findChild<QRadioButton *>(recurrence)->click();
    auto *from = form->findChild<QRadioButton *>(start);
    from->click();
    from->setFocus(Qt::TabFocusReason);
    for (int key : std::as_const(keys))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(focusName(), chosen);
    QVERIFY(form->findChild<QRadioButton *>(chosen)->isChecked());
    if (auto *event = qobject_cast<FrmEvent *>(form.get()); event && chosen != start)
        QVERIFY(event->ChangeFlag);
}

void TestKeyboardPaths::aGreyedDateIsNoTabStop_data()
{
    // A date box greyed while its date is not in use is, as a greyed
    // control, no Tab stop and unavailable to a reader; in use again, it is
    // both once more. A click still opens its picker.
    QTest::addColumn<MakeWindow>("make");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tick"); // the box that puts the date in use
    QTest::newRow("event's end date") << MakeWindow([] {
        EventParams p;
        p.ClickedDate = QDate(2026, 3, 10);
        p.FormSmall = false;
        return std::unique_ptr<QWidget>(new FrmEvent(p));
    }) << "TextboxEndDate"
                                      << "picButtonEndDate"
                                      << "CheckboxEndDate";
    QTest::newRow("task's date") << MakeWindow([] { return std::unique_ptr<QWidget>(new FrmTask(TaskParams{})); })
                                 << "TextboxTaskDate"
                                 << "picButtonTaskDate"
                                 << "CheckBoxDeadline";
}

void TestKeyboardPaths::aGreyedDateIsNoTabStop()
{
    QFETCH(MakeWindow, make);
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(QString, tick);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    std::unique_ptr<QWidget> window = make();
    QVERIFY(showActive(window.get()));
    auto *check = window->findChild<QCheckBox *>(tick);
    QWidget *dateBox = window->findChild<QWidget *>(box);
    QWidget *dateButton = window->findChild<QWidget *>(button);
    QVERIFY(check && dateBox && dateButton);
    QVERIFY(!check->isChecked());
    const auto unavailable = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->state().disabled; };

    QStringList cycle = tabCycle(check);
    QVERIFY2(!cycle.contains(box) && !cycle.contains(button), qPrintable(cycle.join(QLatin1Char(' '))));
    QVERIFY(unavailable(dateBox));
    QVERIFY(unavailable(dateButton));

    check->setFocus(Qt::TabFocusReason);
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(check->isChecked());
    cycle = tabCycle(check);
    QCOMPARE(cycle.mid(1, 2), QStringList({box, button}));
    QVERIFY(!unavailable(dateBox));
    QVERIFY(!unavailable(dateButton));

    // Off again: a click on the greyed box still opens the picker, as the
    // box has always done.
    check->setFocus(Qt::TabFocusReason);
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(!check->isChecked());
    QVERIFY(unavailable(dateBox));
    QTest::mouseClick(dateBox, Qt::LeftButton, {}, QPoint(10, dateBox->height() / 2));
    auto *picker = window->findChild<PopupDatePicker *>();
    QVERIFY(picker);
    QTRY_VERIFY(picker->isShown());
}

void TestKeyboardPaths::colourPaletteByKeys_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("cell");
    QTest::newRow("text colour, two right") << false << QList<int>{Qt::Key_Right, Qt::Key_Right} << 2;
    QTest::newRow("background, right and down") << true << QList<int>{Qt::Key_Right, Qt::Key_Down} << 15;
    QTest::newRow("background, the last by End") << true << QList<int>{Qt::Key_End} << 139;
    QTest::newRow("background, up from the top stays") << true << QList<int>{Qt::Key_Up, Qt::Key_Left} << 0;
}

void TestKeyboardPaths::colourPaletteByKeys()
{
    QFETCH(bool, background);
    QFETCH(QList<int>, keys);
    QFETCH(int, cell);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    const std::unique_ptr<frmCourseSchedule> editor = newTermEditor();
    frmCourseSchedule &form = *editor;
    QVERIFY(showActive(&form));
    QVERIFY(tabTo(QStringLiteral("ButtonAddClass")));
    QTest::keyClick(form.ButtonAddClass, Qt::Key_Space);
    QCOMPARE(focusName(), QStringLiteral("TextBoxClassName"));
    QTest::keyClicks(form.TextBoxClassName, QStringLiteral("Art"));
    QTest::keyClick(form.TextBoxClassName, Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("OptionForeColor"));
    if (background)
        QTest::keyClick(form.OptionForeColor, Qt::Key_Right); // the arrows move between the options
    QCOMPARE(form.OptionBackColor->isChecked(), background);
    QVERIFY(tabTo(QStringLiteral("picColorGrid")));
    QVERIFY(form.picColorGrid->focusMark().isShown());
    for (int key : keys)
        QTest::keyClick(form.picColorGrid, Qt::Key(key));
    QCOMPARE(form.picColorGrid->current(), cell);
    QCOMPARE(form.picColorGrid->focusMark().ring(), form.picColorGrid->cellRect(cell));
    const QString before = background ? form.EditorBackColorName : form.EditorForeColorName;
    QTest::keyClick(form.picColorGrid, Qt::Key_Space);
    const QString picked = NamedColorTable::ColorNames(cell + 1);
    QCOMPARE(background ? form.EditorBackColorName : form.EditorForeColorName, picked);
    QCOMPARE(background ? form.EditorForeColorName : form.EditorBackColorName,
             background ? QStringLiteral("Black") : QStringLiteral("White"));
    QVERIFY(picked != before || cell == 0);

    // A reader gets the palette's cells as named buttons, the current one focused.
    QAccessibleInterface *palette = QAccessible::queryAccessibleInterface(form.picColorGrid);
    QCOMPARE(palette->childCount(), 140);
    QAccessibleInterface *current = palette->child(cell);
    QCOMPARE(current->role(), QAccessible::Button);
    QVERIFY(current->state().focused);
    QCOMPARE(current->text(QAccessible::Name).remove(QLatin1Char(' ')), picked);
    QCOMPARE(palette->focusChild(), current);

    // The class keeps it.
    QVERIFY(tabTo(QStringLiteral("ButtonOKClass")));
    QTest::keyClick(form.ButtonOKClass, Qt::Key_Space);
    QCOMPARE(form.classes.count(), 1);
    QCOMPARE(background ? form.classes.tempClassBackColorArray.first() : form.classes.tempClassForeColorArray.first(),
             picked);
}

void TestKeyboardPaths::clickOnThePaletteShowsNoRing()
{
    ScopedFixedClock clock;
    RecordingMessageService messages;
    const std::unique_ptr<frmCourseSchedule> form = newTermEditor();
    QVERIFY(showActive(form.get()));
    QTest::mouseClick(form->ButtonAddClass, Qt::LeftButton);
    QWidget *before = QApplication::focusWidget();
    const QImage drawn = form->picColorGrid->image();
    QTest::mouseClick(form->picColorGrid, Qt::LeftButton, {}, form->picColorGrid->cellRect(20).center());
    QCOMPARE(form->EditorForeColorName, NamedColorTable::ColorNames(21));
    QCOMPARE(QApplication::focusWidget(), before); // a click takes no focus there, as before
    QVERIFY(!form->picColorGrid->focusMark().isShown());
    QCOMPARE(form->picColorGrid->image(), drawn);
}

void TestKeyboardPaths::focusComesBackAfterAQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(MessageAnswer::Yes);
    QTest::newRow("No") << int(MessageAnswer::No);
}

void TestKeyboardPaths::focusComesBackAfterAQuestion()
{
    QFETCH(int, answer);
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QVERIFY(showActive(&w));
    WindowedMessageService questions;
    questions.answers = {MessageAnswer(answer)};
    w.ButtonStart->setFocus(Qt::TabFocusReason);
    QCOMPARE(askYesNo(QStringLiteral("Brindlecove"), QStringLiteral("Go on?")), answer == int(MessageAnswer::Yes));
    QCOMPARE(questions.asked.size(), 1);
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QCOMPARE(QApplication::focusWidget(), w.ButtonStart);
}

// The task editor from its button in Tasks mode, by keys, each way it can
// close; after it the main window is active with the focus on the button.
void TestKeyboardPaths::focusComesBackAfterAnEditor_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("questions");
    QTest::newRow("cancelled with no change") << false << QList<int>{} << 0;
    QTest::newRow("Yes to Cancel's question") << true << QList<int>{int(MessageAnswer::Yes)} << 1;
    QTest::newRow("No, then Yes") << true << QList<int>{int(MessageAnswer::No), int(MessageAnswer::Yes)} << 2;
}

void TestKeyboardPaths::focusComesBackAfterAnEditor()
{
    QFETCH(bool, edit);
    QFETCH(QList<int>, answers);
    QFETCH(int, questions);
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QVERIFY(showActive(&w));
    w.modeCommand(ViewMode::Tasks);
    WindowedMessageService service;
    for (int a : answers)
        service.answers << MessageAnswer(a);

    bool editorWasActive = false;
    QStringList focusAfterNo;
    QTimer::singleShot(0, this, [&] {
        auto *form = qobject_cast<FrmTask *>(QApplication::activeModalWidget());
        QVERIFY(form);
        QVERIFY(waitActive(form));
        editorWasActive = true;
        if (edit)
            QTest::keyClicks(form->TextBoxDescription, QStringLiteral("Call home"));
        for (int i = 0; i < qMax(1, int(answers.size())) && form->isVisible(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            if (form->isVisible()) {
                // No keeps the editor open, active, with the focus in the box typed in.
                QTRY_COMPARE(QApplication::activeWindow(), form);
                focusAfterNo << focusName();
            }
        }
    });
    w.ButtonNewTask->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.ButtonNewTask, Qt::Key_Space); // returns once the editor has closed
    QVERIFY(editorWasActive);
    QCOMPARE(service.asked.size(), questions);
    QCOMPARE(focusAfterNo, questions == 2 ? QStringList{"TextBoxDescription"} : QStringList{});
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QCOMPARE(QApplication::focusWidget(), w.ButtonNewTask);
    QVERIFY(w.ButtonNewTask->hasFocus());
}

// New Task by keys, its date set in the picker by keys alone, saved by OK:
// the record holds the day picked.
void TestKeyboardPaths::aTaskDatedByThePickersKeysIsSaved()
{
    StartedPlanner planner; // today: 2026/03/10
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QVERIFY(showActive(&w));
    w.modeCommand(ViewMode::Tasks);

    QStringList shown;
    QTimer::singleShot(0, this, [&] {
        auto *form = qobject_cast<FrmTask *>(QApplication::activeModalWidget());
        QVERIFY(form);
        // Whatever fails below, the editor closes and the test goes on.
        const auto closing = qScopeGuard([form] {
            if (form->isVisible())
                form->reject();
        });
        QVERIFY(waitActive(form));
        // The date box is greyed, no Tab stop, until the deadline is ticked.
        QVERIFY(tabTo(QStringLiteral("CheckBoxDeadline")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(tabTo(QStringLiteral("TextboxTaskDate")));
        QTest::keyClick(form->TextboxTaskDate, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(form->datePicker->isShown());
        QCOMPARE(focusName(), QStringLiteral("picCalendar"));
        // Two days on, a week down: 2026/03/19.
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
            QTest::keyClick(QApplication::focusWidget(), key);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!form->datePicker->isShown());
        QCOMPARE(focusName(), QStringLiteral("TextboxTaskDate"));
        shown << form->TextboxTaskDate->text();
        QVERIFY(form->CheckBoxDeadline->isChecked());
        QVERIFY(tabTo(QStringLiteral("TextBoxDescription")));
        QTest::keyClicks(form->TextBoxDescription, QStringLiteral("Buy printer paper"));
        QVERIFY(tabTo(QStringLiteral("ButtonOK")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    w.ButtonNewTask->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.ButtonNewTask, Qt::Key_Space); // returns once the editor has closed

    QCOMPARE(shown, QStringList{QStringLiteral("Thursday, March 19, 2026")});
    QCOMPARE(planner.messages.shown.size(), 0);
    QCOMPARE(w.store.tasks.TaskDescription.count(), 1);
    QCOMPARE(w.store.tasks.TaskDescription.at(1), QStringLiteral("Buy printer paper"));
    QCOMPARE(w.store.tasks.TaskDate.at(1), QStringLiteral("2026/03/19"));
    QCOMPARE(w.store.tasks.TaskDateExists.at(1), QStringLiteral("True"));
    QFile file(planner.dataFile(QStringLiteral("Tasks.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("Buy printer paper"));
    QVERIFY(bytes.contains("2026/03/19"));
    QTRY_COMPARE(QApplication::activeWindow(), &w);
}

// The picker opened by Space on the date box's button and closed by Return:
// the focus is back on the button, where the student was.
void TestKeyboardPaths::thePickersReturnGivesTheFocusBackToItsButton()
{
    ScopedFixedClock clock;
    RecordingMessageService messages;
    TaskParams p;
    p.ClickedDate = QDate(2026, 3, 10);
    FrmTask form(p);
    QVERIFY(showActive(&form));
    form.CheckBoxDeadline->click(); // the date in use: its box and button are Tab stops
    QVERIFY(tabTo(QStringLiteral("picButtonTaskDate")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(form.datePicker->isShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!form.datePicker->isShown());
    QCOMPARE(focusName(), QStringLiteral("picButtonTaskDate"));
    QVERIFY(form.TextboxTaskDate->button()->focusMark().isShown());
}

// The class editor closed by its OK or Cancel gives the focus back to the
// button that opened it.
void TestKeyboardPaths::editClassGetsTheFocusBack_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("closer");
    QTest::newRow("Edit Class, OK") << "ButtonEditClass" << "ButtonOKClass";
    QTest::newRow("Edit Class, Cancel") << "ButtonEditClass" << "ButtonCancelClass";
    QTest::newRow("Add Class, OK") << "ButtonAddClass" << "ButtonOKClass";
}

void TestKeyboardPaths::editClassGetsTheFocusBack()
{
    QFETCH(QString, opener);
    QFETCH(QString, closer);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    const std::unique_ptr<frmCourseSchedule> form = newTermEditor();
    QVERIFY(showActive(form.get()));
    // One class to edit.
    QTest::keyClick(form->ButtonAddClass, Qt::Key_Space);
    QTest::keyClicks(form->TextBoxClassName, QStringLiteral("Art"));
    QTest::keyClick(form->ButtonOKClass, Qt::Key_Space);
    QCOMPARE(form->classes.count(), 1);

    QVERIFY(tabTo(opener));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(focusName(), QStringLiteral("TextBoxClassName"));
    QTest::keyClicks(form->TextBoxClassName, QStringLiteral("X"));
    QVERIFY(tabTo(closer));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!form->TextBoxClassName->isEnabled());
    QCOMPARE(focusName(), opener);
}

// Select a Term opens on its list whichever button closed it last, also
// when Make This Term Active is no longer there to take it.
void TestKeyboardPaths::theTermChooserOpensOnItsListEveryTime()
{
    ScopedFixedClock clock;
    RecordingMessageService messages;
    QWidget owner;
    QVERIFY(showActive(&owner));
    HomeworkDialogs dialogs(&owner);
    const QStringList closers{"ButtonActive", "ButtonNew", "ButtonCancel"};
    QStringList opened;
    for (int i = 0; i < closers.size(); ++i) {
        TermChooserParams p;
        p.ComboTermList = {QStringLiteral("Fall 2026"), QStringLiteral("Spring 2027")};
        p.tempTermIDArray = {1, 2};
        p.selectedRow = 0;
        p.ButtonEditEnabled = true;
        p.ButtonActiveEnabled = i != 1; // the active term chosen: nothing to make active
        QTimer::singleShot(0, this, [&, i] {
            frmSelectCourseSchedule *form = dialogs.chooser();
            const auto closing = qScopeGuard([form] {
                if (form->isVisible())
                    form->reject();
            });
            QVERIFY(waitActive(form));
            opened << focusName();
            QVERIFY(tabTo(closers.at(i)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        });
        dialogs.SelectCourseSchedule(p);
    }
    QCOMPARE(opened, QStringList(3, QStringLiteral("ComboTermList")));
}

// The help picture pressed by a key opens the help of the control the
// student was on, not What's This mode, which would wait for a click.
void TestKeyboardPaths::helpByAKeyIsTheHelpOfTheControlBefore_data()
{
    QTest::addColumn<MakeWindow>("make");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("byKey");
    const MakeWindow task([] { return std::unique_ptr<QWidget>(new FrmTask(TaskParams{})); });
    const MakeWindow chooser([] { return std::unique_ptr<QWidget>(filledTermChooser()); });
    QTest::newRow("task editor, Space after the notes") << task << "TextBoxNotes" << true;
    QTest::newRow("term chooser, Space after the tick box") << chooser << "CheckBoxBasedOnTerm" << true;
    QTest::newRow("task editor, a click") << task << "TextBoxNotes" << false;
}

void TestKeyboardPaths::helpByAKeyIsTheHelpOfTheControlBefore()
{
    QFETCH(MakeWindow, make);
    QFETCH(QString, box);
    QFETCH(bool, byKey);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    QList<int> opened;
    ContextHelp help([&opened](int topic) { opened << topic; });
    qApp->installEventFilter(&help);
    std::unique_ptr<QWidget> window = make();
    QVERIFY(showActive(window.get()));
    QWidget *control = window->findChild<QWidget *>(box);
    QWidget *helpButton = window->findChild<QWidget *>(QStringLiteral("picHelp"));
    QVERIFY(control && helpButton);
    const int topic = ContextHelp::topicOf(control);
    QVERIFY(topic > 0 && topic != ContextHelp::topicOf(helpButton));

    control->setFocus(Qt::TabFocusReason);
    if (byKey) {
        QVERIFY(tabTo(QStringLiteral("picHelp")));
        QTest::keyClick(helpButton, Qt::Key_Space);
        QCOMPARE(opened, QList<int>{topic});
        QVERIFY(!QWhatsThis::inWhatsThisMode());
        // The next key goes where it should: Tab moves on.
        QTest::keyClick(helpButton, Qt::Key_Tab);
        QVERIFY(!helpButton->hasFocus());
    } else {
        QTest::mouseClick(helpButton, Qt::LeftButton);
        QVERIFY(QWhatsThis::inWhatsThisMode());
        QVERIFY(opened.isEmpty());
        QWhatsThis::leaveWhatsThisMode();
    }
}

// As a browser's focus-visible: a window opened by a key shows where the
// focus is at once, on Qt's controls (the list's focus frame) and ours (the
// picker's ring); one opened by a click shows nothing new.
void TestKeyboardPaths::aWindowOpenedByAKeyShowsItsMark_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("by a key") << true;
    QTest::newRow("by a click") << false;
}

void TestKeyboardPaths::aWindowOpenedByAKeyShowsItsMark()
{
    QFETCH(bool, byKey);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    QWidget owner;
    auto *open = new QPushButton(QStringLiteral("Select a Term"), &owner);
    std::unique_ptr<frmSelectCourseSchedule> chooser;
    connect(open, &QPushButton::clicked, this, [&] {
        chooser = filledTermChooser();
        chooser->show();
        chooser->activateWindow();
    });
    QVERIFY(showActive(&owner));
    if (byKey) {
        open->setFocus(Qt::TabFocusReason);
        QTest::keyClick(open, Qt::Key_Space);
    } else {
        QTest::mouseClick(open, Qt::LeftButton);
    }
    QVERIFY(chooser);
    QVERIFY(waitActive(chooser.get()));
    QCOMPARE(focusName(), QStringLiteral("ComboTermList"));
    QCOMPARE(chooser->testAttribute(Qt::WA_KeyboardFocusChange), byKey);
    // Qt's styles draw the list's focus frame only so: its pixels differ.
    const QImage drawn = chooser->ComboTermList->grab().toImage();
    chooser->setAttribute(Qt::WA_KeyboardFocusChange, !byKey);
    QVERIFY(chooser->ComboTermList->grab().toImage() != drawn);
    chooser->setAttribute(Qt::WA_KeyboardFocusChange, byKey);

    // Ours: the task editor's picker, opened from its button.
    FrmTask form{TaskParams{}};
    QVERIFY(showActive(&form));
    form.CheckBoxDeadline->click(); // the date in use: its button is a Tab stop
    if (byKey) {
        QVERIFY(tabTo(QStringLiteral("picButtonTaskDate")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    } else {
        QTest::mouseClick(form.TextboxTaskDate->button(), Qt::LeftButton);
    }
    QVERIFY(form.datePicker->isShown());
    QCOMPARE(form.datePicker->picCalendar->focusMark().isShown(), byKey);
}

// After Tab, a click elsewhere hides the ring though the focus stays; the
// next key shows it again.
void TestKeyboardPaths::aClickAnywhereHidesTheRingAndAKeyBringsItBack()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QVERIFY(showActive(&w));
    w.PictureBarReminders->setFocus(Qt::TabFocusReason);
    QVERIFY(tabTo(QStringLiteral("PictureBarEvents")));
    QVERIFY(w.PictureBarEvents->focusMark().isShown());
    QTest::mouseClick(w.PictureBarTasks, Qt::LeftButton);
    QCOMPARE(w.mode(), ViewMode::Tasks);
    QVERIFY(w.PictureBarEvents->hasFocus()); // a click takes no focus there, as before
    QVERIFY(!w.PictureBarEvents->focusMark().isShown());
    QVERIFY(!w.testAttribute(Qt::WA_KeyboardFocusChange));
    QTest::keyClick(w.PictureBarEvents, Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("LabelTime"));
    QVERIFY(KeyClick::of(w.LabelTime)->focusMark().isShown());
    QVERIFY(w.testAttribute(Qt::WA_KeyboardFocusChange));
}

BRINDLECOVE_TEST_MAIN(TestKeyboardPaths)

} // namespace tst_keyboard_paths
#include "tst_keyboard_paths.moc"
