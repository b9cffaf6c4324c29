/*
 * Turns the assignment editor's answer into stored records. NewAssignment and EditAssignment both
 * gather the active term's classes, open the editor with an AssignmentParams block, convert its
 * AssignmentResult to AssignmentFields and hand the store a lambda that writes the note, then the
 * sessions, then the assignment. The Save calls work from shared places in the store (CurrentNote,
 * CurrentAssignment and the work set StudySessionWork), so each is filled before its Save call. An
 * edit also relies on what the two Load functions found before the editor opened: the note's
 * number and position, and the work set of stored sessions.
 */
#include "assignment_flows.h"

#include "record_format.h"
#include "record_items.h"
#include "record_store.h"
#include "services/message_service.h"
#include "term_flows.h"
#include "values/date_text.h"

namespace {

// One assignment as the flows store it: the same values fill the list items
// and the write buffer.
struct AssignmentFields
{
    // The chosen class's ID as text; empty when no class was chosen.
    QString ClassLink;
    QDate Date;
    QString Type, Difficulty, EstTime, Description, Done, Grade, Weight, Reminder;
};

// `classIDs` must come from the same ActiveTermClasses as the names the editor showed: the result
// carries only a position, and that position is looked up here.
AssignmentFields fieldsOf(const AssignmentResult &r, const QStringList &classIDs)
{
    AssignmentFields f;
    // value() gives an empty string for a position outside the list, so the -1 of "no class" is
    // harmless here where at() would not be.
    f.ClassLink = classIDs.value(r.ComboClassNameList);
    f.Date = r.tempAssignmentDate;
    f.Type = r.ComboTypeList;
    f.Difficulty = r.ComboDifficulty;
    f.EstTime = r.ComboEstTime;
    f.Description = r.TextBoxDescription;
    f.Done = encoding::booleanText(r.CheckBoxDone);
    f.Grade = r.ComboGrade;
    f.Weight = r.ComboWeight;
    f.Reminder = r.ComboRemindMe;
    return f;
}

// Number and ID are separate parameters because an edit passes the two stored values, while a new
// assignment passes one number for both.
void fillBuffer(AssignmentBuffer &b, const QString &recordNo, const QString &id, const AssignmentFields &f)
{
    b.CurrentAssignmentRecordNo = recordNo;
    b.CurrentAssignmentID = id;
    b.CurrentAssignmentClassLink = f.ClassLink;
    b.CurrentAssignmentDate = f.Date;
    b.CurrentAssignmentType = f.Type;
    b.CurrentAssignmentDifficulty = f.Difficulty;
    b.CurrentAssignmentEstTime = f.EstTime;
    b.CurrentAssignmentDescription = f.Description;
    b.CurrentAssignmentDone = f.Done;
    b.CurrentAssignmentGrade = f.Grade;
    b.CurrentAssignmentWeight = f.Weight;
    b.CurrentAssignmentReminder = f.Reminder;
}

// The lists of one assignment after its number and ID, with the item each
// takes from the fields: what an edit replaces.
RecordItems<AssignmentLists> listItems(const AssignmentFields &f)
{
    using L = AssignmentLists;
    // The record number and ID are left out, so an edit cannot change them; NewAssignment adds
    // them through numberedItems. The date becomes text here, while fillBuffer passes it on as a
    // QDate.
    return {{&L::AssignmentClassLink, f.ClassLink},
            {&L::AssignmentDate, datetext::format(f.Date)},
            {&L::AssignmentType, f.Type},
            {&L::AssignmentDifficulty, f.Difficulty},
            {&L::AssignmentEstTime, f.EstTime},
            {&L::AssignmentDescription, f.Description},
            {&L::AssignmentDone, f.Done},
            {&L::AssignmentReminder, f.Reminder},
            {&L::AssignmentGrade, f.Grade},
            {&L::AssignmentWeight, f.Weight}};
}

// Compares as numbers, not as text. An item that does not read as a number matches nothing, not
// even another unreadable one. Positions count from 1.
bool sameNumber(const FieldList &list, int i, int number)
{
    int value = 0;
    return list.recordNumberAt(i, value) && value == number;
}

// Adds one session to the store's lists and to the work set with identical values. Within each set
// the four lists are parallel, so all four must grow together. The file is not touched: the caller
// saves the new last work item.
void appendSession(RecordStore &store, int recordNo, const QString &linkID, const QString &length,
                   const QString &date)
{
    const QString number = QString::number(recordNo);
    StudySessionLists &s = store.studySessions;
    s.StudySessionRecordNo.append(number);
    s.StudySessionLinkID.append(linkID);
    s.StudySessionLength.append(length);
    s.StudySessionDate.append(date);
    StudySessionWorkSet &w = store.StudySessionWork;
    w.StudySessionWorkRecordNo.append(number);
    w.StudySessionWorkLinkID.append(linkID);
    w.StudySessionWorkLength.append(length);
    w.StudySessionWorkDate.append(date);
}

// Appends the sessions the dialog added (record number 0), in its order,
// linked to `linkID`: to the session lists, the work set and the file. Stops
// at a failed write.
bool appendAddedSessions(RecordStore &store, const StudySessionArrays &dialog, const QString &linkID)
{
    // Drops the stored sessions that an edit left in the work set, so that only added ones follow:
    // the first added session becomes work item 1, the second item 2, and count() is the item to
    // save.
    store.StudySessionWork.clear();
    for (int i = 0; i < dialog.count(); ++i) {
        // Any other number, -1 included, marks a session that is already stored; appending it
        // would store it twice.
        if (dialog.tempStudySessionRecordNoArray.at(i) != 0)
            continue;
        appendSession(store, store.NextStudySessionRecord(), linkID, dialog.tempStudySessionLengthArray.at(i),
                      recordformat::storedDate(dialog.tempStudySessionDateArray.at(i)));
        // The first argument is 0 for a record that is new and the record's own number for one
        // being rewritten, as in detachSession; the second is the position in the work set.
        if (!store.SaveStudySessionRecord(0, store.StudySessionWork.count()))
            return false;
    }
    return true;
}

// Writes work item w back as a session removed from its assignment: link
// "-1", no length, its date kept.
bool detachSession(RecordStore &store, int w)
{
    StudySessionWorkSet &work = store.StudySessionWork;
    // The Save call gets only a position, so the changes have to be made in the work set before
    // it.
    work.StudySessionWorkLinkID.replace(w, kRemovedSessionLink);
    work.StudySessionWorkLength.replace(w, QString());
    return store.SaveStudySessionRecord(encoding::recordNumberToRewrite(work.StudySessionWorkRecordNo.at(w)), w);
}

// Writes note `recordNo` back emptied and linked to no assignment.
bool detachNote(RecordStore &store, int recordNo)
{
    // Replaces whatever CurrentNote held, since SaveNoteRecord is given just the number. A caller
    // that still needs the loaded text must copy it first, as EditAssignment does into its params.
    store.CurrentNote = NoteBuffer{QString::number(recordNo), kDetachedNoteLink, QString()};
    return store.SaveNoteRecord(recordNo);
}

// SaveEditedAssignmentStudySessions: the stored sessions the dialog no
// longer has are written back as removed and leave the lists; the sessions
// it added are appended. Sessions kept are not rewritten.
bool saveEditedSessions(RecordStore &store, const QString &assignmentID, const StudySessionArrays &dialog)
{
    // Expects the work set as LoadAssignmentStudySessions filled it for this same assignment. It
    // is walked from the end so that removing an item does not shift those still to be visited:
    // after item 3 goes, items 2 and 1 keep their positions.
    StudySessionWorkSet &work = store.StudySessionWork;
    for (int w = work.count(); w >= 1; --w) {
        int recordNo = -1;
        // A number that does not read becomes -1, the mark LoadAssignmentStudySessions gave the
        // editor for such a session, so it can be found in the editor's list.
        if (!work.StudySessionWorkRecordNo.recordNumberAt(w, recordNo))
            recordNo = -1;
        if (dialog.tempStudySessionRecordNoArray.contains(recordNo))
            continue;
        // The record is written before any list changes, and the write still needs work item w,
        // which is removed further down.
        if (!detachSession(store, w))
            return false;
        StudySessionLists &s = store.studySessions;
        for (int j = s.count(); j >= 1; --j) {
            if (sameNumber(s.StudySessionRecordNo, j, recordNo)) {
                s.StudySessionRecordNo.removeAt(j);
                s.StudySessionLinkID.removeAt(j);
                s.StudySessionLength.removeAt(j);
                s.StudySessionDate.removeAt(j);
                break;
            }
        }
        work.StudySessionWorkRecordNo.removeAt(w);
        work.StudySessionWorkLinkID.removeAt(w);
        work.StudySessionWorkLength.removeAt(w);
        work.StudySessionWorkDate.removeAt(w);
    }
    // Has to come after the loop, because it begins by clearing the work set the loop compares
    // against.
    return appendAddedSessions(store, dialog, assignmentID);
}

// The note of an edited assignment, by its new text and the note it had.
bool saveEditedNote(RecordStore &store, const QString &assignmentID, const QString &notes, int noteRec,
                    int noteIndex)
{
    // Four cases: text without a note adds one, text with a note rewrites it, no text with a note
    // detaches it, and neither does nothing. `noteRec` is 0 when there was no note; `noteIndex` is
    // used just for the detaching and must still be the position LoadAssignmentNotes found.
    NoteLists &n = store.notes;
    if (!notes.isEmpty() && noteRec == 0) {
        const QString number = QString::number(store.NextNoteRecord());
        n.NoteRecordNo.append(number);
        n.NoteLinkID.append(assignmentID);
        store.CurrentNote = NoteBuffer{number, assignmentID, notes};
        return store.SaveNoteRecord(0);
    }
    if (!notes.isEmpty()) {
        // Rewritten also when unchanged, always under its own number and link.
        store.CurrentNote = NoteBuffer{QString::number(noteRec), assignmentID, notes};
        return store.SaveNoteRecord(noteRec);
    }
    if (noteRec != 0) {
        if (!detachNote(store, noteRec))
            return false;
        n.NoteRecordNo.removeAt(noteIndex);
        n.NoteLinkID.removeAt(noteIndex);
    }
    return true;
}

// The term chooser instead of the editor, when the student says Yes.
NewAssignmentOutcome offerTermChooser(RecordStore &store, HomeworkForms &forms, const QString &ActiveTermName,
                                      const QString &question)
{
    // `stored` stays false whatever the answer. `activeTerm` stays empty on No, and on Yes takes
    // what ShowClassSchedule returns.
    NewAssignmentOutcome outcome;
    if (askYesNo(kProgramTitle, question))
        outcome.activeTerm = ShowClassSchedule(store, forms, ActiveTermName);
    return outcome;
}

} // namespace

