#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

class QIODevice;
struct AssignmentLists;
struct EventLists;
struct EventRow;
class EventRowTexts;
class RecordStore;
struct ReminderRow;
struct StudySessionLists;
struct TaskLists;

// HTML export of the main window's lists: the rows of the current mode
// written into a template, straight to a device.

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

// The rows of a list as the page asks for them: `count` rows, and row n's
// (from 0) cell values in column order, not yet escaped, made by `cells(n)`
// only when the row is written. An Events list over a Year can hold millions
// of rows: their texts are never all held at once.
struct ListExportRows
{
    qsizetype count = 0;
    std::function<QStringList(qsizetype)> cells;
};

// The export rows of a list's own rows, each row's cells made by `cells(row)`.
// `rows` is shared, not copied.
template <class Row, class Cells> ListExportRows listExportRows(const QList<Row> &rows, Cells cells)
{
    return {rows.size(), [rows, cells = std::move(cells)](qsizetype n) mutable { return cells(rows.at(n)); }};
}
// Rows whose cell values are already made.
ListExportRows listExportRows(const QList<QStringList> &rows);

// The page, written to `out` as UTF-8 a piece at a time: every template line
// with each "~" replaced by "Created on " and `today` as a long date; after
// every line holding "insert" (any case) the rows, each as its row-open line,
// one line per cell and its row-close line. Every line ends with CR LF.
// Returns false when `out` did not take every byte.
bool WriteListExport(QIODevice &out, const QString &templateText, ListExport kind, const ListExportRows &rows,
                     QDate today);
// The same page as text.
QString RenderListExport(const QString &templateText, ListExport kind, const QList<QStringList> &rows,
                         QDate today);

// The cell values of one row of each list, in column order: the columns of
// the list that the export prints (listColumns), each as ListCell::pageText.
QStringList HomeworkListCells(const AssignmentLists &assignments, int assignmentIndex,
                              const QString &className, const QString &timeLeft);
QStringList StudyListCells(const AssignmentLists &assignments, const StudySessionLists &sessions,
                           int assignmentIndex, const QString &className, int sessionIndex);
QStringList TaskListCells(const TaskLists &tasks, int taskIndex);
QStringList ReminderListCells(const RecordStore &store, QDate today, const ReminderRow &row);
QStringList EventListCells(const EventLists &events, const EventRow &row);

// EventListCells for row after row of one list, as an export asks for them:
// each day's date and each event's time made into text once.
class EventListCellMaker
{
public:
    explicit EventListCellMaker(const EventLists &events);
    QStringList operator()(const EventRow &row);

private:
    const EventLists *m_events;
    std::shared_ptr<EventRowTexts> m_texts; // kept, shared by the maker's copies
};

// "Tomorrow", "Today", "Yesterday", "n Days", "n Days Ago".
QString reminderDistanceText(int daysUntil);

// The lines of a text: split at LF, a CR before it dropped; a last LF ends
// the last line.
QStringList templateLines(const QString &text);
