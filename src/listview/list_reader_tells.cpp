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
