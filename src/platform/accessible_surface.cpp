#include "accessible_surface.h"

#include "drawing_surface.h"

AccessibleSurfaceButton::AccessibleSurfaceButton(DrawingSurface *surface)
    : QAccessibleWidget(surface, QAccessible::Button)
{
}

DrawingSurface *AccessibleSurfaceButton::surface() const { return static_cast<DrawingSurface *>(widget()); }

QAccessible::State AccessibleSurfaceButton::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (surface()->isCheckable()) {
        s.checkable = true;
        s.checked = surface()->isChecked();
    }
    return s;
}

QStringList AccessibleSurfaceButton::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleSurfaceButton::doAction(const QString &actionName)
{
    // Queued, as Qt's own buttons do: what the press opens may be a modal
    // dialog, and the reader's call must not wait for it to close.
    if (actionName == pressAction() && surface()->isEnabled())
        QMetaObject::invokeMethod(surface(), &DrawingSurface::activate, Qt::QueuedConnection);
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList AccessibleSurfaceButton::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

QAccessibleInterface *platformAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("DrawingSurface")) {
        auto *surface = static_cast<DrawingSurface *>(object);
        if (surface->isButton())
            return new AccessibleSurfaceButton(surface);
    }
    return nullptr;
}
