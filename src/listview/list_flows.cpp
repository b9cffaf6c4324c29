/*
 * Passes a reminder's record index on to the editor of its kind; a kind outside the three does
 * nothing.
 */
#include "list_flows.h"

void ListFlows::EditRecord(ReminderKind kind, int recordIndex)
{
    switch (kind) {
    case ReminderKind::Homework:
        EditAssignment(recordIndex);
        return;
    case ReminderKind::Task:
        EditTask(recordIndex);
        return;
    case ReminderKind::Event:
        EditEvent(recordIndex);
        return;
    }
}
