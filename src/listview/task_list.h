#pragma once

#include "list_rows.h"
#include "mode_list.h"

#include <optional>

struct TaskLists;

// The Tasks list: one row per task of the Range choice ("Day": a deadline on
// the selected day; "All"; "With Date"; "Without Date"), narrowed by the List
// choice ("All", "Done", "Not Done"), with the two summary boxes.

struct TaskSummary
{
    int TaskTotalCount = 0; // tasks in the Range, whatever the List choice
    int TaskDoneCount = 0;  // of these, the done ones
    int TaskUnfinishedCount() const { return TaskTotalCount - TaskDoneCount; }

    // TextBoxTotalTasks, always white, and TextBoxFinishedTasks: white while
    // no task is in the Range, pale red while some are unfinished, pale green
    // when all are done.
    QList<SummaryFill> boxes() const;
};

struct TaskRowBuild
{
    QList<TaskRow> rows;
    TaskSummary summary;
};

// `BuildTaskRows`: `d` is the day of the Range "Day" and is not read for any
// other Range. A Range or List text that is none of the mode's selects no
// task (the Range) or lists none (the List). Deleted tasks are neither
// listed nor counted; rows come in task order.
TaskRowBuild BuildTaskRows(const TaskLists &tasks, QDate d, const QString &rangeText, const QString &listText);

// "Tasks for " and the long date for the Range "Day"; "All Tasks", "All
// Tasks with Dates" or "All Tasks without Dates" for the others.
QString taskListTitle(const ListChoices &choices);

// The cell of task i's row under a column. The list leaves a type or a
// priority of "None" blank; the export prints it.
ListCell taskCell(const TaskLists &tasks, int i, ListColumnName column);

class TaskList : public ModeList
{
public:
    using ModeList::ModeList;

    ViewMode mode() const override { return ViewMode::Tasks; }
    ListBuild build(const ListChoices &choices) override;
    void sort(int SortColumn, int SortDirection) override;
    int rowCount() const override { return int(m_rows.size()); }
    QString foreColor(int position) const override { return row(position).TaskRowForeColor; }
    QString backColor(int position) const override { return row(position).TaskRowBackColor; }
    ListCell cell(int position, int column) const override;
    void openRow(int position, ListFlows &flows) const override { flows.EditTask(row(position).TaskRowIndex); }
    void openBelowRows(ListFlows &flows) const override { flows.NewTask(); }

    // The rows in display order, as last built and sorted.
    const QList<TaskRow> &rows() const { return m_rows; }
    const TaskSummary &summary() const { return m_summary; }

private:
    const TaskRow &row(int position) const { return m_rows.at(position - 1); }

    QList<TaskRow> m_rows;
    TaskSummary m_summary;
};
