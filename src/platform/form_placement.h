#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <span>

// Where each control of a form stands, in twips within the form's client
// area, kept in one table per form. A control is placed by its name, which
// also becomes its objectName, so that tests find it and can walk the table
// against the widgets.
struct ControlPlacement
{
    const char *name;
    int left;
    int top;
    int width;
    int height;
};

// The placement's rectangle in pixels.
QRect placementRect(const ControlPlacement &placement);

// The entry of `name` in `table`; nullptr when the table has none.
const ControlPlacement *findPlacement(std::span<const ControlPlacement> table, const QString &name);

// Names the control and gives it its place from the table. A name the table
// does not hold leaves the geometry alone.
void placeControl(QWidget *control, std::span<const ControlPlacement> table, const char *name);

// A window's outer rectangle (frame included) brought wholly onto the
// `available` area of its screen: made no larger than the area, then moved
// the least distance that puts it inside. A rectangle already inside comes
// back unchanged.
QRect fitOnScreen(const QRect &frame, const QRect &available);

template <class W> W *placed(W *control, std::span<const ControlPlacement> table, const char *name)
{
    placeControl(control, table, name);
    return control;
}
