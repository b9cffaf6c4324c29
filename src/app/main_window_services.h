#pragma once

#include "list_view.h"
#include "main_calendar.h"
#include "refresh_plan.h"

#include <QDate>

// What the main window's redraw calls in the neighbouring parts of the
// program: the list of each mode, the month calendar and the homework side
// panels. The window holds its own of each (the side panels:
// homework_side_panels.h); tests put recorders in their place.

// ListViewService: list_view.h.

class CalendarService
{
public:
    virtual ~CalendarService() = default;
    // DrawCalendar: draws for ClickedDate and sets CalendarDate.
    virtual void DrawCalendar() = 0;
};

class HomeworkPanelService
{
public:
    virtual ~HomeworkPanelService() = default;
    virtual void RefreshGPA() = 0;
    virtual void ComputeSuggestedStudyTime(QDate day) = 0;
};

// The window's own month calendar.
class WindowCalendar : public CalendarService
{
public:
    explicit WindowCalendar(MainCalendar &calendar) : m_calendar(calendar) {}
    void DrawCalendar() override { m_calendar.DrawCalendar(); }

private:
    MainCalendar &m_calendar;
};
