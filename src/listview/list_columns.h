#pragma once

#include "refresh_plan.h"

#include <QString>
#include <array>

struct ModeTable;

// The columns of each mode's list: what the layout sizes, the painter heads
// and the sort keys by. Column k sits under header box k (picColHeader(k));
// column 0 is "#", the row's position in the list.

inline constexpr int kHeaderCount = 9;

struct ListColumn
{
    QString caption;
    // Above 1: a fixed width in pixels. Below 1: a share of the width the
    // fixed columns leave over. 0: a header the mode does not show.
    double width = 0;

    bool isFixed() const { return width > 1; }
    bool isShare() const { return width > 0 && width < 1; }
};

struct ListColumnTable
{
    ViewMode mode;
    std::array<ListColumn, kHeaderCount> columns;
    int shown;      // n: headers 0 .. n-1 are shown and painted
    int lastHeader; // e: the last header placed, given a background and a column line

    // The mode switch's sort column and the List and Range items live in the
    // mode table.
    const ModeTable &modeTable() const;
    int defaultSortColumn() const;
};

const ListColumnTable &listColumns(ViewMode mode);

// The column a screen reader lands on in a list's current row, of
// `columnCount`: the first after "#".
constexpr int readerFocusColumn(int columnCount) { return columnCount > 1 ? 1 : 0; }
