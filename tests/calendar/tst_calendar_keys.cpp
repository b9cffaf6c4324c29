// The calendars from the keyboard: the main calendar's keys and day arrows,
// a date box's Alt+Down and F4, the picker's keys, and the focus ring that
// only a key brings.

#include "accessible_events.h"
#include "calendar_accessible.h"
#include "calendar_box.h"
#include "calendar_shared.h"
#include "date_box.h"
#include "input/focus_mark.h"
#include "input/input_modality.h"
#include "look/drawing_surface.h"
#include "look/surface_button_accessible.h"
#include "main_calendar.h"
#include "popup_date_picker.h"
#include "record_fixtures.h"
#include "record_store.h"
#include "ring_contrast.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace tst_calendar_keys {

namespace {

// Keys by name, as a row of a table writes them: "Right", "PgDn", "Home", ...
QList<Qt::Key> keysOf(const QString &names)
{
    // Built once on first use. The lookup is exact, so the case of a name counts: "pgdn" is not
    // "PgDn".
    static const QHash<QString, Qt::Key> byName = {
        {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},     {"PgUp", Qt::Key_PageUp}, {"PgDn", Qt::Key_PageDown},
        {"Home", Qt::Key_Home},     {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter},
        {"Space", Qt::Key_Space},   {"Escape", Qt::Key_Escape}, {"A", Qt::Key_A},
    };
    QList<Qt::Key> keys;
    // An empty string gives an empty list, because empty parts are skipped; the ring test's first
    // row relies on that to send no key. A name the table lacks becomes Key_unknown and is still
    // sent, so a misspelt name shows up as a key that does nothing.
    for (const QString &name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        keys << byName.value(name, Qt::Key_unknown);
    return keys;
}

// The main window's calendar with what it needs of the window: a button
// before it, the day arrows, the start day menu, and a refresh that redraws
// the calendar, as the window's does.
struct MainWindow : MainCalendarHost
{
    // Parent of the widgets below and so their owner. It is declared first and destroyed last. The
    // order in which its children are made is also their Tab order: Before, the previous-day
    // arrow, the calendar, the next-day arrow. Swapping these lines would change what Tab reaches
    // in the tests.
    QWidget top;
    QPushButton *before = new QPushButton(QStringLiteral("Before"), &top);
    DrawingSurface *dayDown = new DrawingSurface(&top);
    CalendarBox *box = new CalendarBox(CalendarBoxKind::MainWindow, &top);
    DrawingSurface *dayUp = new DrawingSurface(&top);
    QAction sat{&top}, sun{&top}, mon{&top};
    QTimer timer;
    // The calendar's state is built over these members, and the tests read them after a key to see
    // where the day went. They stay null until the constructor sets ClickedDate.
    QDate ClickedDate, CalendarDate;
    int LoadedMonth = 13;
    QString StartDayOfWeek = QStringLiteral("Sunday");
    std::optional<ViewMode> mode = ViewMode::Homework;
    RecordStore store;
    int refreshes = 0;
    // Declared last so that it is destroyed first, while the box, the arrows, the timer and the
    // store it was given still exist.
    std::unique_ptr<MainCalendar> calendar;

    explicit MainWindow(QDate day)
    {
        before->setGeometry(0, 0, 80, 24);
        dayDown->setGeometry(0, 40, 21, 22);
        box->move(30, 30);
        dayUp->setGeometry(220, 40, 21, 22);
        top.resize(260, 210);
        // The one record in the store falls on 20 March 2026, so a month whose grid holds that
        // date has exactly one marked cell and other months have none.
        addAssignment(store.assignments, QStringLiteral("2026/03/20"), QStringLiteral("False"));
        MainCalendarControls controls;
        controls.picCalendar = box;
        controls.picCalDayDown = dayDown;
        controls.picCalDayUp = dayUp;
        controls.MenuStartSat = &sat;
        controls.MenuStartSun = &sun;
        controls.MenuStartMon = &mon;
        controls.TimerButton = &timer;
        // The calendar gets the window itself as its host, so the mode, the records and the
        // refresh all come back to the overrides below.
        calendar = std::make_unique<MainCalendar>(
            MainCalendarState{ClickedDate, CalendarDate, LoadedMonth, StartDayOfWeek}, controls, *this);
        // A fixed answer in place of the real mouse button, so that the state of the mouse on the
        // test machine can't keep an arrow held.
        calendar->repeat().mouseButtonDown = [] { return false; };
        calendar->InitCalendarLayout();
        // The day is set before the first draw, so the box already shows it when the window
        // appears and a test can send keys at once.
        ClickedDate = day;
        calendar->DrawCalendar();
        top.show();
        top.activateWindow();
        // A widget has the keyboard focus only in the active window, so the focus and ring checks
        // would mean nothing before this.
        QVERIFY(QTest::qWaitForWindowActive(&top));
        // The focus starts outside the calendar. Giving it to the box is then a real change of
        // focus, and a click that wrongly took the focus would be noticed.
        before->setFocus();
    }

    // Read from the member at each call, so a test can switch the mode after the window is built,
    // as the Reminders test does.
    std::optional<ViewMode> calendarMode() const override { return mode; }
    QString calendarListText() const override { return QStringLiteral("All"); }
    const RecordStore &calendarRecords() const override { return store; }
    QList<ReminderRow> calendarReminderRows() const override { return {}; }
    // Counts the calls, so a test can tell a key that was ignored from one that was handled but
    // ended on the same day.
    void calendarRefresh(RefreshReason) override
    {
        ++refreshes;
        calendar->DrawCalendar();
    }

    // Looks the label up by the selected cell's index, so it needs a calendar that has been drawn
    // with a day selected.
    QLabel *selectedLabel() const { return box->LabelCalDate[size_t(box->selectedCell())]; }
    // The expected ring lies 3 pixels outside the label on each side, so it is 6 pixels wider and
    // higher than the label.
    QRect ringAroundSelected() const { return selectedLabel()->geometry().adjusted(-3, -3, 3, 3); }
};

// A dialog with a date box and its picker, as the editors host them.
struct Dialog
{
    // The dialog owns the widgets below. The picker is made before the date box, because the box
    // takes a reference to it in its constructor.
    QDialog dialog;
    QPushButton *before = new QPushButton(QStringLiteral("Before"), &dialog);
    PopupDatePicker *picker = new PopupDatePicker(&dialog);
    DateBox *box = new DateBox(*picker, &dialog);

    Dialog()
    {
        dialog.resize(460, 400);
        before->setGeometry(16, 0, 80, 20);
        box->setNames(QStringLiteral("TextboxDateDue"), QStringLiteral("picButtonDateDue"));
        box->setGeometry(16, 24, 193, 21);
        box->setDropPosition({240, 675});
        // The tests create their signal spies after this constructor has run, so this first date
        // is never counted as a pick.
        box->setDate(QDate(2006, 10, 17));
        picker->SetCalendarDayHeaders();
        picker->HideCalendar();
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Runs the event loop, for 2 seconds at most, until the picker no longer counts as open
        // after HideCalendar. The tests open it again right away and must start from a closed
        // picker.
        QVERIFY(QTest::qWaitFor([this] { return !picker->CalendarOpenFlag(); }, 2000));
        box->setFocus(Qt::TabFocusReason);
    }
    CalendarBox *calendar() const { return picker->picCalendar; }
};

// Opens the picker in the way a table row names. A name that matches none of the keys, such as
// "press", falls through to the mouse press, so a misspelt row would test the mouse instead of a
// key.
void openBy(Dialog &d, const QString &how)
{
    if (how == QLatin1String("Alt+Down"))
        QTest::keyClick(d.box, Qt::Key_Down, Qt::AltModifier);
    else if (how == QLatin1String("F4"))
        QTest::keyClick(d.box, Qt::Key_F4);
    else if (how == QLatin1String("button Space") || how == QLatin1String("button Return")) {
        // The button is reached by Tab from the box rather than by setFocus, so these rows also
        // check that it is the next Tab stop. The key is then sent to the button and not to the
        // box.
        QTest::keyClick(d.box, Qt::Key_Tab);
        QVERIFY(d.box->button()->hasFocus());
        QTest::keyClick(d.box->button(), how.endsWith(QLatin1String("Space")) ? Qt::Key_Space : Qt::Key_Return);
    } else
        QTest::mousePress(d.box, Qt::LeftButton);
}

} // namespace

// Each test builds its own MainWindow or Dialog, so no selected day or focus carries over. What
// the tests do share is global: the fixed clock and the start day of the week, which init and
// cleanup handle, and the input modality, which the ring test sets itself.
class TestCalendarKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The expected texts, such as "March 2026" or "Thursday, March 12, 2026, selected", depend
        // on the locale.
        useTestLocale();
        // The day arrows are the window's surfaces: the platform's buttons.
        QAccessible::installFactory([](const QString &className, QObject *object) {
            // The calendar's own interfaces are tried first and the surface buttons second. When
            // neither knows the object the result is null, which leaves the object to Qt's other
            // factories.
            QAccessibleInterface *found = calendarAccessible(className, object);
            return found ? found : surfaceButtonAccessible(className, object);
        });
    }
    // Today is Tuesday, 10 March 2026 in each test, whatever the real date. The rows for Home and
    // the checks on the Today and Tomorrow buttons are written for that day.
    void init() { clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0))); }
    // Qt Test calls this after each test function and each data row, also after a failed one, so
    // neither the fixed clock nor another start day reaches the next test.
    void cleanup()
    {
        clock.reset();
        CalendarShared::setStartDayOfWeek(QStringLiteral("Sunday"));
    }

    void mainCalendarKeysMoveTheDay_data();
    void mainCalendarKeysMoveTheDay();
    void mainCalendarIsATabStopThatAClickLeavesAlone();
    void theRingStandsOutRoundTheDay_data();
    void theRingStandsOutRoundTheDay();
    void remindersModeTakesNoKeys();
    void keysAreAnnounced();
    void dayArrowsAreButtons_data();
    void dayArrowsAreButtons();
    void monthArrowAndTodayButtonsByKey();

    void dateBoxKeysOpenThePicker_data();
    void dateBoxKeysOpenThePicker();
    void dateBoxStaysReadOnly();
    void pickerKeysMoveAndPick_data();
    void pickerKeysMoveAndPick();
    void escapeLeavesTheBoxAsItWas();

