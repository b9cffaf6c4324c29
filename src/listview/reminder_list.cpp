/*
 * Builds the reminder rows for the clicked day, sorts them and turns each into cells for the list
 * and the export. build keeps the rows and the day, and sort reorders those rows in place. cell
 * then reads by position in that order and counts days from the kept day, so build has to come
 * first.
 */
#include "reminder_list.h"

#include "list_sort.h"
#include "values/date_text.h"

ListBuild ReminderList::build(const ListChoices &choices)
{
    m_rows = QList<ReminderRow>();
    m_today = choices.ClickedDate;
    ReminderRowBuild built = m_source.build(m_today, reminderListFilterFromText(choices.list));
    // Only the rows are moved out; the counts are separate fields and are still read below.
    m_rows = std::move(built.rows);
    return {QStringLiteral("Reminders for ") + datetext::longDate(choices.ClickedDate),
            {{SummaryBox::TextBoxAssignments, countText(built.HomeworkReminderCount), built.assignmentsBoxBackColor()},
             {SummaryBox::TextBoxTasks, countText(built.TaskReminderCount), built.tasksBoxBackColor()},
             {SummaryBox::TextBoxEvents, countText(built.EventReminderCount), built.eventsBoxBackColor()}}};
}

void ReminderList::sort(int SortColumn, int SortDirection)
{
    SortReminderList(m_rows, store(), SortColumn, SortDirection);
}

// Takes a row and a day instead of a position, so it also serves rows from buildRows, which are
// not in the list.
ListCell reminderCell(const RecordStore &store, QDate today, const ReminderRow &r, ListColumnName column)
{
    switch (column) {
    case ListColumnName::For: {
        const QString kind = reminderKindText(r.ReminderRowKind);
        const QString &name = r.ReminderRowClassName(store);
        return ListCell::plain(kind).printed(name.isEmpty() ? kind : name);
    }
    case ListColumnName::Class:
        return ListCell::fitted(r.ReminderRowClassName(store));
    case ListColumnName::Type:
        return ListCell::plain(r.ReminderRowType(store));
    case ListColumnName::Description:
        return ListCell::fitted(r.ReminderRowDescription(store));
    case ListColumnName::When:
        // Depends on the day passed in, unlike Date below: a row built for another day needs that
        // same day here.
        return ListCell::plain(reminderDueText(r.ReminderRowDaysUntil(today)));
    case ListColumnName::Date:
        return ListCell::plain(datetext::mediumDate(r.ReminderRowDate()));
    case ListColumnName::Done:
        return ListCell::plain(QString()); // on the page only
    default:
        return {};
    }
}

ListCell ReminderList::cell(int position, int column) const
{
    // Positions start at 1 and row() does not check them: position 1 reads index 0, and an empty
    // list has no valid position.
    return reminderCell(store(), m_today, row(position), columnAt(column));
}
