#include "reminder_rows.h"

#include "date_text.h"
#include "event_rule.h"
#include "record_store.h"
#include "type_colors.h"
#include "view_modes.h"

#include <QHash>

namespace {

QString countTint(int count)
{
    return count != 0 ? kColorPaleRed : kColorWhiteLiteral;
}

bool admits(ReminderListFilter filter, ReminderKind kind)
{
    switch (filter) {
    case ReminderListFilter::All:
        return true;
    case ReminderListFilter::Homework:
        return kind == ReminderKind::Homework;
    case ReminderListFilter::Tasks:
        return kind == ReminderKind::Task;
    case ReminderListFilter::Events:
        return kind == ReminderKind::Event;
    case ReminderListFilter::None:
        break;
    }
    return false;
}

int daysBetween(QDate from, QDate to)
{
    return int(from.daysTo(to));
}

// One build of the reminder rows for one day.
class ReminderBuilder
{
public:
    ReminderBuilder(const RecordStore &store, QDate today, ReminderListFilter filter)
        : m_store(store), m_today(today), m_filter(filter)
    {
    }

    void CollectTaskReminders();
    void CollectHomeworkReminders();
    void CollectEventReminders();

    ReminderRowBuild take() { return std::move(m_build); }

private:
    void AddEventReminder(int i, QDate occurrence);
    // Whether a dated item with this lead is reminded today: from its date
    // less the lead on, with no end while it is not done.
    bool isDue(QDate date, int lead) const { return date.isValid() && daysBetween(m_today, date) <= lead; }

    const RecordStore &m_store;
    QDate m_today;
    ReminderListFilter m_filter;
    ReminderRowBuild m_build;
};

void ReminderBuilder::CollectTaskReminders()
{
    const TaskLists &tasks = m_store.tasks;
    const bool admitted = admits(m_filter, ReminderKind::Task);
    const int n = tasks.count();
    for (int i = 1; i <= n; ++i) {
        if (!encoding::isTrue(tasks.TaskDateExists.at(i)) ||
            tasks.TaskDescription.at(i) == kDeletedRecordMark || encoding::isTrue(tasks.TaskDone.at(i)))
            continue;
        const QDate date = datetext::parse(tasks.TaskDate.at(i));
        if (!isDue(date, encoding::reminderLead(tasks.TaskReminder.at(i))))
            continue;
        ++m_build.TaskReminderCount;
        if (!admitted)
            continue;
        const QString &type = tasks.TaskType.at(i);
        m_build.rows.append(ReminderRow{i, ReminderKind::Task, QString(), type, tasks.TaskDescription.at(i),
                                        daysBetween(m_today, date), date, typeRowForeColor(),
                                        taskTypeBackColor(type)});
    }
}

void ReminderBuilder::CollectHomeworkReminders()
{
    const AssignmentLists &assignments = m_store.assignments;
    const ClassLists &classes = m_store.classes;
    const bool admitted = admits(m_filter, ReminderKind::Homework);

    // The class of an assignment is the one whose ID equals its ClassLink, as
    // numbers; IDs are unique, and should two ever share one the first counts.
    QHash<int, int> classById;
    if (admitted) {
        for (int c = 1; c <= classes.count(); ++c) {
            int id = 0;
            if (encoding::toRecordNumber(classes.ClassID.at(c), id) && !classById.contains(id))
                classById.insert(id, c);
        }
    }

    const int n = assignments.count();
    for (int i = 1; i <= n; ++i) {
        if (assignments.AssignmentDescription.at(i) == kDeletedRecordMark ||
            encoding::isTrue(assignments.AssignmentDone.at(i)))
            continue;
        const QDate date = datetext::parse(assignments.AssignmentDate.at(i));
        if (!isDue(date, encoding::reminderLead(assignments.AssignmentReminder.at(i))))
            continue;
        ++m_build.HomeworkReminderCount;
        if (!admitted)
            continue;
        ReminderRow row{i,
                        ReminderKind::Homework,
                        QString(),
                        assignments.AssignmentType.at(i),
                        assignments.AssignmentDescription.at(i),
                        daysBetween(m_today, date),
                        date,
                        typeRowForeColor(),
                        plainRowBackColor()};
        int link = 0;
        if (encoding::toRecordNumber(assignments.AssignmentClassLink.at(i), link)) {
            if (const auto found = classById.constFind(link); found != classById.cend()) {
                row.ReminderRowClassName = classes.ClassName.at(*found);
                row.ReminderRowForeColor = classes.ClassForeColor.at(*found);
                row.ReminderRowBackColor = classes.ClassBackColor.at(*found);
            }
        }
        m_build.rows.append(std::move(row));
    }
}

void ReminderBuilder::CollectEventReminders()
{
    const EventLists &events = m_store.events;
    const int n = events.count();
    for (int i = 1; i <= n; ++i) {
        const EventRule rule = parseEventRule(events, i);
        if (!rule.valid)
            continue;
        const QDate last = m_today.addDays(encoding::reminderLead(events.EventReminder.at(i)));
        forEachOccurrence(rule, m_today, last, [this, i](QDate occ) { AddEventReminder(i, occ); });
    }
}

void ReminderBuilder::AddEventReminder(int i, QDate occurrence)
{
    ++m_build.EventReminderCount;
    if (!admits(m_filter, ReminderKind::Event))
        return;
    const EventLists &events = m_store.events;
    const QString &type = events.EventType.at(i);
    m_build.rows.append(ReminderRow{i, ReminderKind::Event, QString(), type, events.EventDescription.at(i),
                                    daysBetween(m_today, occurrence), occurrence, typeRowForeColor(),
                                    eventTypeBackColor(type)});
}

} // namespace

QString reminderKindText(ReminderKind kind)
{
    switch (kind) {
    case ReminderKind::Homework:
        return QStringLiteral("Homework");
    case ReminderKind::Task:
        return QStringLiteral("Task");
    case ReminderKind::Event:
        break;
    }
    return QStringLiteral("Event");
}

QString reminderDueText(int days)
{
    if (days > 1)
        return QString::number(days) + QStringLiteral(" Days");
    if (days == 1)
        return QStringLiteral("Tomorrow");
    if (days == 0)
        return QStringLiteral("Today");
    if (days == -1)
        return QStringLiteral("Yesterday");
    return QString::number(-qint64(days)) + QStringLiteral(" Days Ago");
}

QString ReminderRowBuild::assignmentsBoxBackColor() const
{
    return countTint(HomeworkReminderCount);
}
QString ReminderRowBuild::tasksBoxBackColor() const
{
    return countTint(TaskReminderCount);
}
QString ReminderRowBuild::eventsBoxBackColor() const
{
    return kColorWhiteLiteral;
}

ReminderListFilter reminderListFilterFromText(const QString &listText)
{
    if (listText == kListAll)
        return ReminderListFilter::All;
    if (listText == kListHomework)
        return ReminderListFilter::Homework;
    if (listText == kListTasks)
        return ReminderListFilter::Tasks;
    if (listText == kListEvents)
        return ReminderListFilter::Events;
    return ReminderListFilter::None;
}

ReminderRowBuild BuildReminderRows(const RecordStore &store, QDate today, ReminderListFilter filter)
{
    ReminderBuilder builder(store, today, filter);
    if (today.isValid()) {
        builder.CollectTaskReminders();
        builder.CollectHomeworkReminders();
        builder.CollectEventReminders();
    }
    return builder.take();
}