private:
    // Held by pointer so that each test gets a new fixed clock in init and gives it up in cleanup.
    std::unique_ptr<ScopedFixedClock> clock;
};

// Each row starts on one day, sends the keys in order and names the day and the month title they
// should end on. The keys are a single string, which keysOf splits.
void TestCalendarKeys::mainCalendarKeysMoveTheDay_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("month");
    QTest::newRow("Right") << QDate(2026, 3, 10) << "Right" << QDate(2026, 3, 11) << "March 2026";
    QTest::newRow("Left Left") << QDate(2026, 3, 10) << "Left Left" << QDate(2026, 3, 8) << "March 2026";
    QTest::newRow("Up, a week back") << QDate(2026, 3, 10) << "Up" << QDate(2026, 3, 3) << "March 2026";
    QTest::newRow("Left over the 1st") << QDate(2026, 3, 1) << "Left" << QDate(2026, 2, 28) << "February 2026";
    // A week is added to the date and not to the cell: 31 March plus 7 days is 7 April, and the
    // calendar turns to April to show it.
    QTest::newRow("Down past the last row") << QDate(2026, 3, 31) << "Down" << QDate(2026, 4, 7) << "April 2026";
    QTest::newRow("Right into the new year") << QDate(2026, 12, 31) << "Right" << QDate(2027, 1, 1)
                                             << "January 2027";
    QTest::newRow("Page Down keeps the day") << QDate(2026, 3, 10) << "PgDn" << QDate(2026, 4, 10) << "April 2026";
    // February 2026 has no 31st, so the day is cut to the 28th.
    QTest::newRow("Page Up to a shorter month") << QDate(2026, 3, 31) << "PgUp" << QDate(2026, 2, 28)
                                                << "February 2026";
    QTest::newRow("Home goes to today") << QDate(2025, 7, 4) << "Home" << QDate(2026, 3, 10) << "March 2026";
    // 31 December 3100 is the last date the calendar can select, so Right leaves it there.
    QTest::newRow("Right at the last day") << QDate(3100, 12, 31) << "Right" << QDate(3100, 12, 31)
                                           << "December 3100";
    QTest::newRow("other keys do nothing") << QDate(2026, 3, 10) << "Return Space A" << QDate(2026, 3, 10)
                                           << "March 2026";
}

