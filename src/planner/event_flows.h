#pragma once

#include "planner_forms.h"
#include "record_store.h"

#include <QDate>

// The only places where events are created and changed. Each opens the event
// editor and, unless it was cancelled, changes the event lists, fills
// CurrentEvent and has the event writer store the record at once. Both
// return true when the dialog was not cancelled: the caller then redraws
// with the reason "NewRecord". A cancelled dialog changes nothing.

// A new event on ClickedDate, the editor opening compact. Its record number
// and ID are NextEventRecord; a failed append takes the event out of the
// lists again, so memory and file agree.
bool NewEvent(RecordStore &store, PlannerForms &forms, QDate ClickedDate);

// The event at RecordIndex `index` (1-based), changed in place: it keeps its
// RecordIndex, record number and ID. A recurring event opens the editor
// expanded. Delete in the dialog comes back as an edit with the name
// "DELETED RECORD". A failed rewrite puts the event's old items back in the
// lists, as the file still has them. False also for an index outside the
// lists.
bool EditEvent(RecordStore &store, PlannerForms &forms, int index);
