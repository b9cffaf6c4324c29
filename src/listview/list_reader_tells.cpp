#include "list_reader_tells.h"

#include "list_columns.h"
#include "look/drawing_surface.h"

#include <QAccessible>

namespace listaccess {

namespace {
// From Qt 6.8 a reset reaches a reader as AT-SPI's model-changed, which Orca
// 48 passes over while it keeps a table's rows and columns for up to a
// minute: the list switched to Events was read with the Homework list's
// size. A child added (children-changed) makes it forget what it kept of
// tables; the first column's header, which a table of any size has, is the
// child told. Orca takes that change after the focus events waiting, so the
// grid tells it when it loses the focus too: a mode chosen from a menu has
// the grid's size forgotten while the menu is open, before the focus comes
// back to it. Before 6.8 no reset is passed on, and Orca 43 keeps no size.
void tableChanged(DrawingSurface *grid)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    if (table && table->childCount() > 0) {
        QAccessibleEvent added(grid, QAccessible::ObjectCreated);
        added.setChild(0);
        QAccessible::updateAccessibility(&added);
    }
#else
    Q_UNUSED(grid);
#endif
}
} // namespace

void focusLeft(DrawingSurface *grid)
{
    if (QAccessible::isActive())
        tableChanged(grid);
}

void rowsChanged(DrawingSurface *grid)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
    tableChanged(grid);
}

void currentRowChanged(DrawingSurface *grid)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    const QList<int> rows = cells ? cells->selectedRows() : QList<int>();
    if (rows.isEmpty())
        return;
    const int index =
        table->indexOfChild(cells->cellAt(rows.first(), readerFocusColumn(cells->columnCount())));
    if (index < 0)
        return;
    QAccessibleEvent selection(grid, QAccessible::Selection);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
    if (grid->hasFocus()) {
        QAccessibleEvent focus(grid, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace listaccess
