/*
 * Builds the reminder rows for one day and supplies each row's texts and colours when asked.
 * ReminderSource::build first brings its stored facts up to date, then a ReminderBuilder goes
 * through tasks, homework and events, counting what is due and appending the rows the List filter
 * admits. A row holds the record's index rather than its texts, so the ReminderRow methods read
 * the store again and have to cope with a record that has gone since.
 */
#include "reminder_rows.h"

#include "assignment_facts.h"
#include "event_rule.h"
#include "record_store.h"
#include "type_colors.h"
#include "values/date_text.h"
#include "view_modes.h"

#include <QHash>

#include <limits>
#include <vector>

namespace {

QString countTint(int count)
{
    return count != 0 ? kColorPaleRed : kColorWhiteLiteral;
}

bool admits(ReminderListFilter filter, ReminderKind kind)
{
    // None admits no row, but the builder still counts, because counting does not depend on the
    // filter.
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

// Has to be tested before any comparison of days: as the smallest value it would pass for a date
// long past, and such an item would be due on every day.
constexpr qint32 kNotReminded = std::numeric_limits<qint32>::min();

} // namespace

// A task's or an assignment's day as a Julian day, kNotReminded when it is
// never reminded (deleted, done, no date or one that does not read), and its
// lead. Outside the unnamed namespace: ReminderSource::Facts, a class the
// header declares, holds it.
namespace reminderrows {
struct DatedFact
{
    qint32 day = kNotReminded;
    qint32 lead = 0;
};
} // namespace reminderrows

namespace {

using reminderrows::DatedFact;

qint32 dayAt(const FieldList &dates, int i)
{
    const QDate date = fieldread::dateAt(dates, i);
    return date.isValid() ? qint32(date.toJulianDay()) : kNotReminded;
}

template<class Lists>
bool holds(const Lists &lists, int i)
{
    // A row may be older than the lists it is looked up in, so its index is checked before each
    // access. RecordIndex is 1-based, so 0 is refused.
    return i >= 1 && i <= lists.count();
}

} // namespace

struct ReminderSource::Facts
{
    // Each watch has to list every field its read method uses. A field read there but not listed
    // here could change without the facts being read again. The types are left out, since no fact
    // depends on them and the rows read them from the store.
    explicit Facts(const RecordStore &store)
        : taskFields{&store.tasks.TaskDateExists, &store.tasks.TaskDescription, &store.tasks.TaskDone,
                     &store.tasks.TaskDate, &store.tasks.TaskReminder},
          eventFields{&store.events.EventDescription, &store.events.EventDate,       &store.events.EventRecurrence,
                      &store.events.EventEnd,         &store.events.EventEndDate,    &store.events.EventRepeatDaily,
                      &store.events.EventSameDate,    &store.events.EventRepeatNumber, &store.events.EventRepeatDay,
                      &store.events.EventReminder}
    {
    }

    void readTasks(const TaskLists &t);
    void readEvents(const EventLists &e);

    // Each kind's facts are read again only for the records whose fields
    // changed since (FieldWatch). The homework's are the store's
    // (RecordStore::assignmentFacts).
    FieldWatch taskFields, eventFields;
    std::vector<DatedFact> tasks; // position i - 1 for RecordIndex i
    // eventRules and eventLeads run in parallel: position i - 1 in both belongs to the event with
    // RecordIndex i.
    std::vector<EventRule> eventRules;
    std::vector<qint32> eventLeads;
};

void ReminderSource::Facts::readTasks(const TaskLists &t)
{
    taskFields.update(
        t.count(), [this](int n) { tasks.resize(size_t(n)); },
        [this, &t](int i) {
            DatedFact &f = tasks[size_t(i - 1)];
            // Reset first, so that the early return below leaves the task as not reminded, also
            // when it was due before and has now been done or deleted.
            f = DatedFact();
            if (!fieldread::isTrueAt(t.TaskDateExists, i) || fieldread::isDeletedAt(t.TaskDescription, i) ||
                fieldread::isTrueAt(t.TaskDone, i))
                return;
            // An unreadable date gives kNotReminded as the day, and the lead then has no effect.
            f = {dayAt(t.TaskDate, i), qint32(fieldread::reminderLeadAt(t.TaskReminder, i))};
        });
}

void ReminderSource::Facts::readEvents(const EventLists &e)
{
    eventFields.update(
        e.count(),
        [this](int n) {
            eventRules.resize(size_t(n));
            eventLeads.resize(size_t(n), 0);
        },
        [this, &e](int i) {
            const size_t k = size_t(i - 1);
            eventRules[k] = parseEventRule(e, i);
            // An event with an invalid rule is skipped by CollectEventReminders, so its lead of 0
            // is never used.
            eventLeads[k] = eventRules[k].valid ? qint32(fieldread::reminderLeadAt(e.EventReminder, i)) : 0;
        });
}

namespace {

// One build of the reminder rows for one day, from the facts.
class ReminderBuilder
{
public:
    // Made for a single build: it refers to the facts without copying them, and take moves the
    // result out, so take comes last.
    ReminderBuilder(const ReminderSource::Facts &facts, const AssignmentFacts &homework, QDate today,
                    ReminderListFilter filter)
        : m_facts(facts), m_homework(homework), m_today(today), m_todayDay(today.toJulianDay()), m_filter(filter)
    {
    }

