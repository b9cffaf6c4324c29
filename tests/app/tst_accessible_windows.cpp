// What a screen reader gets of every window and dialog: every visible object
// that takes the focus has a name, and no visible object is a nameless
// filler (a widget a reader can say nothing about). The tree is walked as a
// reader walks it, through the program's accessibility factory.

#include "access/accessible_controls.h"
#include "accessibility.h"
#include "accessible_events.h"
#include "app_fixture.h"
#include "dialog_fixtures.h"
#include "frm_about.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_select_course_schedule.h"
#include "frm_task.h"
#include "frm_tip.h"
#include "study_timer_panel.h"
#include "test_main.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QComboBox>
#include <QSet>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace tst_accessible_windows {

namespace {

// Builds a line that finds the object again from a failure message: the path runs from the topmost
// parent down, each step by its object name, or by its class name where it has none. An interface
// without a QObject, such as a cell of an item view, has no path and gives "<child>". The role is
// printed as the number of the QAccessible::Role value.
QString describe(QAccessibleInterface *iface)
{
    QObject *o = iface->object();
    QString path;
    for (QObject *p = o; p; p = p->parent())
        path.prepend(QLatin1Char('/') + (p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                                    : p->objectName()));
    return QStringLiteral("%1 (role %2)").arg(o ? path : QStringLiteral("<child>")).arg(int(iface->role()));
}

// What Qt puts inside its own text boxes (the viewport the text is drawn on,
// the holder of a scroll bar), which a reader passes over to the box.
bool judgedElsewhere(QObject *object)
{
    // A null object gives false, so children that have no QObject are still judged. faultsUnder()
    // leaves out only the holder's own checks and walks on into its children.
    return object && object->objectName().startsWith(QLatin1String("qt_scrollarea_"));
}

// Every visible object below `root` that breaks the two rules.
QStringList faultsUnder(QWidget *root)
{
    QStringList faults;
    // A std::function, since the lambda calls itself by name. The depth limit of 40 ends the walk
    // should a tree lead back into itself.
    std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *iface, int depth) {
        if (!iface || depth > 40)
            return;
        const QAccessible::State state = iface->state();
        QObject *object = iface->object();
        // A widget must be visible by Qt's own account as well as by its accessible state; an
        // object that is no widget, or a child without an object, is judged by the state alone. A
        // hidden object ends the walk there, so nothing beneath it is reported.
        const bool shown = !state.invisible && (!object || !object->isWidgetType() ||
                                                static_cast<QWidget *>(object)->isVisible());
        if (!shown)
            return;
        if (!judgedElsewhere(object)) {
            // Trimmed, so a name of spaces counts as no name.
            const QString name = iface->text(QAccessible::Name).trimmed();
            if (state.focusable && name.isEmpty())
                faults << QStringLiteral("focusable and nameless: ") + describe(iface);
            // Client is the role Qt gives a plain widget that nobody described, so without a name
            // it tells a reader nothing.
            if (iface->role() == QAccessible::Client && name.isEmpty())
                faults << QStringLiteral("nameless filler: ") + describe(iface);
            // A reader says a group's name, then the texts in it that caption
            // nothing: a caption that is the group's name is said twice.
            if (iface->role() == QAccessible::Grouping && !name.isEmpty()) {
                // Only the direct children are compared. A label tied to a control by a relation
                // is passed over, because it captions that control; captionName() brings the
                // label's text to the form in which the group's name is held against it.
                for (int i = 0; i < iface->childCount(); ++i) {
                    QAccessibleInterface *child = iface->child(i);
                    if (child && child->role() == QAccessible::StaticText && !child->state().invisible &&
                        child->relations().isEmpty() && captionName(child->text(QAccessible::Name)) == name)
                        faults << QStringLiteral("its name said twice, as the group's and a loose text's: ") +
                                      describe(iface);
                }
            }
        }
        // Children are walked even when the object itself was at fault, so one run lists the
        // faults of the whole tree.
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), depth + 1);
    };
    // The root is judged too, at depth 0.
    walk(QAccessible::queryAccessibleInterface(root), 0);
    return faults;
}

