/*
 * Supplies the choices of the task editor's lists and checks what was entered in it. Each list is
 * a function-local static, built at the first call and shared by reference afterwards. The first
 * entry, "None", has a meaning of its own: ValidateTask() compares the reminder with it and
 * listEntryOrFirst() falls back on it, so it must stay first.
 */
#include "task_edit.h"

#include "record_store.h"

const QStringList &taskTypes()
{
    static const QStringList list = {
        QStringLiteral("None"),    QStringLiteral("Class"),      QStringLiteral("School"),
        QStringLiteral("Home"),    QStringLiteral("Personal"),   QStringLiteral("Friends"),
        QStringLiteral("Family"),  QStringLiteral("Recreation"), QStringLiteral("Work"),
        QStringLiteral("Project"), QStringLiteral("Idea")};
    return list;
}

const QStringList &taskPriorities()
{
    static const QStringList list = {QStringLiteral("None"), QStringLiteral("Low"), QStringLiteral("Medium"),
                                     QStringLiteral("High")};
    return list;
}

const QStringList &taskReminders()
{
    static const QStringList list = [] {
        QStringList l = {QStringLiteral("None"), QStringLiteral("1 Day")};
        // "1 Day" stands apart for its singular; the loop adds "2 Days" to "30 Days", 31 entries
        // in all.
        for (int n = 2; n <= 30; ++n)
            l.append(QString::number(n) + QStringLiteral(" Days"));
        return l;
    }();
    return list;
}

std::optional<FieldProblem> ValidateTask(const TaskResult &task)
{
    // Blanks count as a name: only the empty text is refused.
    const QString name = QStringLiteral("TextBoxDescription");
    if (task.TextBoxDescription.isEmpty())
        return FieldProblem{name, taskmsg::kNoName};
    if (readsAsDeletedMark(task.TextBoxDescription))
        return FieldProblem{name, taskmsg::kDeletedMark};
    if (auto problem = unstorableLine(name, task.TextBoxDescription))
        return problem;
    // "3 Days" with CheckBoxDeadline unticked is refused; "None" passes either way.
    if (task.ComboRemindMe != taskReminders().first() && !task.CheckBoxDeadline)
        return FieldProblem{QStringLiteral("CheckBoxDeadline"), taskmsg::kReminderNeedsDeadline};
    const QString notes = QStringLiteral("TextBoxNotes");
    if (auto problem = unstorableText(notes, task.TextBoxNotes))
        return problem;
    return notesBeyondWidth(notes, task.TextBoxNotes, kTaskNotesWidth);
}

QString listEntryOrFirst(const QStringList &list, const QString &text)
{
    // value(0) gives an empty string for an empty list, where first() would not be allowed.
    return list.contains(text) ? text : list.value(0);
}
