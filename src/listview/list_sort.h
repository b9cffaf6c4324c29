#pragma once

#include "list_rows.h"
#include "view_modes.h"

#include <vector>

class RecordStore;
struct TaskLists;
struct EventLists;

// The sorts of the five lists: by the column under header `SortColumn`
// (listColumns; "#" has no key) in `SortDirection` (kSortAscending or
// kSortDescending, view_modes.h). Each row's key is computed once and the rows are put in
// order with a stable sort, so rows with equal keys keep the builder's order
// in both directions.
// A column the mode has no key for, or another direction, leaves the order
// as it is.
//
// Text keys ignore letter case and follow the locale's collation; exact text
// compares code unit by code unit. Missing values ("None", an empty class, a
// task without a date, an event without a time) are replaced before the
// comparison so that they come after the present ones in both directions.

void SortHomeworkList(QList<HomeworkRow> &rows, const RecordStore &store, int SortColumn, int SortDirection);
void SortStudySessionList(QList<StudyRow> &rows, const RecordStore &store, int SortColumn, int SortDirection);
// The same order for the lists' items, with the numbers read from the
// store's kept facts (RecordStore::assignmentFacts).
void SortHomeworkList(QList<HomeworkItem> &items, const RecordStore &store, int SortColumn, int SortDirection);
void SortStudySessionList(QList<StudyItem> &items, const RecordStore &store, int SortColumn, int SortDirection);
void SortTaskList(QList<TaskRow> &rows, const TaskLists &tasks, int SortColumn, int SortDirection);
void SortEventList(QList<EventRow> &rows, const EventLists &events, int SortColumn, int SortDirection);

// The order of the Events list for a column and direction, for lists too
// long to sort by comparing rows: the rows go by their day, or by the rank
// of their event (events of equal keys share a rank). Rows of equal keys
// keep their order; in direction 2 the days and ranks run backwards.
struct EventOrder
{
    enum Kind
    {
        Unsorted,
        ByDay,
        ByEventRank
    };
    Kind kind = Unsorted;
    bool descending = false;
    std::vector<qint32> rank; // by RecordIndex, for the events asked about
    qint32 rankCount = 0;
};
// `used`: by RecordIndex, the events that have rows.
EventOrder eventOrder(const EventLists &events, const std::vector<bool> &used, int SortColumn, int SortDirection);
// Text columns read the rows' records in the store.
void SortReminderList(QList<ReminderRow> &rows, const RecordStore &store, int SortColumn, int SortDirection);

// The header click: a click on the sort column reverses the direction, a
// click on another column keeps it; column 0 changes nothing.
struct SortChoice
{
    int SortColumn = 0;
    int SortDirection = kSortAscending;
    bool operator==(const SortChoice &) const = default;
};
SortChoice sortAfterHeaderClick(SortChoice current, int header);
