#include "list_sort.h"

#include "assignment_facts.h"
#include "assignment_rows.h"
#include "caseless_order.h"
#include "list_columns.h"
#include "record_store.h"
#include "row_order.h"
#include "values/date_text.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace {

using roworder::orderBySmallKey;
using roworder::RowSort;

const QString kNone = QStringLiteral("None");

// A missing value ("None") after the present ones: it sorts as "z"
// ascending, "a" descending.
const QString &noneLast(const QString &text, bool descending)
{
    static const QString last = QStringLiteral("z"), first = QStringLiteral("a");
    return text != kNone ? text : descending ? first : last;
}

using C = ListColumnName;

// The column under header `SortColumn` of a mode's list.
C sortColumnName(ViewMode mode, int SortColumn) { return listColumns(mode).nameAt(SortColumn); }

// The columns the Homework and Study Sessions lists share: class name, and
// the type, description and difficulty of the row's assignment. False for
// any other column.
template<class Row, class ClassName>
bool byAssignmentText(RowSort<Row> &sort, const AssignmentLists &a, C column, ClassName className)
{
    const FieldList *field = nullptr;
    switch (column) {
    case C::Class:
        sort.byText([&className](const Row &r) -> const QString & { return className(r); });
        return true;
    case C::Type:
        field = &a.AssignmentType;
        break;
    case C::Description:
        field = &a.AssignmentDescription;
        break;
    case C::Difficulty:
        field = &a.AssignmentDifficulty;
        break;
    default:
        return false;
    }
    sort.byText([field](const Row &r) -> const QString & { return field->at(r.AssignmentRowIndex); });
    return true;
}

bool sorts(qsizetype rowCount, int direction)
{
    return rowCount >= 2 && (direction == kSortAscending || direction == kSortDescending);
}

// A stored date as a day number; a text that is not a date sorts first.
qint64 dayNumber(const QString &dateText) { return datetext::parse(dateText).toJulianDay(); }
qint64 dayNumber(QDate date) { return date.toJulianDay(); }

// --- Event rows ------------------------------------------------------------
//
// A Year range can hold millions of event rows, so they are put in order
// without a copy of the list: every key is a small whole number (a day of the
// range, a minute of the day, or the rank of the row's event), a counting
// pass gives each row its place, and the rows are moved to their places in
// the list itself. Beside the rows this needs 4 bytes a row. Rows of equal
// keys keep their order, in both directions.

// The slot of a row's event in a per-event table; 0 for an index the table
// does not hold.
template<class Table>
size_t eventSlot(const EventRow &r, const Table &table)
{
    return r.EventRowIndex >= 1 && size_t(r.EventRowIndex) < table.size() ? size_t(r.EventRowIndex) : 0;
}

// Events that have rows, by RecordIndex.
std::vector<bool> usedEvents(const QList<EventRow> &rows, const EventLists &events)
{
    std::vector<bool> used(size_t(events.count()) + 1, false);
    for (const EventRow &r : rows) {
        if (r.EventRowIndex >= 1 && r.EventRowIndex <= events.count())
            used[size_t(r.EventRowIndex)] = true;
    }
    return used;
}

// Ranks of the used events by a key: events of equal keys share a rank.
template<class Key, class Less, class Equal>
void rankEvents(EventOrder &order, const std::vector<bool> &used, Key key, Less less, Equal equal)
{
    using K = decltype(key(1));
    std::vector<std::optional<K>> keys(used.size());
    std::vector<int> ranked;
    for (size_t i = 1; i < used.size(); ++i) {
        if (used[i]) {
            keys[i] = key(int(i));
            ranked.push_back(int(i));
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](int a, int b) { return less(*keys[size_t(a)], *keys[size_t(b)]); });
    order.kind = EventOrder::ByEventRank;
    order.rank.assign(used.size(), 0);
    qint32 r = 0;
    for (size_t u = 0; u < ranked.size(); ++u) {
        if (u > 0 && !equal(*keys[size_t(ranked[u - 1])], *keys[size_t(ranked[u])]))
            ++r;
        order.rank[size_t(ranked[u])] = r;
    }
    order.rankCount = r + 1;
}

} // namespace

