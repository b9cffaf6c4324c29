#pragma once

#include "look/drawing_surface.h"

#include <QStringList>

// A palette of cells painted on a drawing surface (the class colours of the
// term editor). The owner paints the cells; this knows where they are and
// their names. For the keyboard it is a tab stop (never by a click) in which
// the arrows, Home and End move a current cell, ringed once a key moved it,
// and Space or Return picks it as a click on it does. For a screen reader it
// is a group of push buttons named by the cells.
class CellPalette : public DrawingSurface
{
    Q_OBJECT

public:
    explicit CellPalette(QWidget *parent = nullptr);

    // `columns` x `rows` square cells of `cellTwips`, the first at the
    // drawing area's top-left corner; `names` in reading order.
    void setCells(int columns, int rows, int cellTwips, const QStringList &names);
    int cellCount() const { return m_columns * m_rows; }
    int columns() const { return m_columns; }
    QString cellName(int index) const { return m_names.value(index); }
    // The cell's square within the widget, in pixels.
    QRect cellRect(int index) const;
    // The cell at a point in pixels within the widget, or -1.
    int cellAt(QPoint pixels) const;

    int current() const { return m_current; }
    void setCurrent(int index);
    // What Space or a reader's press does: pickedAt() with the cell's centre.
    void pick(int index);

Q_SIGNALS:
    // A cell picked by a key or a reader, at its centre in twips within the
    // drawing area: the position a click on it passes to mousePressed().
    void pickedAt(QPoint twips);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void moveTo(int index);
    void announceCurrent();

    int m_columns = 0;
    int m_rows = 0;
    int m_cellTwips = 0;
    QStringList m_names;
    int m_current = 0;
};

// What a screen reader gets of a palette: a group of push buttons named by
// the cells, the current one focused while the palette has the focus; each
// made when asked and kept. The palettes' part of the program's
// accessibility factory: nullptr for any object but a palette.
class QAccessibleInterface;
QAccessibleInterface *cellPaletteAccessible(const QString &className, QObject *object);
