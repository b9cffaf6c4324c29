#pragma once

#include "access/accessible_surface.h"

class DrawingSurface;

// A drawing surface made a button (DrawingSurface::makeButton): its name,
// its checked state where it has one, and a press that does what a click
// does. A checkable one is one of a set of which one is checked (the mode
// bar): a radio button, whose state a reader says ("selected"), where it
// says none of a push button's.
class AccessibleSurfaceButton : public AccessiblePressable
{
public:
    explicit AccessibleSurfaceButton(DrawingSurface *surface);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    DrawingSurface *surface() const;
};

// The drawing surfaces' part of the program's accessibility factory: the
// interface of a surface made a button, nullptr for any other object.
QAccessibleInterface *surfaceButtonAccessible(const QString &className, QObject *object);
