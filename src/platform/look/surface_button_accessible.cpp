/*
 * Presents a drawing surface that acts as a button to assistive technology. The surface's state is
 * asked for at each query, not stored here, and a press runs its activate().
 */
#include "look/surface_button_accessible.h"

#include "look/drawing_surface.h"

AccessibleSurfaceButton::AccessibleSurfaceButton(DrawingSurface *surface)
    : AccessiblePressable(surface, QAccessible::Button, [surface] { surface->activate(); })
{
}

DrawingSurface *AccessibleSurfaceButton::surface() const { return static_cast<DrawingSurface *>(widget()); }

QAccessible::Role AccessibleSurfaceButton::role() const
{
    return surface()->isCheckable() ? QAccessible::RadioButton : AccessiblePressable::role();
}

QAccessible::State AccessibleSurfaceButton::state() const
{
    QAccessible::State s = AccessiblePressable::state();
    if (surface()->isCheckable()) {
        s.checkable = true;
        s.checked = surface()->isChecked();
    }
    return s;
}

QAccessibleInterface *surfaceButtonAccessible(const QString &className, QObject *object)
{
    // Qt asks again with each base class name, so a subclass matches too; the match is what makes
    // the cast valid.
    if (className == QLatin1String("DrawingSurface")) {
        auto *surface = static_cast<DrawingSurface *>(object);
        if (surface->isButton())
            return new AccessibleSurfaceButton(surface);
    }
    return nullptr;
}