void TestCalendarKeys::mainCalendarKeysMoveTheDay()
{
    QFETCH(QDate, from);
    QFETCH(QString, keys);
    QFETCH(QDate, to);
    QFETCH(QString, month);
    MainWindow w(from);
    w.box->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : keysOf(keys))
        QTest::keyClick(w.box, key);
    // A key must move both dates, the one clicked and the one the calendar shows. The month title,
    // the look and the bold label are then checked against the same day, so a half-done redraw
    // fails.
    QCOMPARE(w.ClickedDate, to);
    QCOMPARE(w.CalendarDate, to);
    QCOMPARE(w.box->LabelMonth->text(), month);
    QCOMPARE(w.box->look().selected, to);
    QVERIFY(w.selectedLabel()->font().bold());
    QCOMPARE(w.selectedLabel()->text(), QString::number(to.day()));
    // The ring follows the day.
    QVERIFY(w.box->focusMark().isShown());
    QCOMPARE(w.box->focusMark().ring(), w.ringAroundSelected());
    // The day marks were made for the month shown.
    const qint64 marked = w.box->look().firstCell().daysTo(QDate(2026, 3, 20));
    for (int k = 0; k < MonthGrid::kCellCount; ++k)
        QCOMPARE(w.calendar->marks().CalCellHasItems[size_t(k)], k == marked);
}

