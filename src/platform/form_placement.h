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

template <class W> W *placed(W *control, std::span<const ControlPlacement> table, const char *name)
{
    placeControl(control, table, name);
    return control;
}
