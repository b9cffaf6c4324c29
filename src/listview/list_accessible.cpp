/*
 * Presents the list's grid to a screen reader as a table whose cells are objects made on demand.
 * Table rows count from 0 with the headers as row -1, while the view's positions count from 1 with
 * the headers at 0, so the code keeps adding or taking away 1. Cells are registered with Qt and
 * remembered by id in m_cells. The lookups a reader makes call dropStaleCells() before cell(),
 * because cell() itself does not check whether the rows were painted again.
 */
#include "list_accessible.h"

#include "access/accessible_controls.h"
#include "list_columns.h"
#include "list_table_accessible.h"
#include "look/drawing_surface.h"

#include <QString>

int ListTableAccessible::columnCount() const
{
    const std::optional<ViewMode> m = mode();
    return m ? listColumns(*m).shown : 0;
}

int ListTableAccessible::rowCount() const
{
    const std::optional<ViewMode> m = mode();
    return m ? view()->list(*m).rowCount() : 0;
}

QString ListTableAccessible::text(QAccessible::Text t) const
{
    const ListView *v = view();
    if (!v)
        return {};
    switch (t) {
    case QAccessible::Name: {
        // A name set on the widget wins over the view's title, and "List" is the last resort.
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        const QString title = v->shownTitle();
        return title.isEmpty() ? ListView::tr("List") : title;
    }
    case QAccessible::Description: {
        if (rowCount() == 0)
            return emptyListDescription();
        const std::optional<ViewMode> m = mode();
        const SortChoice sort = v->shownSort();
        // Column 0 is "#", which sorts nothing, so a sort is described only from column 1 up to
        // the last one shown.
        if (!m || sort.SortColumn < 1 || sort.SortColumn >= listColumns(*m).shown)
            return {};
        const QString caption = listColumns(*m).columns[size_t(sort.SortColumn)].caption.trimmed();
        return sort.SortDirection == kSortDescending ? ListView::tr("Sorted by %1, descending").arg(caption)
                                                     : ListView::tr("Sorted by %1, ascending").arg(caption);
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

// Deleting by id also destroys the cell objects, so pointers handed out earlier must not be used
// after this. Noting the paint count keeps the new cells until the next paint.
void ListTableAccessible::dropCells() const
{
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
    if (const ListView *v = view())
        m_paint = v->paintCount();
}

QAccessibleInterface *ListTableAccessible::cell(int row, int column) const
{
    const ListView *v = view();
    if (!v || row < -1 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // The row goes in the upper 32 bits and the column in the lower. Adding 1 keeps the header row
    // from being negative: header column 3 has key 3, and row 0 column 3 has key 2^32 + 3.
    const quint64 key = (quint64(quint32(row + 1)) << 32) | quint32(column);
    // A missing key gives id 0, which reads as "not made yet".
    if (const QAccessible::Id id = m_cells.value(key))
        return QAccessible::accessibleInterface(id);
    auto *made = new ListCellAccessible(const_cast<ListTableAccessible *>(this), row, column);
    // From here Qt's registry owns the cell, and dropCells() ends it through the id.
    m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

void ListTableAccessible::dropStaleCells() const
{
    const ListView *v = view();
    if (v && v->paintCount() != m_paint)
        dropCells();
}

QAccessibleInterface *ListTableAccessible::child(int index) const
{
    dropStaleCells();
    const int columns = columnCount();
    // The test for no columns must come before the division below.
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
    // Children run row by row, headers first. With 5 columns, 0 to 4 are the headers, and 7 gives
    // row 7 / 5 - 1 = 0, column 2.
    return cell(index / columns - 1, index % columns);
}

int ListTableAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *c = dynamic_cast<const ListCellAccessible *>(child);
    if (!c || c->owner() != this || !c->isValid())
        return -1;
    return indexOfCell(c->rowIndex(), c->columnIndex());
}

QAccessibleInterface *ListTableAccessible::childAt(int x, int y) const
{
    const ListView *v = view();
    if (!v)
        return nullptr;
    const auto [position, column] = v->cellAt(widget()->mapFromGlobal(QPoint(x, y)));
    if (position < 0 || column < 0)
        return nullptr;
    dropStaleCells();
    // The view gives position 0 for the headers, which becomes row -1 here.
    return cell(position - 1, column);
}

QAccessibleInterface *ListTableAccessible::focusChild() const
{
    if (!widget()->hasFocus() || currentRowIndex() < 0)
        return nullptr;
    dropStaleCells();
    return cell(currentRowIndex(), focusColumn());
}

QAccessibleInterface *ListTableAccessible::cellAt(int row, int column) const
{
    // cell() would accept -1 and return a header, but the rows of the table interface leave the
    // headers out.
    if (row < 0)
        return nullptr;
    dropStaleCells();
    return cell(row, column);
}

QList<QAccessibleInterface *> ListTableAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    const int row = currentRowIndex();
    dropStaleCells();
    if (row >= 0) {
        // The current row counts as selected across its full width, "#" included.
        for (int column = 0; column < columnCount(); ++column)
            cells.append(cell(row, column));
    }
    return cells;
}

QString ListTableAccessible::columnDescription(int column) const
{
    const std::optional<ViewMode> m = mode();
    if (!m || column < 0 || column >= columnCount())
        return {};
    return listColumns(*m).columns[size_t(column)].caption.trimmed();
}

QList<int> ListTableAccessible::selectedRows() const
{
    const int row = currentRowIndex();
    return row >= 0 ? QList<int>{row} : QList<int>{};
}

bool ListTableAccessible::selectRow(int row)
{
    ListView *v = view();
    if (!v || row < 0 || row >= rowCount())
        return false;
    // The list has one current row, so selecting a row moves it there and leaves the former one
    // unselected.
    v->moveCurrentRow(row + 1);
    return true;
}

QAccessibleInterface *listviewAccessible(const QString &className, QObject *object)
{
    // Drawing surfaces are used for more than lists, so the class name alone is not enough; ofGrid
    // must also know the object.
    if (className == QLatin1String("DrawingSurface") && ListView::ofGrid(object))
        return new ListTableAccessible(static_cast<DrawingSurface *>(object));
    return nullptr;
}
