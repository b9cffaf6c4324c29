#pragma once

#include "event_edit.h"
#include "task_edit.h"

#include <optional>

// The editor dialogs of tasks and events, as the flows see them. The real
// service shows each dialog modally over the active window; tests install one
// that answers from a script and records what it was asked
// (tests/support/fake_planner_forms.h).
//
// Every editor here has the same shape: its parameter and result structs and
// a pure validation in a model header (task_edit.h), the dialog built from
// the parameters with one placement table (frm_task.h), and its new and edit
// flows on the record store (task_flows.h), which the main window calls.
class PlannerForms
{
public:
    virtual ~PlannerForms() = default;

    // FrmTask: the result after OK or a confirmed Delete; nothing after
    // Cancel or the close box.
    virtual std::optional<TaskResult> editTask(const TaskParams &params) = 0;
    // frmEvent: likewise.
    virtual std::optional<EventResult> editEvent(const EventParams &params) = 0;

    // The service in use; the default runs the real dialogs.
    static PlannerForms &instance();
    // Replaces the service; nullptr restores the default. Not owned.
    static void install(PlannerForms *forms);
};
