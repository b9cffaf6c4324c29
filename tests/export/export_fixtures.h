/*
 * Fills a RecordStore in memory for the export tests. A record is spread over parallel lists, one
 * for each field, and is read back by taking the same index from each of them, so a helper has to
 * append one value to each list of its kind; a skipped list would shift the records after it.
 * Values are stored as text and go in unchecked.
 */
#pragma once

// Records written straight into the field lists for the export tests.

#include "record_store.h"

#include <QString>

struct AssignmentRecord
{
    // Without a default: it stays a null string unless the test sets it.
    QString date;
    QString classLink = QStringLiteral("1");
    QString type = QStringLiteral("Test");
    QString difficulty = QStringLiteral("Hard");
    QString estTime = QStringLiteral("01 : 00");
    QString description = QStringLiteral("Homework");
    QString done = QStringLiteral("False");
};

inline int addAssignment(RecordStore &store, const AssignmentRecord &r)
{
    AssignmentLists &a = store.assignments;
    // Taken before the first append, while the count still covers just the older records. The ID
    // is 100 higher than the record number, so the first assignment has number 1 and ID 101; the
    // number is what is returned.
    const int n = a.count() + 1;
    a.AssignmentRecordNo.append(QString::number(n));
    a.AssignmentID.append(QString::number(100 + n));
    a.AssignmentClassLink.append(r.classLink);
    a.AssignmentDate.append(r.date);
    a.AssignmentType.append(r.type);
    a.AssignmentDifficulty.append(r.difficulty);
    a.AssignmentEstTime.append(r.estTime);
    a.AssignmentDescription.append(r.description);
    a.AssignmentDone.append(r.done);
    a.AssignmentGrade.append(QStringLiteral(" "));
    a.AssignmentWeight.append(QStringLiteral("10"));
    a.AssignmentReminder.append(QStringLiteral("1 Day"));
    return n;
}

inline void addStudySession(RecordStore &store, const QString &link, const QString &length,
                            const QString &date)
{
    StudySessionLists &s = store.studySessions;
    // The count is read before this append takes effect, so the first session gets 1. The link is
    // stored as given, whether or not such a record exists.
    s.StudySessionRecordNo.append(QString::number(s.count() + 1));
    s.StudySessionLinkID.append(link);
    s.StudySessionLength.append(length);
    s.StudySessionDate.append(date);
}

inline void addClass(RecordStore &store, const QString &id, const QString &name)
{
    ClassLists &c = store.classes;
    c.ClassID.append(id);
    c.ClassTermLink.append(QStringLiteral("1"));
    c.ClassName.append(name);
    c.ClassForeColor.append(QStringLiteral("Black"));
    c.ClassBackColor.append(QStringLiteral("White"));
    c.ClassNotes.append(QString());
}

struct TaskRecord
{
    QString date;
    QString description = QStringLiteral("Task");
    // Not tied to date: a task without a date needs this set to False by the test.
    QString dateExists = QStringLiteral("True");
    QString priority = QStringLiteral("None");
    QString done = QStringLiteral("False");
    QString type = QStringLiteral("Home");
};

inline int addTask(RecordStore &store, const TaskRecord &r)
{
    TaskLists &t = store.tasks;
    // Serves as both record number and ID here, unlike for assignments.
    const int n = t.count() + 1;
    t.TaskRecordNo.append(QString::number(n));
    t.TaskID.append(QString::number(n));
    t.TaskDescription.append(r.description);
    t.TaskDateExists.append(r.dateExists);
    t.TaskDate.append(r.date);
    t.TaskType.append(r.type);
    t.TaskPriority.append(r.priority);
    t.TaskDone.append(r.done);
    t.TaskNotes.append(QString());
    t.TaskReminder.append(QStringLiteral("None"));
    return n;
}

inline int addOneOffEvent(RecordStore &store, const QString &date, const QString &description,
                          const QString &time = QStringLiteral("None"),
                          const QString &recurrence = QStringLiteral("None"))
{
    // Just time and recurrence can vary. A recurrence other than None still gets the same repeat
    // fields, no end, and an end date equal to the start date.
    EventLists &e = store.events;
    const int n = e.count() + 1;
    e.EventRecordNo.append(QString::number(n));
    e.EventID.append(QString::number(n));
    e.EventDate.append(date);
    e.EventDescription.append(description);
    e.EventType.append(QStringLiteral("Class"));
    e.EventTime.append(time);
    e.EventRecurrence.append(recurrence);
    e.EventSameDate.append(QStringLiteral("True"));
    e.EventRepeatNumber.append(QStringLiteral("First"));
    e.EventRepeatDay.append(QStringLiteral("Day"));
    e.EventRepeatDaily.append(QStringLiteral("FFFFFFF"));
    e.EventEnd.append(QStringLiteral("False"));
    e.EventEndDate.append(date);
    e.EventNotes.append(QString());
    e.EventReminder.append(QStringLiteral("None"));
    return n;
}
