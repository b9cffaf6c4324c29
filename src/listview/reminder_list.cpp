#include "reminder_list.h"

#include "date_text.h"
#include "list_sort.h"

ListBuild ReminderList::build(const ListChoices &choices)
{
    m_rows = QList<ReminderRow>();
    ReminderRowBuild built =
        BuildReminderRows(store(), choices.ClickedDate, reminderListFilterFromText(choices.list));
    m_rows = std::move(built.rows);
    return {QStringLiteral("Reminders for ") + datetext::longDate(choices.ClickedDate),
            {{SummaryBox::TextBoxAssignments, countText(built.HomeworkReminderCount), built.assignmentsBoxBackColor()},
             {SummaryBox::TextBoxTasks, countText(built.TaskReminderCount), built.tasksBoxBackColor()},
             {SummaryBox::TextBoxEvents, countText(built.EventReminderCount), built.eventsBoxBackColor()}}};
}

void ReminderList::sort(int SortColumn, int SortDirection)
{
    SortReminderList(m_rows, SortColumn, SortDirection);
}

ListCell ReminderList::cell(int position, int column) const
{
    const ReminderRow &r = row(position);
    switch (column) {
    case 1:
        return ListCell::plain(reminderKindText(r.ReminderRowKind));
    case 2:
        return ListCell::fitted(r.ReminderRowClassName);
    case 3:
        return ListCell::plain(r.ReminderRowType);
    case 4:
        return ListCell::fitted(r.ReminderRowDescription);
    case 5:
        return ListCell::plain(reminderDueText(r.ReminderRowDaysUntil));
    case 6:
        // A date that does not read shows nothing.
        return ListCell::plain(r.ReminderRowDate.isValid() ? datetext::mediumDate(r.ReminderRowDate) : QString());
    }
    return {};
}
