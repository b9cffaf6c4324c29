// The main window's task commands: they hand over to the task flows and
// redraw once a task was stored.

#include "frm_main.h"

#include "task_flows.h"
#include "tile_button.h"

#include <QAction>

void frmMain::wirePlannerCommands()
{
    connect(MenuNewTask, &QAction::triggered, this, [this] { NewTask(); });
    connect(ButtonNewTask, &TileButton::clicked, this, [this] { NewTask(); });
    setCommandReady(MenuNewTask);
    setCommandReady(ButtonNewTask);
}

void frmMain::NewTask()
{
    if (::NewTask(store, PlannerForms::instance(), ClickedDate))
        RefreshView(RefreshReason::NewRecord);
}

void frmMain::EditTask(int recordIndex)
{
    if (::EditTask(store, PlannerForms::instance(), recordIndex))
        RefreshView(RefreshReason::NewRecord);
}
