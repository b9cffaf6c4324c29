#pragma once

#include "homework_forms.h"
#include "term_schedule.h"

#include <QDate>
#include <QString>
#include <optional>

class RecordStore;
struct ClassLists;
struct TermLists;

// The term flows of the main window: choose the active term, create a term
// (empty or with the classes of another), edit a term and its classes,
// delete a term. They change the term and class field lists, rewrite
// Terms.txt and Classes.txt, and tell the caller which term to make active.

// The chooser's list: the terms not deleted, last first, the active term's
// row selected.
TermChooserParams FillTermChooser(const TermLists &terms, const QString &ActiveTermName);

// One more than the highest term ID, deleted terms included (1 with none).
int NextTermID(const TermLists &terms);
// One more than the highest class ID of every term, deleted classes included.
int NextClassIDOf(const ClassLists &classes);

// The editor's parameter block for the term `termID` with all its classes
// (an empty term when no term has that ID). Dates that do not read become
// today.
CourseScheduleParams PrepareCourseSchedule(const RecordStore &store, int termID, QDate today);
// For a new term named like `baseTermID`, from today for ten weeks, with
// copies of that term's live classes under fresh IDs.
CourseScheduleParams PrepareCourseScheduleBasedOn(const RecordStore &store, int baseTermID, QDate today);

// Appends the editor's term and its classes under `termID`, every text with
// its trailing blanks removed.
void AddTermFromCourseSchedule(RecordStore &store, int termID, const CourseScheduleResult &result);
// Removes the term and all its classes from the lists.
void RemoveTermFromCollections(RecordStore &store, int termID);
// Marks the term and all its classes "DELETED RECORD" in place.
void MarkTermDeleted(RecordStore &store, int termID);

// The whole flow from Edit > "Class Schedule..." and "Select Term": shows the
// chooser, then the editor when asked, and stores the result. Returns the
// term name to pass to SetActiveTerm, or nothing when the active term stays
// as it is. When the files cannot be written (the error has been shown) the
// lists are put back as they were and nothing is returned.
std::optional<QString> ShowClassSchedule(RecordStore &store, HomeworkForms &forms,
                                         const QString &ActiveTermName);
