#pragma once

#include "dialogs/dialog_support.h"
#include "record_layout.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What the task editor is opened with and what it gives back. No widget code:
// the flows and their tests use these without a window.

// The typing limit of the description box; the record field holds 60.
inline constexpr int kTaskDescriptionTyped = 50;
// The width of the notes field as stored: a line break takes two.
inline constexpr int kTaskNotesWidth = kTaskRecord.field(&TaskLists::TaskNotes).width;

// The lists of the Type, Priority and Advance Notice boxes, in their order.
const QStringList &taskTypes();      // "None", "Class", ... "Idea"
const QStringList &taskPriorities(); // "None", "Low", "Medium", "High"
const QStringList &taskReminders();  // "None", "1 Day", "2 Days" ... "30 Days"

// The dialog's parameter block: how it is opened and, for a stored task, the
// task's fields as the lists hold them.
struct TaskParams
{
    DialogMode EditMode = DialogMode::New;
    QDate ClickedDate; // the main window's selected day: a new task's date

    // For "Edit".
    QString tempTaskDescription;
    QString tempTaskDateExists; // BooleanText
    QDate tempTaskDate;         // the stored date; invalid when it does not read as one (today is shown)
    QString tempTaskType;
    QString tempTaskPriority;
    QString tempTaskDone;  // BooleanText
    QString tempTaskNotes; // line breaks as stored: CR LF
    QString tempTaskReminder;
};

// What the caller reads after OK (or a confirmed Delete): the controls and
// the task date.
struct TaskResult
{
    QString TextBoxDescription; // as typed, not trimmed
    bool CheckBoxDeadline = false;
    QDate tempTaskDate; // the deadline while CheckBoxDeadline is ticked
    QString ComboType = QStringLiteral("None");
    QString ComboPriority = QStringLiteral("None");
    bool CheckBoxDone = false;
    QString TextBoxNotes; // line breaks as stored: CR LF
    QString ComboRemindMe = QStringLiteral("None");
};

// The OK checks in their order; the first that fails. Besides the empty
// name and a reminder without a deadline, a name that would read back as the
// deleted mark and any text the record cannot hold are refused.
std::optional<FieldProblem> ValidateTask(const TaskResult &task);

// The messages and questions of the task editor.
namespace taskmsg {
inline const QString kNoName = QStringLiteral("This task has no name.");
// The name that marks deleted tasks.
inline const QString kDeletedMark = QStringLiteral("There is already a Task with this name.");
inline const QString kReminderNeedsDeadline =
    QStringLiteral("Set a Deadline for this Task if you want a Reminder.");
inline const QString kCancelNew = QStringLiteral("Cancel this Task?");
inline const QString kCancelEdit = QStringLiteral("Cancel all changes to this Task?");
inline const QString kConfirmDelete = QStringLiteral("Are you sure you want to Delete this Task?");
} // namespace taskmsg

// The entry of `list` equal to `text` (exact, case-sensitive), or the list's
// first entry ("None") when none is.
QString listEntryOrFirst(const QStringList &list, const QString &text);
