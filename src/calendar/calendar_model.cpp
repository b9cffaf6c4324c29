/*
 * Turns a selected day, a week start, today's date and optional marks into plain data for painting
 * a month. buildCalendarLook clamps the day, lays a MonthGrid round it, then fills the cells, the
 * shortcut targets and the two buttons; calendarKeyTarget later answers keys from that finished
 * look. The grid and the weekday header both count days through dayIndex, Sunday as 0, so columns
 * and captions line up as long as both get the same start day. Nothing is remembered between
 * calls.
 */
#include "calendar_model.h"

#include "date_helpers.h"
#include "named_colors.h"
#include "preferences.h"

#include <QLocale>

namespace {

// Header tags, Sunday first: fixed English words whatever the locale.
const std::array<QString, 7> kDayNames = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                                          QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                                          QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                          QStringLiteral("Saturday")};

const QString kHighlightForeColor = QStringLiteral("&H0000C0");
const QString kPlainForeColor = QStringLiteral("&H000000");

// The literal of a named colour (values keep red in the low byte, as the
// literals do after their "&H").
QString literalOfName(const QString &name)
{
    // A name without a value gives 0, black. The padding keeps each colour byte in its place: 255
    // becomes "ff", then "0000FF".
    const quint32 value = NamedColorTable::ColorByName(name).value_or(0);
    return QStringLiteral("&H") + QString::number(value, 16).rightJustified(6, QLatin1Char('0')).toUpper();
}

// Sunday 0 ... Saturday 6.
int dayIndex(WeekStart start)
{
    switch (start) {
    case WeekStart::Monday:
        return 1;
    case WeekStart::Saturday:
        return 6;
    case WeekStart::Sunday:
        break;
    }
    return 0;
}

} // namespace

WeekStart weekStartFromText(const QString &startDayOfWeek)
{
    if (startDayOfWeek == kStartMonday)
        return WeekStart::Monday;
    if (startDayOfWeek == kStartSaturday)
        return WeekStart::Saturday;
    return WeekStart::Sunday;
}

QString weekStartText(WeekStart start)
{
    return kDayNames[size_t(dayIndex(start))];
}

QDate firstCalendarDate()
{
    return QDate(1600, 1, 1);
}
QDate lastCalendarDate()
{
    return QDate(3100, 12, 31);
}

QDate clampCalendarDate(QDate day)
{
    // An invalid QDate sorts before every valid one, so without this test it would come back as 1
    // January 1600.
    if (!day.isValid())
        return day;
    if (day < firstCalendarDate())
        return firstCalendarDate();
    if (lastCalendarDate() < day)
        return lastCalendarDate();
    return day;
}

MonthGrid::MonthGrid(QDate day, WeekStart start) : m_year(day.year()), m_month(day.month())
{
    const QDate first(m_year, m_month, 1);
    // Days from the latest start day strictly before the 1st: 1 to 7.
    const int weekday = first.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
    // October 2006 begins on a Sunday (0): a Monday start gives (0 - 1 + 7) % 7 = 6, so cell 0 is
    // 25 September.
    int back = (weekday - dayIndex(start) + 7) % 7;
    // A Sunday start gives 0 for that month, made 7 here, so cell 0 is 24 September. At most 7 +
    // 31 = 38 cells are needed, so every month fits in 42.
    if (back == 0)
        back = 7;
    m_first = first.addDays(-back);
}

int MonthGrid::cellOf(QDate day) const
{
    // daysTo() answers 0 for an invalid day, which would pass for cell 0.
    if (!day.isValid())
        return -1;
    const qint64 k = m_first.daysTo(day);
    return k >= 0 && k < kCellCount ? int(k) : -1;
}

bool MonthGrid::inShownMonth(int index) const
{
    const QDate d = cellDate(index);
    return d.month() == m_month && d.year() == m_year;
}

QString CalendarColours::selectedBackOver(const QString &back) const
{
    if (back == ColorPaleBlue)
        return ColorDarkBlue;
    if (back == ColorPaleGreen)
        return ColorDarkGreen;
    if (back == ColorPaleRed)
        return ColorDarkRed;
    if (back == ColorPaleGold)
        return ColorDarkGold;
    return CalSelectedBackColor;
}

int DayMarks::markedCount() const
{
    int n = 0;
    for (bool marked : CalCellHasItems)
        n += marked ? 1 : 0;
    return n;
}

int CalendarLook::todayCell() const
{
    // Goes by the flag, not the date: today in a neighbouring month's cell still gives -1.
    for (int i = 0; i < MonthGrid::kCellCount; ++i) {
        if (cells[size_t(i)].CalCellIsToday)
            return i;
    }
    return -1;
}

