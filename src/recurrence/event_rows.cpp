/*
 * Turns event records into the rows and counts of the Events list. Both builds go through collect:
 * EventOccurrences parses each event's rule and expands it into one flat array of Julian days,
 * forEach replays that array event by event, and EventRowCollector counts each occurrence before
 * the filter decides whether it becomes a row. An EventOccurrences has to be updated before
 * forEach, which reads only what the last update stored.
 */
#include "event_rows.h"

#include "date_helpers.h"
#include "record_store.h"
#include "type_colors.h"
#include "view_modes.h"

namespace {

const QString kClassType = QStringLiteral("Class");

} // namespace

bool eventListAdmits(EventListFilter filter, bool isClass)
{
    switch (filter) {
    case EventListFilter::All:
        return true;
    case EventListFilter::Classes:
        return isClass;
    case EventListFilter::OtherEvents:
        return !isClass;
    case EventListFilter::None:
        break;
    }
    return false;
}

std::optional<EventRange> eventRangeFromText(const QString &rangeText)
{
    if (rangeText == kRangeDay)
        return std::nullopt;
    if (rangeText == kRangeWeek)
        return EventRange::Week;
    if (rangeText == kRangeMonth)
        return EventRange::Month;
    return EventRange::Year;
}

EventListFilter eventListFilterFromText(const QString &listText)
{
    if (listText == kListAll)
        return EventListFilter::All;
    if (listText == kListClasses)
        return EventListFilter::Classes;
    if (listText == kListOtherEvents)
        return EventListFilter::OtherEvents;
    return EventListFilter::None;
}

QDate eventRangeEnd(QDate start, EventRange range)
{
    switch (range) {
    case EventRange::Week:
        return start.addDays(7);
    case EventRange::Month:
        return start.addMonths(1);
    case EventRange::Year:
        break;
    }
    // The end is included, so a year has to stop one day short of the same date: January 1, 2024
    // gives December 31, 2024. The years are added before the day is taken off, so February 29,
    // 2024 goes to February 28, 2025 and then to February 27.
    return DateAddMulti(start, 1, 0, -1);
}

QString EventRowBuild::countBoxBackColor()
{
    return kColorWhiteLiteral;
}

const QString &eventRowForeColor()
{
    return typeRowForeColor();
}

const QString &eventRowBackColor(const EventLists &events, const EventRow &row)
{
    return eventTypeBackColor(events.EventType.at(row.EventRowIndex));
}

EventRowCollector::EventRowCollector(const EventLists &events, EventListFilter filter)
    : m_events(events), m_filter(filter)
{
}

void EventRowCollector::selectEvent(int i)
{
    m_index = i;
    m_isClass = isClassEvent(m_events, i);
    m_admitted = eventListAdmits(m_filter, m_isClass);
}

void EventRowCollector::AddEventOccurrence(int i, QDate occ)
{
    // Occurrences arrive grouped by event, so the type is looked up once per group. m_index starts
    // at 0, which is no RecordIndex, so the first call selects its event too.
    if (i != m_index)
        selectEvent(i);
    if (m_isClass)
        ++m_build.ClassEventCount;
    else
        ++m_build.OtherEventCount;
    if (m_admitted)
        m_build.rows.append(EventRow(i, occ));
}

bool isClassEvent(const EventLists &events, int i)
{
    return events.EventType.at(i) == kClassType;
}

EventOccurrences::EventOccurrences(const EventLists &events)
    : m_events(events),
      m_ruleFields{&events.EventDescription, &events.EventDate,       &events.EventRecurrence,
                   &events.EventEnd,         &events.EventEndDate,    &events.EventRepeatDaily,
                   &events.EventSameDate,    &events.EventRepeatNumber, &events.EventRepeatDay}
{
}

void EventOccurrences::update(QDate start, std::optional<EventRange> range)
{
    m_ruleFields.update(
        m_events.count(),
        [this](int n) {
            m_rules.resize(size_t(n));
            // An added event starts as changed, since it has no stored occurrences to keep.
            m_ruleChanged.resize(size_t(n), true);
        },
        [this](int i) {
            m_rules[size_t(i - 1)] = parseEventRule(m_events, i);
            m_ruleChanged[size_t(i - 1)] = true;
        });
    const QDate last = !start.isValid() ? QDate() : range ? eventRangeEnd(start, *range) : start;
    // A moved range makes all stored days stale, even where the rules are the same.
    if (start != m_first || last != m_last || m_oneDay != !range)
        std::fill(m_ruleChanged.begin(), m_ruleChanged.end(), true);
    m_first = start;
    m_last = last;
    m_oneDay = !range;

    // The events whose rule and range are as before keep their occurrences.
    const size_t n = m_rules.size();
    std::vector<qint32> offsets;
    std::vector<qint32> days;
    offsets.reserve(n + 1);
    days.reserve(m_days.size());
    offsets.push_back(0);
    const qint64 firstDay = start.toJulianDay();
    for (size_t e = 0; e < n; ++e) {
        // Event e has a stored slice only when the old offsets hold its end as well. With old
        // offsets {0, 2, 5}, events 0 and 1 can be copied and event 2 has to be made.
        if (!m_ruleChanged[e] && e + 1 < m_offsets.size()) {
            days.insert(days.end(), m_days.begin() + m_offsets[e], m_days.begin() + m_offsets[e + 1]);
        } else if (start.isValid()) {
            if (m_oneDay) {
                if (occursOn(m_rules[e], start))
                    days.push_back(qint32(firstDay));
            } else {
                forEachOccurrence(m_rules[e], start, last,
                                  [&days](QDate occ) { days.push_back(qint32(occ.toJulianDay())); });
            }
        }
        // Pushed for an event without occurrences too, to keep offsets and events in step: in {0,
        // 2, 2, 3} the second event has none.
        offsets.push_back(qint32(days.size()));
    }
    // Replaced only now, because the loop copies kept slices out of the old arrays.
    m_offsets = std::move(offsets);
    m_days = std::move(days);
    m_ruleChanged.assign(n, false);
}

namespace {

EventRowBuild collect(const EventLists &events, QDate start, std::optional<EventRange> range,
                      EventListFilter filter)
{
    EventRowCollector collector(events, filter);
    EventOccurrences occurrences(events);
    occurrences.update(start, range);
    occurrences.forEach([&collector](int i, QDate occ) {
        collector.AddEventOccurrence(i, occ);
    });
    return collector.take();
}

} // namespace

EventRowBuild BuildEventRowsForRange(const EventLists &events, QDate start, EventRange range,
                                     EventListFilter filter)
{
    return collect(events, start, range, filter);
}

EventRowBuild BuildEventRowsForDay(const EventLists &events, QDate d, EventListFilter filter)
{
    return collect(events, d, std::nullopt, filter);
}
