#pragma once

class CalendarBox;
class QAccessibleInterface;

// The parts of a calendar box's table that are no widgets of their own, made
// when the box's interface is asked for them (it registers and keeps them).
// A weekday header: role ColumnHeader, named by the day's full name.
QAccessibleInterface *makeWeekdayHeader(CalendarBox *box, int column);
// A day cell (0 to 41): named by its long date, selected (and focused, while
// the box has the focus) where it is the chosen day, described as "today"
// and by what its mark means; a reader's press is a click on the day.
QAccessibleInterface *makeDayCell(CalendarBox *box, int cell);
