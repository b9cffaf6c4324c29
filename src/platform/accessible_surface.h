#pragma once

#include <QAccessibleWidget>

class DrawingSurface;

// What a screen reader gets of a drawing surface made a button
// (DrawingSurface::makeButton): a push button with its name, its checked
// state where it has one, and a press action that does what a click does.
class AccessibleSurfaceButton : public QAccessibleWidget
{
public:
    explicit AccessibleSurfaceButton(DrawingSurface *surface);

    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    DrawingSurface *surface() const;
};

// The platform's part of the program's accessibility factory: the
// interfaces of its own painted widgets, nullptr for any other object.
QAccessibleInterface *platformAccessible(const QString &className, QObject *object);
