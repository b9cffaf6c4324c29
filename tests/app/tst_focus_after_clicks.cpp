// Where the focus is when a window opens and after each click, in every
// window: the student's next key must do what it did before the keyboard
// had its own ways through the program. The table's answers were read from
// the program as it was before then; a click never moves the focus onto a
// control it did not move it to then, and a window's first focus is what it
// was.

#include "app_fixture.h"
#include "calendar_box.h"
#include "dialog_fixtures.h"
#include "fake_planner_forms.h"
#include "frm_about.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_select_course_schedule.h"
#include "frm_task.h"
#include "frm_tip.h"
#include "named_colors.h"
#include "test_main.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

namespace tst_focus_after_clicks {

namespace {

QString focusName()
{
    QWidget *f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("<none>");
}

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

// A point of `window` where no child lies: a click there is a click beside
// every control.
QPoint blankPoint(QWidget *window)
{
    for (int y = window->height() - 3; y > 2; y -= 3) {
        for (int x = 3; x < window->width() - 2; x += 3) {
            if (!window->childAt(QPoint(x, y)))
                return QPoint(x, y);
        }
    }
    return QPoint(1, 1);
}

QWidget *visibleChild(QWidget *window, const QString &name)
{
    for (QWidget *w : window->findChildren<QWidget *>(name)) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

// Runs one step on `window`; false when the step names nothing there.
//   "click NAME"      a click at the middle of the visible control NAME
//   "click NAME@x,y"  a click at (x, y) pixels within it
//   "day N"           a click on day cell N of the window's visible calendar
//   "weekday N"       a click on its weekday letter N
//   "beside"          a click on the window where no control lies
//   "key NAME"        that key, to the focused control
bool runStep(QWidget *window, const QString &step)
{
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    const QString arg = step.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("click")) {
        const QString name = arg.section(QLatin1Char('@'), 0, 0);
        QWidget *target = visibleChild(window, name);
        if (!target)
            return false;
        QPoint at = target->rect().center();
        if (arg.contains(QLatin1Char('@'))) {
            const QStringList xy = arg.section(QLatin1Char('@'), 1).split(QLatin1Char(','));
            at = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        }
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        return true;
    }
    if (verb == QLatin1String("day") || verb == QLatin1String("weekday")) {
        for (CalendarBox *box : window->findChildren<CalendarBox *>()) {
            if (box->isVisible()) {
                const size_t n = size_t(arg.toInt());
                QTest::mouseClick(verb == QLatin1String("day") ? box->LabelCalDate[n] : box->LabelCalDay[n],
                                  Qt::LeftButton);
                return true;
            }
        }
        return false;
    }
    if (verb == QLatin1String("beside")) {
        QTest::mouseClick(window, Qt::LeftButton, {}, blankPoint(window));
        return true;
    }
    if (verb == QLatin1String("key")) {
        const int key = arg == QLatin1String("Escape") ? Qt::Key_Escape
                        : arg == QLatin1String("Return") ? Qt::Key_Return
                                                         : Qt::Key_Space;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key(key));
        return true;
    }
    return false;
}

// A started planner's window with a few tasks, so that a row can be clicked.
struct MainWindowCase
{
    StartedPlanner planner;
    ScriptedPlannerForms editors; // a row opens no real editor
    MainWindowCase()
    {
        writeTerms(planner.drive, {{"1", "Fall 2026", "2026/08/28", "2026/12/20"}});
    }
    frmMain *start()
    {
        if (planner.start() != Startup::Outcome::Running)
            return nullptr;
        frmMain &w = planner.window();
        TaskLists &t = w.store.tasks;
        for (int i = 1; i <= 3; ++i) {
            const QString n = QString::number(i);
            for (FieldList *f : {&t.TaskRecordNo, &t.TaskID})
                f->append(n);
            t.TaskDescription.append(QStringLiteral("Task ") + n);
            t.TaskDateExists.append(QStringLiteral("True"));
            t.TaskDate.append(QStringLiteral("2026/03/1") + n);
            t.TaskType.append(QStringLiteral("Home"));
            t.TaskPriority.append(QStringLiteral("High"));
            t.TaskDone.append(QStringLiteral("False"));
            t.TaskNotes.append(QString());
            t.TaskReminder.append(QStringLiteral("None"));
        }
        return &w;
    }
};

} // namespace

class TestFocusAfterClicks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mainWindow_data();
    void mainWindow();
    void dialogs_data();
    void dialogs();
};