SortChoice sortAfterHeaderClick(SortChoice current, int header)
{
    if (header == 0)
        return current;
    if (header == current.SortColumn)
        current.SortDirection = current.SortDirection == kSortAscending ? kSortDescending : kSortAscending;
    current.SortColumn = header;
    return current;
}

namespace {

// The Homework sort over rows that hold their texts or over the list's items:
// `keys` gives a row's class name, minutes left and due day.
template<class Row, class Keys>
void sortHomework(QList<Row> &rows, const RecordStore &store, int SortColumn, int SortDirection, const Keys &keys)
{
    if (!sorts(rows.size(), SortDirection))
        return;
    const AssignmentLists &a = store.assignments;
    const C column = sortColumnName(ViewMode::Homework, SortColumn);
    RowSort<Row> sort(rows, SortDirection == kSortDescending);
    if (byAssignmentText(sort, a, column, [&keys](const Row &r) -> const QString & { return keys.className(r); }))
        return;
    auto field = [](const FieldList &list) {
        return [&list](const Row &r) -> const QString & { return list.at(r.AssignmentRowIndex); };
    };
    switch (column) {
    case C::Time:
        return sort.byNumber([&keys](const Row &r) { return keys.minutesLeft(r); });
    case C::Due:
        return sort.byNumber([&keys](const Row &r) { return keys.dueDay(r); });
    case C::Done:
        return sort.byExactText(field(a.AssignmentDone));
    case C::Grade:
        return sort.byExactText(field(a.AssignmentGrade));
    default:
        return;
    }
}

// The Study Sessions sort, as sortHomework; `keys` also gives the session's
// length and day.
template<class Row, class Keys>
void sortStudy(QList<Row> &rows, const RecordStore &store, int SortColumn, int SortDirection, const Keys &keys)
{
    if (!sorts(rows.size(), SortDirection))
        return;
    const C column = sortColumnName(ViewMode::StudySessions, SortColumn);
    RowSort<Row> sort(rows, SortDirection == kSortDescending);
    if (byAssignmentText(sort, store.assignments, column,
                         [&keys](const Row &r) -> const QString & { return keys.className(r); }))
        return;
    switch (column) {
    case C::Time:
        return sort.byNumber([&keys](const Row &r) { return keys.sessionMinutes(r); });
    case C::DoneOn:
        return sort.byNumber([&keys](const Row &r) { return keys.sessionDay(r); });
    case C::Due:
        return sort.byNumber([&keys](const Row &r) { return keys.dueDay(r); });
    default:
        return;
    }
}

// The keys of rows that hold their texts: read from the row and the store.
struct RowKeys
{
    const RecordStore &store;

    template<class Row>
    const QString &className(const Row &r) const { return r.AssignmentRowClassName; }
    qint64 minutesLeft(const HomeworkRow &r) const { return durationMinutes(r.HomeworkRowTimeLeft); }
    template<class Row>
    qint64 dueDay(const Row &r) const { return dayNumber(store.assignments.AssignmentDate.at(r.AssignmentRowIndex)); }
    qint64 sessionMinutes(const StudyRow &r) const
    {
        return fieldread::durationMinutesAt(store.studySessions.StudySessionLength, r.StudyRowSessionIndex);
    }
    qint64 sessionDay(const StudyRow &r) const
    {
        return dayNumber(store.studySessions.StudySessionDate.at(r.StudyRowSessionIndex));
    }
};

// The keys of the lists' items: the numbers from the store's kept facts (an
// item of records no longer held sorts as one that does not read), the class
// name from the store.
struct ItemKeys
{
    const RecordStore &store;
    const AssignmentFacts &facts = store.assignmentFacts();

