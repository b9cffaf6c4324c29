#pragma once

#include "arrow_repeat.h"
#include "calendar_model.h"
#include "day_marks.h"
#include "refresh_plan.h"
#include "reminder_rows.h"

#include <QDate>
#include <QImage>
#include <QObject>
#include <QString>
#include <optional>

class CalendarBox;
class DrawingSurface;
class QAction;
class QTimer;
class RecordStore;

// The main window's month calendar: draws the month of the selected day with
// its day marks, and turns clicks on the days, the Today and Tomorrow buttons,
// the four arrows (held, they repeat) and the weekday header into a new
// selected day or start day of the week. Its handlers never draw: they set
// the day or the start day and ask the window for a redraw, whose calendar
// step is DrawCalendar.

// The window's members the calendar reads and writes.
struct MainCalendarState
{
    QDate &ClickedDate;
    QDate &CalendarDate;
    int &LoadedMonth; // 13 (or any value that is no month) reloads the marks at the next draw
    QString &StartDayOfWeek;
};

// The window's controls the calendar drives. Not owned. The calendar makes
// the day arrows named buttons ("Previous day", "Next day") that Space or
// Return steps once, as a click does.
struct MainCalendarControls
{
    CalendarBox *picCalendar = nullptr;
    DrawingSurface *picCalDayDown = nullptr, *picCalDayUp = nullptr;
    QAction *MenuStartSat = nullptr, *MenuStartSun = nullptr, *MenuStartMon = nullptr;
    QTimer *TimerButton = nullptr;
    // Faces of the day arrows: normal and pressed.
    QImage picStashCalDayLeftUp, picStashCalDayLeftDown, picStashCalDayRightUp, picStashCalDayRightDown;
};

// What the calendar asks of the window.
class MainCalendarHost
{
public:
    virtual ~MainCalendarHost() = default;
    // The checked mode menu.
    virtual std::optional<ViewMode> calendarMode() const = 0;
    // The List choice (ComboList).
    virtual QString calendarListText() const = 0;
    virtual const RecordStore &calendarRecords() const = 0;
    // The Today's Reminders rows as the list last built them.
    virtual QList<ReminderRow> calendarReminderRows() const = 0;
    // RefreshView.
    virtual void calendarRefresh(RefreshReason reason) = 0;
};

enum class CalendarArrow
{
    MonthDown, // picCalMonthDown, one month back
    MonthUp,   // picCalMonthUp, one month ahead
    DayDown,   // picCalDayDown, one day back
    DayUp,     // picCalDayUp, one day ahead
};

class MainCalendar : public QObject
{
    Q_OBJECT

public:
    MainCalendar(MainCalendarState state, const MainCalendarControls &controls, MainCalendarHost &host,
                 QObject *parent = nullptr);

    // The colour literals; the day marks hold CalMarkBackColor.
    CalendarColours colours;

    // The colours at their starting values and the box laid out.
    void InitCalendarLayout();

    // Draws the calendar for ClickedDate (kept within 1600-01-01 ..
    // 3100-12-31): reloads the day marks when the month shown differs from
    // the one they were made for (month and year), highlights Today or
    // Tomorrow, paints the cells and sets CalendarDate. It does not yield to
    // pending events.
    void DrawCalendar();

    // Relabels the header for StartDayOfWeek, sets the menu check marks,
    // publishes the start day to the pickers, restores ClickedDate from
    // CalendarDate and asks for the "StartDayofWeek" redraw.
    void ApplyStartDayOfWeek();

    // What the last draw built: the cells, CalDates and the button looks.
    const CalendarLook &look() const { return m_look; }
    const CalDates &calDates() const { return m_look.dates; }
    const DayMarks &marks() const { return m_marks; }
    ArrowRepeat &repeat() { return m_repeat; }

    // --- Handlers --------------------------------------------------------------
    // In Today's Reminders mode the days, the buttons and the arrows do nothing.
    void LabelCalDate_Click(int index);
    // The day of the click, not the one the calendar was drawn on.
    void LabelToday_Click();
    void LabelTomorrow_Click();
    void arrowMouseDown(CalendarArrow arrow);
    void arrowMouseUp(CalendarArrow arrow);
    void picCalMonthUp_MouseDown() { arrowMouseDown(CalendarArrow::MonthUp); }
    void picCalMonthDown_MouseDown() { arrowMouseDown(CalendarArrow::MonthDown); }
    void picCalDayUp_MouseDown() { arrowMouseDown(CalendarArrow::DayUp); }
    void picCalDayDown_MouseDown() { arrowMouseDown(CalendarArrow::DayDown); }
    // A repeat tick while an arrow is held (nothing in Today's Reminders mode).
    void TimerButton_Timer(bool forward, bool isMonth);
    // A click on weekday letter `index`, in every mode.
    void LabelCalDay_Click(int index);
    // A key on the calendar (the arrows, Page Up, Page Down, Home): the day
    // it leads to, as a click on that day, an arrow or Today would choose it.
    // Nothing in Today's Reminders mode.
    void calendarKey(CalendarKey key);
    void MenuStartMon_Click();
    void MenuStartSat_Click();
    void MenuStartSun_Click();

private:
    bool locked() const;
    void moveTo(QDate day);
    void menuStart(const QString &day);
    void showMenuChecks();
    void showArrowFace(CalendarArrow arrow, bool pressed);

    MainCalendarState m_state;
    MainCalendarControls m_controls;
    MainCalendarHost &m_host;
    ArrowRepeat m_repeat;
    DayMarks m_marks;
    int m_loadedYear = 0; // the year of the month LoadedMonth names
    CalendarLook m_look;
};
