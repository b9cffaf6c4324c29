#include "access/accessible_drop_down.h"

#include "access/accessible_controls.h"
#include "input/presses.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QComboBox>
#include <QHash>
#include <QItemSelectionModel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>

// A combo box's drop-down list, to a screen reader: Qt's list of cells,
// answered here so that the press rule of every other control holds for its
// items too. A click reaches the items only while the list is open, and no
// click reaches a window that a modal dialog blocks. A closed list counts no
// items for a reader (Qt's counts them all), but still answers for an item
// by its index, as Qt's events about the list's items ask, and a reader may
// keep an item after the list closes. Beneath a modal dialog, the list and
// its items read as unavailable and offer no action; the list's selection
// refuses every change meanwhile as well (accessible_controls.cpp).

namespace {

// The combo box whose drop-down list `view` is, or nullptr.
QComboBox *boxOf(const QAbstractItemView *view)
{
    // The list stands in the box's popup window, a child of the box.
    QWidget *holder = view->parentWidget();
    auto *box = qobject_cast<QComboBox *>(holder ? holder->parentWidget() : nullptr);
    return box && box->view() == view ? box : nullptr;
}

// An item of the list: one cell of its model.
class DropDownItem : public QAccessibleInterface,
                     public QAccessibleTableCellInterface,
                     public QAccessibleActionInterface
{
public:
    DropDownItem(QAbstractItemView *view, QComboBox *box, const QModelIndex &index)
        : m_view(view), m_box(box), m_index(index)
    {
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    bool isValid() const override { return m_view && m_view->model() && m_index.isValid(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            if (QString name = m_index.data(Qt::AccessibleTextRole).toString(); !name.isEmpty())
                return name;
            if (QString shown = m_index.data(Qt::DisplayRole).toString(); !shown.trimmed().isEmpty())
                return shown;
            return noChoiceText();
        case QAccessible::Description:
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    // A combo box's choices are not renamed from outside: what it offers is
    // the program's to set.
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r = m_view->visualRect(m_index);
        if (!r.isNull())
            r.translate(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
        return r;
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const QRect shown(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
        if (!shown.intersects(rect()))
            s.invisible = true;
        const QItemSelectionModel *selection = m_view->selectionModel();
        if (selection && selection->isSelected(m_index))
            s.selected = true;
        if (selection && selection->currentIndex() == m_index)
            s.focused = true;
        const QVariant check = m_index.data(Qt::CheckStateRole);
        if (check.toInt() == Qt::Checked)
            s.checked = true;
        const Qt::ItemFlags flags = m_index.flags();
        if ((flags & Qt::ItemIsUserCheckable) && check.isValid())
            s.checkable = true;
        if (flags & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
            if (m_view->selectionMode() == QAbstractItemView::MultiSelection)
                s.multiSelectable = true;
            if (m_view->selectionMode() == QAbstractItemView::ExtendedSelection)
                s.extSelectable = true;
        }
        if (!mayAct())
            s.disabled = true;
        return s;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_index.column(); }
    int rowIndex() const override { return m_index.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // QAccessibleActionInterface: a toggle of its selection, where a click
    // could reach it.
    QStringList actionNames() const override
    {
        return mayAct() ? QStringList{toggleAction()} : QStringList();
    }
    void doAction(const QString &actionName) override
    {
        if (actionName != toggleAction() || !mayAct())
            return;
        setSelected(!isSelected());
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QAbstractItemView *view() const { return m_view; }
    const QPersistentModelIndex &index() const { return m_index; }

private:
    bool mayAct() const { return isValid() && (!m_box || !isBlockedByModal(m_box)); }

    // Selects (`on`) or unselects the item, its row or its column, as the
    // list's selection behaviour has it.
    void setSelected(bool on)
    {
        QItemSelectionModel *selection = m_view->selectionModel();
        const QAbstractItemView::SelectionMode mode = m_view->selectionMode();
        if (!selection || mode == QAbstractItemView::NoSelection)
            return;
        QAccessibleTableInterface *t = tableOf();
        switch (m_view->selectionBehavior()) {
        case QAbstractItemView::SelectItems:
            break;
        case QAbstractItemView::SelectRows:
            if (t)
                on ? t->selectRow(m_index.row()) : t->unselectRow(m_index.row());
            return;
        case QAbstractItemView::SelectColumns:
            if (t)
                on ? t->selectColumn(m_index.column()) : t->unselectColumn(m_index.column());
            return;
        }
        const bool several =
            mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection;
        if (on) {
            if (mode == QAbstractItemView::SingleSelection)
                m_view->clearSelection();
            selection->select(m_index, QItemSelectionModel::Select);
        } else if (several || selection->selectedIndexes().size() > 1) {
            // Where one item is always chosen, the last one chosen stays.
            selection->select(m_index, QItemSelectionModel::Deselect);
        }
    }

    QAccessibleTableInterface *tableOf() const
    {
        QAccessibleInterface *list = table();
        return list ? list->tableInterface() : nullptr;
    }

    QPointer<QAbstractItemView> m_view;
    QPointer<QComboBox> m_box;
    QPersistentModelIndex m_index;
};

// The list: its children are its items, row by row, one for each column of
// its model, made when asked and kept until the model changes.
class DropDownList : public QAccessibleObject, public QAccessibleTableInterface
{
public:
    DropDownList(QAbstractItemView *view, QComboBox *box) : QAccessibleObject(view), m_box(box) {}
    ~DropDownList() override { dropItems(); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return nullptr;
    }

    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!view()->isVisible())
            s.invisible = true;
        if (view()->focusPolicy() != Qt::NoFocus)
            s.focusable = true;
        if (view()->hasFocus())
            s.focused = true;
        if (blocked())
            s.disabled = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return view()->accessibleDescription();
        return view()->accessibleName();
    }
    QRect rect() const override
    {
        if (!view()->isVisible())
            return {};
        return {view()->mapToGlobal(QPoint(0, 0)), view()->size()};
    }

    // The box the list belongs to, not the popup window it stands in.
    QAccessibleInterface *parent() const override
    {
        if (m_box)
            return QAccessible::queryAccessibleInterface(m_box.data());
        return QAccessible::queryAccessibleInterface(view()->parent());
    }
    // Closed, the list counts no items, and a reader that walks the tree
    // finds none: Orca 48 looks through every item of a combo box's list
    // for a text box each time the box takes the focus, which for a list of
    // 600 choices kept it silent for a second. Open, it counts them all.
    int childCount() const override { return open() ? itemCount() : 0; }
    QAccessibleInterface *child(int logical) const override
    {
        const int columns = columnCount();
        if (logical < 0 || columns == 0 || logical >= itemCount())
            return nullptr;
        if (const auto kept = m_items.constFind(logical); kept != m_items.constEnd())
            return QAccessible::accessibleInterface(*kept);
        const QModelIndex index = model()->index(logical / columns, logical % columns, view()->rootIndex());
        if (!index.isValid())
            return nullptr;
        auto *item = new DropDownItem(view(), m_box, index);
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(item);
        m_items.insert(logical, id);
        return item;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *item = dynamic_cast<const DropDownItem *>(child);
        return item && item->view() == view() ? logicalIndex(item->index()) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(logicalIndex(index)) : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        const QModelIndex index = model() ? model()->index(row, column, view()->rootIndex()) : QModelIndex();
        return index.isValid() ? child(logicalIndex(index)) : nullptr;
    }
    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &index : selectedIndexes())
            cells << child(logicalIndex(index));
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override
    {
        return model() ? model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return model() ? model()->columnCount(view()->rootIndex()) : 0; }
    int rowCount() const override { return model() ? model()->rowCount(view()->rootIndex()) : 0; }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        if (const QItemSelectionModel *s = view()->selectionModel()) {
            for (const QModelIndex &index : s->selectedColumns())
                columns << index.column();
        }
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (const QItemSelectionModel *s = view()->selectionModel()) {
            for (const QModelIndex &index : s->selectedRows())
                rows << index.row();
        }
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        const QItemSelectionModel *s = view()->selectionModel();
        return s && s->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        const QItemSelectionModel *s = view()->selectionModel();
        return s && s->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override { return setLineSelected(row, Qt::Horizontal, true); }
    bool selectColumn(int column) override { return setLineSelected(column, Qt::Vertical, true); }
    bool unselectRow(int row) override { return setLineSelected(row, Qt::Horizontal, false); }
    bool unselectColumn(int column) override { return setLineSelected(column, Qt::Vertical, false); }

    // Items kept for cells that are still there move to their new place;
    // the rest go.
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        if (m_items.isEmpty() || event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged)
            return;
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset) {
            dropItems();
            return;
        }
        QHash<int, QAccessible::Id> moved;
        for (const QAccessible::Id id : std::as_const(m_items)) {
            auto *item = static_cast<DropDownItem *>(QAccessible::accessibleInterface(id));
            const int at = item && item->index().isValid() ? logicalIndex(item->index()) : -1;
            if (at >= 0 && !moved.contains(at))
                moved.insert(at, id);
            else
                QAccessible::deleteAccessibleInterface(id);
        }
        m_items = moved;
    }

private:
    QAbstractItemView *view() const { return static_cast<QAbstractItemView *>(object()); }
    QAbstractItemModel *model() const { return view()->model(); }
    bool open() const { return view()->isVisible(); }
    int itemCount() const { return rowCount() * columnCount(); }
    bool blocked() const { return m_box && isBlockedByModal(m_box); }

    int logicalIndex(const QModelIndex &index) const
    {
        if (!index.isValid() || index.parent() != QModelIndex(view()->rootIndex()))
            return -1;
        return index.row() * columnCount() + index.column();
    }
    QModelIndexList selectedIndexes() const
    {
        const QItemSelectionModel *s = view()->selectionModel();
        return s ? s->selectedIndexes() : QModelIndexList();
    }

    // A row (Horizontal) or a column (Vertical) selected (`on`) or
    // unselected, as the list's selection mode allows; nothing where a
    // click could not reach.
    bool setLineSelected(int line, Qt::Orientation along, bool on)
    {
        QItemSelectionModel *s = view()->selectionModel();
        const bool row = along == Qt::Horizontal;
        const QModelIndex root = view()->rootIndex();
        const QModelIndex index = model() ? model()->index(row ? line : 0, row ? 0 : line, root) : QModelIndex();
        if (!s || !index.isValid() || blocked())
            return false;
        const auto selected = [&](int at) {
            return row ? s->isRowSelected(at, root) : s->isColumnSelected(at, root);
        };
        const QAbstractItemView::SelectionMode mode = view()->selectionMode();
        const QAbstractItemView::SelectionBehavior behavior = view()->selectionBehavior();
        const QItemSelectionModel::SelectionFlags lines = row ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
        if (on) {
            if (behavior == (row ? QAbstractItemView::SelectColumns : QAbstractItemView::SelectRows))
                return false;
            switch (mode) {
            case QAbstractItemView::NoSelection:
                return false;
            case QAbstractItemView::SingleSelection:
                if (behavior != (row ? QAbstractItemView::SelectRows : QAbstractItemView::SelectColumns) &&
                    (row ? columnCount() : rowCount()) > 1)
                    return false;
                view()->clearSelection();
                break;
            case QAbstractItemView::ContiguousSelection:
                if ((!line || !selected(line - 1)) && !selected(line + 1))
                    view()->clearSelection();
                break;
            default:
                break;
            }
            s->select(index, QItemSelectionModel::Select | lines);
            return true;
        }
        const int selectedLines = row ? selectedRowCount() : selectedColumnCount();
        QItemSelection selection(index, index);
        if (mode == QAbstractItemView::SingleSelection || mode == QAbstractItemView::ContiguousSelection) {
            // Once an item is chosen, one stays chosen.
            if (selectedLines == 1)
                return false;
            // Within a run, what follows the line goes with it.
            if (mode == QAbstractItemView::ContiguousSelection && (!line || selected(line - 1)) &&
                selected(line + 1)) {
                const QModelIndex last = row ? model()->index(rowCount() - 1, 0, root)
                                             : model()->index(0, columnCount() - 1, root);
                selection = QItemSelection(index, last);
            }
        }
        s->select(selection, QItemSelectionModel::Deselect | lines);
        return true;
    }

    void dropItems()
    {
        for (const QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }

    QPointer<QComboBox> m_box;
    mutable QHash<int, QAccessible::Id> m_items;
};

} // namespace

QAccessibleInterface *dropDownAccessible(QObject *object)
{
    auto *view = qobject_cast<QListView *>(object);
    QComboBox *box = view ? boxOf(view) : nullptr;
    return box ? new DropDownList(view, box) : nullptr;
}
