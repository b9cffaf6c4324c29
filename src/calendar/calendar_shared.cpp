/*
 * Keeps one start day and one set of pictures, built on first use. Text is stored unchecked, and
 * setters notify nobody, so callers must read again.
 */
#include "calendar_shared.h"

#include "preferences.h"

namespace {

struct Shared
{
    QString startDay = kStartSunday;
    CalendarFaces faces;
};

Shared &shared()
{
    static Shared s;
    return s;
}

} // namespace

namespace CalendarShared {

QString StartDayOfWeek()
{
    return shared().startDay;
}
void setStartDayOfWeek(const QString &startDayOfWeek)
{
    shared().startDay = startDayOfWeek;
}

const CalendarFaces &faces()
{
    return shared().faces;
}
void setFaces(const CalendarFaces &faces)
{
    shared().faces = faces;
}

} // namespace CalendarShared