CalendarLook buildCalendarLook(const CalendarLookInputs &inputs, const CalendarColours &colours)
{
    CalendarLook look;
    // Clamped first, since the grid, the title and the month and day targets all derive from it.
    look.selected = clampCalendarDate(inputs.selected);
    const QDate selected = look.selected;
    const QDate today = inputs.today;
    const MonthGrid grid(selected, inputs.start);
    look.year = grid.year();
    look.month = grid.month();
    look.monthTitle = QLocale().monthName(grid.month(), QLocale::LongFormat) + QLatin1Char(' ') +
                      QString::number(grid.year());

    for (int i = 0; i < MonthGrid::kCellCount; ++i) {
        const QDate d = grid.cellDate(i);
        CalendarCell &cell = look.cells[size_t(i)];
        cell.CalCellText = QString::number(d.day());
        cell.CalCellForeColor =
            grid.inShownMonth(i) ? colours.CalDayForeColor : colours.CalOtherMonthForeColor;
        // Marks are looked up by cell number, not by date, so they must have been worked out for
        // the same month and start day as this grid.
        const bool marked = inputs.marks && inputs.marks->CalCellHasItems[size_t(i)];
        cell.CalCellBackColor = marked ? inputs.marks->CalMarkBackColor : colours.CalDayBackColor;
        cell.holds = marked ? inputs.marks->markMeaning : QString();
        cell.CalCellBold = false;
        // Must follow the mark's tint, because selectedBackOver chooses from it: with the starting
        // colours a pale blue day turns dark blue and an unmarked white one black. The cell keeps
        // its holds text.
        if (d == selected) {
            cell.CalCellBackColor = colours.selectedBackOver(cell.CalCellBackColor);
            cell.CalCellBold = true;
            cell.CalCellForeColor = colours.CalSelectedForeColor;
        }
        // With October 2006 shown, a today of 30 September has a cell but is not flagged.
        cell.CalCellIsToday = d == today && grid.inShownMonth(i);
        look.dates[size_t(i)] = d;
    }

    look.dates[caldates::kToday] = today;
    look.dates[caldates::kTomorrow] = today.addDays(1);
    // These targets may lie outside the calendar's range; calendarKeyTarget clamps the ones it
    // reads.
    look.dates[caldates::kPrevMonth] = DateAddMulti(selected, 0, -1, 0);
    look.dates[caldates::kNextMonth] = DateAddMulti(selected, 0, 1, 0);
    look.dates[caldates::kNextDay] = selected.addDays(1);
    look.dates[caldates::kPrevDay] = selected.addDays(-1);

    const ShortcutLook highlighted{kHighlightForeColor, true, true};
    const ShortcutLook plain{kPlainForeColor, false, false};
    if (selected == today) {
        look.todayButton = highlighted;
        look.tomorrowButton = plain;
        // Greyed only while today is selected; when tomorrow is selected its highlight stands.
        if (inputs.remindersMode)
            look.tomorrowButton.foreColor = literalOfName(QStringLiteral("DarkGray"));
    } else if (selected == today.addDays(1)) {
        look.todayButton = plain;
        look.tomorrowButton = highlighted;
    } else {
        look.todayButton = plain;
        look.tomorrowButton = plain;
    }
    return look;
}

QDate calendarKeyTarget(const CalendarLook &look, CalendarKey key)
{
    if (!look.selected.isValid())
        return {};
    switch (key) {
    case CalendarKey::PreviousDay:
        // At the edge of the range the clamp gives back the selected day, so this key on 1 January
        // 1600 stays there.
        return clampCalendarDate(look.selected.addDays(-1));
    case CalendarKey::NextDay:
        return clampCalendarDate(look.selected.addDays(1));
    case CalendarKey::PreviousWeek:
        return clampCalendarDate(look.selected.addDays(-7));
    case CalendarKey::NextWeek:
        return clampCalendarDate(look.selected.addDays(7));
    case CalendarKey::PreviousMonth:
        return clampCalendarDate(look.dates[caldates::kPrevMonth]);
    case CalendarKey::NextMonth:
        return clampCalendarDate(look.dates[caldates::kNextMonth]);
    case CalendarKey::Today:
        break;
    }
    return clampCalendarDate(look.dates[caldates::kToday]);
}

WeekHeader weekHeader(const QString &startDayOfWeek)
{
    const WeekStart start = weekStartFromText(startDayOfWeek);
    const int first = dayIndex(start);
    WeekHeader header;
    for (int i = 0; i < 7; ++i) {
        // Wraps past Saturday: with a Monday start, first is 1 and the last column gives (1 + 6) %
        // 7 = 0, Sunday.
        const QString &name = kDayNames[size_t((first + i) % 7)];
        header.tags[size_t(i)] = name;
        header.captions[size_t(i)] = name.left(1);
        // The other two start days.
        header.underlined[size_t(i)] =
            name != kDayNames[size_t(first)] &&
            (name == kStartSunday || name == kStartMonday || name == kStartSaturday);
    }
    return header;
}

std::optional<QString> startDayForHeaderClick(const QString &tag, const QString &startDayOfWeek)
{
    for (const QString &day : {kStartMonday, kStartSaturday, kStartSunday}) {
        if (tag == day && startDayOfWeek != day)
            return day;
    }
    return std::nullopt;
}
