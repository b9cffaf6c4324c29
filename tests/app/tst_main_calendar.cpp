// The month calendar on the main window: what it shows, the clicks, the held
// arrows, the start day of the week and the day marks of each mode.

#include "../calendar/record_fixtures.h"
#include "../recurrence/event_fixtures.h"
#include "app_fixture.h"
#include "test_main.h"

#include "calendar_box.h"
#include "list_view.h"
#include "look/color_literal.h"
#include "reminder_list.h"
#include "view_modes.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

namespace tst_main_calendar {

namespace {

// Setting the index by itself does not emit activated(), which Qt keeps for a choice made by the
// user, so the helper emits it to reach the code that answers a pick.
void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    // A failed check returns from this helper and not from the test that called it. It also keeps
    // an index of -1 from reaching setCurrentIndex(), which would clear the box.
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// Joins the captions of the header labels in column order, so one string shows both the start day
// and the order of the days after it.
QString letters(const frmMain &w)
{
    QString s;
    for (const QLabel *day : w.LabelCalDay)
        s += day->text();
    return s;
}

// Gives the columns, 0 to 6, whose header is underlined. These are positions and not weekdays, so
// the same weekday has another number once the start day changes.
QList<int> underlined(const frmMain &w)
{
    QList<int> lines;
    for (int i = 0; i < 7; ++i) {
        if (w.LabelCalDay[size_t(i)]->font().underline())
            lines << i;
    }
    return lines;
}

// Reads the mark flags of the 42 cells, six weeks of seven days, and not their colours. Tests that
// care about the painted cell look at the label's palette as well.
QList<int> markedCells(frmMain &w)
{
    QList<int> cells;
    for (int k = 0; k < 42; ++k) {
        if (w.mainCalendar().marks().CalCellHasItems[size_t(k)])
            cells << k;
    }
    return cells;
}

// Counts days from the first cell of the grid now shown: with 22 February in cell 0, 10 March is
// cell 16. The number holds for that grid alone, so call this after the redraw that shows the
// month, and with a day inside the grid.
int cellOf(frmMain &w, QDate day)
{
    return int(w.mainCalendar().calDates()[0].daysTo(day));
}

// A started planner whose list redraws are recorded and whose held arrows
// see a mouse button down until told otherwise.
struct Fixture
{
    // Declared ahead of the views because members are destroyed in reverse order: the views were
    // built on this planner's window and must go first.
    StartedPlanner planner;
    std::unique_ptr<RecordingViews> views;
    // Read through the captured this pointer at the moment the repeat asks, so a test can change
    // it in the middle of a hold. The fixture must stay where it was built for that pointer to
    // hold.
    bool buttonDown = true;

    // Call this once before w(). It returns a reference, so the QVERIFY macros, which leave with a
    // plain return, cannot be used here and a failed start ends the run through qFatal.
    frmMain &start()
    {
        if (planner.start() != Startup::Outcome::Running)
            qFatal("planner did not start");
        frmMain &w = planner.window();
        // The recorder is put in after the planner has started, so the drawing done during the
        // start is not among its calls. The fixture keeps ownership and hands the window a plain
        // pointer.
        views = std::make_unique<RecordingViews>(w);
        w.setListView(views.get());
        w.mainCalendar().repeat().mouseButtonDown = [this] { return buttonDown; };
        return w;
    }
    frmMain &w() { return planner.window(); }
};

} // namespace

class TestMainCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once, ahead of the first test, so each planner is started with the
    // locale and the font substitutions already in place.
    void initTestCase()
    {
        useTestLocale();
        installFontSubstitutions();
    }

    void opensOnToday();
    void dayCellSelectsItsDay();
    void todayAndTomorrowTakeTheDayOfTheClick();
    void heldMonthArrowRepeatsUntilReleased();
    void shortClickLeavesNoRepeat();
    void heldArrowStopsWhenTheReleaseIsLost();
    void dayArrowAcrossTheFirstReloadsTheMarks();
    void remindersModeLocksTheCalendar();
    void startDayFromTheMenu();
    void startDayFromTheHeader_data();
    void startDayFromTheHeader();
    void marksFollowTheYearAsWellAsTheMonth();
    void tintFollowsModeAndList();
    void clampAtTheEndsOfTheRange();
    void remindersMarkTheRowsOfTheList();
};