void TestCalendarKeys::mainCalendarIsATabStopThatAClickLeavesAlone()
{
    MainWindow w(QDate(2026, 3, 10));
    // A click on a day moves the day and leaves the focus where it was.
    QTest::mouseClick(w.box->LabelCalDate[23], Qt::LeftButton);
    // The grid starts on 22 February, so the label at index 23 is 17 March.
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 17));
    QVERIFY(w.before->hasFocus());
    QVERIFY(!w.box->focusMark().isShown());

    // Tab reaches the calendar (after the previous-day arrow) with the ring
    // round the selected day.
    QTest::keyClick(w.before, Qt::Key_Tab);
    // The arrow was made before the calendar box, so Tab stops there first.
    QVERIFY(w.dayDown->hasFocus());
    QTest::keyClick(w.dayDown, Qt::Key_Tab);
    QVERIFY(w.box->hasFocus());
    QVERIFY(w.box->focusMark().isShown());
    QCOMPARE(w.box->focusMark().ring(), w.ringAroundSelected());

    // A click on a day hides the ring; the next key shows it again.
    QTest::mouseClick(w.box->LabelCalDate[24], Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 18));
    // The click changes only how the focus is shown. The box keeps the focus, which is why the
    // next key can go straight to it.
    QVERIFY(w.box->hasFocus());
    QVERIFY(!w.box->focusMark().isShown());
    QTest::keyClick(w.box, Qt::Key_Right);
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 19));
    QVERIFY(w.box->focusMark().isShown());
}

// The ring round the selected day, measured from the box's pixels with and
// without it: a line that stands out 3:1 against the day's colour and
// against what lies round it, on the black selected day as on today's.
void TestCalendarKeys::theRingStandsOutRoundTheDay_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("today selected") << "";
    // From 10 March, two days on and a week down: 12 March, then 19 March.
    QTest::newRow("another day selected") << "Right Right Down";
    QTest::newRow("a day next to today") << "Left";
    QTest::newRow("a day on the last row") << "PgDn Down Down Down";
}

