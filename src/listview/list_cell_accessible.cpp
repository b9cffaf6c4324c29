#include "list_table_accessible.h"

#include "input/presses.h"
#include "list_columns.h"
#include "look/drawing_surface.h"

#include <QPointer>

bool ListCellAccessible::isValid() const
{
    return m_table->isValid() && m_row >= -1 && m_row < m_table->rowCount() && m_column >= 0
           && m_column < m_table->columnCount();
}

QWindow *ListCellAccessible::window() const { return m_table->window(); }

QAccessibleInterface *ListCellAccessible::parent() const { return m_table; }

QAccessibleInterface *ListCellAccessible::table() const { return m_table; }

ListCell ListCellAccessible::listCell() const
{
    if (isHeader() || !isValid())
        return {};
    if (m_column == 0)
        return ListCell::plain(QString::number(m_row + 1));
    return m_table->view()->list(*m_table->mode()).cell(m_row + 1, m_column);
}

QString ListCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    const QString caption = m_table->columnDescription(m_column);
    if (isHeader()) {
        if (t == QAccessible::Name)
            return caption;
        const SortChoice sort = m_table->view()->shownSort();
        if (t == QAccessible::Description && sort.SortColumn == m_column && m_column > 0)
            return sort.SortDirection == kSortDescending ? ListView::tr("Sorted descending")
                                                         : ListView::tr("Sorted ascending");
        return {};
    }
    if (t != QAccessible::Name)
        return {};
    // Text the list cuts to its column is given whole, as Qt's views give
    // an elided text. A tick says what it means in words: a reader reads a
    // cell's text, not its checked state.
    const ListCell c = listCell();
    if (c.kind == ListCell::Check)
        return c.checked ? caption : ListView::tr("Not %1").arg(caption.toLower());
    return c.text.trimmed();
}

QRect ListCellAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect r = m_table->view()->cellRect(isHeader() ? 0 : m_row + 1, m_column);
    return QRect(m_table->grid()->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role ListCellAccessible::role() const
{
    // A tick is a cell like the others, as in Qt's views: a reader reads a
    // row's cells by their texts, and passes over a check box's state.
    return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State ListCellAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const ListView *v = m_table->view();
    if (isHeader())
        return s;
    s.selectable = true;
    s.focusable = true;
    s.selected = isSelected();
    s.focused = s.selected && m_column == m_table->focusColumn() && m_table->grid()->hasFocus();
    // Rows scrolled out of the grid are there, but not on screen.
    s.offscreen = v->visibleRowOf(m_row + 1) == 0;
    const ListCell c = listCell();
    if (c.kind == ListCell::Check) {
        s.checkable = true;
        s.checked = c.checked;
    }
    return s;
}

void *ListCellAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    if (t == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

bool ListCellAccessible::isSelected() const { return !isHeader() && m_table->isRowSelected(m_row); }

QList<QAccessibleInterface *> ListCellAccessible::columnHeaderCells() const
{
    if (isHeader())
        return {};
    QAccessibleInterface *header = m_table->cell(-1, m_column);
    return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
}

QStringList ListCellAccessible::actionNames() const
{
    // The "#" header sorts nothing.
    if (isHeader() && m_column == 0)
        return {};
    return {pressAction()};
}

void ListCellAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction() || !isValid() || (isHeader() && m_column == 0))
        return;
    // A reader's call returns first: the editor a row opens is modal. The
    // grid is the press's widget: a window a dialog blocks takes none.
    QPointer<ListView> view = m_table->view();
    const int row = m_row;
    const int column = m_column;
    queuePress(m_table->grid(), [view, row, column] {
        if (!view)
            return;
        if (row < 0) {
            view->picColHeader_Click(column);
        } else {
            view->moveCurrentRow(row + 1);
            view->openCurrentRow();
        }
    });
}

QStringList ListCellAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction() && !isHeader())
        return {QStringLiteral("Return")};
    return {};
}
