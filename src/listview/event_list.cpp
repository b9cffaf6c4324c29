/*
 * Lists the event occurrences of the chosen day or range by a counting sort. build walks the
 * occurrences and stores only counts, then sort or the first call of rows() has placeRows turn
 * those counts into start positions and walk the occurrences again to write the rows. Both walks
 * go over m_occurrences, so its range must not change between them without a new build. The cells
 * are made from the stored event and the row's day when asked for.
 */
#include "event_list.h"

#include "list_sort.h"
#include "record_store.h"
#include "values/date_text.h"

namespace {

const QString kNone = QStringLiteral("None");

} // namespace

QString eventListTitle(const ListChoices &choices)
{
    const std::optional<EventRange> range = eventRangeFromText(choices.range);
    if (!range)
        return QStringLiteral("Events for ") + datetext::longDate(choices.ClickedDate);
    return QStringLiteral("Events until ") + datetext::longDate(eventRangeEnd(choices.ClickedDate, *range));
}

EventList::EventList(const RecordStore &store) : ModeList(store), m_occurrences(store.events) {}

ListBuild EventList::build(const ListChoices &choices)
{
    const EventLists &events = store().events;
    const EventListFilter filter = eventListFilterFromText(choices.list);
    // The old rows go first: at the limit they are a hundred megabytes.
    m_rows = QList<EventRow>();
    m_occurrences.update(choices.ClickedDate, eventRangeFromText(choices.range));
    m_built = true;
    const QDate first = m_occurrences.first();
    // Event indexes begin at 1, so slot 0 stays unused: 3 events take slots 0 to 3.
    m_perEvent.assign(size_t(events.count()) + 1, 0);
    // Both end days count: from the 1st to the 7th daysTo gives 6, and 1 more makes 7 slots. An
    // invalid first day leaves no slots.
    m_perDay.assign(first.isValid() ? size_t(first.daysTo(m_occurrences.last()) + 1) : 0, 0);
    m_count = m_classes = m_others = 0;
    // No event has index 0, so the first occurrence looks its event up; the next ones of the same
    // event reuse the answer.
    int event = 0;
    bool isClass = false, admitted = false;
    m_occurrences.forEach([&](int i, QDate day) {
        if (i != event) {
            event = i;
            isClass = isClassEvent(events, i);
            admitted = eventListAdmits(filter, isClass);
        }
        // Counted ahead of the List filter, so both boxes show their full numbers even when the
        // list holds one kind.
        ++(isClass ? m_classes : m_others);
        if (admitted) {
            ++m_perEvent[size_t(i)];
            ++m_perDay[size_t(first.daysTo(day))];
            ++m_count;
        }
    });
    // rowCount() already gives m_count while m_rows is still empty; this flag makes rows() fill it
    // on first use.
    m_placed = false;
    const QString white = EventRowBuild::countBoxBackColor();
    return {eventListTitle(choices),
            {{SummaryBox::TextBoxClasses, countText(m_classes), white},
             {SummaryBox::TextBoxOtherEvents, countText(m_others), white}}};
}

void EventList::sort(int SortColumn, int SortDirection)
{
    // Fewer than two rows need no order worked out, and before a build there is nothing to sort.
    if (m_count < 2 || !m_built)
        return placeRows(EventOrder());
    std::vector<bool> used(m_perEvent.size(), false);
    for (size_t i = 1; i < m_perEvent.size(); ++i)
        used[i] = m_perEvent[i] > 0;
    placeRows(eventOrder(store().events, used, SortColumn, SortDirection));
}

const QList<EventRow> &EventList::rows() const
{
    if (!m_placed)
        placeRows(EventOrder());
    return m_rows;
}

// Rows with the same key stay in the builder's order, descending too: only the order of the keys
// is turned round, never the walk that writes the rows.
void EventList::placeRows(const EventOrder &order) const
{
    m_placed = true;
    m_rows = QList<EventRow>();
    if (!m_built)
        return;
    // How many rows each key holds, and so where its rows begin.
    std::vector<qint64> next;
    switch (order.kind) {
    case EventOrder::Unsorted:
        next.assign(1, m_count);
        break;
    case EventOrder::ByDay:
        next.assign(m_perDay.begin(), m_perDay.end());
        break;
    case EventOrder::ByEventRank:
        next.assign(size_t(order.rankCount), 0);
        // The counts are added up, so events of equal rank share one key and one block of rows.
        for (size_t i = 1; i < m_perEvent.size(); ++i)
            next[size_t(order.rank[i])] += m_perEvent[i];
        break;
    }
    qint64 start = 0;
    for (size_t k = 0; k < next.size(); ++k) {
        // Each count is replaced by the position where its key's rows begin. Counts 2, 0, 3 become
        // 0, 2, 2 ascending; descending starts from the last key and gives 3, 3, 0.
        qint64 &slot = next[order.descending ? next.size() - 1 - k : k];
        const qint64 count = slot;
        slot = start;
        start += count;
    }
    m_rows.resize(m_count);
    EventRow *out = m_rows.data();
    const qint64 firstDay = m_occurrences.first().toJulianDay();
    m_occurrences.forEach([&](int i, QDate day) {
        // The filter admits an event with all its occurrences or none, so a count of 0 stands for
        // "filtered out" here.
        if (m_perEvent[size_t(i)] == 0)
            return;
        size_t key = 0;
        if (order.kind == EventOrder::ByDay)
            key = size_t(day.toJulianDay() - firstDay);
        else if (order.kind == EventOrder::ByEventRank)
            key = size_t(order.rank[size_t(i)]);
        // The increment leaves the key's next free position behind for its next row.
        out[next[key]++] = EventRow(i, day);
    });
}

QString EventList::foreColor(int) const { return eventRowForeColor(); }

QString EventList::backColor(int position) const { return eventRowBackColor(store().events, row(position)); }

QString EventRowTexts::date(const EventRow &row) { return datetext::mediumDate(row.EventRowDate()); }

// "None", or a time that does not read, shows nothing.
QString EventRowTexts::time(const EventLists &events, int i)
{
    return datetext::mediumEventTime(events.EventTime.at(i));
}

ListCell eventCell(const EventLists &e, const EventRow &r, ListColumnName column, EventRowTexts &texts)
{
    const int i = r.EventRowIndex;
    switch (column) {
    case ListColumnName::Name:
        return ListCell::fitted(e.EventDescription.at(i));
    case ListColumnName::Type: {
        const QString &stored = e.EventType.at(i);
        // The trimmed text is compared, so "None" with spaces around it is blank in the list too,
        // while the export gets the untrimmed text.
        QString type = stored.trimmed();
        return ListCell::plain(type == kNone ? QString() : std::move(type)).printed(stored);
    }
    case ListColumnName::Date:
        return ListCell::plain(texts.date(r));
    case ListColumnName::Time:
        return ListCell::plain(texts.time(e, i));
    case ListColumnName::Recurrence: {
        const QString &recurrence = e.EventRecurrence.at(i);
        return ListCell::plain(recurrence == kNone ? QString() : recurrence);
    }
    default:
        return {};
    }
}

ListCell EventList::cell(int position, int column) const
{
    EventRowTexts texts;
    return eventCell(store().events, row(position), columnAt(column), texts);
}
