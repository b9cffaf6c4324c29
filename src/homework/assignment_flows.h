#pragma once

#include "assignment_edit.h"
#include "homework_forms.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class RecordStore;

// The only places where assignments, their notes and their study sessions
// are created and changed. Each flow opens the assignment editor and, unless
// it was cancelled, changes the field lists and has the writers store the
// records at once, dependants first (the note and the sessions before their
// assignment). Writing stops at the first failed write (the writer has told
// the user), and the lists are left as the files are.

// The names and IDs of the live classes of every term named ActiveTermName,
// in term order, then class order.
struct ActiveTermClasses
{
    QStringList ActiveTermClassNames;
    QStringList ActiveTermClassIDs;
};
ActiveTermClasses BuildActiveTermClassList(const RecordStore &store, const QString &ActiveTermName);

// The note of the assignment at `index`: fills CurrentNote from the first
// note linked to it and returns its record number, with *noteIndex its
// position in the note index; or empties CurrentNote and returns 0 when it
// has none. Nothing when the note could not be read (the reader has told the
// user).
std::optional<int> LoadAssignmentNotes(RecordStore &store, int index, int *noteIndex);

// The study sessions linked to the assignment at `index`, last stored first,
// in the editor's lists and in the store's work set alike.
StudySessionArrays LoadAssignmentStudySessions(RecordStore &store, int index);

// What NewAssignment did.
struct NewAssignmentOutcome
{
    bool stored = false; // the dialog was confirmed: redraw with "NewRecord"
    // The term to make active, when the student went to the term chooser.
    std::optional<QString> activeTerm;
};

// Edit > "New Assignment...", its tile button and a click below the Homework
// list. Without an active term, or when the active term has no live classes,
// asks whether to go to the term chooser instead. A new assignment takes
// record number and ID NextAssignmentRecord. When a write fails, nothing of
// it stays in the lists, and what was already written is detached (the
// note's link "0", the sessions' "-1"), so that no later assignment takes it
// over.
NewAssignmentOutcome NewAssignment(RecordStore &store, HomeworkForms &forms, const QString &ActiveTermName,
                                   QDate ClickedDate);

// The assignment at RecordIndex `index` (1-based), changed in place: it
// keeps its RecordIndex, record number and ID. Delete in the dialog comes
// back as an edit with the description "DELETED RECORD", no notes and no
// sessions. True when the dialog was not cancelled; false also for an index
// outside the lists and for a note that could not be read.
bool EditAssignment(RecordStore &store, HomeworkForms &forms, const QString &ActiveTermName, int index);