ActiveTermClasses BuildActiveTermClassList(const RecordStore &store, const QString &ActiveTermName)
{
    ActiveTermClasses out;
    const TermLists &t = store.terms;
    const ClassLists &c = store.classes;
    for (int i = 1; i <= t.count(); ++i) {
        int termID = 0;
        // A term whose ID does not read is passed over, since no class link could be compared with
        // it.
        if (t.TermName.at(i) != ActiveTermName || !t.TermID.recordNumberAt(i, termID))
            continue;
        for (int j = 1; j <= c.count(); ++j) {
            if (sameNumber(c.ClassTermLink, j, termID) && c.ClassName.at(j) != kDeletedRecordMark) {
                // Name and ID are appended together, so that a position in one list is the same
                // class in the other; fieldsOf depends on this.
                out.ActiveTermClassNames.append(c.ClassName.at(j));
                out.ActiveTermClassIDs.append(c.ClassID.at(j));
            }
        }
    }
    return out;
}

std::optional<int> LoadAssignmentNotes(RecordStore &store, int index, int *noteIndex)
{
    int id = 0;
    const bool idReads = store.assignments.AssignmentID.recordNumberAt(index, id);
    const NoteLists &n = store.notes;
    // An assignment ID that does not read skips the loop and ends as "no note". With several
    // linked notes the first one wins, as the loop returns at once.
    for (int i = 1; idReads && i <= n.count(); ++i) {
        if (!sameNumber(n.NoteLinkID, i, id))
            continue;
        *noteIndex = i;
        const int recordNo = encoding::recordNumberToRewrite(n.NoteRecordNo.at(i));
        // A failed read leaves CurrentNote empty: no other note's text or
        // link can be written back under this one.
        if (!store.ReadNoteRecord(recordNo))
            return std::nullopt;
        return recordNo;
    }
    *noteIndex = 0;
    // The same state for an assignment without a note whatever was loaded before; the returned 0
    // is what saveEditedNote takes as "no note yet".
    store.CurrentNote = NoteBuffer{QStringLiteral("0"), QStringLiteral("0"), QString()};
    return 0;
}

