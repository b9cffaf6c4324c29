/*
 * Lays out a grid of square cells on a drawing surface, keeps one of them current, and offers the
 * cells to a screen reader as buttons. Arrow keys, Home and End go through moveTo() to
 * setCurrent(), which moves the ring and then tells the reader. Space, Return, Enter and a
 * reader's press go through pick(), which also emits pickedAt(). The reader's objects hold an
 * index and ask the palette for the name, square and state at each call. Until setCells() has run
 * there are no cells, and every index is refused.
 */
#include "look/cell_palette.h"

#include "access/accessible_surface.h"
#include "input/focus_mark.h"
#include "input/presses.h"
#include "values/twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// What a screen reader gets of the cells.

class AccessiblePaletteCell : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    AccessiblePaletteCell(CellPalette *palette, int index) : m_palette(palette), m_index(index) {}

    // A cell object can outlast its cell: when setCells() goes from 40 cells to 16, the object for
    // index 20 stays registered but reports itself invalid.
    bool isValid() const override { return m_palette && m_index < m_palette->cellCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_palette); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && m_palette ? m_palette->cellName(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_palette)
            return QRect();
        const QRect r = m_palette->cellRect(m_index);
        return QRect(m_palette->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_palette)
            return s;
        s.focusable = true;
        // The keyboard focus belongs to the widget, so a cell counts as focused when the palette
        // has it and the cell is current.
        s.focused = m_palette->hasFocus() && m_palette->current() == m_index;
        s.disabled = !m_palette->isEnabled();
        s.invisible = !m_palette->isVisible();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast must come before the conversion to void*: the action interface is the second
        // base class, so its address differs from that of the object.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        // pick() checks the index and the enabled state, so a press on a cell that is gone does
        // nothing.
        if (actionName == pressAction() && pressMayAct(m_palette))
            m_palette->pick(m_index);
    }
    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        return actionName == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList();
    }

private:
    // Turns null when the palette is deleted; isValid(), text(), rect() and state() test it first.
    QPointer<CellPalette> m_palette;
    int m_index;
};

