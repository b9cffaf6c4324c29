#pragma once

// Records in memory for the list tests: the field lists filled as the
// loaders fill them, without files.

#include "list_flows.h"
#include "list_rows.h"
#include "mode_list.h"
#include "record_store.h"

#include <QString>
#include <QStringList>

struct AssignmentSpec
{
    int id;
    int classLink;
    QString date = QStringLiteral("2026/03/10");
    QString type = QStringLiteral("Homework");
    QString difficulty = QStringLiteral("Average");
    QString estimate = QStringLiteral("01 : 00");
    QString description = QStringLiteral("Exercises");
    QString done = QStringLiteral("False");
    QString grade = QString();
    QString reminder = QStringLiteral("None");
};

struct TaskSpec
{
    QString description = QStringLiteral("Buy paper");
    QString type = QStringLiteral("None");
    QString priority = QStringLiteral("None");
    QString dateExists = QStringLiteral("True");
    QString date = QStringLiteral("2026/03/10");
    QString done = QStringLiteral("False");
    QString reminder = QStringLiteral("None");
};

struct EventSpec
{
    QString description = QStringLiteral("Concert");
    QString type = QStringLiteral("None");
    QString time = QStringLiteral("None");
    QString recurrence = QStringLiteral("None");
    QString date = QStringLiteral("2026/03/10");
    QString weekdays = QStringLiteral("FFFFFFF"); // RepeatDaily, Monday first
    QString reminder = QStringLiteral("None");
};

struct ListFixture
{
    RecordStore store;

    int addClass(int id, const QString &name, const QString &fore = QStringLiteral("Black"),
                 const QString &back = QStringLiteral("White"), int termLink = 1)
    {
        ClassLists &c = store.classes;
        c.ClassID.append(QString::number(id));
        c.ClassTermLink.append(QString::number(termLink));
        c.ClassName.append(name);
        c.ClassForeColor.append(fore);
        c.ClassBackColor.append(back);
        c.ClassNotes.append(QString());
        return c.count();
    }

    int addAssignment(const AssignmentSpec &s)
    {
        AssignmentLists &a = store.assignments;
        a.AssignmentRecordNo.append(QString::number(a.count() + 1));
        a.AssignmentID.append(QString::number(s.id));
        a.AssignmentClassLink.append(QString::number(s.classLink));
        a.AssignmentDate.append(s.date);
        a.AssignmentType.append(s.type);
        a.AssignmentDifficulty.append(s.difficulty);
        a.AssignmentEstTime.append(s.estimate);
        a.AssignmentDescription.append(s.description);
        a.AssignmentDone.append(s.done);
        a.AssignmentGrade.append(s.grade);
        a.AssignmentWeight.append(QStringLiteral("10"));
        a.AssignmentReminder.append(s.reminder);
        return a.count();
    }

    int addSession(int link, const QString &length, const QString &date = QStringLiteral("2026/03/10"))
    {
        StudySessionLists &s = store.studySessions;
        s.StudySessionRecordNo.append(QString::number(s.count() + 1));
        s.StudySessionLinkID.append(QString::number(link));
        s.StudySessionLength.append(length);
        s.StudySessionDate.append(date);
        return s.count();
    }

    int addTask(const TaskSpec &s)
    {
        TaskLists &t = store.tasks;
        const QString n = QString::number(t.count() + 1);
        t.TaskRecordNo.append(n);
        t.TaskID.append(n);
        t.TaskDescription.append(s.description);
        t.TaskDateExists.append(s.dateExists);
        t.TaskDate.append(s.date);
        t.TaskType.append(s.type);
        t.TaskPriority.append(s.priority);
        t.TaskDone.append(s.done);
        t.TaskNotes.append(QString());
        t.TaskReminder.append(s.reminder);
        return t.count();
    }

    int addEvent(const EventSpec &s)
    {
        EventLists &e = store.events;
        const QString n = QString::number(e.count() + 1);
        e.EventRecordNo.append(n);
        e.EventID.append(n);
        e.EventDate.append(s.date);
        e.EventDescription.append(s.description);
        e.EventType.append(s.type);
        e.EventTime.append(s.time);
        e.EventRecurrence.append(s.recurrence);
        e.EventSameDate.append(QStringLiteral("False"));
        e.EventRepeatNumber.append(QStringLiteral("First"));
        e.EventRepeatDay.append(QStringLiteral("Day"));
        e.EventRepeatDaily.append(s.weekdays);
        e.EventEnd.append(QStringLiteral("False"));
        e.EventEndDate.append(QStringLiteral("2026/12/31"));
        e.EventNotes.append(QString());
        e.EventReminder.append(s.reminder);
        return e.count();
    }
};

// What a build put into the summary boxes: their texts and their tints.
inline QStringList summaryTexts(const QList<SummaryFill> &boxes)
{
    QStringList out;
    for (const SummaryFill &b : boxes)
        out << b.text;
    return out;
}

inline QStringList summaryTints(const QList<SummaryFill> &boxes)
{
    QStringList out;
    for (const SummaryFill &b : boxes)
        out << b.backColor;
    return out;
}

// The texts of column k, row by row.
inline QStringList columnTexts(const ModeList &list, int k)
{
    QStringList out;
    for (int n = 1; n <= list.rowCount(); ++n)
        out << list.cell(n, k).text;
    return out;
}

// The header a column sits under in a mode's list: tests pick a column by
// its name in the column table (list_columns.h), as the list, its sort and
// the export do. -1 where the mode has no such column.
inline int headerOf(ViewMode mode, ListColumnName name)
{
    return listColumns(mode).headerOf(name);
}

// The texts of a column, row by row; one text saying so where the list's
// mode has no such column.
inline QStringList columnTexts(const ModeList &list, ListColumnName name)
{
    const int k = headerOf(list.mode(), name);
    return k < 0 ? QStringList{QStringLiteral("(no such column)")} : columnTexts(list, k);
}

// The cell of row n in a column; one saying so where the list's mode has no
// such column.
inline ListCell cellOf(const ModeList &list, int n, ListColumnName name)
{
    const int k = headerOf(list.mode(), name);
    if (k < 0) {
        ListCell none;
        none.text = QStringLiteral("(no such column)");
        return none;
    }
    return list.cell(n, k);
}

// Flows that only note what they were asked.
class RecordingFlows : public ListFlows
{
public:
    void EditAssignment(int i) override { calls << QStringLiteral("EditAssignment %1").arg(i); }
    void NewAssignment() override { calls << QStringLiteral("NewAssignment"); }
    void EditTask(int i) override { calls << QStringLiteral("EditTask %1").arg(i); }
    void NewTask() override { calls << QStringLiteral("NewTask"); }
    void EditEvent(int i) override { calls << QStringLiteral("EditEvent %1").arg(i); }
    void NewEvent() override { calls << QStringLiteral("NewEvent"); }

    QStringList calls;
};

// Tasks list rows for tasks 1 to n, in record order.
inline QList<TaskRow> taskRows(int n)
{
    QList<TaskRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({i, QString(), QString()});
    return rows;
}
