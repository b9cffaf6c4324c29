#pragma once

#include "homework_forms.h"

#include <QPointer>

class QWidget;
class frmCourseSchedule;
class frmSelectCourseSchedule;

// The program's homework dialogs: loaded once, hidden, owned by the main
// window, and shown modally each time a flow asks.
class HomeworkDialogs : public HomeworkForms
{
public:
    explicit HomeworkDialogs(QWidget *owner);
    ~HomeworkDialogs() override;

    // Loads every dialog now (they also load on first use).
    void load();

    std::optional<TermChooserResult> SelectCourseSchedule(const TermChooserParams &params) override;
    std::optional<CourseScheduleResult> CourseSchedule(const CourseScheduleParams &params) override;
    // A fresh editor for every showing.
    std::optional<AssignmentResult> editAssignment(const AssignmentParams &params) override;

    frmSelectCourseSchedule *chooser();
    frmCourseSchedule *courseSchedule();

private:
    QWidget *m_owner;
    QPointer<frmSelectCourseSchedule> m_chooser;
    QPointer<frmCourseSchedule> m_courseSchedule;
};