    template<class Item>
    const QString &className(const Item &r) const { return ::className(store, r.AssignmentRowClass); }
    // As durationMinutes reads the row's ClockText.
    qint64 minutesLeft(const HomeworkItem &r) const { return durationMinutes(clockTextOfMinutes(r.HomeworkRowMinutesLeft)); }
    template<class Item>
    qint64 dueDay(const Item &r) const { return assignment(r.AssignmentRowIndex).due; }
    qint64 sessionMinutes(const StudyItem &r) const { return session(r.StudyRowSessionIndex).minutes; }
    qint64 sessionDay(const StudyItem &r) const { return session(r.StudyRowSessionIndex).day; }

    template<class Fact>
    static const Fact &at(const std::vector<Fact> &facts, int i)
    {
        static const Fact none;
        return i >= 1 && size_t(i) <= facts.size() ? facts[size_t(i - 1)] : none;
    }
    const AssignmentFacts::Assignment &assignment(int j) const { return at(facts.assignments(), j); }
    const AssignmentFacts::Session &session(int i) const { return at(facts.sessions(), i); }
};

} // namespace

void SortHomeworkList(QList<HomeworkRow> &rows, const RecordStore &store, int SortColumn, int SortDirection)
{
    sortHomework(rows, store, SortColumn, SortDirection, RowKeys{store});
}

void SortHomeworkList(QList<HomeworkItem> &items, const RecordStore &store, int SortColumn, int SortDirection)
{
    sortHomework(items, store, SortColumn, SortDirection, ItemKeys{store});
}

void SortStudySessionList(QList<StudyRow> &rows, const RecordStore &store, int SortColumn, int SortDirection)
{
    sortStudy(rows, store, SortColumn, SortDirection, RowKeys{store});
}

void SortStudySessionList(QList<StudyItem> &items, const RecordStore &store, int SortColumn, int SortDirection)
{
    sortStudy(items, store, SortColumn, SortDirection, ItemKeys{store});
}

void SortTaskList(QList<TaskRow> &rows, const TaskLists &tasks, int SortColumn, int SortDirection)
{
    if (!sorts(rows.size(), SortDirection))
        return;
    RowSort<TaskRow> sort(rows, SortDirection == kSortDescending);
    // A task without a date counts as 3100-12-31 ascending, 1600-01-01 descending.
    const qint64 noDate = dayNumber(sort.descending() ? QDate(1600, 1, 1) : QDate(3100, 12, 31));
    switch (sortColumnName(ViewMode::Tasks, SortColumn)) {
    case C::Name:
        return sort.byText([&](const TaskRow &r) -> const QString & { return tasks.TaskDescription.at(r.TaskRowIndex); });
    case C::Type:
        return sort.byText([&](const TaskRow &r) -> const QString & {
            return noneLast(tasks.TaskType.at(r.TaskRowIndex), sort.descending());
        });
    case C::Priority:
        return sort.byText([&](const TaskRow &r) -> const QString & {
            return noneLast(tasks.TaskPriority.at(r.TaskRowIndex), sort.descending());
        });
    case C::Date:
        return sort.byNumber([&](const TaskRow &r) {
            return encoding::isTrue(tasks.TaskDateExists.at(r.TaskRowIndex)) ? dayNumber(tasks.TaskDate.at(r.TaskRowIndex))
                                                                             : noDate;
        });
    case C::Done:
        return sort.byExactText([&](const TaskRow &r) { return tasks.TaskDone.at(r.TaskRowIndex); });
    default:
        return;
    }
}

