#pragma once

#include "mode_list.h"
#include "reminder_rows.h"

// The Today's Reminders list: the homework, tasks and event occurrences
// whose reminder reaches the selected day (today in this mode), with the
// three counts.

class ReminderList : public ModeList
{
public:
    using ModeList::ModeList;

    ViewMode mode() const override { return ViewMode::Reminders; }
    ListBuild build(const ListChoices &choices) override;
    void sort(int SortColumn, int SortDirection) override;
    int rowCount() const override { return int(m_rows.size()); }
    QString foreColor(int position) const override { return row(position).ReminderRowForeColor; }
    QString backColor(int position) const override { return row(position).ReminderRowBackColor; }
    ListCell cell(int position, int column) const override;
    // A click below the last row does nothing.
    void openRow(int position, ListFlows &flows) const override
    {
        flows.EditRecord(row(position).ReminderRowKind, row(position).ReminderRowIndex);
    }

    // The rows in display order, as last built and sorted.
    const QList<ReminderRow> &rows() const { return m_rows; }

private:
    const ReminderRow &row(int position) const { return m_rows.at(position - 1); }

    QList<ReminderRow> m_rows;
};
