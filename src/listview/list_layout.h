#pragma once

#include "list_columns.h"

#include <QList>
#include <array>

// The geometry of the list grid for one mode and one grid size, the scroll
// bar's range, and where a press or release falls. Every position is in
// twips within the grid's drawing area (15 twips to the pixel).

// The grid as the window has placed it.
// `MouseDownRow` when no row was pressed: below the last whole row, over the
// scroll bar, or no press yet.
inline constexpr int kNoRow = 999;

struct GridSize
{
    int outerWidth = 0;         // W: picGrid's width with its border
    int areaWidth = 0;          // SW: the drawing area inside the border
    int areaHeight = 0;         // SH
    int scrollBarWidth = 255;   // VSGridScroll, against the right inner edge
    int headerHeight = 315;     // header box 0
    int RowHeight = 22;         // the row pitch in pixels
};

struct HeaderPlace
{
    bool shown = false;
    double left = 0; // may be fractional
    double width = 0;
};

struct ListLayout
{
    std::array<HeaderPlace, kHeaderCount> headers;
    int shown = 0;       // n
    int lastHeader = 0;  // e
    int areaWidth = 0;   // SW
    int areaHeight = 0;  // SH
    int scrollBarWidth = 255;
    int headerHeight = 315; // H
    int rowPitch = 330;     // P
    int ruledHeight = 0;    // B: SH cut down to a whole number of row pitches

    // What the rest of the list reads, in pixels or rows.
    int HeaderHeightPx = 21;
    int GridRowsHeightPx = 0;
    // Whole rows below the header band that lie within the ruled height:
    // exactly the rows that are painted and that a click can reach.
    int VisibleRowCount = 0;

    // The y of each row line: H, H + P, ... up to B.
    QList<int> rowLines() const;
    // Top edge of visible row r (1 for the first row below the header band).
    int rowTop(int r) const { return headerHeight + (r - 1) * rowPitch; }

    // `MouseDownRow` for a press at (x, y): the visible row under it, 1 for a
    // press in the header band, kNoRow below the last whole row or over the
    // scroll bar.
    int pressRow(int x, int y) const;
    // The row of a release at height y: as for a press, but 0 in the header
    // band or below the last whole row, and wherever x is.
    int releaseRow(int y) const;
};

// Sizes and places the mode's header boxes and works out the ruling and the
// metrics for a grid of the given size.
ListLayout layoutListColumns(const ListColumnTable &table, const GridSize &grid);

// The pixel column (or row) that a twips position falls in. Header boxes,
// column lines and cell boxes all go through it, so that they meet without
// gaps.
int twipsToPixelFloor(double twips);

// `SetupGridScrollBar`: the scroll bar's range for a list of `ItemCount`
// rows of which `VisibleRowCount` fit, and `TopRow` brought within it.
struct ScrollSetup
{
    bool enabled = false;
    int minimum = 1;
    int maximum = 1;
    int singleStep = 1;
    int pageStep = 1;
    int TopRow = 1; // also the scroll bar's value
};
ScrollSetup SetupGridScrollBar(int ItemCount, int VisibleRowCount, int TopRow);

// What a click released on visible row r (pressed there too) asks for.
struct RowClick
{
    enum Kind
    {
        OpenRow,  // the record under list position `position`
        BelowRows // the space below the last row
    } kind = BelowRows;
    int position = 0; // TopRow - 1 + r
};
RowClick rowClick(int r, int TopRow, int rowCount);