EventOrder eventOrder(const EventLists &events, const std::vector<bool> &used, int SortColumn, int SortDirection)
{
    EventOrder order;
    if (SortDirection != kSortAscending && SortDirection != kSortDescending)
        return order;
    const bool descending = order.descending = SortDirection == kSortDescending;
    // Events of texts that compare equal share a rank.
    auto byText = [&](auto text) {
        QList<QString> texts;
        std::vector<size_t> ranked;
        for (size_t i = 1; i < used.size(); ++i) {
            if (used[i]) {
                texts.append(text(int(i)));
                ranked.push_back(i);
            }
        }
        const std::vector<qint32> ranks = CaselessOrder().ranks(texts);
        order.kind = EventOrder::ByEventRank;
        order.rank.assign(used.size(), 0);
        order.rankCount = 1;
        for (size_t u = 0; u < ranked.size(); ++u) {
            order.rank[ranked[u]] = ranks[u];
            order.rankCount = std::max(order.rankCount, ranks[u] + 1);
        }
    };
    switch (sortColumnName(ViewMode::Events, SortColumn)) {
    case C::Name:
        byText([&](int i) { return events.EventDescription.at(i); });
        break;
    case C::Type:
        byText([&](int i) { return noneLast(events.EventType.at(i), descending); });
        break;
    case C::Date:
        order.kind = EventOrder::ByDay;
        break;
    case C::Time: {
        // An event without a time counts as 23:59 ascending, 00:00 descending.
        const int noTime = descending ? 0 : 23 * 60 + 59;
        rankEvents(
            order, used,
            [&](int i) {
                const std::optional<QTime> t = datetext::eventTimeOfDay(events.EventTime.at(i));
                return t ? t->hour() * 60 + t->minute() : noTime;
            },
            std::less<int>(), std::equal_to<int>());
        break;
    }
    case C::Recurrence:
        byText([&](int i) { return noneLast(events.EventRecurrence.at(i), descending); });
        break;
    default:
        break;
    }
    return order;
}

void SortEventList(QList<EventRow> &rows, const EventLists &events, int SortColumn, int SortDirection)
{
    if (!sorts(rows.size(), SortDirection))
        return;
    const EventOrder order = eventOrder(events, usedEvents(rows, events), SortColumn, SortDirection);
    switch (order.kind) {
    case EventOrder::Unsorted:
        return;
    case EventOrder::ByDay: {
        qint32 first = rows.first().EventRowDay, last = first;
        for (const EventRow &r : std::as_const(rows)) {
            first = std::min(first, r.EventRowDay);
            last = std::max(last, r.EventRowDay);
        }
        return orderBySmallKey(rows, qint64(last) - first + 1, order.descending,
                               [first](const EventRow &r) { return qint64(r.EventRowDay) - first; });
    }
    case EventOrder::ByEventRank:
        return orderBySmallKey(rows, order.rankCount, order.descending,
                               [&order](const EventRow &r) { return qint64(order.rank[eventSlot(r, order.rank)]); });
    }
}

void SortReminderList(QList<ReminderRow> &rows, const RecordStore &store, int SortColumn, int SortDirection)
{
    if (!sorts(rows.size(), SortDirection))
        return;
    RowSort<ReminderRow> sort(rows, SortDirection == kSortDescending);
    // Task and event reminders (no class) after the homework ones.
    const QString noClass = sort.descending() ? QString(10, QLatin1Char(' ')) : QString(10, QLatin1Char('z'));
    switch (sortColumnName(ViewMode::Reminders, SortColumn)) {
    case C::For:
        return sort.byText([](const ReminderRow &r) { return reminderKindText(r.ReminderRowKind); });
    case C::Class:
        return sort.byText([&](const ReminderRow &r) -> const QString & {
            const QString &name = r.ReminderRowClassName(store);
            return name.isEmpty() ? noClass : name;
        });
    case C::Type:
        return sort.byText([&store](const ReminderRow &r) -> const QString & { return r.ReminderRowType(store); });
    case C::Description:
        return sort.byText(
            [&store](const ReminderRow &r) -> const QString & { return r.ReminderRowDescription(store); });
    case C::When:
    case C::Date: {
        // When and Date both go by the day; the days of a build lie close
        // together, so the rows are placed by a counting pass.
        qint32 first = rows.first().ReminderRowDay, last = first;
        for (const ReminderRow &r : std::as_const(rows)) {
            first = std::min(first, r.ReminderRowDay);
            last = std::max(last, r.ReminderRowDay);
        }
        return orderBySmallKey(rows, qint64(last) - first + 1, sort.descending(),
                               [first](const ReminderRow &r) { return qint64(r.ReminderRowDay) - first; });
    }
    default:
        return;
    }
}
