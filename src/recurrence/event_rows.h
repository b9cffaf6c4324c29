#pragma once

#include "event_rule.h"
#include "field_list.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct EventLists;

// The Events list's rows for a week, a month or a year: one row per
// occurrence of an event.

// The Range choice of Events mode, other than "Day" (the one-day list tests
// each event with occursOn).
enum class EventRange
{
    Week,
    Month,
    Year
};

// The List choice of Events mode: which occurrences become rows. None admits
// no row (a List text that is none of the three).
enum class EventListFilter
{
    All,
    Classes,
    OtherEvents,
    None
};

// The Range box text of Events mode: nothing for "Day" (the one-day list),
// Week, Month, and Year for "Year" and any other text.
std::optional<EventRange> eventRangeFromText(const QString &rangeText);
// The List box text of Events mode: "All", "Classes", "Other Events", or None.
EventListFilter eventListFilterFromText(const QString &listText);

// The last day of a range that begins on start, included in it: start + 7 days
// for a Week (eight days in all), start + 1 month for a Month (January 31 gives
// the last day of February), one year later less one day for a Year. The list
// title shows this day.
QDate eventRangeEnd(QDate start, EventRange range);

// One row of the Events list: one occurrence of one event. A Year range can
// hold millions of rows, so a row is only the event and the day (8 bytes);
// its colours follow from the event's Type (eventRowForeColor,
// eventRowBackColor) and its cells are read from the event when painted.
struct EventRow
{
    EventRow() = default;
    EventRow(int index, QDate date) : EventRowIndex(qint32(index)), EventRowDay(qint32(date.toJulianDay())) {}

    qint32 EventRowIndex = 0; // RecordIndex of the event in the event field lists
    qint32 EventRowDay = 0;   // the day of this occurrence, as a Julian day

    QDate EventRowDate() const { return QDate::fromJulianDay(EventRowDay); }
    bool operator==(const EventRow &) const = default;
};
Q_DECLARE_TYPEINFO(EventRow, Q_PRIMITIVE_TYPE);
static_assert(sizeof(EventRow) == 8);

// The colour names of an event row: "Black" text on the back colour of the
// event's Type.
const QString &eventRowForeColor();
const QString &eventRowBackColor(const EventLists &events, const EventRow &row);

// What an event row build leaves behind: the rows in builder order and the
// summary counts, taken before the List filter.
struct EventRowBuild
{
    QList<EventRow> rows;
    int ClassEventCount = 0; // occurrences of events of Type "Class"
    int OtherEventCount = 0; // occurrences of all other events

    // Colour literal of the two count boxes (TextBoxClasses,
    // TextBoxOtherEvents): always white.
    static QString countBoxBackColor();
};

// Counts occurrences and appends the rows the List filter admits. The range
// build and the one-day build both feed it, so their counts and filter agree.
class EventRowCollector
{
public:
    EventRowCollector(const EventLists &events, EventListFilter filter);

    // Counts one occurrence of event i on day occ and appends its row when
    // the List filter admits it.
    void AddEventOccurrence(int i, QDate occ);

    const EventRowBuild &build() const { return m_build; }
    EventRowBuild take() { return std::move(m_build); }

private:
    void selectEvent(int i);

    const EventLists &m_events;
    EventListFilter m_filter;
    EventRowBuild m_build;
    // Facts of the event of the last call, kept while its occurrences come in.
    int m_index = 0;
    bool m_isClass = false;
    bool m_admitted = false;
};

// The occurrences an event row build goes through, in the builder's order:
// the events in the order of the field lists; for a range the occurrences
// of each in the order of forEachOccurrence, for one day the events that
// occur on it. Kept between builds: each event's rule is read again only
// when one of its fields changed (FieldWatch), and its occurrences are made
// again only then or when the range moves. The lists must outlive it.
class EventOccurrences
{
public:
    explicit EventOccurrences(const EventLists &events);

    // Brings the occurrences up to date for the range that begins on start
    // (`range` nothing: the one day start). A null start gives none.
    void update(QDate start, std::optional<EventRange> range);

    QDate first() const { return m_first; }
    QDate last() const { return m_last; }

    // f(int i, QDate day) for each occurrence.
    template <typename F> void forEach(F &&f) const
    {
        if (!m_first.isValid())
            return;
        for (size_t e = 1; e < m_offsets.size(); ++e) {
            for (qint32 k = m_offsets[e - 1]; k < m_offsets[e]; ++k)
                f(int(e), QDate::fromJulianDay(m_days[size_t(k)]));
        }
    }

private:
    const EventLists &m_events;
    FieldWatch m_ruleFields;
    std::vector<EventRule> m_rules;  // position i - 1 for RecordIndex i
    std::vector<bool> m_ruleChanged; // read again since the occurrences were made
    QDate m_first, m_last;
    bool m_oneDay = false;
    std::vector<qint32> m_offsets = {0}; // event i's occurrences: m_days from m_offsets[i - 1] to m_offsets[i]
    std::vector<qint32> m_days;          // Julian days
};

// Whether an occurrence of an event of type "Class" (isClass) or of another
// type becomes a row under the List filter.
bool eventListAdmits(EventListFilter filter, bool isClass);
// Event i is of type "Class".
bool isClassEvent(const EventLists &events, int i);

// The rows of every loaded event for the range that begins on start: events
// in the order of the field lists, the occurrences of one event in the order
// of forEachOccurrence. A null start gives no rows.
EventRowBuild BuildEventRowsForRange(const EventLists &events, QDate start, EventRange range,
                                     EventListFilter filter);

// The rows of every loaded event that occurs on day d (by occursOn: the
// event's own Date always counts), in the order of the field lists. A null
// day gives no rows.
EventRowBuild BuildEventRowsForDay(const EventLists &events, QDate d, EventListFilter filter);
