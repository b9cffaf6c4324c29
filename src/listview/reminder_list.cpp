#include "reminder_list.h"

#include "list_sort.h"
#include "values/date_text.h"

ListBuild ReminderList::build(const ListChoices &choices)
{
    m_rows = QList<ReminderRow>();
    m_today = choices.ClickedDate;
    ReminderRowBuild built = m_source.build(m_today, reminderListFilterFromText(choices.list));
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

ListCell ReminderList::cell(int position, int column) const
{
    const ReminderRow &r = row(position);
    switch (column) {
    case 1:
        return ListCell::plain(reminderKindText(r.ReminderRowKind));
    case 2:
        return ListCell::fitted(r.ReminderRowClassName(store()));
    case 3:
        return ListCell::plain(r.ReminderRowType(store()));
    case 4:
        return ListCell::fitted(r.ReminderRowDescription(store()));
    case 5:
        return ListCell::plain(reminderDueText(r.ReminderRowDaysUntil(m_today)));
    case 6:
        return ListCell::plain(datetext::mediumDate(r.ReminderRowDate()));
    }
    return {};
}
