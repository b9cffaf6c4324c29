#pragma once

#include <QImage>
#include <QString>

// What every calendar of the program takes from the main window: the start
// day of the week and the pictures of the month arrows, the title bar and the
// Today and Tomorrow buttons (the main window's hidden picture holders of the
// same names). The main window publishes them here; the popup pickers of the
// editor dialogs read them at each showing.

struct CalendarFaces
{
    QImage picStashCalMonthLeftUp, picStashCalMonthLeftDown;   // previous month: normal, pressed
    QImage picStashCalMonthRightUp, picStashCalMonthRightDown; // next month
    QImage picStashTodayUp, picStashTodayDown;
    QImage picStashTomorrowUp, picStashTomorrowDown;
    QImage titleBar; // behind the month name

    QImage monthArrow(bool forward, bool pressed) const
    {
        if (forward)
            return pressed ? picStashCalMonthRightDown : picStashCalMonthRightUp;
        return pressed ? picStashCalMonthLeftDown : picStashCalMonthLeftUp;
    }
};

namespace CalendarShared {

// StartDayOfWeek: "Sunday" (the value before the main window publishes one),
// "Monday" or "Saturday".
QString StartDayOfWeek();
void setStartDayOfWeek(const QString &startDayOfWeek);

// Empty pictures until the main window publishes its own.
const CalendarFaces &faces();
void setFaces(const CalendarFaces &faces);

} // namespace CalendarShared
