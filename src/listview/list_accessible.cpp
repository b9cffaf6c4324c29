#include "list_accessible.h"

#include "drawing_surface.h"
#include "list_columns.h"
#include "list_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QString>

namespace {

class ListTableAccessible;

// A cell of the list's table, or a column header (row -1). It holds only
// its place: every answer is read from the list when asked.
class ListCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface
{
public:
    ListCellAccessible(ListTableAccessible *table, int row, int column)
        : m_table(table), m_row(row), m_column(column)
    {
    }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // The header's row is -1.
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

    // A cell's press opens its row, a header's sorts by its column: what a
    // click on them does.
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    ListTableAccessible *owner() const { return m_table; }

private:
    bool isHeader() const { return m_row < 0; }
    ListCell listCell() const;

    ListTableAccessible *m_table;
    int m_row;
    int m_column;
};

// The grid of a list as a table. Children: the column headers, then the
// cells row by row, as in Qt's own tables.
class ListTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ListTableAccessible(DrawingSurface *grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~ListTableAccessible() override { dropCells(); }

    ListView *view() const { return ListView::ofGrid(widget()); }
    DrawingSurface *grid() const { return static_cast<DrawingSurface *>(widget()); }
    // The mode of the rows shown, and its columns.
    std::optional<ViewMode> mode() const
    {
        const ListView *v = view();
        return v ? v->shownMode() : std::nullopt;
    }
    // The cell a reader lands on in the current row: the first column after
    // "#".
    int focusColumn() const { return columnCount() > 1 ? 1 : 0; }
    int currentRowIndex() const
    {
        const ListView *v = view();
        return v ? v->currentRow() - 1 : -1;
    }
    // A cell (row -1: a header), made on the first question and kept until
    // the rows are painted again.
    QAccessibleInterface *cell(int row, int column) const;
    // Cells of an earlier paint are stale, also when no reset reached the
    // table (no reader was listening then). Only the table's own entry
    // points drop them: never while a cell is answering.
    void dropStaleCells() const;
    int indexOfCell(int row, int column) const { return (row + 1) * columnCount() + column; }

    bool isValid() const override { return QAccessibleWidget::isValid() && view(); }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override;
    int childCount() const override { return (rowCount() + 1) * columnCount(); }
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return currentRowIndex() >= 0 ? 1 : 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return row >= 0 && row == currentRowIndex(); }
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { dropCells(); }

private:
    void dropCells() const;

    mutable QHash<quint64, QAccessible::Id> m_cells;
    // The paint the kept cells were made for.
    mutable quint64 m_paint = 0;
};

// --- The table -------------------------------------------------------------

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
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        const QString title = v->shownTitle();
        return title.isEmpty() ? ListView::tr("List") : title;
    }
    case QAccessible::Description: {
        const std::optional<ViewMode> m = mode();
        const SortChoice sort = v->shownSort();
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
    const quint64 key = (quint64(quint32(row + 1)) << 32) | quint32(column);
    if (const QAccessible::Id id = m_cells.value(key))
        return QAccessible::accessibleInterface(id);
    auto *made = new ListCellAccessible(const_cast<ListTableAccessible *>(this), row, column);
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
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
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
    v->moveCurrentRow(row + 1);
    return true;
}

// --- The cells -------------------------------------------------------------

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
    // an elided text. A check box is named by its column.
    const ListCell c = listCell();
    return c.kind == ListCell::Check ? caption : c.text.trimmed();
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
    if (isHeader())
        return QAccessible::ColumnHeader;
    return listCell().kind == ListCell::Check ? QAccessible::CheckBox : QAccessible::Cell;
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
    // A reader's call returns first: the editor a row opens is modal.
    QPointer<ListView> view = m_table->view();
    const int row = m_row;
    const int column = m_column;
    QMetaObject::invokeMethod(
        view,
        [view, row, column] {
            if (!view)
                return;
            if (row < 0) {
                view->picColHeader_Click(column);
            } else {
                view->moveCurrentRow(row + 1);
                view->openCurrentRow();
            }
        },
        Qt::QueuedConnection);
}

QStringList ListCellAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction() && !isHeader())
        return {QStringLiteral("Return")};
    return {};
}

} // namespace

QAccessibleInterface *listviewAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("DrawingSurface") && ListView::ofGrid(object))
        return new ListTableAccessible(static_cast<DrawingSurface *>(object));
    return nullptr;
}

namespace listaccess {

void rowsChanged(DrawingSurface *grid)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void currentRowChanged(DrawingSurface *grid)
{
    if (!QAccessible::isActive())
        return;
    auto *table = dynamic_cast<ListTableAccessible *>(QAccessible::queryAccessibleInterface(grid));
    if (!table || table->currentRowIndex() < 0)
        return;
    const int index = table->indexOfCell(table->currentRowIndex(), table->focusColumn());
    QAccessibleEvent selection(grid, QAccessible::Selection);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
    if (grid->hasFocus()) {
        QAccessibleEvent focus(grid, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

void adoptGrid(DrawingSurface *grid)
{
    // Qt makes an interface for a widget at its first accessibility event,
    // also while no reader listens: one may be there already.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(grid);
    if (made && !dynamic_cast<ListTableAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace listaccess
