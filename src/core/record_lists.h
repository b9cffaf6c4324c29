#pragma once

#include "field_list.h"

#include <QDate>
#include <QString>

// What the planner holds of the seven record files in memory: one field list
// per field of each record type (position i of every list of a type is one
// record), the write buffers the flows fill before a writer stores them, and
// the stored texts that select behaviour.

// Stored texts that select behaviour.
inline const QString kDeletedRecordMark = QStringLiteral("DELETED RECORD");
// Whether a name or description typed in an editor would read back from its
// record as the deleted mark: a reader removes trailing blanks.
bool readsAsDeletedMark(const QString &typed);
inline const QString kRemovedSessionLink = QStringLiteral("-1");
inline const QString kDetachedNoteLink = QStringLiteral("0");
inline const QString kTrueText = QStringLiteral("True");
inline const QString kFalseText = QStringLiteral("False");

struct TermLists
{
    FieldList TermID, TermName, TermStart, TermEnd;
    int count() const { return TermID.count(); }
    void clear();
    void reserve(int n); // room for n records in every list
    void truncate(int n); // keeps the first n records
};

struct ClassLists
{
    FieldList ClassID, ClassTermLink, ClassName, ClassForeColor, ClassBackColor, ClassNotes;
    int count() const { return ClassID.count(); }
    void clear();
    void reserve(int n); // room for n records in every list
    void truncate(int n); // keeps the first n records
};

struct AssignmentLists
{
    FieldList AssignmentRecordNo, AssignmentID, AssignmentClassLink, AssignmentDate, AssignmentType,
        AssignmentDifficulty, AssignmentEstTime, AssignmentDescription, AssignmentDone, AssignmentGrade,
        AssignmentWeight, AssignmentReminder;
    int count() const { return AssignmentID.count(); }
    void clear();
    void reserve(int n); // room for n records in every list
    void truncate(int n); // keeps the first n records
};

struct StudySessionLists
{
    FieldList StudySessionRecordNo, StudySessionLinkID, StudySessionLength, StudySessionDate;
    int count() const { return StudySessionRecordNo.count(); }
    void clear();
    void reserve(int n); // room for n records in every list
    void truncate(int n); // keeps the first n records
};

// The note index: the text of a note is read on demand into CurrentNote.
struct NoteLists
{
    FieldList NoteRecordNo, NoteLinkID;
    int count() const { return NoteRecordNo.count(); }
    void clear();
    void reserve(int n); // room for n records in every list
    void truncate(int n); // keeps the first n records
};

struct TaskLists
{
    FieldList TaskRecordNo, TaskID, TaskDescription, TaskDateExists, TaskDate, TaskType, TaskPriority, TaskDone,
        TaskNotes, TaskReminder;
    int count() const { return TaskID.count(); }
    void clear();
    void reserve(int n); // room for n records in every list
    void truncate(int n); // keeps the first n records
};

struct EventLists
{
    FieldList EventRecordNo, EventID, EventDate, EventDescription, EventType, EventTime, EventRecurrence,
        EventSameDate, EventRepeatNumber, EventRepeatDay, EventRepeatDaily, EventEnd, EventEndDate, EventNotes,
        EventReminder;
    int count() const { return EventID.count(); }
    void clear();
    void reserve(int n); // room for n records in every list
    void truncate(int n); // keeps the first n records
};

// Write buffers, filled by the new and edit flows before a writer is called.
struct AssignmentBuffer
{
    QString CurrentAssignmentRecordNo, CurrentAssignmentID, CurrentAssignmentClassLink;
    QDate CurrentAssignmentDate;
    QString CurrentAssignmentType, CurrentAssignmentDifficulty, CurrentAssignmentEstTime,
        CurrentAssignmentDescription, CurrentAssignmentDone, CurrentAssignmentGrade, CurrentAssignmentWeight,
        CurrentAssignmentReminder;
};

struct NoteBuffer
{
    QString CurrentNoteRecordNo, CurrentNoteLinkID, CurrentNoteText;
};

struct TaskBuffer
{
    QString CurrentTaskRecordNo, CurrentTaskID;
    QDate CurrentTaskDate;
    QString CurrentTaskDescription, CurrentTaskDateExists, CurrentTaskType, CurrentTaskPriority, CurrentTaskDone,
        CurrentTaskNotes, CurrentTaskReminder;
};

struct EventBuffer
{
    QString CurrentEventRecordNo, CurrentEventID;
    QDate CurrentEventDate;
    QString CurrentEventDescription, CurrentEventType, CurrentEventTime, CurrentEventReminder,
        CurrentEventRecurrence, CurrentEventSameDate, CurrentEventRepeatNumber, CurrentEventRepeatDay,
        CurrentEventRepeatDaily, CurrentEventEnd;
    QDate CurrentEventEndDate;
    QString CurrentEventNotes;
};

// The study sessions of the assignment being edited or created.
struct StudySessionWorkSet
{
    FieldList StudySessionWorkRecordNo, StudySessionWorkLinkID, StudySessionWorkLength, StudySessionWorkDate;
    int count() const { return StudySessionWorkRecordNo.count(); }
    void clear();
    void reserve(int n); // room for n records in every list
    void truncate(int n); // keeps the first n records
};
