#include "list_reader_tells.h"

#include "list_columns.h"
#include "look/drawing_surface.h"

#include <QAccessible>
#include <QTimer>

namespace listaccess {

namespace {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// How long the grid's focus is left to a reader before its row's is told
// (focusTaken).
constexpr int kRowAfterTable = 300; // ms
#endif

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

// The row whose cells a reader was last told selected (-1: none), kept on
// the grid: as its rows are painted anew, the row then selected, for its
// cells are made anew and read as they are.
const char *const kRowToldSelected = "brindlecoveRowToldSelected";

int selectedRow(QAccessibleTableInterface *cells)
{
    const QList<int> rows = cells ? cells->selectedRows() : QList<int>();
    return rows.isEmpty() ? -1 : rows.first();
}

// Tells a reader the selected state of each cell of the row that stopped
// being selected and of the row `now` that became so since it was last told
// (but the cell `told`, the caller's own). A reader keeps the states it read
// of a cell: the cells of a row read while no row was current (the list
// behind the tip of the day, before it first took the focus) were still
// "not selected" to Orca 48 once their row was, and it said so before each
// cell but the focused one, at every entry into the list.
void tellSelectedRows(DrawingSurface *grid, QAccessibleInterface *table, QAccessibleTableInterface *cells, int now,
                      int told)
{
    bool known = false;
    int was = grid->property(kRowToldSelected).toInt(&known);
    grid->setProperty(kRowToldSelected, now);
    if (!known)
        was = -1;
    if (was == now)
        return;
    for (const int row : {was, now}) {
        if (row < 0)
            continue;
        for (int column = 0; column < cells->columnCount(); ++column) {
            const int index = table->indexOfChild(cells->cellAt(row, column));
            if (index < 0 || index == told)
                continue;
            QAccessibleEvent event(grid, row == now ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
            event.setChild(index);
            QAccessible::updateAccessibility(&event);
        }
    }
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
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    grid->setProperty(kRowToldSelected, selectedRow(table ? table->tableInterface() : nullptr));
    tableChanged(grid);
}

void currentRowChanged(DrawingSurface *grid)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    if (!cells)
        return;
    const QList<int> rows = cells->selectedRows();
    const int index = rows.isEmpty()
                          ? -1
                          : table->indexOfChild(cells->cellAt(rows.first(), readerFocusColumn(cells->columnCount())));
    tellSelectedRows(grid, table, cells, rows.isEmpty() ? -1 : rows.first(), index);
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

void focusTaken(DrawingSurface *grid, Qt::FocusReason reason)
{
    if (!QAccessible::isActive())
        return;
    const auto tell = [grid] {
        if (grid->hasFocus())
            currentRowChanged(grid);
    };
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The row's focus moves the focus off the table, and the bridge tells
    // the table's focus lost. Orca 48 drops an event that a later one of
    // the same kind for the same object still waiting in its queue makes
    // old, the gained and the lost focus alike: the table's focus told just
    // before was dropped for it, and Tab into the list said the row with
    // neither the table's name nor its size. Told once Orca has taken the
    // table's focus from its queue (a few hundredths of a second, more on a
    // busy machine), the row follows the table. Only on entry by Tab: back
    // from a menu the row is told at once as before, for a mode chosen
    // there changes the rows as the focus comes back, and the table's own
    // focus would be read before Orca forgets the old size (tableChanged).
    // Qt 6.8 comes with Orca 48 (Debian 13); Orca 43 keeps every event, and
    // with Qt 6.4 the row is told at once.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        QTimer::singleShot(kRowAfterTable, grid, tell);
        return;
    }
#else
    Q_UNUSED(reason);
#endif
    QMetaObject::invokeMethod(grid, tell, Qt::QueuedConnection);
}

} // namespace listaccess
