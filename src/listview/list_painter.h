#pragma once

#include "list_layout.h"
#include "list_sort.h"

#include <QFont>
#include <array>

class DrawingSurface;
class ModeList;

// Drawing the list on picGrid and its header boxes. Every position is in
// twips; the layout gives the columns (header k's left edge and width).

// The fonts of the list: the rows in Arial 9 point, the header captions in
// Verdana 8 point bold.
QFont listRowFont();
QFont listHeaderFont();

// Clears the grid and draws the empty ruling: the column lines, the row
// lines (darker in the "#" column) and the edge of the "#" column.
void RuleGrid(DrawingSurface &grid, const ListLayout &layout);

// The header band: each of the mode's headers gets its background (the up
// or down picture for the sort column) and its caption.
void PaintHeaders(const std::array<DrawingSurface *, kHeaderCount> &headers, const ListColumnTable &table,
                  SortChoice sort);

// The rows from list position TopRow down to the last whole row the ruling
// holds, or to the last row of the list.
void PaintRows(DrawingSurface &grid, const ListLayout &layout, const ModeList &list, int TopRow);

// The "#" cell of visible row r, white on black while its record is open
// (`on`), black on white otherwise. Nothing when r shows no row.
void HighlightRow(DrawingSurface &grid, const ListLayout &layout, int r, bool on, int TopRow, int ItemCount);
