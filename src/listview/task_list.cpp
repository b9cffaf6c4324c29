/*
 * Selects the tasks for the list, counts them for the summary boxes and makes the text of each
 * cell. BuildTaskRows does the selecting and counting in one pass, and TaskList keeps both results
 * until the next build. A row holds a task number and two colours; sort and cell read the rest
 * from the store by that number, so rows kept after tasks are renumbered would show other tasks.
 */
#include "task_list.h"

#include "assignment_rows.h"
#include "list_sort.h"
#include "record_store.h"
#include "type_colors.h"
#include "values/date_text.h"
#include "view_modes.h"

namespace {

// The Range choice as a value, so that its text is compared once for a build and not once for each
// task. None stands for an unknown text and lets no task through.
enum class TaskRange
{
    Day,
    All,
    WithDate,
    WithoutDate,
    None
};

// The texts must match exactly, letter case included: "with date" is not "With Date" and gives
// None.
TaskRange taskRangeFromText(const QString &text)
{
    if (text == kRangeDay)
        return TaskRange::Day;
    if (text == kRangeAll)
        return TaskRange::All;
    if (text == kRangeWithDate)
        return TaskRange::WithDate;
    if (text == kRangeWithoutDate)
        return TaskRange::WithoutDate;
    return TaskRange::None;
}

bool inRange(const TaskLists &t, int i, TaskRange range, QDate d)
{
    switch (range) {
    case TaskRange::Day:
        // The flag is tested first: a date text stored with a task that has no deadline does not
        // count, and is not parsed.
        return encoding::isTrue(t.TaskDateExists.at(i)) && datetext::parse(t.TaskDate.at(i)) == d;
    case TaskRange::All:
        return true;
    case TaskRange::WithDate:
        return encoding::isTrue(t.TaskDateExists.at(i));
    case TaskRange::WithoutDate:
        return !encoding::isTrue(t.TaskDateExists.at(i));
    case TaskRange::None:
        break;
    }
    return false;
}

// "None" shows as an empty cell.
QString unlessNone(const QString &trimmed)
{
    return trimmed == QLatin1String("None") ? QString() : trimmed;
}

} // namespace

QList<SummaryFill> TaskSummary::boxes() const
{
    QString tint = kColorWhiteLiteral;
    // An empty Range has to be ruled out first: with 0 done of 0 the comparison below is false,
    // and the box would turn green as if all were done.
    if (TaskTotalCount != 0)
        tint = TaskDoneCount < TaskTotalCount ? kColorPaleRed : kColorPaleGreen;
    return {{SummaryBox::TextBoxTotalTasks, countText(TaskTotalCount), kColorWhiteLiteral},
            {SummaryBox::TextBoxFinishedTasks, countText(TaskUnfinishedCount()), tint}};
}

TaskRowBuild BuildTaskRows(const TaskLists &tasks, QDate d, const QString &rangeText, const QString &listText)
{
    const TaskRange range = taskRangeFromText(rangeText);
    const bool listAll = listText == kListAll;
    const bool listDone = listText == kListDone;
    const bool listNotDone = listText == kListNotDone;
    TaskRowBuild out;
    const int n = tasks.count();
    for (int i = 1; i <= n; ++i) {
        // Deleted tasks are dropped before the counting, so they affect neither the rows nor the
        // boxes.
        if (tasks.TaskDescription.at(i) == kDeletedRecordMark || !inRange(tasks, i, range, d))
            continue;
        // Counted before the List choice is applied. With 5 tasks in the Range, 2 of them done,
        // and the List "Done", there are 2 rows, but the total stays 5 and the unfinished count 3.
        ++out.summary.TaskTotalCount;
        const bool done = encoding::isTrue(tasks.TaskDone.at(i));
        if (done)
            ++out.summary.TaskDoneCount;
        // With an unknown List text all three flags are false, so nothing is listed although the
        // counts above still grow.
        if (!(listAll || (listDone && done) || (listNotDone && !done)))
            continue;
        out.rows.append({i, typeRowForeColor(), taskTypeBackColor(tasks.TaskType.at(i))});
    }
    return out;
}

QString taskListTitle(const ListChoices &choices)
{
    if (choices.range == kRangeDay)
        return QStringLiteral("Tasks for ") + datetext::longDate(choices.ClickedDate);
    if (choices.range == kRangeAll)
        return QStringLiteral("All Tasks");
    if (choices.range == kRangeWithDate)
        return QStringLiteral("All Tasks with Dates");
    return QStringLiteral("All Tasks without Dates");
}

ListBuild TaskList::build(const ListChoices &choices)
{
    TaskRowBuild built = BuildTaskRows(store().tasks, choices.ClickedDate, choices.range, choices.list);
    m_rows = std::move(built.rows);
    m_summary = built.summary;
    return {taskListTitle(choices), m_summary.boxes()};
}

void TaskList::sort(int SortColumn, int SortDirection)
{
    SortTaskList(m_rows, store().tasks, SortColumn, SortDirection);
}

ListCell taskCell(const TaskLists &t, int i, ListColumnName column)
{
    switch (column) {
    case ListColumnName::Name:
        return ListCell::fitted(t.TaskDescription.at(i));
    case ListColumnName::Type: {
        QString type = t.TaskType.at(i).trimmed();
        // unlessNone returns a text of its own, and the plain cell is made before printed takes
        // the moved one, so the move cannot empty what the list shows.
        return ListCell::plain(unlessNone(type)).printed(std::move(type));
    }
    case ListColumnName::Priority: {
        QString priority = t.TaskPriority.at(i).trimmed();
        return ListCell::plain(unlessNone(priority)).printed(std::move(priority));
    }
    case ListColumnName::Date:
        if (encoding::isTrue(t.TaskDateExists.at(i)))
            return ListCell::plain(mediumDateCell(t.TaskDate.at(i)));
        // Without a deadline the list shows nothing, while the printed form is a single space.
        return ListCell::plain(QString()).printed(QStringLiteral(" "));
    case ListColumnName::Done:
        return ListCell::check(encoding::isTrue(t.TaskDone.at(i)));
    default:
        return {};
    }
}

ListCell TaskList::cell(int position, int column) const
{
    // A position is a place in the sorted rows, counted from 1, and not a task number; the row at
    // that place supplies the number.
    return taskCell(store().tasks, row(position).TaskRowIndex, columnAt(column));
}
