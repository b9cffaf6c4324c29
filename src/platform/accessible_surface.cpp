/*
 * Lets a screen reader see a DrawingSurface made a button as a control it can press, and helps
 * widgets tell readers about focus. platformAccessible builds the interface; a press asked for by
 * name goes through doAction to queuePress with the callback given at construction. Role and
 * checked state are read from the surface at each call, so no copy can go stale.
 */
#include "accessible_surface.h"

#include "drawing_surface.h"
#include "presses.h"

#include <QKeyEvent>
#include <QPointer>

AccessiblePressable::AccessiblePressable(QWidget *widget, QAccessible::Role role, std::function<void()> press)
    : QAccessibleWidget(widget, role), m_press(std::move(press))
{
}

QString AccessiblePressable::text(QAccessible::Text t) const
{
    // A description that only repeats the name, ignoring case and outer blanks, comes back empty.
    // The inner call asks for Name, which skips this test, so the recursion ends there.
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Description
        && own.trimmed().compare(text(QAccessible::Name).trimmed(), Qt::CaseInsensitive) == 0)
        return {};
    return own;
}

QStringList AccessiblePressable::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AccessiblePressable::doAction(const QString &actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    queuePress(widget(), m_press);
}

QStringList AccessiblePressable::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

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
    QAccessible::State s = QAccessibleWidget::state();
    if (surface()->isCheckable()) {
        s.checkable = true;
        s.checked = surface()->isChecked();
    }
    return s;
}

bool isPressKey(const QKeyEvent *event)
{
    // Enter on the keypad carries KeypadModifier, so that one is masked out; Shift+Space or
    // Ctrl+Return is no press.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

void tellFocusedChild(QWidget *widget, std::function<int()> child)
{
    if (!QAccessible::isActive())
        return;
    // Queued, so focus and index are read when the call runs, not when it was asked for; with the
    // widget as context, the call is dropped if the widget is destroyed first.
    QMetaObject::invokeMethod(
        widget,
        [widget, child = std::move(child)] {
            if (!widget->hasFocus() || !QAccessible::isActive())
                return;
            const int index = child();
            if (index < 0)
                return;
            QAccessibleEvent focus(widget, QAccessible::Focus);
            focus.setChild(index);
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}

void dropEarlierInterface(QWidget *widget)
{
    // The query makes an interface if there is none yet; deleting it from Qt's cache makes the
    // next query ask the factories again.
    if (QAccessibleInterface *earlier = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
}

QAccessibleInterface *platformAccessible(const QString &className, QObject *object)
{
    // Qt asks with the object's class name, then with those of its base classes, so subclasses get
    // here too; the cast relies on this name.
    if (className == QLatin1String("DrawingSurface")) {
        auto *surface = static_cast<DrawingSurface *>(object);
        if (surface->isButton())
            return new AccessibleSurfaceButton(surface);
    }
    return nullptr;
}
