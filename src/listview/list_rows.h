#pragma once

#include "event_rows.h"
#include "reminder_rows.h"

#include <QList>
#include <QString>

// The row types of the five lists, as the exports and the sorts see them. A
// row is one struct: the sort moves rows
// whole, so every field of a row stays with it. Rows are rebuilt from the
// field lists on every paint, in the builder's order; the sort starts from
// that order. Indexes are RecordIndex values (1-based positions in the field
// lists), colours are colour names of the named-colour table.
//
// EventRow and ReminderRow come with their builders (event_rows.h,
// reminder_rows.h).

// One row of the Homework list: one assignment.
struct HomeworkRow
{
    int AssignmentRowIndex = 0;
    QString AssignmentRowClassName;
    QString AssignmentRowForeColor;
    QString AssignmentRowBackColor;
    QString HomeworkRowTimeLeft; // ClockText; "00:00" for a done assignment
};
Q_DECLARE_TYPEINFO(HomeworkRow, Q_RELOCATABLE_TYPE);

// What the Homework list keeps of a row: its assignment, the class and the
// minutes left (0 for a done assignment; HomeworkRowTimeLeft is their
// clockTextOfMinutes). The texts are read when the row is painted.
struct HomeworkItem
{
    qint32 AssignmentRowIndex = 0;
    qint32 AssignmentRowClass = 0; // RecordIndex of the class, 0 for none
    qint32 HomeworkRowMinutesLeft = 0;
};
Q_DECLARE_TYPEINFO(HomeworkItem, Q_PRIMITIVE_TYPE);

// One row of the Study Sessions list: one study session with its assignment.
struct StudyRow
{
    int StudyRowSessionIndex = 0; // in the study-session field lists
    int AssignmentRowIndex = 0;   // the session's assignment
    QString AssignmentRowClassName;
    QString AssignmentRowForeColor;
    QString AssignmentRowBackColor;
};
Q_DECLARE_TYPEINFO(StudyRow, Q_RELOCATABLE_TYPE);

// What the Study Sessions list keeps of a row.
struct StudyItem
{
    qint32 StudyRowSessionIndex = 0;
    qint32 AssignmentRowIndex = 0;
    qint32 AssignmentRowClass = 0; // RecordIndex of the class, 0 for none
};
Q_DECLARE_TYPEINFO(StudyItem, Q_PRIMITIVE_TYPE);

// One row of the Tasks list: one task.
struct TaskRow
{
    int TaskRowIndex = 0;
    QString TaskRowForeColor;
    QString TaskRowBackColor;
};
Q_DECLARE_TYPEINFO(TaskRow, Q_RELOCATABLE_TYPE);