void TestMainCalendar::opensOnToday()
{
    Fixture f;
    frmMain &w = f.start();
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 10));
    QCOMPARE(w.CalendarDate, QDate(2026, 3, 10));
    QCOMPARE(w.LabelMonth->text(), QStringLiteral("March 2026"));
    // No Preferences.ini: Sunday first, Monday and Saturday underlined.
    QCOMPARE(letters(w), QStringLiteral("SMTWTFS"));
    QCOMPARE(underlined(w), QList<int>({1, 6}));
    QVERIFY(w.MenuStartSun->isChecked() && !w.MenuStartMon->isChecked() && !w.MenuStartSat->isChecked());
    // March 2026 begins on a Sunday: the grid starts a week earlier.
    QCOMPARE(w.mainCalendar().calDates()[0], QDate(2026, 2, 22));
    // Cell 16 is 22 February plus 16 days, which is 10 March.
    QCOMPARE(w.LabelCalDate[16]->text(), QStringLiteral("10"));
    QVERIFY(w.LabelCalDate[16]->font().bold());
    QVERIFY(w.LabelToday->font().bold());
    QVERIFY(w.LabelCalTileBorder->isVisible());
    QVERIFY(!w.picLock->isVisible());
}

void TestMainCalendar::dayCellSelectsItsDay()
{
    Fixture f;
    frmMain &w = f.start();
    f.views->calls.clear();
    // Cell 40 is 22 February plus 40 days: cell 37 is 31 March, so this one is 3 April. Choosing a
    // day outside the month shown also turns the calendar to that day's month.
    QTest::mouseClick(w.LabelCalDate[40], Qt::LeftButton); // a grey day of April
    QCOMPARE(w.ClickedDate, QDate(2026, 4, 3));
    QCOMPARE(w.CalendarDate, QDate(2026, 4, 3));
    QCOMPARE(w.LabelMonth->text(), QStringLiteral("April 2026"));
    // One click gives one redraw, and the reason is back to None by the time the click returns.
    QCOMPARE(f.views->calls, QStringList({"L0", "B0"}));
    QCOMPARE(w.refreshReason(), RefreshReason::None);
    QVERIFY(!w.LabelToday->font().bold());
}

void TestMainCalendar::todayAndTomorrowTakeTheDayOfTheClick()
{
    Fixture f;
    frmMain &w = f.start();
    // Moves the selection away from today first, to 22 February plus 3 days, so that the click on
    // Today has something to change.
    QTest::mouseClick(w.LabelCalDate[3], Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(2026, 2, 25));
    // The window stays open past midnight: the buttons take the new day.
    f.planner.clock.setToday(QDate(2026, 3, 11));
    // Nothing tells the window that the clock has moved. Getting the 11th and not the 10th shows
    // that the date is read at the click and not kept from the start.
    QTest::mouseClick(w.LabelToday, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 11));
    QVERIFY(w.LabelToday->font().bold());
    QTest::mouseClick(w.LabelTomorrow, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 12));
    QVERIFY(w.LabelTomorrow->font().bold());
    QVERIFY(!w.LabelToday->font().bold());
    // Today again while today is selected: the same day, redrawn.
    QTest::mouseClick(w.LabelToday, Qt::LeftButton);
    QTest::mouseClick(w.LabelToday, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 11));
}

// A press moves one month at once and starts the timer, and each tick moves one more. From 31
// January 2024 the day shrinks to 29 February and then stays 29 in March and April: each step
// starts from the day now selected, and the 31 is not remembered.
void TestMainCalendar::heldMonthArrowRepeatsUntilReleased()
{
    Fixture f;
    frmMain &w = f.start();
    w.ClickedDate = QDate(2024, 1, 31);
    w.RefreshView(RefreshReason::Calendar);
    // Taken before the press, as the reference for both the pressed face and its return after the
    // release.
    const QImage normal = w.picCalMonthUp->image();

    QTest::mousePress(w.picCalMonthUp, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(2024, 2, 29)); // at once
    QVERIFY(w.TimerButton->isActive());
    QCOMPARE(w.TimerButton->interval(), 300);
    QVERIFY(w.picCalMonthUp->image() != normal); // pressed face
    // Fires the timer's signal by name and runs its direct connections before returning, so the
    // test takes a step without waiting out the 300 milliseconds.
    QVERIFY(QMetaObject::invokeMethod(w.TimerButton, "timeout", Qt::DirectConnection));
    QCOMPARE(w.ClickedDate, QDate(2024, 3, 29));
    QVERIFY(QMetaObject::invokeMethod(w.TimerButton, "timeout", Qt::DirectConnection));
    QCOMPARE(w.ClickedDate, QDate(2024, 4, 29));
    QCOMPARE(w.LabelMonth->text(), QStringLiteral("April 2024"));

    QTest::mouseRelease(w.picCalMonthUp, Qt::LeftButton);
    QVERIFY(!w.TimerButton->isActive());
    QCOMPARE(w.picCalMonthUp->image(), normal);
    // A tick that arrives after the release must find no hold to continue, so the day stays at 29
    // April.
    QVERIFY(QMetaObject::invokeMethod(w.TimerButton, "timeout", Qt::DirectConnection));
    QCOMPARE(w.ClickedDate, QDate(2024, 4, 29));

    // Back a month from 31 March 1900: 28 February.
    w.ClickedDate = QDate(1900, 3, 31);
    w.RefreshView(RefreshReason::Calendar);
    // 1900 divides by 100 but not by 400, so it is no leap year and the day shrinks to 28.
    // mouseClick sends the press and the release together, so the month moves one step.
    QTest::mouseClick(w.picCalMonthDown, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(1900, 2, 28));
}