// Each row: the steps from a fresh start, and the control with the focus after them.
void TestFocusAfterClicks::mainWindow_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("focus");
    const QString afterStart = QStringLiteral("ButtonStart");
    QTest::newRow("at start") << QStringList{} << afterStart;
    for (const char *bar : {"PictureBarReminders", "PictureBarHomework", "PictureBarStudySessions", "PictureBarTasks",
                            "PictureBarEvents"})
        QTest::newRow(bar) << QStringList{QStringLiteral("click ") + QLatin1String(bar)} << afterStart;
    QTest::newRow("a day") << QStringList{"day 20"} << afterStart;
    QTest::newRow("a weekday letter") << QStringList{"weekday 3"} << afterStart;
    QTest::newRow("next month") << QStringList{"click picCalMonthUp"} << afterStart;
    QTest::newRow("previous month") << QStringList{"click picCalMonthDown"} << afterStart;
    QTest::newRow("Today") << QStringList{"day 20", "click picToday"} << afterStart;
    QTest::newRow("Tomorrow") << QStringList{"click picTomorrow"} << afterStart;
    QTest::newRow("next day") << QStringList{"click picCalDayUp"} << afterStart;
    QTest::newRow("previous day") << QStringList{"click picCalDayDown"} << afterStart;
    QTest::newRow("a column header") << QStringList{"click PictureBarTasks", "click picColHeader1"} << afterStart;
    QTest::newRow("a row") << QStringList{"click PictureBarTasks", "click picGrid@80,30"} << afterStart;
    QTest::newRow("the time") << QStringList{"click LabelTime"} << afterStart;
    QTest::newRow("Reset") << QStringList{"click ButtonReset"} << QStringLiteral("picGrid");
    QTest::newRow("the list menu, then a day") << QStringList{"click ComboList", "key Escape", "day 12"}
                                              << QStringLiteral("ComboList");
}

void TestFocusAfterClicks::mainWindow()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, focus);
    MainWindowCase c;
    frmMain *w = c.start();
    QVERIFY(w);
    QVERIFY(showActive(w));
    for (const QString &step : steps)
        QVERIFY2(runStep(w, step), qPrintable(step));
    QTRY_COMPARE(QApplication::activeWindow(), w);
    QCOMPARE(focusName(), focus);
}

void TestFocusAfterClicks::dialogs_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("focus");
    QTest::newRow("About") << "About" << QStringList{} << "cmdOK";
    QTest::newRow("Tip of the Day") << "Tip" << QStringList{} << "ButtonClose";
    QTest::newRow("Select a Term") << "Term chooser" << QStringList{} << "ComboTermList";
    QTest::newRow("New Term") << "Term" << QStringList{} << "TextBoxTermName";

    struct Editor
    {
        const char *window;
        const char *button;
        const char *first;
        const char *afterPicker;
        const char *afterClickBeside;
    };
    const Editor editors[] = {
        {"Task", "picButtonTaskDate", "TextBoxDescription", "TextboxTaskDate", "TextboxTaskDate"},
        {"Event", "picButtonEventDate", "TextBoxEvent", "TextboxEventDate", "TextboxEventDate"},
        {"Assignment", "picButtonDateDue", "ComboClassNameList", "TextboxDateDue", "ComboClassNameList"},
        {"Term", "picButtonStart", "TextBoxTermName", "TextboxTermStart", "TextBoxTermName"},
    };
    for (const Editor &e : editors) {
        const QString open = QStringLiteral("click ") + QLatin1String(e.button);
        const QString name = QLatin1String(e.window);
        QTest::addRow("%s: opened", e.window) << name << QStringList{} << QString::fromLatin1(e.first);
        QTest::addRow("%s: a day picked", e.window) << name << QStringList{open, "day 16"}
                                                    << QString::fromLatin1(e.afterPicker);
        QTest::addRow("%s: a click beside the picker", e.window)
            << name << QStringList{open, "beside"} << QString::fromLatin1(e.afterClickBeside);
        QTest::addRow("%s: Escape in the picker", e.window) << name << QStringList{open, "key Escape"}
                                                            << QString::fromLatin1(e.afterPicker);
    }
    QTest::newRow("Assignment: study sessions shown")
        << "Assignment" << QStringList{"click LabelViewSessions"} << "ComboClassNameList";
    QTest::newRow("Assignment: a session's day picked")
        << "Assignment, sessions" << QStringList{"click picButtonSessionDate", "day 16"} << "TextboxSessionDate";
    QTest::newRow("Event: recurrence shown") << "Event" << QStringList{"click LabelViewRecurring"} << "TextBoxEvent";
    QTest::newRow("Term: a class added, a colour picked")
        << "Term" << QStringList{"click ButtonAddClass", "click picColorGrid@20,20"} << "TextBoxClassName";
    QTest::newRow("Term: the end date's picker, a day")
        << "Term" << QStringList{"click picButtonEnd", "day 16"} << "TextboxTermEnd";
    QTest::newRow("Term: the end date's picker, a click beside")
        << "Term" << QStringList{"click picButtonEnd", "beside"} << "TextBoxTermName";
    QTest::newRow("Assignment: a session's picker, a click beside")
        << "Assignment, sessions" << QStringList{"click picButtonSessionDate", "beside"} << "ComboClassNameList";
    QTest::newRow("Event: the end date's picker, Escape")
        << "Event" << QStringList{"click LabelViewRecurring", "click CheckboxEndDate", "click picButtonEndDate",
                                  "key Escape"}
        << "TextboxEndDate";
}

void TestFocusAfterClicks::dialogs()
{
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QString, focus);
    ScopedFixedClock clock;
    RecordingMessageService messages;
    std::unique_ptr<QWidget> form = makeDialog(window);
    QVERIFY(form);
    QVERIFY(showActive(form.get()));
    for (const QString &step : steps)
        QVERIFY2(runStep(form.get(), step), qPrintable(step));
    QCOMPARE(focusName(), focus);
}

BRINDLECOVE_TEST_MAIN(TestFocusAfterClicks)

} // namespace tst_focus_after_clicks
#include "tst_focus_after_clicks.moc"
