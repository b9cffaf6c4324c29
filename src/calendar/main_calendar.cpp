/*
 * Turns clicks, keys, held arrows and menu choices into a new selected day or start day of the
 * week, and draws the month that results. Handlers write the window's own variables through the
 * references in m_state and then call calendarRefresh. DrawCalendar builds m_look from those
 * variables, and the next click or arrow step takes its target date from that look, so input works
 * from what was last drawn. The day marks are kept between draws and reloaded when the month or
 * year changes.
 */
#include "main_calendar.h"

#include "calendar_box.h"
#include "calendar_shared.h"
#include "input/presses.h"
#include "preferences.h"
#include "values/clock.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace {

bool forwardArrow(CalendarArrow arrow)
{
    return arrow == CalendarArrow::MonthUp || arrow == CalendarArrow::DayUp;
}
bool monthArrow(CalendarArrow arrow)
{
    return arrow == CalendarArrow::MonthUp || arrow == CalendarArrow::MonthDown;
}

// The reverse of forwardArrow and monthArrow. The repeat carries an arrow as those two flags, and
// its ticks are turned back into the arrow here: MonthUp goes in as true, true and comes out as
// MonthUp.
CalendarArrow arrowOf(bool forward, bool isMonth)
{
    if (isMonth)
        return forward ? CalendarArrow::MonthUp : CalendarArrow::MonthDown;
    return forward ? CalendarArrow::DayUp : CalendarArrow::DayDown;
}

// The CalDates entry an arrow moves to.
int targetOf(CalendarArrow arrow)
{
    switch (arrow) {
    case CalendarArrow::MonthUp:
        return caldates::kNextMonth;
    case CalendarArrow::MonthDown:
        return caldates::kPrevMonth;
    case CalendarArrow::DayUp:
        return caldates::kNextDay;
    case CalendarArrow::DayDown:
        // Leaves the switch for the return below, which also gives the function a value on every
        // path.
        break;
    }
    return caldates::kPrevDay;
}

} // namespace

MainCalendar::MainCalendar(MainCalendarState state, const MainCalendarControls &controls,
                           MainCalendarHost &host, QObject *parent)
    : QObject(parent), m_state(state), m_controls(controls), m_host(host),
      m_repeat(controls.TimerButton, controls.picCalendar, this)
{
    // The box and both day arrows are used right away, so they must exist before the calendar is
    // constructed.
    CalendarBox *box = m_controls.picCalendar;
    connect(box, &CalendarBox::dayClicked, this, &MainCalendar::LabelCalDate_Click);
    connect(box, &CalendarBox::todayClicked, this, &MainCalendar::LabelToday_Click);
    connect(box, &CalendarBox::tomorrowClicked, this, &MainCalendar::LabelTomorrow_Click);
    connect(box, &CalendarBox::headerClicked, this, &MainCalendar::LabelCalDay_Click);
    connect(box, &CalendarBox::monthArrowPressed, this,
            [this](bool forward) { arrowMouseDown(arrowOf(forward, true)); });
    connect(box, &CalendarBox::monthArrowReleased, this,
            [this](bool forward) { arrowMouseUp(arrowOf(forward, true)); });
    // `forward` is captured by value in the lambdas, so each arrow keeps its own direction after
    // the loop ends.
    for (const bool forward : {false, true}) {
        DrawingSurface *arrow = forward ? m_controls.picCalDayUp : m_controls.picCalDayDown;
        connect(arrow, &DrawingSurface::mousePressed, this,
                [this, forward] { arrowMouseDown(arrowOf(forward, false)); });
        connect(arrow, &DrawingSurface::mouseReleased, this,
                [this, forward] { arrowMouseUp(arrowOf(forward, false)); });
        // A key or a reader's press is a click: one step, no hold.
        arrow->makeButton(forward ? QStringLiteral("Next day") : QStringLiteral("Previous day"));
        connect(arrow, &DrawingSurface::activated, this, [this, forward] {
            arrowMouseDown(arrowOf(forward, false));
            arrowMouseUp(arrowOf(forward, false));
        });
    }
    connect(box, &CalendarBox::keyPressed, this, &MainCalendar::calendarKey);
    connect(&m_repeat, &ArrowRepeat::step, this, &MainCalendar::TimerButton_Timer);
    // A cancelled hold puts the arrow's face back up and leaves the selected day alone.
    connect(&m_repeat, &ArrowRepeat::cancelled, this,
            [this](bool forward, bool isMonth) { showArrowFace(arrowOf(forward, isMonth), false); });
    connectCommand(m_controls.MenuStartMon, m_controls.picCalendar, this, &MainCalendar::MenuStartMon_Click);
    connectCommand(m_controls.MenuStartSat, m_controls.picCalendar, this, &MainCalendar::MenuStartSat_Click);
    connectCommand(m_controls.MenuStartSun, m_controls.picCalendar, this, &MainCalendar::MenuStartSun_Click);
    // Invalid dates until the first draw: moveTo ignores them, so a click on a day or an arrow
    // that comes too early does nothing.
    m_look.dates.fill(QDate());
}

