#pragma once

#include <QDate>
#include <QList>
#include <QString>

class RecordStore;

// The rows of Today's Reminders: homework and tasks not done whose date lies
// within their reminder lead or has passed, and each occurrence of an event
// that falls within its lead.

// Which record type a reminder row points into.
enum class ReminderKind
{
    Homework,
    Task,
    Event
};

// "Homework", "Task" or "Event": the For column and the HTML export.
QString reminderKindText(ReminderKind kind);

// When a reminder is due, `days` days from the given day: "14 Days",
// "Tomorrow", "Today", "Yesterday", "3 Days Ago". The When column and the
// HTML export.
QString reminderDueText(int days);

// The List choice of Today's Reminders mode: which kinds become rows. None
// admits no row (a List text that is none of the four).
enum class ReminderListFilter
{
    All,
    Homework,
    Tasks,
    Events,
    None
};

// The List box text of Today's Reminders mode: "All", "Homework", "Tasks",
// "Events", or None.
ReminderListFilter reminderListFilterFromText(const QString &listText);

// One row of the Today's Reminders list.
struct ReminderRow
{
    int ReminderRowIndex = 0; // RecordIndex in the assignment, task or event field lists
    ReminderKind ReminderRowKind = ReminderKind::Task;
    QString ReminderRowClassName; // the class of a homework row, "" otherwise
    QString ReminderRowType;
    QString ReminderRowDescription;
    int ReminderRowDaysUntil = 0; // ReminderRowDate less the given day: 0 today, -1 yesterday
    QDate ReminderRowDate;        // due date, task date, or the event's occurrence
    QString ReminderRowForeColor; // colour names
    QString ReminderRowBackColor;
};
// Moved in memory as plain bytes when the row list grows.
Q_DECLARE_TYPEINFO(ReminderRow, Q_RELOCATABLE_TYPE);

// What a reminder build leaves behind: rows in builder order (tasks, then
// homework, then events; each kind by RecordIndex, the occurrences of one
// event in the order of forEachOccurrence) and the three counts, taken before
// the List filter.
struct ReminderRowBuild
{
    QList<ReminderRow> rows;
    int HomeworkReminderCount = 0;
    int TaskReminderCount = 0;
    int EventReminderCount = 0; // occurrences, not events

    // Colour literals of the count boxes: TextBoxAssignments and TextBoxTasks
    // pale red with one reminder or more, white with none; TextBoxEvents
    // always white.
    QString assignmentsBoxBackColor() const;
    QString tasksBoxBackColor() const;
    QString eventsBoxBackColor() const;
};

// Builds the reminders for the day `today` from the task, assignment, class
// and event field lists of the store. The lead of a record is
// encoding::reminderLead of its Reminder ("None" 0, "1 Day" 1, "30 Days" 30).
// A record whose date does not read is not reminded; a null day gives no rows.
ReminderRowBuild BuildReminderRows(const RecordStore &store, QDate today, ReminderListFilter filter);
