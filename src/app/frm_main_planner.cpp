// The main window's task and event edits: they hand over to the flows and
// redraw once the editor was not cancelled. New Task and New Event:
// frm_main_new_commands.cpp.

#include "frm_main.h"

#include "event_flows.h"
#include "input/presses.h"
#include "task_flows.h"

void frmMain::EditTask(int recordIndex)
{
    // One editor at a time, however it was asked for.
    const OneEditor editor;
    if (!editor.open())
        return;
    if (::EditTask(store, PlannerForms::instance(), recordIndex))
        RefreshView(RefreshReason::NewRecord);
}

void frmMain::EditEvent(int recordIndex)
{
    const OneEditor editor;
    if (!editor.open())
        return;
    if (::EditEvent(store, PlannerForms::instance(), recordIndex))
        RefreshView(RefreshReason::NewRecord);
}
