#pragma once

#include "view_modes.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The month calendar as data: the six weeks shown for a day and a start day
// of the week, the dates the cells and shortcuts lead to, and the look of
// every cell. The main window's calendar and the popup date picker both paint
// from what is built here; nothing here knows a widget.

// The first day of the calendar week. Stored as "Sunday", "Monday" or
// "Saturday" (StartDayOfWeek).
enum class WeekStart
{
    Sunday,
    Monday,
    Saturday
};

// "Monday" and "Saturday" give those days; any other text gives Sunday.
WeekStart weekStartFromText(const QString &startDayOfWeek);
QString weekStartText(WeekStart start);

// Every calendar keeps its selected day within these two days.
QDate firstCalendarDate(); // 1600-01-01
QDate lastCalendarDate();  // 3100-12-31
// `day` moved into the range above; an invalid day stays invalid.
QDate clampCalendarDate(QDate day);

// The 42 day cells of the month of a day, seven to a row, six rows. Cell 0 is
// the latest start day of the week strictly before the 1st of the month, so
// the 1st lies in cells 1 to 7 and a whole week of the month before comes
// first when the 1st falls on the start day.
class MonthGrid
{
public:
    static constexpr int kCellCount = 42;

    // `day` is any day of the month to show; it must be valid.
    MonthGrid(QDate day, WeekStart start);

    int year() const { return m_year; }
    int month() const { return m_month; }
    QDate firstCell() const { return m_first; }
    QDate lastCell() const { return m_first.addDays(kCellCount - 1); }
    QDate cellDate(int index) const { return m_first.addDays(index); }
    // The cell showing `day`; -1 when the grid does not show it.
    int cellOf(QDate day) const;
    bool inShownMonth(int index) const;

private:
    int m_year = 0;
    int m_month = 0;
    QDate m_first;
};

// CalDates: the 42 cell dates, then the targets of the shortcuts and arrows.
namespace caldates {
inline constexpr int kToday = 42;     // today, the Today button
inline constexpr int kPrevMonth = 43; // the selected day one month back
inline constexpr int kNextMonth = 44; // the selected day one month ahead
inline constexpr int kTomorrow = 45;  // today plus one day, the Tomorrow button
inline constexpr int kNextDay = 46;   // the selected day plus one day
inline constexpr int kPrevDay = 47;   // the selected day less one day
inline constexpr int kCount = 50;     // 48 and 49 are never used
} // namespace caldates
using CalDates = std::array<QDate, caldates::kCount>;

// The colour literals ("&HBBGGRR") of a calendar, at their starting values.
struct CalendarColours
{
    QString CalDayForeColor = QStringLiteral("&H000000");
    QString CalOtherMonthForeColor = QStringLiteral("&HA9A9A9");
    QString CalSelectedForeColor = QStringLiteral("&HFFFFFF");
    QString CalDayBackColor = QStringLiteral("&HFFFFFF");
    QString CalSelectedBackColor = QStringLiteral("&H000000");
    QString ColorPaleBlue = kColorPaleBlue;
    QString ColorPaleGreen = kColorPaleGreen;
    QString ColorPaleRed = kColorPaleRed;
    QString ColorPaleGold = kColorPaleGold;
    QString ColorDarkBlue = QStringLiteral("&HA88A76");
    QString ColorDarkGreen = QStringLiteral("&H00A600");
    QString ColorDarkRed = QStringLiteral("&H374EC1");
    QString ColorDarkGold = QStringLiteral("&H20A5DA");

    // The back of the selected cell over `back`: the dark partner of a tint,
    // CalSelectedBackColor over anything else.
    QString selectedBackOver(const QString &back) const;
};

// Which cells carry items of the mode shown, and their tint.
struct DayMarks
{
    std::array<bool, MonthGrid::kCellCount> CalCellHasItems{};
    QString CalMarkBackColor = kColorPaleBlue;
    // What a marked day holds, in words a screen reader says ("has homework
    // due"): the same choice as the tint.
    QString markMeaning;

    int markedCount() const;
};

struct CalendarCell
{
    QString CalCellText;      // the day number, "1" to "31"
    QString CalCellForeColor; // colour literals
    QString CalCellBackColor;
    bool CalCellBold = false;    // the selected cell
    bool CalCellIsToday = false; // today's cell, when today lies in the month shown
    QString holds;               // DayMarks::markMeaning on a marked day, else empty
};

// The Today or Tomorrow button.
struct ShortcutLook
{
    QString foreColor = QStringLiteral("&H000000");
    bool bold = false;
    bool pressed = false; // shows the pressed face
};

// Everything a calendar shows for one selected day.
struct CalendarLook
{
    QDate selected; // the day asked for, within the calendar's range
    int year = 0;   // the month shown
    int month = 0;
    QString monthTitle; // the locale's month name, a blank, the year: "October 2006"
    CalDates dates;
    std::array<CalendarCell, MonthGrid::kCellCount> cells;
    ShortcutLook todayButton;
    ShortcutLook tomorrowButton;

    QDate firstCell() const { return dates[0]; }
    // The cell whose frame marks today; -1 when none.
    int todayCell() const;
};

struct CalendarLookInputs
{
    QDate selected; // clamped into the calendar's range; must be valid
    WeekStart start = WeekStart::Sunday;
    QDate today;
    // The day marks of the month, or none (the picker marks no day).
    const DayMarks *marks = nullptr;
    // Today's Reminders mode: the Tomorrow caption is greyed.
    bool remindersMode = false;
};

CalendarLook buildCalendarLook(const CalendarLookInputs &inputs, const CalendarColours &colours);

// The keys of a calendar that has the focus: the arrows move the selected day
// by a day or a week, Page Up and Page Down by a month (as the month arrows
// do), Home goes to today (as the Today button does).
enum class CalendarKey
{
    PreviousDay,
    NextDay,
    PreviousWeek,
    NextWeek,
    PreviousMonth,
    NextMonth,
    Today
};
// The day a key leads to from what a calendar shows, within the calendar's
// range; invalid when nothing has been drawn yet.
QDate calendarKeyTarget(const CalendarLook &look, CalendarKey key);

// The weekday header for a start day: English initials and full names (not
// the locale's), and which labels are underlined (the two other start days).
struct WeekHeader
{
    std::array<QString, 7> captions;
    std::array<QString, 7> tags;
    std::array<bool, 7> underlined{};
};
WeekHeader weekHeader(const QString &startDayOfWeek);

// A click on the header label tagged `tag`: the new start day, or nothing
// when the tag names no start day or the one in use.
std::optional<QString> startDayForHeaderClick(const QString &tag, const QString &startDayOfWeek);
