#pragma once

class DrawingSurface;

// What the list tells a screen reader of its grid, through the grid's
// table interface (listviewAccessible, list_accessible.h). Each does nothing
// while no reader listens (QAccessible::isActive()).
namespace listaccess {

// The rows were painted anew (a refresh, a sort, a scroll, another mode):
// one table model reset.
void rowsChanged(DrawingSurface *grid);
// The grid lost the focus: a reader that keeps a table's size reads it
// afresh when the focus comes back.
void focusLeft(DrawingSurface *grid);
// The current row moved, or the grid took the focus: the current row's cell
// is selected, and focused while the grid has the focus.
void currentRowChanged(DrawingSurface *grid);

} // namespace listaccess
