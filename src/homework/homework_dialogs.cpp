/*
 * Runs the homework dialogs modally and hands back each one's answer, or nothing when it was
 * cancelled. The term chooser and the class-schedule editor are built on first use and then
 * reused, so each showing refills them before running; the assignment editor is built anew for
 * each call.
 */
#include "homework_dialogs.h"

#include "dialogs/focus_return.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_select_course_schedule.h"

HomeworkDialogs::HomeworkDialogs(QWidget *owner) : m_owner(owner) {}

// The dialogs belong to the owner, which deletes them with itself.
HomeworkDialogs::~HomeworkDialogs() = default;

void HomeworkDialogs::load()
{
    chooser();
    courseSchedule();
}

frmSelectCourseSchedule *HomeworkDialogs::chooser()
{
    // The QPointer is null before the first use and again after the owner has deleted the dialog,
    // so the test covers both.
    if (!m_chooser) {
        m_chooser = new frmSelectCourseSchedule(m_owner);
        m_chooser->hide();
    }
    return m_chooser;
}

frmCourseSchedule *HomeworkDialogs::courseSchedule()
{
    if (!m_courseSchedule) {
        m_courseSchedule = new frmCourseSchedule(m_owner);
        m_courseSchedule->hide();
    }
    return m_courseSchedule;
}

std::optional<TermChooserResult> HomeworkDialogs::SelectCourseSchedule(const TermChooserParams &params)
{
    frmSelectCourseSchedule *form = chooser();
    // Has to precede execModal: the reused form still holds the list and flags of its last
    // showing.
    form->Form_Activate(params);
    execModal(*form);
    return form->result();
}

std::optional<CourseScheduleResult> HomeworkDialogs::CourseSchedule(const CourseScheduleParams &params)
{
    frmCourseSchedule *form = courseSchedule();
    form->Form_Activate(params);
    execModal(*form);
    return form->result();
}

std::optional<AssignmentResult> HomeworkDialogs::editAssignment(const AssignmentParams &params)
{
    frmAssignment form(params, m_owner);
    execModal(form);
    return form.result();
}
