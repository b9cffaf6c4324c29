// The main window's New commands, one row each: the Edit menu item and the
// tile button that run it, the modes whose Edit menu has it on, the flow it
// runs and the redraw it asks for once a record was stored. A click below
// the last row of the mode's list and the list's own menu run the same flow
// (ListFlows). None of them has a keyboard shortcut: the keys reach them
// through the menu bar, the focused tile button and the list.

#include "frm_main.h"

#include "assignment_flows.h"
#include "event_flows.h"
#include "input/presses.h"
#include "task_flows.h"
#include "tile_button.h"

#include <QAction>

namespace {

// Each returns true when the editor stored a record.
bool storeNewAssignment(frmMain &w)
{
    if (!w.isLoaded())
        return false;
    const NewAssignmentOutcome outcome = ::NewAssignment(w.store, w.homeworkForms(), w.ActiveTermName, w.ClickedDate);
    // The student went to the term chooser instead, and chose a term there.
    if (outcome.activeTerm)
        w.SetActiveTerm(*outcome.activeTerm);
    return outcome.stored;
}

bool storeNewTask(frmMain &w) { return ::NewTask(w.store, PlannerForms::instance(), w.ClickedDate); }

bool storeNewEvent(frmMain &w) { return ::NewEvent(w.store, PlannerForms::instance(), w.ClickedDate); }

const struct NewCommandRow
{
    frmMain::NewCommand command;
    QAction *frmMain::*menuItem;
    TileButton *frmMain::*tileButton;
    bool EditMenuEnabling::*enabled; // in the mode table's Edit menu
    bool (*flow)(frmMain &);
    RefreshReason refresh;
} kNewCommands[] = {
    {frmMain::NewCommand::Assignment, &frmMain::MenuNewAssignment, &frmMain::ButtonNewAssignment,
     &EditMenuEnabling::MenuNewAssignment, storeNewAssignment, RefreshReason::NewRecord},
    {frmMain::NewCommand::Task, &frmMain::MenuNewTask, &frmMain::ButtonNewTask, &EditMenuEnabling::MenuNewTask,
     storeNewTask, RefreshReason::NewRecord},
    {frmMain::NewCommand::Event, &frmMain::MenuNewEvent, &frmMain::ButtonNewEvent, &EditMenuEnabling::MenuNewEvent,
     storeNewEvent, RefreshReason::NewRecord},
};

const NewCommandRow &rowOf(frmMain::NewCommand command)
{
    for (const NewCommandRow &row : kNewCommands) {
        if (row.command == command)
            return row;
    }
    Q_UNREACHABLE();
}

} // namespace

void frmMain::wireNewCommands()
{
    for (const NewCommandRow &row : kNewCommands) {
        const NewCommand command = row.command;
        connectCommand(this->*row.menuItem, this, [this, command] { runNewCommand(command); });
        connect(this->*row.tileButton, &TileButton::clicked, this, [this, command] { runNewCommand(command); });
    }
}

void frmMain::enableNewCommands(const EditMenuEnabling &editMenu)
{
    for (const NewCommandRow &row : kNewCommands)
        (this->*row.menuItem)->setEnabled(editMenu.*row.enabled);
}

void frmMain::runNewCommand(NewCommand command)
{
    // One editor at a time, however it was asked for.
    const OneEditor editor;
    if (!editor.open())
        return;
    const NewCommandRow &row = rowOf(command);
    if (row.flow(*this))
        RefreshView(row.refresh);
}

void frmMain::NewAssignment() { runNewCommand(NewCommand::Assignment); }
void frmMain::NewTask() { runNewCommand(NewCommand::Task); }
void frmMain::NewEvent() { runNewCommand(NewCommand::Event); }