// The palette: a group of its cells, made when asked and kept by index.
class AccessiblePalette : public QAccessibleWidget
{
public:
    explicit AccessiblePalette(CellPalette *palette) : QAccessibleWidget(palette, QAccessible::Grouping) {}
    ~AccessiblePalette() override
    {
        // Qt's accessibility cache holds the registered cells, and they have no QObject whose end
        // would remove them, so they are deleted here by id.
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return palette()->cellCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= palette()->cellCount())
            return nullptr;
        // A cell made once must be found again by its id: indexOfChild() compares pointers, and a
        // second object for the same index would not match.
        if (const auto found = m_cells.constFind(index); found != m_cells.cend())
            return QAccessible::accessibleInterface(*found);
        auto *cell = new AccessiblePaletteCell(palette(), index);
        m_cells.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Outside the grid cellAt() gives -1, which child() turns into nullptr.
        return child(palette()->cellAt(palette()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface *focusChild() const override
    {
        return palette()->hasFocus() ? child(palette()->current()) : nullptr;
    }

private:
    CellPalette *palette() const { return static_cast<CellPalette *>(widget()); }
    mutable QHash<int, QAccessible::Id> m_cells;
};

} // namespace

QAccessibleInterface *cellPaletteAccessible(const QString &className, QObject *object)
{
    // Qt asks with the object's class name and then with those of its base classes, so a subclass
    // of CellPalette also matches here, and the cast below holds for it.
    if (className != QLatin1String(CellPalette::staticMetaObject.className()))
        return nullptr;
    return new AccessiblePalette(static_cast<CellPalette *>(object));
}

CellPalette::CellPalette(QWidget *parent) : DrawingSurface(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void CellPalette::setCells(int columns, int rows, int cellTwips, const QStringList &names)
{
    m_columns = columns;
    m_rows = rows;
    m_cellTwips = cellTwips;
    m_names = names;
    // Keeps the current index inside the new grid: 20 becomes 15 when 16 cells remain. With no
    // cells, qMax() keeps the upper bound from falling to -1, below the lower one.
    m_current = qBound(0, m_current, qMax(0, cellCount() - 1));
    // Needed even when the index stays the same, as its square may have moved or changed size.
    focusMark().setRing(cellRect(m_current));
}

QRect CellPalette::cellRect(int index) const
{
    if (index < 0 || index >= cellCount())
        return QRect();
    const int c = index % m_columns;
    const int r = index / m_columns;
    // The square with its grid lines: the lines are shared with the
    // neighbours, so it is one pixel more than a cell.
    const QPoint origin = drawingArea().topLeft();
    // With 8 columns of 240 twips (16 pixels), index 10 is column 2, row 1: its square starts 32
    // pixels right and 16 down from the origin and is 17 pixels wide and high.
    return QRect(origin.x() + twips::toPixels(c * m_cellTwips), origin.y() + twips::toPixels(r * m_cellTwips),
                 twips::toPixels(m_cellTwips) + 1, twips::toPixels(m_cellTwips) + 1);
}

int CellPalette::cellAt(QPoint pixels) const
{
    if (m_cellTwips <= 0)
        return -1;
    const QPoint at = pixels - drawingArea().topLeft();
    const int cell = twips::toPixels(m_cellTwips);
    // Division rounds towards zero, so without this test a point 5 pixels left of the area would
    // fall in column 0.
    if (at.x() < 0 || at.y() < 0 || cell <= 0)
        return -1;
    // With 16-pixel cells in 8 columns, the point (35, 20) gives column 2, row 1, so index 10. A
    // shared grid line counts for the cell to its right or below it.
    const int c = at.x() / cell;
    const int r = at.y() / cell;
    return c < m_columns && r < m_rows ? r * m_columns + c : -1;
}

void CellPalette::setCurrent(int index)
{
    if (index < 0 || index >= cellCount() || index == m_current)
        return;
    // Set before the announcement, because the cell's focused state is read from current().
    m_current = index;
    focusMark().setRing(cellRect(index));
    announceCurrent();
}

void CellPalette::pick(int index)
{
    if (index < 0 || index >= cellCount() || !isEnabled())
        return;
    // The cell is current before the signal goes out, so a receiver that reads current() finds the
    // picked one.
    setCurrent(index);
    const int c = index % m_columns;
    const int r = index / m_columns;
    // Index 10 in 8 columns of 240 twips gives (600, 360): 2 * 240 + 120 and 1 * 240 + 120.
    Q_EMIT pickedAt(QPoint(c * m_cellTwips + m_cellTwips / 2, r * m_cellTwips + m_cellTwips / 2));
}

void CellPalette::moveTo(int index)
{
    // Needs at least one cell, or the upper bound would be -1; keyPressEvent() turns back before
    // this on an empty palette.
    setCurrent(qBound(0, index, cellCount() - 1));
    focusMark().keyMoved();
}

void CellPalette::keyPressEvent(QKeyEvent *event)
{
    // Keys of the number pad carry this modifier, and its Enter and arrows should work like the
    // others.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (cellCount() == 0 || mods != Qt::NoModifier) {
        DrawingSurface::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // Left and Right run in reading order across row ends: in 8 columns, Left from index 8
        // goes to 7, the end of the row above. Up and Down stay in their column and stop at the
        // edge.
        moveTo(m_current - 1);
        break;
    case Qt::Key_Right:
        moveTo(m_current + 1);
        break;
    case Qt::Key_Up:
        moveTo(m_current - m_columns >= 0 ? m_current - m_columns : m_current);
        break;
    case Qt::Key_Down:
        moveTo(m_current + m_columns < cellCount() ? m_current + m_columns : m_current);
        break;
    case Qt::Key_Home:
        moveTo(0);
        break;
    case Qt::Key_End:
        moveTo(cellCount() - 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusMark().keyMoved();
        pick(m_current);
        break;
    default:
        DrawingSurface::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CellPalette::mousePressEvent(QMouseEvent *event)
{
    // The cell a click picks becomes the current one, so the keys go on
    // from there; the click itself draws nothing new.
    const int cell = cellAt(event->position().toPoint());
    // Not pick(): the base class passes the click on as mousePressed(), and pickedAt() would
    // report it a second time.
    if (cell >= 0)
        setCurrent(cell);
    DrawingSurface::mousePressEvent(event);
}

void CellPalette::focusInEvent(QFocusEvent *event)
{
    DrawingSurface::focusInEvent(event);
    // The current cell, by its colour's name, is what a reader says of the
    // palette.
    tellFocusedChild(this, [this] { return cellCount() > 0 ? m_current : -1; });
}

void CellPalette::announceCurrent()
{
    // setCurrent() also runs for clicks and program calls while the focus is elsewhere, and a
    // focus event then would tell the reader of a focus the palette does not have.
    if (!hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleInterface *palette = QAccessible::queryAccessibleInterface(this);
    if (!palette)
        return;
    if (QAccessibleInterface *cell = palette->child(m_current)) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}
