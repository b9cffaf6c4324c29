/*
 * Appends one record at a time to parallel string lists, one append per list, so the same index
 * means the same record in each of them. The caller picks the date, the done state and the
 * description, and for tasks the date flag; the remaining fields get fixed values.
 */
#pragma once

// Assignments and tasks written straight into the field lists.

#include "record_store.h"

#include <QString>

inline void addAssignment(AssignmentLists &a, const QString &date, const QString &done,
                          const QString &description = QStringLiteral("Essay"))
{
    a.AssignmentRecordNo.append(QString::number(a.count() + 1));
    a.AssignmentID.append(QString::number(a.count() + 1));
    a.AssignmentClassLink.append(QStringLiteral("1"));
    a.AssignmentDate.append(date);
    a.AssignmentType.append(QStringLiteral("Homework"));
    a.AssignmentDifficulty.append(QStringLiteral("Easy"));
    a.AssignmentEstTime.append(QStringLiteral("01 : 00"));
    a.AssignmentDescription.append(description);
    a.AssignmentDone.append(done);
    a.AssignmentGrade.append(QStringLiteral("None"));
    a.AssignmentWeight.append(QStringLiteral("1"));
    a.AssignmentReminder.append(QStringLiteral("None"));
}

inline void addTask(TaskLists &t, const QString &date, const QString &dateExists, const QString &done,
                    const QString &description = QStringLiteral("Call"))
{
    t.TaskRecordNo.append(QString::number(t.count() + 1));
    t.TaskID.append(QString::number(t.count() + 1));
    t.TaskDescription.append(description);
    // The flag and the date are stored as given, neither checked against the other, so a test can
    // pair a date with a flag that denies it.
    t.TaskDateExists.append(dateExists);
    t.TaskDate.append(date);
    t.TaskType.append(QStringLiteral("None"));
    t.TaskPriority.append(QStringLiteral("None"));
    t.TaskDone.append(done);
    t.TaskNotes.append(QString());
    t.TaskReminder.append(QStringLiteral("None"));
}
