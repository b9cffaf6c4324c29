#pragma once

#include "mode_list.h"
#include "reminder_rows.h"

// The Today's Reminders list: the homework, tasks and event occurrences
// whose reminder reaches the selected day (today in this mode), with the
// three counts.

// The cell of a reminder row under a column, on day `today`. Under "For" the
// export prints the class, or the kind of record where there is none.
ListCell reminderCell(const RecordStore &store, QDate today, const ReminderRow &row, ListColumnName column);

class ReminderList : public ModeList
{
public:
    explicit ReminderList(const RecordStore &store) : ModeList(store), m_source(store) {}

    ViewMode mode() const override { return ViewMode::Reminders; }
    ListBuild build(const ListChoices &choices) override;
    void sort(int SortColumn, int SortDirection) override;
    int rowCount() const override { return int(m_rows.size()); }
    QString foreColor(int position) const override { return row(position).ReminderRowForeColor(store()); }
    QString backColor(int position) const override { return row(position).ReminderRowBackColor(store()); }
    ListCell cell(int position, int column) const override;
    // A click below the last row does nothing.
    void openRow(int position, ListFlows &flows) const override
    {
        flows.EditRecord(row(position).ReminderRowKind, row(position).ReminderRowIndex);
    }

    // The rows in display order, as last built and sorted, and the day they
    // were built for.
    const QList<ReminderRow> &rows() const { return m_rows; }
    QDate today() const { return m_today; }
    // Builds reminder rows from the records this list reads, without
    // touching the list's own rows.
    ReminderRowBuild buildRows(QDate today, ReminderListFilter filter) const { return m_source.build(today, filter); }

private:
    const ReminderRow &row(int position) const { return m_rows.at(position - 1); }

    mutable ReminderSource m_source; // what the rule read, kept until the records change
    QList<ReminderRow> m_rows;
    QDate m_today;
};