StudySessionArrays LoadAssignmentStudySessions(RecordStore &store, int index)
{
    StudySessionArrays sessions;
    StudySessionWorkSet &work = store.StudySessionWork;
    // Cleared before the ID is checked, so that an early return does not leave another
    // assignment's sessions in the work set.
    work.clear();
    int id = 0;
    if (!store.assignments.AssignmentID.recordNumberAt(index, id))
        return sessions;
    const StudySessionLists &s = store.studySessions;
    for (int i = s.count(); i >= 1; --i) {
        if (!sameNumber(s.StudySessionLinkID, i, id))
            continue;
        int recordNo = -1;
        if (!s.StudySessionRecordNo.recordNumberAt(i, recordNo) || recordNo < 1)
            recordNo = -1;
        // Both sets fill in the same order, but the editor counts from 0 and the work set from 1.
        // If stored sessions 1 and 3 of three belong here, session 3 is editor item 0 and work
        // item 1, session 1 is editor item 1 and work item 2.
        sessions.append(recordNo, id, s.StudySessionLength.at(i), s.StudySessionDate.at(i));
        work.StudySessionWorkRecordNo.append(s.StudySessionRecordNo.at(i));
        work.StudySessionWorkLinkID.append(s.StudySessionLinkID.at(i));
        work.StudySessionWorkLength.append(s.StudySessionLength.at(i));
        work.StudySessionWorkDate.append(s.StudySessionDate.at(i));
    }
    return sessions;
}

