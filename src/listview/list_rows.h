#pragma once

#include "event_rows.h"
#include "reminder_rows.h"

#include <QList>
#include <QString>

// The row types of the five lists. A row is one struct: the sort moves rows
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

// One row of the Tasks list: one task.
struct TaskRow
{
    int TaskRowIndex = 0;
    QString TaskRowForeColor;
    QString TaskRowBackColor;
};
Q_DECLARE_TYPEINFO(TaskRow, Q_RELOCATABLE_TYPE);
