/*
 * Places named controls from a table of twips, and separately keeps a window's frame within its
 * screen area.
 */
#include "form_placement.h"

#include "twips.h"

QRect placementRect(const ControlPlacement &p)
{
    return QRect(twips::toPixels(p.left), twips::toPixels(p.top), twips::toPixels(p.width),
                 twips::toPixels(p.height));
}

const ControlPlacement *findPlacement(std::span<const ControlPlacement> table, const QString &name)
{
    // The first match wins, so a later entry with the same name is never used.
    for (const ControlPlacement &p : table) {
        if (name == QLatin1String(p.name))
            return &p;
    }
    return nullptr;
}

void placeControl(QWidget *control, std::span<const ControlPlacement> table, const char *name)
{
    const QString objectName = QString::fromLatin1(name);
    control->setObjectName(objectName);
    if (const ControlPlacement *p = findPlacement(table, objectName))
        control->setGeometry(placementRect(*p));
}

QRect fitOnScreen(const QRect &frame, const QRect &available)
{
    // Cutting the size first is what lets the moves below satisfy both edges. In an area from 0 to
    // 799, a frame 1000 wide at 50 becomes 800 wide, ends at 849, and moves back to start at 0.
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
