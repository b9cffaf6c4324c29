// The main window's task and event commands: they hand over to the flows
// and redraw once a record was stored.

#include "frm_main.h"

#include "event_flows.h"
#include "input/presses.h"
#include "task_flows.h"
#include "tile_button.h"

#include <QAction>

void frmMain::wirePlannerCommands()
{
    connectCommand(MenuNewTask, this, [this] { NewTask(); });
    connect(ButtonNewTask, &TileButton::clicked, this, [this] { NewTask(); });
}

void frmMain::NewTask()
{
    // One editor at a time, however it was asked for.
    const OneEditor editor;
    if (!editor.open())
        return;
    if (::NewTask(store, PlannerForms::instance(), ClickedDate))
        RefreshView(RefreshReason::NewRecord);
}

void frmMain::EditTask(int recordIndex)
{
    const OneEditor editor;
    if (!editor.open())
        return;
    if (::EditTask(store, PlannerForms::instance(), recordIndex))
        RefreshView(RefreshReason::NewRecord);
}

// File > New Event and its button reach NewEvent through connectCommands.
void frmMain::NewEvent()
{
    const OneEditor editor;
    if (!editor.open())
        return;
    if (::NewEvent(store, PlannerForms::instance(), ClickedDate))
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