NewAssignmentOutcome NewAssignment(RecordStore &store, HomeworkForms &forms, const QString &ActiveTermName,
                                   QDate ClickedDate)
{
    if (ActiveTermName.isEmpty())
        return offerTermChooser(store, forms, ActiveTermName, assignmentmsg::kNoTerm);
    const ActiveTermClasses classes = BuildActiveTermClassList(store, ActiveTermName);
    if (classes.ActiveTermClassNames.isEmpty())
        return offerTermChooser(store, forms, ActiveTermName, assignmentmsg::kNoClasses);

    AssignmentParams params;
    params.EditMode = DialogMode::New;
    params.FormSmall = true;
    params.ActiveTermName = ActiveTermName;
    params.ClickedDate = ClickedDate;
    params.tempClassNameArray = classes.ActiveTermClassNames;
    const std::optional<AssignmentResult> result = forms.editAssignment(params);
    NewAssignmentOutcome outcome;
    if (!result)
        return outcome;
    // Set before the save: it says that the student confirmed, and stays true when a write fails.
    outcome.stored = true;

    const AssignmentFields f = fieldsOf(*result, classes.ActiveTermClassIDs);
    const QString number = QString::number(store.NextAssignmentRecord());
    const QString &notes = result->TextBoxNotes;
    // A number is asked for only when there is text; 0 makes the save below skip the note.
    const int noteRec = notes.isEmpty() ? 0 : store.NextNoteRecord();
    store.CurrentNote = NoteBuffer{QString::number(noteRec), number, notes};

    // The note, the sessions, then the assignment: one save, stored whole or
    // not at all.
    storeNewRecord(
        store, store.assignments,
        numberedItems(&AssignmentLists::AssignmentRecordNo, &AssignmentLists::AssignmentID, number, listItems(f)),
        [&] {
            if (noteRec != 0) {
                store.notes.NoteRecordNo.append(QString::number(noteRec));
                store.notes.NoteLinkID.append(number);
                if (!store.SaveNoteRecord(0))
                    return false;
            }
            fillBuffer(store.CurrentAssignment, number, number, f);
            // The && keeps the order: the assignment is written only after each added session has
            // been saved.
            return appendAddedSessions(store, result->sessions, number) && store.SaveAssignmentRecord(0);
        });
    return outcome;
}