void MainCalendar::InitCalendarLayout()
{
    colours = CalendarColours{};
    // Gives the marks a tint before any have been loaded; DrawCalendar replaces it when it loads
    // marks for a mode.
    m_marks.CalMarkBackColor = colours.ColorPaleBlue;
    m_controls.picCalendar->InitCalendarLayout();
    showArrowFace(CalendarArrow::DayDown, false);
    showArrowFace(CalendarArrow::DayUp, false);
}

void MainCalendar::DrawCalendar()
{
    const QDate today = Clock::instance().today();
    // A reference to the window's variable, so the corrected day below is written back to the
    // window.
    QDate &clicked = m_state.ClickedDate;
    // An unset day becomes today, and the result is brought into the supported range. This has to
    // come before the grid is built, since the grid's month decides whether the marks are
    // reloaded.
    clicked = clampCalendarDate(clicked.isValid() ? clicked : today);
    const std::optional<ViewMode> mode = m_host.calendarMode();
    const MonthGrid grid(clicked, weekStartFromText(m_state.StartDayOfWeek));

    // Marks are made for one month of one year.
    if (grid.month() != m_state.LoadedMonth || grid.year() != m_loadedYear) {
        // The year is kept beside the month because March 2024 and March 2025 are both month 3.
        // The records, the mode, the List text and the first cell also shape the marks but are not
        // compared here. Code that changes one of them must put a value that is no month, such as
        // 13, in LoadedMonth, or the old marks stay.
        m_state.LoadedMonth = grid.month();
        m_loadedYear = grid.year();
        // Must outlive the MarkCalendarDays call, because `sources` holds its address. It is
        // filled in Reminders mode and stays empty in the others.
        QList<ReminderRow> rows;
        if (mode == ViewMode::Reminders)
            rows = m_host.calendarReminderRows();
        const DayMarkSources sources{mode, m_host.calendarListText(), &m_host.calendarRecords(), &rows};
        // The current marks go in as the previous ones, so they survive when no mode is checked.
        m_marks = MarkCalendarDays(sources, grid.firstCell(), m_marks);
    }

    // Rebuilt at every draw, even when the marks were kept: the selected day and today can change
    // within one month.
    m_look = buildCalendarLook(
        {clicked, weekStartFromText(m_state.StartDayOfWeek), today, &m_marks, mode == ViewMode::Reminders},
        colours);
    // Remembers the day actually drawn; ApplyStartDayOfWeek goes back to it.
    m_state.CalendarDate = clicked;
    m_controls.picCalendar->paint(m_look);
}

// The caller must have stored the new StartDayOfWeek already, as each step here reads it.
void MainCalendar::ApplyStartDayOfWeek()
{
    m_controls.picCalendar->setWeekHeader(weekHeader(m_state.StartDayOfWeek), true);
    showMenuChecks();
    CalendarShared::setStartDayOfWeek(m_state.StartDayOfWeek);
    // A day that was set but not yet drawn is dropped, so the redraw keeps the selection the user
    // sees.
    m_state.ClickedDate = m_state.CalendarDate;
    // Comes last, so that the header, menu checks and published start day are already up to date
    // when the window redraws.
    m_host.calendarRefresh(RefreshReason::StartDayofWeek);
}

// Asks the window each time instead of keeping the answer, so a change of mode during a held arrow
// is noticed at the next tick.
bool MainCalendar::locked() const
{
    return m_host.calendarMode() == ViewMode::Reminders;
}

void MainCalendar::moveTo(QDate day)
{
    if (!day.isValid())
        return; // nothing drawn yet
    // Stored as given, even outside the supported range; DrawCalendar clamps it.
    m_state.ClickedDate = day;
    m_host.calendarRefresh(RefreshReason::Calendar);
}

void MainCalendar::LabelCalDate_Click(int index)
{
    // The dates array also holds the arrows' targets, so the index is checked against the number
    // of cells before it is used.
    if (locked() || index < 0 || index >= MonthGrid::kCellCount)
        return;
    moveTo(m_look.dates[size_t(index)]);
}

