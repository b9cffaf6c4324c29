/*
 * Puts a form's controls where their table says and keeps window frames on their screen.
 * applyPlacement finds the row by name and has placementRect turn its twips into pixels.
 * fitOnScreen uses no table and converts nothing.
 */
#include "dialogs/form_placement.h"

#include "values/twips.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstring>

QRect placementRect(const Placement &p)
{
    return QRect(twips::toPixels(p.left), twips::toPixels(p.top), twips::toPixels(p.width),
                 twips::toPixels(p.height));
}

const Placement *findPlacement(std::span<const Placement> table, const char *name)
{
    const auto row = std::find_if(table.begin(), table.end(), [name](const Placement &p) {
        return std::strcmp(p.objectName, name) == 0;
    });
    return row == table.end() ? nullptr : &*row;
}

void applyPlacement(QWidget *widget, std::span<const Placement> table, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    const Placement *row = findPlacement(table, name);
    // In a build without assertions, a name the table lacks leaves the widget named but not moved.
    Q_ASSERT_X(row, "applyPlacement", name);
    if (row)
        widget->setGeometry(placementRect(*row));
}

QRect fitOnScreen(const QRect &frame, const QRect &available)
{
    // Bounding the size first means pulling one edge in cannot push the opposite one out: on
    // columns 0 to 99, a frame at 80 and 50 wide moves to 50.
    QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
    if (fitted.right() > available.right())
        fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom())
        fitted.moveBottom(available.bottom());
    if (fitted.left() < available.left())
        fitted.moveLeft(available.left());
    if (fitted.top() < available.top())
        fitted.moveTop(available.top());
    return fitted;
}
