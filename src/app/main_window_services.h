#pragma once

#include "list_view.h"
#include "refresh_plan.h"
#include "grade_averages.h"
#include "study_time.h"

#include <QDate>

class frmMain;

// What the main window's redraw calls in the neighbouring parts of the
// program: the list of each mode, the month calendar and the homework side
// panels. The window holds its own of each; tests put recorders in their place.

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
    explicit HomeworkSidePanels(frmMain &window);
    void RefreshGPA() override;
    void ComputeSuggestedStudyTime(QDate day) override;

private:
    frmMain &m_window;
    GradeAverageSource m_gradeAverages;
    StudyTimeSource m_studyTime;
};