// The press moves the day before it returns, and that redraw can take in the release. The timer
// must then not be started afterwards, or the arrow would go on repeating with no release left to
// stop it.
void TestMainCalendar::shortClickLeavesNoRepeat()
{
    Fixture f;
    frmMain &w = f.start();
    // The release arrives while the press's own redraw runs.
    f.views->onLayout = [&] { QTest::mouseRelease(w.picCalDayUp, Qt::LeftButton); };
    QTest::mousePress(w.picCalDayUp, Qt::LeftButton);
    // Cleared so that a later layout does not send a second release.
    f.views->onLayout = nullptr;
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 11));
    QVERIFY(!w.TimerButton->isActive());
}

// A tick asks whether the button is still down before it moves the day. With the answer no, it
// leaves the 9th selected, stops the timer and puts the raised face back, just as a release would.
void TestMainCalendar::heldArrowStopsWhenTheReleaseIsLost()
{
    Fixture f;
    frmMain &w = f.start();
    const QImage normal = w.picCalDayDown->image();
    QTest::mousePress(w.picCalDayDown, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 9));
    // The button came up over another window: the next tick ends the hold.
    f.buttonDown = false;
    QVERIFY(QMetaObject::invokeMethod(w.TimerButton, "timeout", Qt::DirectConnection));
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 9));
    QVERIFY(!w.TimerButton->isActive());
    QCOMPARE(w.picCalDayDown->image(), normal);
}

void TestMainCalendar::dayArrowAcrossTheFirstReloadsTheMarks()
{
    Fixture f;
    frmMain &w = f.start();
    w.SetTaskMode();
    // 20 February lies two days before the first cell of the March grid, so the task gives no mark
    // until the calendar turns to February.
    addTask(w.store.tasks, QStringLiteral("2026/02/20"), kTrueText,
            kFalseText); // after the March grid (from 22 Feb)
    w.ClickedDate = QDate(2026, 3, 2);
    w.RefreshView(RefreshReason::Calendar);
    QCOMPARE(markedCells(w), QList<int>());
    // The press goes from 2 to 1 March, still in the loaded month, and the tick goes on to 28
    // February. It is the tick that has to notice the new month and load its marks.
    QTest::mousePress(w.picCalDayDown, Qt::LeftButton);
    QVERIFY(QMetaObject::invokeMethod(w.TimerButton, "timeout", Qt::DirectConnection));
    QTest::mouseRelease(w.picCalDayDown, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(2026, 2, 28));
    QCOMPARE(w.LoadedMonth, 2);
    // cellOf() is worked out here, after the redraw, because it counts from the first cell of the
    // February grid.
    QCOMPARE(markedCells(w), QList<int>({cellOf(w, QDate(2026, 2, 20))}));
}

