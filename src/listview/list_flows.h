#pragma once

#include "reminder_rows.h"

// What a click on the list opens: the edit flow of the record under a row, or
// the new-record flow of a click below the last row. The main window
// implements it; each flow shows its editor modally and returns when the
// editor is closed (after OK it has stored the record and redrawn the
// window).
class ListFlows
{
public:
    virtual ~ListFlows() = default;

    // recordIndex is a RecordIndex: a 1-based position in the field lists
    // of the record type.
    virtual void EditAssignment(int recordIndex) = 0;
    virtual void NewAssignment() = 0;
    virtual void EditTask(int recordIndex) = 0;
    virtual void NewTask() = 0;
    virtual void EditEvent(int recordIndex) = 0;
    virtual void NewEvent() = 0;

    // A reminder row opens the editor of its kind: an assignment, a task or
    // an event.
    void EditRecord(ReminderKind kind, int recordIndex);
};