    void CollectTaskReminders();
    void CollectHomeworkReminders();
    void CollectEventReminders();

    ReminderRowBuild take() { return std::move(m_build); }

private:
    void AddEventReminder(int i, QDate occurrence, bool admitted);
    // Whether a dated item with this lead is reminded today: from its date
    // less the lead on, with no end while it is not done.
    bool isDue(const DatedFact &f) const { return f.day != kNotReminded && f.day - m_todayDay <= f.lead; }

    const ReminderSource::Facts &m_facts;
    const AssignmentFacts &m_homework;
    QDate m_today;
    // Kept in 64 bits so that the subtraction in isDue is done in 64 bits and cannot overflow for
    // a far-off date.
    qint64 m_todayDay;
    ReminderListFilter m_filter;
    ReminderRowBuild m_build;
};

void ReminderBuilder::CollectTaskReminders()
{
    const bool admitted = admits(m_filter, ReminderKind::Task);
    const std::vector<DatedFact> &tasks = m_facts.tasks;
    for (size_t k = 0; k < tasks.size(); ++k) {
        // With a lead of 3, a task dated day 100 is first due on day 97, as 100 - 97 is 3; on day
        // 96 the difference is 4. After day 100 the difference is negative, so an overdue task
        // stays listed.
        if (!isDue(tasks[k]))
            continue;
        // Counted before the filter is applied, so the count stays the same whichever list is
        // chosen.
        ++m_build.TaskReminderCount;
        if (admitted)
            m_build.rows.append(ReminderRow(ReminderKind::Task, int(k + 1), QDate::fromJulianDay(tasks[k].day)));
    }
}

void ReminderBuilder::CollectHomeworkReminders()
{
    const bool admitted = admits(m_filter, ReminderKind::Homework);
    const std::vector<AssignmentFacts::Assignment> &homework = m_homework.assignments();
    for (size_t k = 0; k < homework.size(); ++k) {
        const AssignmentFacts::Assignment &a = homework[k];
        // The store's facts keep deleted, done and undated assignments as separate marks, unlike
        // the task facts, which fold them into kNotReminded. They are sorted out here because
        // isDue does not know kNoDay.
        if (a.deleted || a.done || a.due == AssignmentFacts::kNoDay)
            continue;
        const DatedFact f{qint32(a.due), a.lead};
        if (!isDue(f))
            continue;
        ++m_build.HomeworkReminderCount;
        // The class is looked up only for an assignment that becomes a row.
        if (admitted)
            m_build.rows.append(ReminderRow(ReminderKind::Homework, int(k + 1), QDate::fromJulianDay(f.day),
                                            m_homework.classWithId(a.classLink)));
    }
}

void ReminderBuilder::CollectEventReminders()
{
    const bool admitted = admits(m_filter, ReminderKind::Event);
    const std::vector<EventRule> &rules = m_facts.eventRules;
    for (size_t k = 0; k < rules.size(); ++k) {
        if (!rules[k].valid)
            continue;
        const int i = int(k + 1);
        // The window runs from today to today plus the lead, both included, so unlike a task an
        // event is not reminded once its day has passed. A lead of 0 looks at today alone.
        const QDate last = m_today.addDays(m_facts.eventLeads[k]);
        // One event can give several rows: a weekly event ticked for today's weekday, with a lead
        // of 7, appears for today and for the same day next week. The count is therefore of
        // occurrences, not of events.
        forEachOccurrence(rules[k], m_today, last,
                          [this, i, admitted](QDate occurrence) { AddEventReminder(i, occurrence, admitted); });
    }
}

void ReminderBuilder::AddEventReminder(int i, QDate occurrence, bool admitted)
{
    ++m_build.EventReminderCount;
    if (admitted)
        m_build.rows.append(ReminderRow(ReminderKind::Event, i, occurrence));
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

// `days` counts from today to the due day and is negative for a past one: 2 gives "2 Days" and -3
// gives "3 Days Ago".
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
    // Widened before the sign is turned, because the smallest int has no positive counterpart in
    // an int.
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
    // Unlike the other two boxes, this one does not turn red when its count is above zero.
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
    // Any other text lists nothing rather than everything.
    return ReminderListFilter::None;
}

// The facts' watches are given pointers to the store's own lists, so the store has to outlive this
// source.
ReminderSource::ReminderSource(const RecordStore &store) : m_store(store), m_facts(std::make_unique<Facts>(store)) {}

// Defined here because Facts is complete only in this file, and destroying the pointer to it needs
// the complete type.
ReminderSource::~ReminderSource() = default;

ReminderRowBuild ReminderSource::build(QDate today, ReminderListFilter filter)
{
    // A null date has no usable Julian day to measure the due dates against.
    if (!today.isValid())
        return {};
    Facts &facts = *m_facts;
    // Both reads have to come before the builder runs, since it looks only at the facts and would
    // otherwise work from the state of the last build.
    facts.readTasks(m_store.tasks);
    facts.readEvents(m_store.events);
    ReminderBuilder builder(facts, m_store.assignmentFacts(), today, filter);
    // The order of these three calls is the order of the rows: tasks, then homework, then events.
    builder.CollectTaskReminders();
    builder.CollectHomeworkReminders();
    builder.CollectEventReminders();
    return builder.take();
}

ReminderRowBuild BuildReminderRows(const RecordStore &store, QDate today, ReminderListFilter filter)
{
    // The source lives for this one call, so all records are read anew. A caller that builds
    // repeatedly saves that work by keeping a ReminderSource.
    return ReminderSource(store).build(today, filter);
}

// --- A row's texts, read from its record -------------------------------------

const QString &ReminderRow::ReminderRowClassName(const RecordStore &store) const
{
    // Static because the method returns a reference, which must not point to a local string.
    static const QString none;
    if (ReminderRowKind != ReminderKind::Homework || !holds(store.classes, ReminderRowClass))
        return none;
    return store.classes.ClassName.at(ReminderRowClass);
}

namespace {

// One text field of a row's record, by the row's kind; "" for a record that
// is gone.
const QString &recordText(const RecordStore &store, const ReminderRow &row, FieldList AssignmentLists::*homework,
                          FieldList TaskLists::*task, FieldList EventLists::*event)
{
    // The three member pointers name the same kind of field in each list, and the switch follows
    // the one that fits the row. This keeps the index check in one place for both the type and the
    // description.
    static const QString none;
    const int i = row.ReminderRowIndex;
    switch (row.ReminderRowKind) {
    case ReminderKind::Homework:
        return holds(store.assignments, i) ? (store.assignments.*homework).at(i) : none;
    case ReminderKind::Task:
        return holds(store.tasks, i) ? (store.tasks.*task).at(i) : none;
    case ReminderKind::Event:
        break;
    }
    return holds(store.events, i) ? (store.events.*event).at(i) : none;
}

} // namespace

const QString &ReminderRow::ReminderRowType(const RecordStore &store) const
{
    return recordText(store, *this, &AssignmentLists::AssignmentType, &TaskLists::TaskType, &EventLists::EventType);
}

const QString &ReminderRow::ReminderRowDescription(const RecordStore &store) const
{
    return recordText(store, *this, &AssignmentLists::AssignmentDescription, &TaskLists::TaskDescription,
                      &EventLists::EventDescription);
}

const QString &ReminderRow::ReminderRowForeColor(const RecordStore &store) const
{
    // Homework takes the text colour of its class; tasks, events and homework whose class cannot
    // be found share the common one.
    if (ReminderRowKind == ReminderKind::Homework && holds(store.classes, ReminderRowClass))
        return store.classes.ClassForeColor.at(ReminderRowClass);
    return typeRowForeColor();
}

const QString &ReminderRow::ReminderRowBackColor(const RecordStore &store) const
{
    switch (ReminderRowKind) {
    case ReminderKind::Homework:
        // Homework is coloured by class and not by its type, so without a class it falls back to
        // the plain row colour.
        return holds(store.classes, ReminderRowClass) ? store.classes.ClassBackColor.at(ReminderRowClass)
                                                      : plainRowBackColor();
    case ReminderKind::Task:
        return taskTypeBackColor(ReminderRowType(store));
    case ReminderKind::Event:
        break;
    }
    // For an event that is gone the type is the empty text, and the colour is looked up with that.
    return eventTypeBackColor(ReminderRowType(store));
}
