#pragma once

// The interfaces behind listviewAccessible (list_accessible.h): the grid of
// a list as a table, and its cells. Used by the list's own files only.

#include "list_columns.h"
#include "list_view.h"
#include "look/drawing_surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>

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
    // The cell a reader lands on in the current row.
    int focusColumn() const { return readerFocusColumn(columnCount()); }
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