void TestMainCalendar::remindersModeLocksTheCalendar()
{
    Fixture f;
    frmMain &w = f.start();
    w.SetReminderMode();
    QVERIFY(w.picLock->isVisible());
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 10));
    const QImage arrow = w.picCalMonthUp->image();
    // Drops the calls made by the mode switch, so the empty list further down speaks for the
    // clicks alone.
    f.views->calls.clear();

    QTest::mouseClick(w.LabelCalDate[3], Qt::LeftButton);
    QTest::mouseClick(w.LabelTomorrow, Qt::LeftButton);
    QTest::mouseClick(w.LabelToday, Qt::LeftButton);
    QTest::mousePress(w.picCalMonthUp, Qt::LeftButton);
    QCOMPARE(w.picCalMonthUp->image(), arrow); // no pressed face
    QVERIFY(!w.TimerButton->isActive());
    QTest::mouseRelease(w.picCalMonthUp, Qt::LeftButton);
    QTest::mouseClick(w.picCalDayDown, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 10));
    // The clicks on a locked calendar start no redraw at all, not even one that would draw the
    // same day again.
    QCOMPARE(f.views->calls, QStringList());
    QVERIFY(w.LabelToday->font().bold());
    QCOMPARE(w.LabelTomorrow->palette().color(QPalette::WindowText), QColor(0xA9, 0xA9, 0xA9));

    // A hold begun before the switch does not move the day either.
    w.SetHomeworkMode();
    // The press moves the 10th to the 11th and leaves the timer running. buttonDown stays true, so
    // it is the mode and not a lost release that makes the tick end the hold, with today selected
    // again.
    QTest::mousePress(w.picCalDayUp, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 11));
    w.SetReminderMode();
    QVERIFY(QMetaObject::invokeMethod(w.TimerButton, "timeout", Qt::DirectConnection));
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 10));
    QVERIFY(!w.TimerButton->isActive());
    QTest::mouseRelease(w.picCalDayUp, Qt::LeftButton);

    // The header still changes the start day.
    QTest::mouseClick(w.LabelCalDay[1], Qt::LeftButton);
    QCOMPARE(w.StartDayOfWeek, QStringLiteral("Monday"));
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 10));
}

// A new start day moves the columns but keeps the selected day. Cell 20 of the Sunday grid is 14
// March, and it is still selected once the grid begins on Monday 23 February.
void TestMainCalendar::startDayFromTheMenu()
{
    Fixture f;
    frmMain &w = f.start();
    QTest::mouseClick(w.LabelCalDate[20], Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 14));
    f.views->calls.clear();

    w.MenuStartMon->trigger();
    QCOMPARE(w.StartDayOfWeek, QStringLiteral("Monday"));
    QCOMPARE(letters(w), QStringLiteral("MTWTFSS"));
    // Under a Monday start the underlined columns 5 and 6 are Saturday and Sunday.
    QCOMPARE(underlined(w), QList<int>({5, 6}));
    QVERIFY(w.MenuStartMon->isChecked() && !w.MenuStartSun->isChecked() && !w.MenuStartSat->isChecked());
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 14));
    QCOMPARE(w.mainCalendar().calDates()[0], QDate(2026, 2, 23));
    QCOMPARE(w.mainCalendar().calDates()[0].dayOfWeek(), 1);
    QCOMPARE(f.views->calls, QStringList()); // the calendar alone is redrawn
    QCOMPARE(w.LoadedMonth, 3);

    // The entry already checked does nothing and stays checked.
    w.LoadedMonth = 7;
    // LoadedMonth was set to 7, a month not on show, as a tell-tale: a redraw that reloaded the
    // marks would put 3 back. The tick needs its own check because triggering a checkable item can
    // flip it.
    w.MenuStartMon->trigger();
    QVERIFY(w.MenuStartMon->isChecked());
    QCOMPARE(w.LoadedMonth, 7);
}

// The label number is a column under the old start day: with Saturday first, column 2 is Monday.
// The last two rows expect no change, one because the clicked day is already the start day, the
// other because Tuesday cannot be one.
void TestMainCalendar::startDayFromTheHeader_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("header");
    QTest::newRow("Sunday, Saturday clicked") << "Sunday" << 6 << "Saturday"
                                              << "SSMTWTF";
    QTest::newRow("Sunday, Monday clicked") << "Sunday" << 1 << "Monday"
                                            << "MTWTFSS";
    QTest::newRow("Monday, Sunday clicked") << "Monday" << 6 << "Sunday"
                                            << "SMTWTFS";
    QTest::newRow("Saturday, Monday clicked") << "Saturday" << 2 << "Monday"
                                              << "MTWTFSS";
    QTest::newRow("Sunday, the start day clicked") << "Sunday" << 0 << "Sunday"
                                                   << "SMTWTFS";
    QTest::newRow("Sunday, Tuesday clicked") << "Sunday" << 2 << "Sunday"
                                             << "SMTWTFS";
}

