/*
 * Runs a grid of cells with one current cell: arrows, Home and End move it, and Space or Enter
 * reports it through pickedAt. Cells are numbered row by row from 0; sizes are kept in twips and
 * turned into pixels for the focus ring and for finding the cell under the mouse. setCurrent keeps
 * the index, the ring and what a screen reader is told in step.
 */
#include "cell_palette.h"

#include "focus_mark.h"
#include "twips.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

CellPalette::CellPalette(QWidget *parent) : DrawingSurface(parent)
{
    // Tab brings the focus here; a click alone does not.
    setFocusPolicy(Qt::TabFocus);
}

void CellPalette::setCells(int columns, int rows, int cellTwips, const QStringList &names)
{
    m_columns = columns;
    m_rows = rows;
    m_cellTwips = cellTwips;
    m_names = names;
    // A smaller grid pulls the current cell back to its last one; an empty grid leaves 0, for
    // which cellRect gives an empty rectangle.
    m_current = qBound(0, m_current, qMax(0, cellCount() - 1));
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
    return QRect(origin.x() + twips::toPixels(c * m_cellTwips), origin.y() + twips::toPixels(r * m_cellTwips),
                 twips::toPixels(m_cellTwips) + 1, twips::toPixels(m_cellTwips) + 1);
}

int CellPalette::cellAt(QPoint pixels) const
{
    if (m_cellTwips <= 0)
        return -1;
    const QPoint at = pixels - drawingArea().topLeft();
    const int cell = twips::toPixels(m_cellTwips);
    // Division rounds towards zero, so a point just left of or above the grid would otherwise
    // count as column or row 0. A cell that rounds to 0 pixels would divide by zero.
    if (at.x() < 0 || at.y() < 0 || cell <= 0)
        return -1;
    const int c = at.x() / cell;
    const int r = at.y() / cell;
    // With 8 columns, column 2 of row 1 is cell 10. Without the column test, a point right of the
    // grid would land in the next row.
    return c < m_columns && r < m_rows ? r * m_columns + c : -1;
}

void CellPalette::setCurrent(int index)
{
    if (index < 0 || index >= cellCount() || index == m_current)
        return;
    m_current = index;
    focusMark().setRing(cellRect(index));
    announceCurrent();
}

void CellPalette::pick(int index)
{
    if (index < 0 || index >= cellCount() || !isEnabled())
        return;
    setCurrent(index);
    const int c = index % m_columns;
    const int r = index / m_columns;
    // The point sent is the cell's middle in twips, not pixels: for cells of 200, column 2 of row
    // 1 gives (500, 300). Picking the current cell again still sends it, though setCurrent then
    // does nothing.
    Q_EMIT pickedAt(QPoint(c * m_cellTwips + m_cellTwips / 2, r * m_cellTwips + m_cellTwips / 2));
}

void CellPalette::moveTo(int index)
{
    // Needs at least one cell, or the upper bound falls below the lower; keyPressEvent turns empty
    // grids away first.
    setCurrent(qBound(0, index, cellCount() - 1));
    focusMark().keyMoved();
}

void CellPalette::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (cellCount() == 0 || mods != Qt::NoModifier) {
        DrawingSurface::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // Left and Right run on across row ends: with 8 columns, Left from cell 8 goes to cell 7.
        // Up and Down stay put where there is no cell in that direction.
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
    if (cell >= 0)
        setCurrent(cell);
    DrawingSurface::mousePressEvent(event);
}

void CellPalette::focusInEvent(QFocusEvent *event)
{
    DrawingSurface::focusInEvent(event);
    announceCurrent();
}

void CellPalette::announceCurrent()
{
    // A click can change the current cell while the focus is elsewhere; telling a reader then
    // would move its focus here wrongly.
    if (!hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleInterface *palette = QAccessible::queryAccessibleInterface(this);
    if (!palette)
        return;
    // The palette's accessible children must be numbered as the cells are, since the cell index
    // picks the child.
    if (QAccessibleInterface *cell = palette->child(m_current)) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}
