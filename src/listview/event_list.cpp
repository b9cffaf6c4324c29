#include "event_list.h"

#include "date_text.h"
#include "list_sort.h"
#include "record_store.h"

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

ListBuild EventList::build(const ListChoices &choices)
{
    const EventLists &events = store().events;
    const EventListFilter filter = eventListFilterFromText(choices.list);
    const std::optional<EventRange> range = eventRangeFromText(choices.range);
    EventRowBuild built = range ? BuildEventRowsForRange(events, choices.ClickedDate, *range, filter)
                                : BuildEventRowsForDay(events, choices.ClickedDate, filter);
    m_rows = std::move(built.rows);
    m_classes = built.ClassEventCount;
    m_others = built.OtherEventCount;
    const QString white = EventRowBuild::countBoxBackColor();
    return {eventListTitle(choices),
            {{SummaryBox::TextBoxClasses, countText(m_classes), white},
             {SummaryBox::TextBoxOtherEvents, countText(m_others), white}}};
}

void EventList::sort(int SortColumn, int SortDirection)
{
    SortEventList(m_rows, store().events, SortColumn, SortDirection);
}

QString EventList::foreColor(int) const { return eventRowForeColor(); }

QString EventList::backColor(int position) const { return eventRowBackColor(store().events, row(position)); }

ListCell EventList::cell(int position, int column) const
{
    const EventLists &e = store().events;
    const EventRow &r = row(position);
    const int i = r.EventRowIndex;
    switch (column) {
    case 1:
        return ListCell::fitted(e.EventDescription.at(i));
    case 2: {
        const QString type = e.EventType.at(i).trimmed();
        return ListCell::plain(type == kNone ? QString() : type);
    }
    case 3:
        return ListCell::plain(datetext::mediumDate(r.EventRowDate()));
    case 4: {
        // "None", or a time that does not read, shows nothing.
        const std::optional<QTime> time = eventTimeOfDay(e.EventTime.at(i));
        return ListCell::plain(time ? datetext::mediumTime(*time) : QString());
    }
    case 5: {
        const QString &recurrence = e.EventRecurrence.at(i);
        return ListCell::plain(recurrence == kNone ? QString() : recurrence);
    }
    }
    return {};
}