void TestMainCalendar::startDayFromTheHeader()
{
    QFETCH(QString, from);
    QFETCH(int, label);
    QFETCH(QString, to);
    QFETCH(QString, header);
    Fixture f;
    frmMain &w = f.start();
    w.StartDayOfWeek = from;
    // Setting the field does not redraw anything, so the header and the grid are brought into line
    // here before a cell is clicked.
    w.ApplyStartDayOfWeek();
    QTest::mouseClick(w.LabelCalDate[30], Qt::LeftButton);
    // The day is read back and not written out because cell 30 depends on the start day: it is 24
    // March with Sunday first and 25 March with Monday first.
    const QDate selected = w.ClickedDate;
    w.LoadedMonth = 7; // a redraw reloads the marks
    QTest::mouseClick(w.LabelCalDay[size_t(label)], Qt::LeftButton);
    QCOMPARE(w.StartDayOfWeek, to);
    QCOMPARE(letters(w), header);
    QCOMPARE(w.ClickedDate, selected);
    // The 7 survives when the start day stays the same, since nothing is redrawn. Otherwise the
    // marks are loaded again for the month of the selected day.
    QCOMPARE(w.LoadedMonth, from == to ? 7 : selected.month());
    // The shared calendar setting has to follow the window's own field.
    QCOMPARE(CalendarShared::StartDayOfWeek(), to);
}

// LoadedMonth holds a month number without a year, and March 2025 and March 2026 both give 3. The
// marks must still be loaded again when only the year differs, in either direction.
void TestMainCalendar::marksFollowTheYearAsWellAsTheMonth()
{
    Fixture f;
    frmMain &w = f.start();
    w.SetTaskMode();
    addTask(w.store.tasks, QStringLiteral("2025/03/15"), kTrueText, kFalseText);
    QCOMPARE(w.LoadedMonth, 3); // marks of March 2026
    // March of the year before, without a forced reload.
    w.ClickedDate = QDate(2025, 3, 10);
    w.RefreshView(RefreshReason::Calendar);
    QCOMPARE(w.LabelMonth->text(), QStringLiteral("March 2025"));
    QCOMPARE(markedCells(w), QList<int>({cellOf(w, QDate(2025, 3, 15))}));

    // Today jumps to March 2026 without a forced reload: last year's mark goes.
    QTest::mouseClick(w.LabelToday, Qt::LeftButton);
    QCOMPARE(w.LabelMonth->text(), QStringLiteral("March 2026"));
    QCOMPARE(markedCells(w), QList<int>());
    // Looks at the painted background too, so a flag that is cleared while the cell keeps its old
    // tint is also caught.
    QCOMPARE(w.LabelCalDate[size_t(cellOf(w, QDate(2026, 3, 15)))]->palette().color(QPalette::Window),
             QColor(Qt::white));
}

// The list choice decides both which events are marked and the colour of the marks. The selected
// cell has its own rule: a dark shade that goes with the tint when it is marked, and black when it
// is not.
void TestMainCalendar::tintFollowsModeAndList()
{
    Fixture f;
    frmMain &w = f.start();
    addEvent(w.store.events, onceOn(QStringLiteral("2026/03/10")).ofType(QStringLiteral("Class")));
    addEvent(w.store.events, onceOn(QStringLiteral("2026/03/12")).ofType(QStringLiteral("Birthday")));
    w.SetEventMode();
    // Both cell numbers stay good through the loop because the month shown does not change.
    const int today = cellOf(w, QDate(2026, 3, 10));
    const int birthday = cellOf(w, QDate(2026, 3, 12));
    const auto back = [&w](int cell) {
        return w.LabelCalDate[size_t(cell)]->palette().color(QPalette::Window);
    };

    struct Case
    {
        QString list, tint;
        QList<int> cells;
        QColor selectedBack;
    };
    const CalendarColours c;
    for (const Case &k :
         {Case{kListAll, kColorPaleBlue, {today, birthday}, *colorFromLiteral(c.ColorDarkBlue)},
          Case{kListClasses, kColorPaleGold, {today}, *colorFromLiteral(c.ColorDarkGold)},
          Case{kListOtherEvents, kColorPaleGreen, {birthday}, QColor(Qt::black)}}) {
        choose(w.ComboList, k.list);
        QCOMPARE(w.mainCalendar().marks().CalMarkBackColor, k.tint);
        QCOMPARE(markedCells(w), k.cells);
        QCOMPARE(back(today), k.selectedBack);
        QCOMPARE(back(birthday), k.cells.contains(birthday) ? *colorFromLiteral(k.tint) : QColor(Qt::white));
    }

    // Homework: Done green, Not Done red; Tasks likewise.
    w.SetTaskMode();
    // The last argument is what makes this task done: it is marked under Done and missing under
    // Not Done.
    addTask(w.store.tasks, QStringLiteral("2026/03/05"), kTrueText, kTrueText);
    choose(w.ComboList, kListDone);
    QCOMPARE(w.mainCalendar().marks().CalMarkBackColor, kColorPaleGreen);
    QCOMPARE(markedCells(w), QList<int>({cellOf(w, QDate(2026, 3, 5))}));
    choose(w.ComboList, kListNotDone);
    QCOMPARE(w.mainCalendar().marks().CalMarkBackColor, kColorPaleRed);
    // The tint changes to red even though no cell is left to carry it.
    QCOMPARE(markedCells(w), QList<int>());
    w.SetStudySessionMode();
    QCOMPARE(w.mainCalendar().marks().CalMarkBackColor, kColorPaleBlue);
}