void TestCalendarKeys::theRingStandsOutRoundTheDay()
{
    QFETCH(QString, keys);
    MainWindow w(QDate(2026, 3, 10));
    w.box->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : keysOf(keys))
        QTest::keyClick(w.box, key);
    // The first row sends no key, so keyboard use is switched on by hand. The ring is then shown
    // in each row in the same way.
    InputModality::instance().setKeyboard(true);
    QVERIFY(w.box->focusMark().isShown());
    const QRect ring = w.ringAroundSelected();
    QCOMPARE(w.box->focusMark().ring(), ring);
    // Both pictures use the same pixel format, so a difference between them comes from what is
    // drawn.
    const QImage with = w.box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Only the modality changes between the two pictures. The focus, the selected day and the size
    // of the box stay, which leaves the ring as the difference to measure.
    InputModality::instance().setKeyboard(false);
    QVERIFY(!w.box->focusMark().isShown());
    const QImage without = w.box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The ring begins 3 pixels outside the label, so the point 5 pixels in from its corner lies 2
    // pixels inside the label.
    for (const RingCut &cut : ringCuts(with, without, ring, ring.topLeft() + QPoint(5, 5))) {
        // At least two pixels must change at each cut, and the contrast must reach 3 on both
        // sides. The measured value is the message, so a failure shows how far off it was.
        QVERIFY2(cut.changed >= 2, qPrintable(QString::number(cut.changed)));
        QVERIFY2(cut.againstInside >= 3.0, qPrintable(QString::number(cut.againstInside)));
        QVERIFY2(cut.againstOutside >= 3.0, qPrintable(QString::number(cut.againstOutside)));
    }
}

void TestCalendarKeys::remindersModeTakesNoKeys()
{
    MainWindow w(QDate(2026, 3, 10));
    // Set after the window is built and drawn, so the calendar has to ask the host for the mode
    // when a key comes.
    w.mode = ViewMode::Reminders;
    w.box->setFocus(Qt::TabFocusReason);
    w.refreshes = 0;
    for (const Qt::Key key : keysOf(QStringLiteral("Right Down PgDn PgUp Home")))
        QTest::keyClick(w.box, key);
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 10));
    // The date alone would not prove much here: if the keys worked, the final Home would bring the
    // day back to 10 March, which is today. The refresh count is what shows that none of them was
    // handled.
    QCOMPARE(w.refreshes, 0);
    // Its arrows' buttons neither.
    w.dayUp->activate();
    // A working next-day arrow would have moved the day to 11 March.
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 10));
}

void TestCalendarKeys::keysAreAnnounced()
{
    MainWindow w(QDate(2026, 3, 10));
    AccessibleEvents events;
    w.box->setFocus(Qt::TabFocusReason);
    // The first key goes from the 10th to the 11th, and its events are thrown away along with
    // those of the focus change. What is recorded after the clear belongs to the second key alone,
    // from the 11th to the 12th.
    QTest::keyClick(w.box, Qt::Key_Right);
    events.clear();
    QTest::keyClick(w.box, Qt::Key_Right);
    // A day of the same month: the new day selected and focused, no new table.
    QCOMPARE(events.count(QAccessible::TableModelChanged), 0);
    // Accessible children are numbered differently from cells, so the index goes through
    // childOfCell before it is compared with the event.
    const int child = calendaraccess::childOfCell(w.box->selectedCell());
    QCOMPARE(events.all().last().type, QAccessible::Focus);
    QCOMPARE(events.all().last().child, child);
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(w.box)->child(child);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Thursday, March 12, 2026, selected"));
    QVERIFY(cell->state().focused && cell->state().selected);

    // Page Down: a new month is a new table, then the focus on the new day.
    events.clear();
    QTest::keyClick(w.box, Qt::Key_PageDown);
    // Filtered by the box, so only the calendar's own table event counts. The month changes from
    // March to April, while the day stays the 12th.
    QCOMPARE(events.count(QAccessible::TableModelChanged, w.box), 1);
    QCOMPARE(events.all().last().type, QAccessible::Focus);
    QCOMPARE(QAccessible::queryAccessibleInterface(w.box)->child(events.all().last().child)->text(QAccessible::Name),
             QStringLiteral("Sunday, April 12, 2026, selected"));
}

void TestCalendarKeys::dayArrowsAreButtons_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("key");
    QTest::newRow("previous day, Space") << false << int(Qt::Key_Space);
    QTest::newRow("next day, Return") << true << int(Qt::Key_Return);
}