bool EditAssignment(RecordStore &store, HomeworkForms &forms, const QString &ActiveTermName, int index)
{
    AssignmentLists &a = store.assignments;
    if (index < 1 || index > a.count())
        return false;

    const ActiveTermClasses classes = BuildActiveTermClassList(store, ActiveTermName);
    AssignmentParams params;
    params.EditMode = DialogMode::Edit;
    params.FormSmall = false;
    params.ActiveTermName = ActiveTermName;
    params.tempClassNameArray = classes.ActiveTermClassNames;
    int classLink = 0;
    if (a.AssignmentClassLink.recordNumberAt(index, classLink)) {
        for (int c = 0; c < classes.ActiveTermClassIDs.size(); ++c) {
            int id = 0;
            // Compared as numbers. When the class is not among the live ones the name stays empty,
            // and the editor then shows no class.
            if (encoding::toRecordNumber(classes.ActiveTermClassIDs.at(c), id) && id == classLink)
                params.tempAssignmentClassName = classes.ActiveTermClassNames.at(c);
        }
    }
    params.tempAssignmentDate = datetext::parse(a.AssignmentDate.at(index));
    params.tempAssignmentType = a.AssignmentType.at(index);
    params.tempAssignmentDifficulty = a.AssignmentDifficulty.at(index);
    params.tempAssignmentEstTime = a.AssignmentEstTime.at(index);
    params.tempAssignmentDescription = a.AssignmentDescription.at(index);
    params.tempAssignmentDone = a.AssignmentDone.at(index);
    params.tempAssignmentGrade = a.AssignmentGrade.at(index);
    params.tempAssignmentWeight = a.AssignmentWeight.at(index);
    params.tempAssignmentReminder = a.AssignmentReminder.at(index);

    int noteIndex = 0;
    const std::optional<int> noteRec = LoadAssignmentNotes(store, index, &noteIndex);
    if (!noteRec)
        return false;
    // Taken now, because saving or detaching a note refills CurrentNote.
    params.tempAssignmentNotes = store.CurrentNote.CurrentNoteText;
    // Also fills the work set that saveEditedSessions compares with the editor's answer, so
    // nothing may refill it in between.
    params.sessions = LoadAssignmentStudySessions(store, index);

    const std::optional<AssignmentResult> result = forms.editAssignment(params);
    if (!result)
        return false;

    // In place: the record keeps its RecordIndex, number and ID.
    const AssignmentFields f = fieldsOf(*result, classes.ActiveTermClassIDs);
    const QString id = a.AssignmentID.at(index);
    // The note, the sessions, then the assignment: one save, stored whole or
    // not at all (a Delete that fails detaches nothing).
    storeEditedRecord(store, a, index, listItems(f), [&] {
        // A Delete needs no path of its own: its empty notes detach the note, and its empty
        // session list detaches the stored sessions.
        if (!saveEditedNote(store, id, result->TextBoxNotes, *noteRec, noteIndex)
            || !saveEditedSessions(store, id, result->sessions))
            return false;
        fillBuffer(store.CurrentAssignment, a.AssignmentRecordNo.at(index), id, f);
        return store.SaveAssignmentRecord(
            encoding::recordNumberToRewrite(store.CurrentAssignment.CurrentAssignmentRecordNo));
    });
    return true;
}