void MainCalendar::calendarKey(CalendarKey key)
{
    if (!locked())
        moveTo(calendarKeyTarget(m_look, key));
}

void MainCalendar::LabelToday_Click()
{
    if (!locked())
        moveTo(Clock::instance().today());
}

void MainCalendar::LabelTomorrow_Click()
{
    // Calendar arithmetic carries over month and year ends: on 31 January this selects 1 February.
    if (!locked())
        moveTo(Clock::instance().today().addDays(1));
}

void MainCalendar::arrowMouseDown(CalendarArrow arrow)
{
    if (locked())
        return;
    showArrowFace(arrow, true);
    m_repeat.press(forwardArrow(arrow), monthArrow(arrow));
    // The target comes from the last draw. With 15 March drawn, the day-up arrow selects 16 March;
    // once that is drawn, the same entry holds 17 March for the next tick.
    moveTo(m_look.dates[size_t(targetOf(arrow))]);
    // Repeating starts after the first step's refresh has been requested and the call has
    // returned.
    m_repeat.startRepeat();
}

// Does not test locked(): if the mode changed to Reminders while the arrow was down, the hold must
// still end and the face come back up.
void MainCalendar::arrowMouseUp(CalendarArrow arrow)
{
    m_repeat.release();
    showArrowFace(arrow, false);
}

void MainCalendar::TimerButton_Timer(bool forward, bool isMonth)
{
    const CalendarArrow arrow = arrowOf(forward, isMonth);
    if (locked()) {
        // The day stays today: end the hold instead.
        m_repeat.release();
        showArrowFace(arrow, false);
        return;
    }
    moveTo(m_look.dates[size_t(targetOf(arrow))]);
}

void MainCalendar::LabelCalDay_Click(int index)
{
    // Unlike the day handlers, this one works in Reminders mode too, so the index range is its
    // sole guard.
    if (index < 0 || index >= 7)
        return;
    const QString tag = m_controls.picCalendar->LabelCalDay[size_t(index)]->property("tag").toString();
    // The clicked label's tag and the present start day decide the new one together; an empty
    // answer means the click changes nothing.
    if (const std::optional<QString> day = startDayForHeaderClick(tag, m_state.StartDayOfWeek)) {
        m_state.StartDayOfWeek = *day;
        ApplyStartDayOfWeek();
    }
}

void MainCalendar::menuStart(const QString &day)
{
    // A checkable entry has ticked or unticked itself: the marks follow the
    // start day until it changes.
    showMenuChecks();
    // Choosing the entry already in force makes Qt untick it. The call above ticks it again, and
    // returning here spares a needless redraw.
    if (m_state.StartDayOfWeek == day)
        return;
    m_state.StartDayOfWeek = day;
    ApplyStartDayOfWeek();
}

void MainCalendar::MenuStartMon_Click()
{
    menuStart(kStartMonday);
}
void MainCalendar::MenuStartSat_Click()
{
    menuStart(kStartSaturday);
}
void MainCalendar::MenuStartSun_Click()
{
    menuStart(kStartSunday);
}

// Sets all three entries from the one start day, so no more than one can be ticked, whatever state
// a click left them in.
void MainCalendar::showMenuChecks()
{
    const WeekStart start = weekStartFromText(m_state.StartDayOfWeek);
    m_controls.MenuStartMon->setChecked(start == WeekStart::Monday);
    m_controls.MenuStartSat->setChecked(start == WeekStart::Saturday);
    m_controls.MenuStartSun->setChecked(start == WeekStart::Sunday);
}

// The calendar box draws its own month arrows and is just told the state, while the day arrows are
// separate surfaces that are handed one of the stored images.
void MainCalendar::showArrowFace(CalendarArrow arrow, bool pressed)
{
    switch (arrow) {
    case CalendarArrow::MonthUp:
    case CalendarArrow::MonthDown:
        m_controls.picCalendar->showMonthArrowFace(arrow == CalendarArrow::MonthUp, pressed);
        return;
    case CalendarArrow::DayUp:
        m_controls.picCalDayUp->setPicture(pressed ? m_controls.picStashCalDayRightDown
                                                   : m_controls.picStashCalDayRightUp);
        return;
    case CalendarArrow::DayDown:
        m_controls.picCalDayDown->setPicture(pressed ? m_controls.picStashCalDayLeftDown
                                                     : m_controls.picStashCalDayLeftUp);
        return;
    }
}
