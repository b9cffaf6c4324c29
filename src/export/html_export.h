#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct AssignmentLists;
struct EventLists;
struct EventRow;
class RecordStore;
struct ReminderRow;
struct StudySessionLists;
struct TaskLists;

// HTML export of the main window's lists: the rows of the current mode
// written into a template. Pure functions returning text.

// Record text made safe for a page: "&" first, then "<", ">" and the double
// quote.
QString HtmlEscape(const QString &text);

enum class ListExport
{
    Homework,
    StudySessions,
    Tasks,
    Reminders,
    Events
};

struct ListExportSpec
{
    QString proposedName; // "Homework List.html" ...
    QString dialogTitle;
    QString templateName; // in the device exec folder
};
const ListExportSpec &listExportSpec(ListExport kind);

// The page: every template line with each "~" replaced by "Created on " and
// `today` as a long date; after every line holding "insert" (any case) the
// rows, each as its row-open line, one line per cell and its row-close line.
// `rows` holds each row's cell values in column order, not yet escaped. Every
// line ends with CR LF.
QString RenderListExport(const QString &templateText, ListExport kind, const QList<QStringList> &rows,
                         QDate today);

// The cell values of one row of each list, in column order.
QStringList HomeworkListCells(const AssignmentLists &assignments, int assignmentIndex,
                              const QString &className, const QString &timeLeft);
QStringList StudyListCells(const AssignmentLists &assignments, const StudySessionLists &sessions,
                           int assignmentIndex, const QString &className, int sessionIndex);
QStringList TaskListCells(const TaskLists &tasks, int taskIndex);
QStringList ReminderListCells(const RecordStore &store, QDate today, const ReminderRow &row);
QStringList EventListCells(const EventLists &events, const EventRow &row);

// "Tomorrow", "Today", "Yesterday", "n Days", "n Days Ago".
QString reminderDistanceText(int daysUntil);

// The lines of a text: split at LF, a CR before it dropped; a last LF ends
// the last line.
QStringList templateLines(const QString &text);
