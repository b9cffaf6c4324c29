#pragma once

#include "planner_forms.h"
#include "record_store.h"

#include <QDate>

// The only places where tasks are created and changed. Each opens the task
// editor and, unless it was cancelled, changes the task lists, fills
// CurrentTask and has the task writer store the record at once. Both return
// true when the dialog was not cancelled: the caller then redraws with the
// reason "NewRecord". A cancelled dialog changes nothing.

// A new task dated ClickedDate until a deadline is picked. Its record number
// and ID are NextTaskRecord; a failed append takes the task out of the lists
// again, so memory and file agree.
bool NewTask(RecordStore &store, PlannerForms &forms, QDate ClickedDate);

// The task at RecordIndex `index` (1-based), changed in place: it keeps its
// RecordIndex, record number and ID. Delete in the dialog comes back as an
// edit with the description "DELETED RECORD" and Done ticked. A failed
// rewrite puts the task's old items back in the lists, as the file still
// has them. False also for an index outside the lists.
bool EditTask(RecordStore &store, PlannerForms &forms, int index);
