#pragma once

#include "event_rows.h"
#include "list_sort.h"
#include "mode_list.h"

#include <optional>
#include <vector>

// The Events list: one row per occurrence, on the selected day (Range "Day")
// or from it to the end of a week, a month or a year, narrowed by the List
// choice ("All", "Classes", "Other Events"), with the two counts. A row holds
// only its event and its day; the cells are read from the event when the row
// is painted, so a list of millions of rows costs 8 bytes a row.
//
// The build goes through the occurrences once and counts them (by event and
// by day); the sort goes through them again and writes each row straight to
// its place in the sorted list. The order is the one SortEventList gives the
// rows in the builder's order, without a second copy of the rows.

// "Events for " and the long date for the Range "Day"; otherwise "Events
// until " and the long date of the range's last day, the same day the rows
// end on.
QString eventListTitle(const ListChoices &choices);

// The texts of an event row's day and of its event's time, made each time a
// cell asks; the export keeps them for row after row (EventListCellMaker).
class EventRowTexts
{
public:
    virtual ~EventRowTexts() = default;
    virtual QString date(const EventRow &row);
    virtual QString time(const EventLists &events, int i);
};

// The cell of an event row under a column. The list leaves a type of "None"
// blank; the export prints the type as stored.
ListCell eventCell(const EventLists &events, const EventRow &row, ListColumnName column, EventRowTexts &texts);

class EventList : public ModeList
{
public:
    explicit EventList(const RecordStore &store);

    ViewMode mode() const override { return ViewMode::Events; }
    ListBuild build(const ListChoices &choices) override;
    void sort(int SortColumn, int SortDirection) override;
    int rowCount() const override { return m_count; }
    QString foreColor(int position) const override;
    QString backColor(int position) const override;
    ListCell cell(int position, int column) const override;
    void openRow(int position, ListFlows &flows) const override { flows.EditEvent(row(position).EventRowIndex); }
    void openBelowRows(ListFlows &flows) const override { flows.NewEvent(); }

    // The rows in display order, as last built and sorted (in the builder's
    // order when not sorted since the build).
    const QList<EventRow> &rows() const;
    int ClassEventCount() const { return m_classes; }
    int OtherEventCount() const { return m_others; }

private:
    const EventRow &row(int position) const { return rows().at(position - 1); }
    // Writes the rows in this order.
    void placeRows(const EventOrder &order) const;

    EventOccurrences m_occurrences;
    bool m_built = false;
    std::vector<qint32> m_perEvent; // rows of each event, by RecordIndex
    std::vector<qint32> m_perDay;   // rows of each day from the first of the range
    int m_count = 0;
    int m_classes = 0;
    int m_others = 0;
    mutable QList<EventRow> m_rows;
    mutable bool m_placed = true;
};
