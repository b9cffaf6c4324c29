/*
 * Runs the task and event editors as blocking modal dialogs behind a replaceable PlannerForms
 * pointer, which starts at the built-in service.
 */
#include "planner_forms.h"

#include "dialogs/focus_return.h"
#include "frm_event.h"
#include "frm_task.h"

#include <QApplication>

namespace {

// Shows each dialog modally over the active window (the main window).
class DialogPlannerForms : public PlannerForms
{
public:
    std::optional<TaskResult> editTask(const TaskParams &params) override
    {
        // The dialog lives only for this call, so its result is taken before return; with no
        // active window the parent is null.
        FrmTask form(params, QApplication::activeWindow());
        execModal(form);
        return form.result();
    }

    std::optional<EventResult> editEvent(const EventParams &params) override
    {
        FrmEvent form(params, QApplication::activeWindow());
        execModal(form);
        return form.result();
    }
};

DialogPlannerForms g_dialogForms;
PlannerForms *g_forms = &g_dialogForms;

} // namespace

PlannerForms &PlannerForms::instance() { return *g_forms; }
void PlannerForms::install(PlannerForms *forms) { g_forms = forms ? forms : &g_dialogForms; }
