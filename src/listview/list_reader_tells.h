#pragma once

#include <Qt>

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
// The current row moved: the current row's cell is selected, and focused
// while the grid has the focus.
void currentRowChanged(DrawingSurface *grid);
// The grid took the focus for `reason`: its current row is told as
// currentRowChanged does, once a reader has the grid's own focus (sent as
// this focus-in returns), so that the reader says the table and then lands
// on the row, as in Qt's views.
void focusTaken(DrawingSurface *grid, Qt::FocusReason reason);

} // namespace listaccess