// Every way the tree of `root` can disagree with itself: a child whose
// parent is another object, a child its parent cannot find among its
// children (indexOfChild), and an object below `root` whose parent does not
// list it. Objects that claim no parent are outside the tree.
QStringList treeFaultsUnder(QWidget *root)
{
    // Works in two passes. The first goes down from the root through child() and checks each link
    // from the parent's side; the second starts from the widgets and goes up through parent(),
    // which finds those that the first cannot reach because their parent leaves them out.
    QStringList faults;
    // Interfaces are compared by pointer, which works because Qt keeps one interface for each
    // object. The set also stops a child listed twice from being walked twice.
    QSet<QAccessibleInterface *> seen;
    std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *iface, int depth) {
        if (!iface || depth > 40 || seen.contains(iface))
            return;
        seen.insert(iface);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (!child) {
                faults << QStringLiteral("no child %1 of ").arg(i) + describe(iface);
                // Nothing more can be asked of a missing child, but its siblings are still
                // checked.
                continue;
            }
            if (child->parent() != iface)
                faults << QStringLiteral("child %1 claims another parent: ").arg(i) + describe(child);
            // A child listed at both 0 and 2 is caught here: indexOfChild() gives 0 for it, which
            // disagrees when i is 2.
            if (iface->indexOfChild(child) != i)
                faults << QStringLiteral("child %1 found at %2: ").arg(i).arg(iface->indexOfChild(child)) +
                              describe(child);
            walk(child, depth + 1);
        }
    };
    walk(QAccessible::queryAccessibleInterface(root), 0);
    // findChildren() takes hidden widgets as well, so the second pass also covers panels that the
    // present mode does not show.
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (widget->isWindow())
            continue; // a window of its own: a popup, a picker
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        // A widget without an interface is treated like one without a parent: both are skipped.
        QAccessibleInterface *parent = iface ? iface->parent() : nullptr;
        if (!parent)
            continue;
        const int index = parent->indexOfChild(iface);
        // The index is tested first, so that child() is not asked for a negative one.
        if (index < 0 || parent->child(index) != iface)
            faults << QStringLiteral("not listed by its parent: ") + describe(iface);
    }
    return faults;
}

// Fails the running test on Qt's warning of an item view's child that it
// cannot find.
class ChildWarnings
{
public:
    // The previous handler is kept in a static, so only one ChildWarnings may live at a time: a
    // second one would store handler() as its own predecessor, and the next message would call it
    // without end.
    ChildWarnings() { s_previous = qInstallMessageHandler(handler); }
    ~ChildWarnings() { qInstallMessageHandler(s_previous); }
    // The list outlives the object, so a test clears it at its start, and must read it itself:
    // catching a warning does not fail anything until the test checks that the list is empty.
    static QStringList &caught()
    {
        static QStringList warnings;
        return warnings;
    }

private:
    // Static, because Qt takes a plain function pointer. Each message is passed on to the previous
    // handler, so the test's log still shows it.
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.contains(QLatin1String("Fix my children")))
            caught() << message;
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

// What a reader asks of every object below `root` and of the item views'
// own parts (the events of their showing reach a reader): its index in its
// parent.
void askEveryIndex(QWidget *root)
{
    // The indexes are thrown away. The calls are made for the warning Qt prints when a view cannot
    // find a child, which ChildWarnings collects.
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget)) {
            if (QAccessibleInterface *parent = iface->parent())
                parent->indexOfChild(iface);
        }
    }
}


} // namespace


// Two kinds of check share their rows: faultsUnder() judges names and roles, treeFaultsUnder() the
// links between parents and children. Both run over the main window in each mode and over the
// dialogs. The remaining tests pin the exact names, roles and states of single controls.
class TestAccessibleWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Must come before the first interface is asked for: Qt keeps an interface once it is made, so
    // an object queried earlier would stay with Qt's own description.
    void initTestCase() { QAccessible::installFactory(brindlecoveAccessible); }

    void mainWindowInEveryMode_data();
    void mainWindowInEveryMode();
    void everyDialog_data();
    void everyDialog();
    // Qt Test finds a test's rows by the name with _data added, so sharing rows takes a function
    // of that name that calls the other.
    void mainWindowTreeAgreesBothWays_data() { mainWindowInEveryMode_data(); }
    void mainWindowTreeAgreesBothWays();
    void dialogTreeAgreesBothWays_data() { everyDialog_data(); }
    void dialogTreeAgreesBothWays();
    void modeButtonsAreNamedAndTheModeShownIsChecked();
    void summaryValuesAreNamedByTheirCaptionsInEveryMode();
    void timerKeepsItsNameWhileTheColonBlinks();
    void statusBarGivesTheTextsItDraws();
};

