#include "input/presses.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

// Whether `window` is `owner` or a window that `owner` owns (a dialog over
// it, a dialog over that one, ...).
bool ownedBy(const QWidget *window, const QWidget *owner)
{
    for (const QWidget *w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w == owner)
            return true;
    }
    return false;
}

bool blocks(const QWidget *modal, const QWidget *window)
{
    if (ownedBy(window, modal))
        return false;
    switch (modal->windowModality()) {
    case Qt::ApplicationModal:
        return true;
    case Qt::WindowModal:
        // The windows it stands over: its owner and theirs.
        return modal->parentWidget() && ownedBy(modal->parentWidget()->window(), window);
    case Qt::NonModal:
        break;
    }
    return false;
}

} // namespace

bool isBlockedByModal(const QWidget *widget)
{
    if (!widget)
        return false;
    const QWidget *window = widget->window();
    // The modal dialog opened last, and what it owns, take input whatever
    // was opened before it.
    if (const QWidget *top = QApplication::activeModalWidget(); top && ownedBy(window, top))
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *modal : windows) {
        if (modal != window && modal->isVisible() && modal->isModal() && blocks(modal, window))
            return true;
    }
    return false;
}

bool pressMayAct(const QWidget *widget)
{
    return widget && widget->isEnabled() && !isBlockedByModal(widget);
}

void queuePress(QWidget *widget, std::function<void()> press)
{
    if (!pressMayAct(widget) || !press)
        return;
    // The widget is the context: a press queued for a widget that is gone
    // is dropped.
    QPointer<QWidget> target = widget;
    QMetaObject::invokeMethod(
        widget,
        [target, press = std::move(press)] {
            if (pressMayAct(target))
                press();
        },
        Qt::QueuedConnection);
}

namespace {

class ReturnPresses : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Space is the button's own key.
        if (!isPressKey(key) || key->key() == Qt::Key_Space || key->isAutoRepeat())
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        // Boxes to tick and choices keep their keys; a button Qt presses on
        // Return already is left to Qt.
        if (!button || !button->hasFocus() || !button->isEnabled() || button->isCheckable() ||
            qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button) ||
            button->inherits("QToolButton"))
            return false;
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            if (push->autoDefault() || push->isDefault())
                return false;
            if (push->menu()) {
                push->showMenu();
                return true;
            }
        }
        button->animateClick();
        return true;
    }
};

} // namespace

void pressButtonsOnReturn()
{
    installOnApplication<ReturnPresses>();
}

namespace {

class MenuEnds : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *menu = qobject_cast<QMenu *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (!menu || !menu->isVisible() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            (key->key() != Qt::Key_Home && key->key() != Qt::Key_End))
            return false;
        // With no item current, Down takes the first item Qt's arrows stop
        // at and Up the last: the menu's own choice, told to a reader as an
        // arrow's move is, and a submenu reached this way stays closed.
        menu->setActiveAction(nullptr);
        QKeyEvent arrow(QEvent::KeyPress, key->key() == Qt::Key_Home ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &arrow);
        return true;
    }
};

} // namespace

void homeAndEndInMenus()
{
    installOnApplication<MenuEnds>();
}

namespace {
int g_openEditors = 0;
} // namespace

OneEditor::OneEditor() : m_open(g_openEditors == 0)
{
    if (m_open)
        ++g_openEditors;
}

OneEditor::~OneEditor()
{
    if (m_open)
        --g_openEditors;
}

bool OneEditor::anyOpen()
{
    return g_openEditors > 0;
}

bool isPressKey(const QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}
