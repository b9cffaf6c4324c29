#pragma once

#include "refresh_plan.h"

#include <QString>
#include <array>

// The columns of each mode's list, described once: which column sits under
// which header box (picColHeader(k)), its caption and width, whether the HTML
// export prints it, and the column a mode switch sorts on. A list's cells,
// its sort keys and the export's cells pick a column by its name; the header
// index is only where the column is placed. Column 0 is "#", the row's
// position in the list.

inline constexpr int kHeaderCount = 9;

// What a column holds. The same name means the same thing in every list
// that shows it; each list says what its rows put there.
enum class ListColumnName
{
    Hidden, // a header the mode does not show
    Number, // "#"
    Class,
    Type,
    Description,
    Difficulty,
    Time,
    Due,
    Done,
    Grade,
    DoneOn,
    Name,
    Priority,
    Date,
    Recurrence,
    For,
    When
};

struct ListColumn
{
    ListColumnName name = ListColumnName::Hidden;
    QString caption;
    // Above 1: a fixed width in pixels. Below 1: a share of the width the
    // fixed columns leave over. 0: a header the mode does not show.
    double width = 0;
    // The HTML export prints a cell of this column in each row, in the
    // order of the headers (ListCell::pageText). A column of width 0 that
    // the export prints is one of the page only.
    bool onPage = false;
    // The heading over the column in the page's table head, which the
    // list's template holds (data/exec); empty where the page does not
    // print the column.
    QString pageHeading;

    bool isFixed() const { return width > 1; }
    bool isShare() const { return width > 0 && width < 1; }
};

struct ListColumnTable
{
    ViewMode mode;
    std::array<ListColumn, kHeaderCount> columns;
    int shown;      // n: headers 0 .. n-1 are shown and painted
    int lastHeader; // e: the last header placed, given a background and a column line
    // The sort a switch into the mode starts with, ascending.
    ListColumnName defaultSort;

    // The column under header k; Hidden for a header the table does not hold.
    ListColumnName nameAt(int header) const;
    // The header a column sits under; -1 for a column the table does not hold.
    int headerOf(ListColumnName name) const;
    int defaultSortColumn() const { return headerOf(defaultSort); }
};

const ListColumnTable &listColumns(ViewMode mode);

// The header each mode's list is sorted on after a switch into it, by mode:
// what the mode switch (core/view_modes.h) is given.
std::array<int, kViewModeCount> defaultSortColumns();

// The column a screen reader lands on in a list's current row, of
// `columnCount`: the first after "#".
constexpr int readerFocusColumn(int columnCount) { return columnCount > 1 ? 1 : 0; }
