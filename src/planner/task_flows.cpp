/*
 * Opens the task editor for a new or a stored task and carries its answer into the task store.
 * fieldsOf() turns the answer into one TaskFields, from which listItems() makes the list entries
 * and fillBuffer() fills CurrentTask, so both get the same values. The save runs in a lambda
 * handed to storeNewRecord() or storeEditedRecord(), and it must fill CurrentTask before it calls
 * SaveTaskRecord(), which takes only a number.
 */
#include "task_flows.h"

#include "record_items.h"
#include "values/clock.h"
#include "values/date_text.h"

namespace {

// One task as the flows store it: the same values fill the list items and
// the write buffer.
struct TaskFields
{
    QDate Date;
    QString Description, DateExists, Type, Priority, Done, Reminder, Notes;
};

TaskFields fieldsOf(const TaskResult &r)
{
    TaskFields f;
    // Without a deadline a task carries the day it was saved.
    const bool deadline = r.CheckBoxDeadline && r.tempTaskDate.isValid();
    // A ticked deadline whose date is invalid takes today as well, while DateExists below follows
    // the tick alone.
    f.Date = deadline ? r.tempTaskDate : Clock::instance().today();
    f.Description = r.TextBoxDescription;
    f.DateExists = encoding::booleanText(r.CheckBoxDeadline);
    f.Type = r.ComboType;
    f.Priority = r.ComboPriority;
    f.Done = encoding::booleanText(r.CheckBoxDone);
    f.Reminder = r.ComboRemindMe;
    f.Notes = r.TextBoxNotes;
    return f;
}

void fillBuffer(TaskBuffer &b, const QString &recordNo, const QString &id, const TaskFields &f)
{
    b.CurrentTaskRecordNo = recordNo;
    b.CurrentTaskID = id;
    b.CurrentTaskDate = f.Date;
    b.CurrentTaskDescription = f.Description;
    b.CurrentTaskDateExists = f.DateExists;
    b.CurrentTaskType = f.Type;
    b.CurrentTaskPriority = f.Priority;
    b.CurrentTaskDone = f.Done;
    b.CurrentTaskNotes = f.Notes;
    b.CurrentTaskReminder = f.Reminder;
}

// The lists of one task after its number and ID, with the item each takes
// from the fields.
RecordItems<TaskLists> listItems(const TaskFields &f)
{
    using L = TaskLists;
    // The date becomes text only here; the buffer keeps it as a QDate. Number and ID are left out
    // because NewTask() adds them itself and an edit must not change them.
    return {{&L::TaskDate, datetext::format(f.Date)},
            {&L::TaskDescription, f.Description},
            {&L::TaskDateExists, f.DateExists},
            {&L::TaskType, f.Type},
            {&L::TaskPriority, f.Priority},
            {&L::TaskDone, f.Done},
            {&L::TaskReminder, f.Reminder},
            {&L::TaskNotes, f.Notes}};
}

} // namespace

bool NewTask(RecordStore &store, PlannerForms &forms, QDate ClickedDate)
{
    TaskParams params;
    params.EditMode = DialogMode::New;
    params.ClickedDate = ClickedDate;
    const std::optional<TaskResult> result = forms.editTask(params);
    if (!result)
        return false;

    const TaskFields f = fieldsOf(*result);
    // Taken once and used for the list items and the buffer alike, as record number and as ID.
    const QString number = QString::number(store.NextTaskRecord());
    storeNewRecord(store, store.tasks,
                   numberedItems(&TaskLists::TaskRecordNo, &TaskLists::TaskID, number, listItems(f)), [&] {
                       fillBuffer(store.CurrentTask, number, number, f);
                       return store.SaveTaskRecord(0);
                   });
    return true;
}

bool EditTask(RecordStore &store, PlannerForms &forms, int index)
{
    TaskLists &t = store.tasks;
    // Indexes are used unshifted in the lists: with a count() of 3, 1 to 3 pass, while 0 and 4
    // return before the editor opens.
    if (index < 1 || index > t.count())
        return false;

    TaskParams params;
    params.EditMode = DialogMode::Edit;
    params.tempTaskDescription = t.TaskDescription.at(index);
    params.tempTaskDateExists = t.TaskDateExists.at(index);
    params.tempTaskDate = datetext::parse(t.TaskDate.at(index));
    params.tempTaskType = t.TaskType.at(index);
    params.tempTaskPriority = t.TaskPriority.at(index);
    params.tempTaskDone = t.TaskDone.at(index);
    params.tempTaskNotes = t.TaskNotes.at(index);
    params.tempTaskReminder = t.TaskReminder.at(index);
    const std::optional<TaskResult> result = forms.editTask(params);
    if (!result)
        return false;

    const TaskFields f = fieldsOf(*result);
    storeEditedRecord(store, t, index, listItems(f), [&] {
        // Number and ID come from the lists, since the editor's result has neither. The next line
        // reads the number back from CurrentTask, so this call has to come first.
        fillBuffer(store.CurrentTask, t.TaskRecordNo.at(index), t.TaskID.at(index), f);
        return store.SaveTaskRecord(encoding::recordNumberToRewrite(store.CurrentTask.CurrentTaskRecordNo));
    });
    return true;
}
