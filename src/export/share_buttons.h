#pragma once

#include "share_file.h"

class FrmEvent;
class FrmTask;
class frmAssignment;

// The Share buttons of the editors. In an editor showing a stored record
// ("Edit") the button writes what the editor shows to a share file; in any
// other editor it reads a share file into the controls, in the order of the
// line's fields, so that their own change handlers run as for a user's edit.
// A refused or unreadable file leaves the editor as it was. A name or notes
// that the share line cannot hold is refused, with the characters named,
// before the save dialog opens.
void ShareTask(FrmTask &form, const ShareContext &context);
// A class name that the editor's class list does not hold selects no class,
// so that OK asks for one.
void ShareAssignment(frmAssignment &form, const ShareContext &context);
// Reading leaves the reminder, the editor's mode and its compact or expanded
// layout as they are.
void ShareEvent(FrmEvent &form, const ShareContext &context);