void TestMainCalendar::clampAtTheEndsOfTheRange()
{
    Fixture f;
    frmMain &w = f.start();
    w.ClickedDate = QDate(1600, 1, 20);
    w.RefreshView(RefreshReason::Calendar);
    // A month back from 20 January 1600 would fall in 1599, so the day goes to the first day of
    // the range and does not stay on the 20th. A second click leaves it there.
    QTest::mouseClick(w.picCalMonthDown, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(1600, 1, 1));
    QCOMPARE(w.LabelMonth->text(), QStringLiteral("January 1600"));
    QTest::mouseClick(w.picCalMonthDown, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(1600, 1, 1));
    w.ClickedDate = QDate(3100, 12, 20);
    w.RefreshView(RefreshReason::Calendar);
    QTest::mouseClick(w.picCalDayUp, Qt::LeftButton);
    // The day arrow has just moved to 21 December 3100. A month more would pass the end of the
    // range, so the day goes to the 31st.
    QTest::mouseClick(w.picCalMonthUp, Qt::LeftButton);
    QCOMPARE(w.ClickedDate, QDate(3100, 12, 31));
    QCOMPARE(w.LabelMonth->text(), QStringLiteral("December 3100"));
}

void TestMainCalendar::remindersMarkTheRowsOfTheList()
{
    // Uses a plain planner and not the fixture, because the marks come from the rows of the real
    // reminder list, which the recorder would replace.
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window(); // with its own list
    addTask(w.store.tasks, QStringLiteral("2026/03/12"), kTrueText, kFalseText);
    addTask(w.store.tasks, QStringLiteral("2026/03/07"), kTrueText, kFalseText); // overdue
    addTask(w.store.tasks, QStringLiteral("2026/03/20"), kTrueText, kFalseText); // beyond its lead
    // Records count from 1, so the loop runs up to and including count(). With today the 10th and
    // a lead of three days, the 12th is due and the overdue 7th still shows, but the 20th is ten
    // days off and stays out.
    for (int i = 1; i <= w.store.tasks.count(); ++i)
        w.store.tasks.TaskReminder.replace(i, QStringLiteral("3 Days"));
    // The switch comes after the tasks and their leads are in the store, since it builds the rows
    // that the marks are taken from.
    w.SetReminderMode();
    QCOMPARE(w.listView().reminderList().rows().size(), 2);
    QCOMPARE(markedCells(w), QList<int>({cellOf(w, QDate(2026, 3, 7)), cellOf(w, QDate(2026, 3, 12))}));
    QCOMPARE(w.mainCalendar().marks().CalMarkBackColor, kColorPaleBlue);
    choose(w.ComboList, QStringLiteral("Tasks"));
    QCOMPARE(w.mainCalendar().marks().CalMarkBackColor, kColorPaleGold);
    // The two rows are both tasks, so narrowing the list to Tasks changes the tint and keeps both
    // marks, while Events leaves none.
    QCOMPARE(markedCells(w).size(), 2);
    choose(w.ComboList, QStringLiteral("Events"));
    QCOMPARE(w.mainCalendar().marks().CalMarkBackColor, kColorPaleGreen);
    QCOMPARE(markedCells(w), QList<int>());
}

BRINDLECOVE_TEST_MAIN(TestMainCalendar)

} // namespace tst_main_calendar
#include "tst_main_calendar.moc"