void TestCalendarKeys::dayArrowsAreButtons()
{
    QFETCH(bool, forward);
    QFETCH(int, key);
    // Starting on the 1st makes the previous-day row cross into February; the next-day row stays
    // in March.
    MainWindow w(QDate(2026, 3, 1));
    DrawingSurface *arrow = forward ? w.dayUp : w.dayDown;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(arrow);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), forward ? QStringLiteral("Next day") : QStringLiteral("Previous day"));
    // Tab reaches the arrow, but a mouse click doesn't take the focus away from where it was.
    QCOMPARE(arrow->focusPolicy(), Qt::TabFocus);
    arrow->setFocus(Qt::TabFocusReason);
    QTest::keyClick(arrow, Qt::Key(key));
    // One step, as a click, across the month edge, and no hold left behind.
    QCOMPARE(w.ClickedDate, forward ? QDate(2026, 3, 2) : QDate(2026, 2, 28));
    // Holding an arrow repeats its step. A key press must not leave such a hold or its timer
    // running, or the day would go on moving by itself.
    QVERIFY(!w.calendar->repeat().isHeld());
    QVERIFY(!w.timer.isActive());
}

void TestCalendarKeys::monthArrowAndTodayButtonsByKey()
{
    MainWindow w(QDate(2025, 1, 31));
    w.box->picCalMonthUp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.box->picCalMonthUp, Qt::Key_Space);
    // 31 January is cut to 28 February. The next press starts from the 28th, so it gives 28 March
    // and not the 31st.
    QCOMPARE(w.ClickedDate, QDate(2025, 2, 28));
    QVERIFY(!w.calendar->repeat().isHeld());
    QTest::keyClick(w.box->picCalMonthUp, Qt::Key_Space);
    QCOMPARE(w.ClickedDate, QDate(2025, 3, 28));
    w.box->picTomorrow->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.box->picTomorrow, Qt::Key_Return);
    // Tomorrow counts from the fixed today and not from the selected day in March 2025. The
    // month-down arrow then goes from 11 March to 11 February.
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 11));
    w.box->picCalMonthDown->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.box->picCalMonthDown, Qt::Key_Space);
    QCOMPARE(w.ClickedDate, QDate(2026, 2, 11));
    w.box->picToday->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.box->picToday, Qt::Key_Space);
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 10));
    // The days' keys on a button of the box move no day.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Return})
        QTest::keyClick(w.box->picToday, key);
    // Return presses the Today button itself, which leads to the same 10 March. Right, Down or
    // Page Down would have shown as another date.
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 10));
    QVERIFY(w.box->picToday->hasFocus());
}

void TestCalendarKeys::dateBoxKeysOpenThePicker_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ring");
    QTest::newRow("Alt+Down") << "Alt+Down" << true;
    QTest::newRow("F4") << "F4" << true;
    QTest::newRow("Space on the button") << "button Space" << true;
    QTest::newRow("Return on the button") << "button Return" << true;
    // "press" matches no key in openBy and so takes its mouse branch.
    QTest::newRow("a mouse press: no ring") << "press" << false;
}

void TestCalendarKeys::dateBoxKeysOpenThePicker()
{
    QFETCH(QString, how);
    QFETCH(bool, ring);
    Dialog d;
    openBy(d, how);
    QVERIFY(d.picker->isShown());
    // One picker can serve a date box it is told of, so the target is checked along with the date
    // taken from it.
    QCOMPARE(d.picker->CalendarTarget(), d.box);
    QCOMPARE(d.picker->PickerDate(), QDate(2006, 10, 17));
    QCOMPARE(d.calendar()->LabelMonth->text(), QStringLiteral("October 2006"));
    QVERIFY(d.calendar()->hasFocus());
    QCOMPARE(d.calendar()->focusMark().isShown(), ring);
    const QLabel *day = d.calendar()->LabelCalDate[size_t(d.calendar()->selectedCell())];
    QCOMPARE(day->text(), QStringLiteral("17"));
    // The ring's place is checked for the mouse row too: it lies round the day even while it is
    // not shown.
    QCOMPARE(d.calendar()->focusMark().ring(), day->geometry().adjusted(-3, -3, 3, 3));

    // An open picker opens nothing more.
    QTest::keyClick(d.calendar(), Qt::Key_F4);
    QVERIFY(d.picker->isShown());
}

