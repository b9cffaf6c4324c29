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

EventOccurrences::EventOccurrences(const EventLists &events, QDate start, std::optional<EventRange> range)
    : m_oneDay(!range)
{
    if (!start.isValid())
        return;
    m_rules = parseEventRules(events);
    m_first = start;
    m_last = range ? eventRangeEnd(start, *range) : start;
}

namespace {

EventRowBuild collect(const EventLists &events, QDate start, std::optional<EventRange> range,
                      EventListFilter filter)
{
    EventRowCollector collector(events, filter);
    EventOccurrences(events, start, range).forEach([&collector](int i, QDate occ) {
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