void TestAccessibleWindows::mainWindowInEveryMode_data()
{
    // The mode travels as an int and is cast back in the test. The column's name and type must
    // match the QFETCH.
    QTest::addColumn<int>("mode");
    QTest::newRow("Homework") << int(ViewMode::Homework);
    QTest::newRow("Study Sessions") << int(ViewMode::StudySessions);
    QTest::newRow("Tasks") << int(ViewMode::Tasks);
    QTest::newRow("Events") << int(ViewMode::Events);
    QTest::newRow("Today's Reminders") << int(ViewMode::Reminders);
}

void TestAccessibleWindows::mainWindowInEveryMode()
{
    QFETCH(int, mode);
    StartedPlanner planner;
    writeTerms(planner.drive, {{"1", "Fall 2026", "2026/08/28", "2026/12/20"}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    AccessibleEvents events;
    // Shown before the walk, since faultsUnder() skips what is not visible and would find no fault
    // in a hidden window.
    w.show();
    w.modeCommand(ViewMode(mode));
    // Makes sure the mode did change; otherwise the walk would judge another mode's panels under
    // this row's name.
    QCOMPARE(w.mode(), ViewMode(mode));
    const QStringList faults = faultsUnder(&w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestAccessibleWindows::everyDialog_data()
{
    // The rows hold functions that make the windows, not the windows themselves, so each dialog is
    // built inside its own test, after the clock and the message service stand ready. The lambdas
    // are wrapped in MakeWindow because a cell must have exactly the column's type.
    QTest::addColumn<MakeWindow>("make");
    QTest::newRow("new assignment, compact") << MakeWindow([] {
        AssignmentParams p;
        p.ActiveTermName = QStringLiteral("Fall 2026");
        p.tempClassNameArray = {QStringLiteral("Math")};
        return std::unique_ptr<QWidget>(new frmAssignment(p));
    });
    QTest::newRow("assignment with its study sessions") << MakeWindow([] {
        AssignmentParams p;
        p.EditMode = DialogMode::Edit;
        // The full form is asked for, so that the controls the compact one hides are visible and
        // get judged.
        p.FormSmall = false;
        p.ActiveTermName = QStringLiteral("Fall 2026");
        p.tempClassNameArray = {QStringLiteral("Math")};
        p.tempAssignmentClassName = QStringLiteral("Math");
        return std::unique_ptr<QWidget>(new frmAssignment(p));
    });
    QTest::newRow("task") << MakeWindow([] { return std::unique_ptr<QWidget>(new FrmTask(TaskParams{})); });
    QTest::newRow("event, compact") << MakeWindow([] { return std::unique_ptr<QWidget>(new FrmEvent(EventParams{})); });
    QTest::newRow("event with its recurrence") << MakeWindow([] {
        EventParams p;
        p.FormSmall = false;
        return std::unique_ptr<QWidget>(new FrmEvent(p));
    });
    QTest::newRow("term chooser") << MakeWindow([] { return std::unique_ptr<QWidget>(filledTermChooser()); });
    QTest::newRow("term and class schedule") << MakeWindow([] { return std::unique_ptr<QWidget>(newTermEditor()); });
    QTest::newRow("about box") << MakeWindow([] { return std::unique_ptr<QWidget>(new frmAbout(QStringLiteral("example.org"))); });
    QTest::newRow("tip of the day") << MakeWindow([] { return std::unique_ptr<QWidget>(new frmTip); });
}

void TestAccessibleWindows::everyDialog()
{
    QFETCH(MakeWindow, make);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    AccessibleEvents events;
    // Made last, so the window is destroyed before the clock, the messages and the event recorder
    // declared above it.
    std::unique_ptr<QWidget> window = make();
    window->show();
    const QStringList faults = faultsUnder(window.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestAccessibleWindows::mainWindowTreeAgreesBothWays()
{
    QFETCH(int, mode);
    ChildWarnings warnings;
    // Drops what an earlier row left behind, since the list is static.
    ChildWarnings::caught().clear();
    StartedPlanner planner;
    planner.drive.initPaths();
    writeTerms(planner.drive, {{"1", "Fall 2026", "2026/08/28", "2026/12/20"}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    AccessibleEvents events;
    w.show();
    w.modeCommand(ViewMode(mode));
    // Every list drops down once, as a reader's user opens them.
    for (QComboBox *box : w.findChildren<QComboBox *>()) {
        if (box->isVisible()) {
            box->showPopup();
            // The open list lies in a popup window of its own, which the second pass of
            // treeFaultsUnder() skips, so its indexes are asked here while it is open.
            askEveryIndex(box->view()->window());
            box->hidePopup();
        }
    }
    // Taken after the lists have opened and closed, so that what their opening left in the tree is
    // checked too.
    const QStringList faults = treeFaultsUnder(&w);
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    // Has to run before the warnings are read below, as its calls may add some.
    askEveryIndex(&w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(ChildWarnings::caught().isEmpty(), qPrintable(ChildWarnings::caught().join(QLatin1Char('\n'))));
}

void TestAccessibleWindows::dialogTreeAgreesBothWays()
{
    QFETCH(MakeWindow, make);
    ChildWarnings warnings;
    ChildWarnings::caught().clear();
    ScopedFixedClock clock;
    RecordingMessageService messages;
    AccessibleEvents events;
    std::unique_ptr<QWidget> window = make();
    window->show();
    // The same round as in the main window: open each visible list, ask the indexes, close it,
    // then check the tree.
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        if (box->isVisible()) {
            box->showPopup();
            askEveryIndex(box->view()->window());
            box->hidePopup();
        }
    }
    const QStringList faults = treeFaultsUnder(window.get());
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    askEveryIndex(window.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(ChildWarnings::caught().isEmpty(), qPrintable(ChildWarnings::caught().join(QLatin1Char('\n'))));
}

void TestAccessibleWindows::modeButtonsAreNamedAndTheModeShownIsChecked()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    AccessibleEvents events;
    w.show();
    // Homework stands first because it is the mode at the start; pressing it changes nothing, so
    // no StateChanged is expected of it below.
    const std::pair<ViewMode, const char *> names[] = {{ViewMode::Homework, "Homework"},
                                                       {ViewMode::StudySessions, "Study Sessions"},
                                                       {ViewMode::Tasks, "Tasks"},
                                                       {ViewMode::Events, "Events"},
                                                       {ViewMode::Reminders, "Today's Reminders"}};
    for (const auto &[shown, caption] : names) {
        // By a reader's press, which is what Space does.
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(w.modeBarButton(shown));
        // One of five of which one is chosen: a reader says "selected".
        QCOMPARE(button->role(), QAccessible::RadioButton);
        QCOMPARE(button->text(QAccessible::Name), QString::fromLatin1(caption));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press takes effect later, from the event loop, so the mode is polled instead of
        // compared at once.
        QTRY_COMPARE(w.mode(), shown); // once the reader's call has returned
        // After each press all five buttons are looked at, which shows that the newly chosen one
        // is checked and that the one before it was released.
        for (const auto &[m, other] : names) {
            QAccessibleInterface *b = QAccessible::queryAccessibleInterface(w.modeBarButton(m));
            QVERIFY(b->state().checkable);
            QCOMPARE(b->state().checked, m == shown);
        }
        if (shown != ViewMode::Homework) // the mode at the start
            QVERIFY(events.has(QAccessible::StateChanged, w.modeBarButton(shown)));
    }
    // These two are drawn pictures that act as plain buttons, outside the group of five, so their
    // role is Button and not RadioButton.
    for (DrawingSurface *picture : {w.PictureBarWeb, w.picHelp}) {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(picture);
        QCOMPARE(button->role(), QAccessible::Button);
        QVERIFY(button->state().focusable);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(w.PictureBarWeb)->text(QAccessible::Name),
             QStringLiteral("Online Homework Help"));
}

void TestAccessibleWindows::summaryValuesAreNamedByTheirCaptionsInEveryMode()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    AccessibleEvents events;
    w.show();
    for (ViewMode m : kViewModes) {
        w.modeCommand(m);
        // The rows come from the table of the mode, so a row added there is checked here without a
        // change to the test.
        for (const SummaryRow &row : modeTable(m).summaryRows) {
            QLineEdit *box = w.summaryBox(row.box);
            QVERIFY(box->isVisible());
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
            QString caption = row.caption;
            // Takes off the last character whatever it is, so a caption in the table has to end in
            // its colon.
            caption.chop(1); // the colon
            QCOMPARE(iface->text(QAccessible::Name), caption);
            QCOMPARE(iface->text(QAccessible::Value), box->text());
        }
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(w.ComboList)->text(QAccessible::Name), QStringLiteral("List"));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(w.ComboList);
    QCOMPARE(list->text(QAccessible::Value), w.ComboList->currentText());
    // Checked first, because the next line calls through the pointer.
    QVERIFY(list->textInterface());
    QCOMPARE(list->textInterface()->text(0, list->textInterface()->characterCount()), w.ComboList->currentText());
    QCOMPARE(QAccessible::queryAccessibleInterface(w.ComboDateRange)->text(QAccessible::Name), QStringLiteral("Range"));
}

void TestAccessibleWindows::timerKeepsItsNameWhileTheColonBlinks()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    AccessibleEvents events;
    w.show();
    // Time moves only when the test advances this clock, so the minute turns at a known step.
    ManualMonotonicClock ticks;
    w.studyTimer->setClock(ticks);
    QAccessibleInterface *timer = QAccessible::queryAccessibleInterface(w.LabelTime);
    QCOMPARE(timer->role(), QAccessible::CheckBox); // the switch of its seconds
    w.studyTimer->ButtonStart_Click();
    QStringList shown, names, spoken;
    // The seconds add up to 59, 60, 61 and 62: the first step is still 00:00, and the second
    // reaches the first full minute, 00:01.
    for (int seconds : {59, 1, 1, 1}) {
        ticks.advanceSeconds(seconds);
        // Called by hand in place of the running timer; each call redraws the time and switches
        // the colon on or off.
        w.studyTimer->Timer1_Timer();
        shown << w.LabelTime->text();
        names << timer->text(QAccessible::Name);
        spoken << timer->text(QAccessible::Description);
    }
    QCOMPARE(shown, QStringList({"00 00", "00:01", "00 01", "00:01"})); // the colon blinks on screen
    // The time is in the name, read when a reader comes to the timer; no
    // change is told, so that a reader on it does not speak every second.
    QCOMPARE(names, QStringList({"Study timer 00:00", "Study timer 00:01", "Study timer 00:01", "Study timer 00:01"}));
    // Four equal texts, one for each step: the description stays the same while the name follows
    // the minutes.
    QCOMPARE(spoken, QStringList(4, QStringLiteral("Shows the seconds")));
    QCOMPARE(events.count(QAccessible::NameChanged, w.LabelTime), 0);
    QCOMPARE(events.count(QAccessible::DescriptionChanged, w.LabelTime), 0);
}

void TestAccessibleWindows::statusBarGivesTheTextsItDraws()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    w.show();
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(w.picStatusBar);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    // The text is compared whole, date and time included, so it depends on the planner's clock
    // standing at 09:30 on March 10, 2026.
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Homework Mode, Tuesday, March 10, 2026 09:30 AM"));
    w.modeCommand(ViewMode::Tasks);
    // The interface fetched before the switch is asked again, so the name must be made from the
    // present text. Only the mode's part, up to the comma, is compared.
    QVERIFY(bar->text(QAccessible::Name).startsWith(modeTable(ViewMode::Tasks).statusText + QStringLiteral(", ")));
}

BRINDLECOVE_TEST_MAIN(TestAccessibleWindows)

} // namespace tst_accessible_windows
#include "tst_accessible_windows.moc"