void TestCalendarKeys::dateBoxStaysReadOnly()
{
    Dialog d;
    QSignalSpy picked(d.box, &DateBox::datePicked);
    const QString text = d.box->text();
    for (const Qt::Key key : keysOf(QStringLiteral("A Space Down Up Return")))
        QTest::keyClick(d.box, key);
    // Down opens the picker with Alt. Plain Down, sent above, and Ctrl+Down must leave it closed.
    QTest::keyClick(d.box, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(!d.picker->isShown());
    QCOMPARE(d.box->text(), text);
    QCOMPARE(picked.count(), 0);
}

// The last key of each row makes the pick and the keys before it move the day. Each row starts on
// 17 October 2006, the date of the box.
void TestCalendarKeys::pickerKeysMoveAndPick_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("picked");
    QTest::newRow("Return picks the box's day") << "Return" << QDate(2006, 10, 17);
    QTest::newRow("Right, Enter") << "Right Enter" << QDate(2006, 10, 18);
    // Two weeks on: the 17th, the 24th, the 31st. A third Down, in the next row, leads to 7
    // November.
    QTest::newRow("Down Down") << "Down Down Return" << QDate(2006, 10, 31);
    QTest::newRow("Down past the month") << "Down Down Down Return" << QDate(2006, 11, 7);
    QTest::newRow("Up, Left") << "Up Left Return" << QDate(2006, 10, 9);
    QTest::newRow("Page Down") << "PgDn Return" << QDate(2006, 11, 17);
    QTest::newRow("Page Up twice") << "PgUp PgUp Return" << QDate(2006, 8, 17);
    QTest::newRow("Home is today") << "Home Return" << QDate(2026, 3, 10);
}

void TestCalendarKeys::pickerKeysMoveAndPick()
{
    QFETCH(QString, keys);
    QFETCH(QDate, picked);
    Dialog d;
    QSignalSpy spy(d.box, &DateBox::datePicked);
    QTest::keyClick(d.box, Qt::Key_Down, Qt::AltModifier);
    const QList<Qt::Key> list = keysOf(keys);
    // Stops before the last key, because that one closes the picker. A row with a single key skips
    // the loop altogether.
    for (int i = 0; i < list.size() - 1; ++i) {
        QTest::keyClick(d.calendar(), list.at(i));
        // The picker shows the new day with the ring on it.
        QVERIFY(d.picker->isShown());
        QCOMPARE(d.calendar()->focusMark().ring(),
                 d.calendar()->LabelCalDate[size_t(d.calendar()->selectedCell())]->geometry().adjusted(-3, -3, 3, 3));
        QVERIFY(d.calendar()->focusMark().isShown());
    }
    // Moving through the days must not report a pick; the box is told only once the last key is
    // pressed.
    QCOMPARE(spy.count(), 0);
    QTest::keyClick(d.calendar(), list.last());
    // As a click on the day: the box shows it, says so once, the picker
    // closes and the focus is back on the box.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toDate(), picked);
    QCOMPARE(d.box->date(), picked);
    QCOMPARE(d.box->text(), datetext::longDate(picked));
    QVERIFY(!d.picker->isShown());
    QVERIFY(d.box->hasFocus());
}

void TestCalendarKeys::escapeLeavesTheBoxAsItWas()
{
    Dialog d;
    QSignalSpy spy(d.box, &DateBox::datePicked);
    // QDialog closes itself on Escape. The spy shows that the picker used up the key and the
    // dialog did not see it as its own.
    QSignalSpy rejected(&d.dialog, &QDialog::rejected);
    QTest::keyClick(d.box, Qt::Key_F4);
    // Before Escape the picker has moved from 17 October to the 18th, then to 18 November and 25
    // November. None of this may reach the box.
    for (const Qt::Key key : keysOf(QStringLiteral("Right PgDn Down Escape")))
        QTest::keyClick(d.calendar(), key);
    QVERIFY(!d.picker->isShown());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(rejected.count(), 0);
    QCOMPARE(d.box->date(), QDate(2006, 10, 17));
    QCOMPARE(d.box->text(), datetext::longDate(QDate(2006, 10, 17)));
    QVERIFY(d.box->hasFocus());
    // Opened again, it shows the box's day, not the one left.
    QTest::keyClick(d.box, Qt::Key_F4);
    QCOMPARE(d.picker->PickerDate(), QDate(2006, 10, 17));
}

// The class has Q_OBJECT and is defined in a .cpp file, so the .moc included at the end has to
// supply its meta-object code.
BRINDLECOVE_TEST_MAIN(TestCalendarKeys)

} // namespace tst_calendar_keys
#include "tst_calendar_keys.moc"
