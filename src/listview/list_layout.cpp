/*
 * Works out the list's geometry as plain arithmetic in twips, without drawing. layoutListColumns
 * turns a column table and a grid size into a ListLayout; rowLines, pressRow and releaseRow then
 * step through the same lines, so ruling and clicks agree. SetupGridScrollBar and rowClick bring
 * in TopRow, which links visible rows to list positions.
 */
#include "list_layout.h"

#include <cmath>

QList<int> ListLayout::rowLines() const
{
    QList<int> ys;
    for (int y = headerHeight; y <= ruledHeight; y += rowPitch)
        ys.append(y);
    return ys;
}

// A y on a line belongs to the row above it: at the default sizes 645 is row 1 and 646 row 2.
// Below the last line the answer is kNoRow while releaseRow gives 0, so the two differ there.
int ListLayout::pressRow(int x, int y) const
{
    if (x >= areaWidth - scrollBarWidth)
        return kNoRow;
    int k = 0;
    for (int line = headerHeight; line <= ruledHeight; line += rowPitch, ++k)
        if (y <= line)
            return k == 0 ? 1 : k;
    return kNoRow;
}

int ListLayout::releaseRow(int y) const
{
    int k = 0;
    for (int line = headerHeight; line <= ruledHeight; line += rowPitch, ++k)
        if (y <= line)
            return k;
    return 0;
}

ListLayout layoutListColumns(const ListColumnTable &table, const GridSize &grid)
{
    ListLayout l;
    l.shown = table.shown;
    l.lastHeader = table.lastHeader;
    l.areaWidth = grid.areaWidth;
    l.areaHeight = grid.areaHeight;
    l.scrollBarWidth = grid.scrollBarWidth;
    l.headerHeight = grid.headerHeight;
    l.rowPitch = grid.RowHeight * 15;

    // Fixed columns first; the shares split what they leave (the 45 makes up
    // for the overlaps of the boxes). Shares are kept to a thousandth of a
    // twip, so that 0.65 of 2970 is 1930.5 and not a hair less.
    int fixedSum = 0;
    for (int k = 0; k < table.shown; ++k) {
        const ListColumn &c = table.columns[size_t(k)];
        if (c.isFixed()) {
            l.headers[size_t(k)].width = c.width * 15;
            fixedSum += int(c.width * 15);
        }
    }
    // For example, 6000 - 255 - 2820 + 45 leaves 2970 twips for the shares.
    const int spare = grid.outerWidth - grid.scrollBarWidth - fixedSum + 45;
    for (int k = 0; k < table.shown; ++k) {
        const ListColumn &c = table.columns[size_t(k)];
        if (c.isShare())
            l.headers[size_t(k)].width = std::round(spare * c.width * 1000) / 1000;
    }
    for (int k = 0; k < kHeaderCount; ++k)
        l.headers[size_t(k)].shown = k < table.shown;
    // Each box starts one pixel inside the one before: widths 390 and 1500 give lefts 0, 375 and
    // 1860.
    for (int k = 1; k <= table.lastHeader; ++k) {
        const HeaderPlace &before = l.headers[size_t(k - 1)];
        l.headers[size_t(k)].left = before.left + before.width - 15;
    }

    // An area of 3500 twips with pitch 330 is ruled to 3300, which leaves (3300 - 315) / 330 = 9
    // whole rows.
    l.ruledHeight = grid.areaHeight - grid.areaHeight % l.rowPitch;
    l.HeaderHeightPx = int(std::lround(grid.headerHeight / 15.0));
    l.GridRowsHeightPx = l.ruledHeight / 15;
    const int rowsSpace = l.ruledHeight - l.headerHeight;
    l.VisibleRowCount = rowsSpace > 0 ? rowsSpace / l.rowPitch : 0;
    return l;
}

int twipsToPixelFloor(double twips) { return int(std::floor(twips / 15)); }

ScrollSetup SetupGridScrollBar(int ItemCount, int VisibleRowCount, int TopRow)
{
    ScrollSetup s;
    if (ItemCount <= VisibleRowCount)
        return s; // the whole list fits: from its first row, scroll bar off
    s.enabled = true;
    // The TopRow that puts the last item on the last visible row: 30 items with 10 visible give
    // 21, and a TopRow of 25 is pulled back to it.
    s.maximum = ItemCount - VisibleRowCount + 1;
    s.pageStep = qMax(1, VisibleRowCount - 1);
    s.TopRow = qBound(1, TopRow, s.maximum);
    return s;
}

RowClick rowClick(int r, int TopRow, int rowCount)
{
    // TopRow 5 and r = 3 give position 7; in a list of 6 rows that is below the rows.
    const int position = TopRow - 1 + r;
    if (r >= 1 && position <= rowCount)
        return {RowClick::OpenRow, position};
    return {RowClick::BelowRows, position};
}
