#pragma once

#include "refresh_plan.h"

#include <QDate>

class frmMain;

// What the main window's redraw calls in the neighbouring parts of the
// program: the list of each mode, the month calendar and the homework side
// panels. The window holds one of each; until a part provides its own, a
// stand-in keeps the window's state consistent without drawing anything.

class ListViewService
{
public:
    virtual ~ListViewService() = default;
    // LayoutHomeworkList ... LayoutReminderList.
    virtual void layoutList(ViewMode mode) = 0;
    // RefreshHomeworkList ... RefreshReminderList.
    virtual void refreshList(ViewMode mode) = 0;
};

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

// Stand-ins used until the list draws.

// Places the grid and the status bar for the window's size and repaints the
// status bar; draws no columns and no rows.
class FrameOnlyListView : public ListViewService
{
public:
    explicit FrameOnlyListView(frmMain &window) : m_window(window) {}
    void layoutList(ViewMode mode) override;
    void refreshList(ViewMode) override {}

private:
    frmMain &m_window;
};

// The window's own month calendar.
class WindowCalendar : public CalendarService
{
public:
    explicit WindowCalendar(frmMain &window) : m_window(window) {}
    void DrawCalendar() override;

private:
    frmMain &m_window;
};

// The grade point averages in ComboGPA and the study time of the day in
// TextBoxMinimum and TextBoxSuggested, from the window's record store.
class HomeworkSidePanels : public HomeworkPanelService
{
public:
    explicit HomeworkSidePanels(frmMain &window) : m_window(window) {}
    void RefreshGPA() override;
    void ComputeSuggestedStudyTime(QDate day) override;

private:
    frmMain &m_window;
};
