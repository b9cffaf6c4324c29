#pragma once

#include <QRect>
#include <span>

class QWidget;

// Where each control of a form stands, in twips within the form's client
// area, kept in one table per form. A control is placed by its name, which
// also becomes its objectName, so that tests find it and can walk the table
// against the widgets.
struct Placement
{
    const char *objectName;
    int left, top, width, height;
};

// The rectangle in pixels.
QRect placementRect(const Placement &p);

// The row named `name`; nullptr when the table has none.
const Placement *findPlacement(std::span<const Placement> table, const char *name);

// Names the widget and moves it to its row of the table. Every control of a
// form is placed through this, so no rectangle is written twice.
void applyPlacement(QWidget *widget, std::span<const Placement> table, const char *name);
template <class W> W *placed(W *widget, std::span<const Placement> table, const char *name)
{
    applyPlacement(widget, table, name);
    return widget;
}

// A window's outer rectangle (frame included) brought wholly onto the
// `available` area of its screen: made no larger than the area, then moved
// the least distance that puts it inside. A rectangle already inside comes
// back unchanged.
QRect fitOnScreen(const QRect &frame, const QRect &available);
