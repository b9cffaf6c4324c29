#include "access/accessible_menus.h"

#include "input/presses.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

// What a screen reader gets of menu bars, menus and their items: what Qt
// gives them, with the press rule of every other control (presses.h). A
// click cannot reach the menus of a window that a modal dialog blocks; a
// reader's press on them does nothing either, and a reader is told so: the
// bar, its menus and their items read as unavailable while the window is
// blocked, and a checkable item keeps its mark.

namespace {

bool isMenuOrBar(const QObject *object)
{
    return qobject_cast<const QMenu *>(object) || qobject_cast<const QMenuBar *>(object);
}

// The menu or menu bar that shows `action`: the first that lists it.
QWidget *ownerOf(QAction *action)
{
    for (QObject *object : action->associatedObjects()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (widget && isMenuOrBar(widget) && widget->actions().contains(action))
            return widget;
    }
    return nullptr;
}

// Whether a menu bar or another menu lists `menu`'s item.
bool isListed(const QMenu *menu)
{
    QAction *opener = menu->menuAction();
    if (!opener)
        return false;
    QList<QObject *> candidates{menu->parentWidget()};
    candidates += opener->associatedObjects();
    for (QObject *candidate : std::as_const(candidates)) {
        if (isMenuOrBar(candidate) && static_cast<QWidget *>(candidate)->actions().contains(opener))
            return true;
    }
    return false;
}

// The window of the control a menu was made for, or nullptr.
const QWidget *overWindow(const QMenu *menu)
{
    const QWidget *owner = menu->parentWidget();
    return owner ? owner->window() : nullptr;
}

QAccessibleInterface *itemInterface(QAction *action)
{
    return QAccessible::queryAccessibleInterface(action);
}

// A menu item: Qt's, with the press rule.
class AccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit AccessibleMenuItem(QAction *action) : m_action(action) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    bool isValid() const override { return m_action && owner(); }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        QWidget *own = owner();
        return own ? own->windowHandle() : nullptr;
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(owner()); }
    int childCount() const override { return m_action && m_action->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0 && m_action && m_action->menu())
            return QAccessible::queryAccessibleInterface(m_action->menu());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && m_action && child->object() == m_action->menu())
            return 0;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }

    QRect rect() const override
    {
        QWidget *own = owner();
        if (!own || !m_action)
            return {};
        QRect r;
        if (auto *bar = qobject_cast<QMenuBar *>(own))
            r = bar->actionGeometry(m_action);
        else if (auto *menu = qobject_cast<QMenu *>(own))
            r = menu->actionGeometry(m_action);
        return r.translated(own->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override
    {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        QWidget *own = owner();
        if (!own || !m_action)
            return s;
        if (!own->testAttribute(Qt::WA_WState_Visible) || !m_action->isVisible())
            s.invisible = true;
        if (auto *menu = qobject_cast<QMenu *>(own); menu && menu->activeAction() == m_action)
            s.focused = true;
        else if (auto *bar = qobject_cast<QMenuBar *>(own); bar && bar->activeAction() == m_action)
            s.focused = true;
        if (own->style()->styleHint(QStyle::SH_Menu_MouseTracking))
            s.hotTracked = true;
        if (m_action->isSeparator() || !mayAct())
            s.disabled = true;
        if (m_action->isChecked())
            s.checked = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!m_action)
            return {};
        switch (t) {
        case QAccessible::Name:
            return withoutKeyMark(m_action->text());
        case QAccessible::Accelerator:
            if (!m_action->shortcut().isEmpty())
                return m_action->shortcut().toString();
            return captionKey(m_action->text());
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator() || !mayAct())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString &actionName) override
    {
        if (!mayAct())
            return;
        QWidget *own = owner();
        if (actionName == pressAction()) {
            // What the command opens may be modal: the reader's call
            // returns first, and the press is dropped should a dialog open
            // over the window meanwhile.
            queuePress(own, [action = m_action] {
                if (action && action->isEnabled())
                    action->trigger();
            });
        } else if (actionName == showMenuAction() && m_action->menu()) {
            if (m_action->menu()->isVisible())
                m_action->menu()->hide();
            else if (auto *bar = qobject_cast<QMenuBar *>(own))
                bar->setActiveAction(m_action);
            else if (auto *menu = qobject_cast<QMenu *>(own))
                menu->setActiveAction(m_action);
        }
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QWidget *owner() const { return m_action ? ownerOf(m_action) : nullptr; }
    // Where a click could choose it: enabled, in a menu no dialog blocks.
    bool mayAct() const
    {
        QWidget *own = owner();
        return m_action && m_action->isEnabled() && own && !isBlockedByModal(own);
    }

    QPointer<QAction> m_action;
};

// A menu bar or a menu: Qt's, read as unavailable in a blocked window.
class AccessibleMenuWidget : public QAccessibleWidget
{
public:
    AccessibleMenuWidget(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (isBlockedByModal(widget()))
            s.disabled = true;
        return s;
    }
    QStringList actionNames() const override
    {
        return isBlockedByModal(widget()) ? QStringList() : QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        if (!isBlockedByModal(widget()))
            QAccessibleWidget::doAction(actionName);
    }

    int childCount() const override { return int(widget()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> actions = widget()->actions();
        return index >= 0 && index < actions.size() ? itemInterface(actions.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        const QAccessible::Role r = child->role();
        if (r != QAccessible::MenuItem && r != QAccessible::Separator)
            return -1;
        return int(widget()->actions().indexOf(qobject_cast<QAction *>(child->object())));
    }
};

// A submenu closed by a key (Escape, Left) leaves its item current in the
// menu that listed it, where the keys go on; Qt tells a reader nothing of
// that, as the item was current before. It is told as the focus on the
// item, once the submenu has gone: nothing where the menu closed with it or
// another item became current.
class SubmenuReturn : public QObject
{
public:
    static void watch(QMenu *menu)
    {
        const char *const watched = "brindlecoveSubmenuReturn";
        if (menu->property(watched).toBool())
            return;
        menu->setProperty(watched, true);
        menu->installEventFilter(new SubmenuReturn(menu));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || !QAccessible::isActive())
            return false;
        QPointer<QMenu> menu = static_cast<QMenu *>(watched);
        QPointer<QMenu> opener = qobject_cast<QMenu *>(ownerOf(menu->menuAction()));
        if (!opener || !isListed(menu))
            return false;
        QMetaObject::invokeMethod(
            this,
            [menu, opener] {
                QAction *item = menu ? menu->menuAction() : nullptr;
                if (!opener || !item || menu->isVisible() || !opener->isVisible() || opener->activeAction() != item)
                    return;
                QAccessibleEvent focus(opener.data(), QAccessible::Focus);
                focus.setChild(int(opener->actions().indexOf(item)));
                QAccessible::updateAccessibility(&focus);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    explicit SubmenuReturn(QMenu *menu) : QObject(menu) {}
};

class AccessibleMenu : public AccessibleMenuWidget
{
public:
    explicit AccessibleMenu(QMenu *menu) : AccessibleMenuWidget(menu, QAccessible::PopupMenu)
    {
        SubmenuReturn::watch(menu);
    }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (own.isEmpty() && t == QAccessible::Name)
            return menu()->windowTitle();
        return own;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAction *action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? itemInterface(action) : nullptr;
    }

    // The item that opens it, where a menu or a bar lists it; the window
    // it is shown over, where it is a context menu (contextMenusOver).
    QAccessibleInterface *parent() const override
    {
        if (isListed(menu()))
            return itemInterface(menu()->menuAction());
        if (const QWidget *over = overWindow(menu()); over && contextMenusOver(over).contains(menu()))
            return QAccessible::queryAccessibleInterface(const_cast<QWidget *>(over));
        return QAccessibleWidget::parent();
    }

private:
    QMenu *menu() const { return static_cast<QMenu *>(widget()); }
};

} // namespace

QList<QMenu *> contextMenusOver(const QWidget *window)
{
    QList<QMenu *> shown;
    if (!window)
        return shown;
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        if (menu->isVisible() && overWindow(menu) == window && !isListed(menu))
            shown << menu;
    }
    return shown;
}

qsizetype keyMarkIndex(const QString &caption)
{
    for (qsizetype i = caption.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < caption.size();
         i = caption.indexOf(QLatin1Char('&'), i + 2)) {
        if (caption.at(i + 1) != QLatin1Char('&'))
            return i;
    }
    return -1;
}

QString withoutKeyMark(const QString &caption)
{
    QString shown = caption;
    if (const qsizetype mark = keyMarkIndex(shown); mark >= 0)
        shown.remove(mark, 1);
    return shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString captionKey(const QString &caption)
{
    const qsizetype mark = keyMarkIndex(caption);
    if (mark < 0)
        return {};
    return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption.at(mark + 1);
}

QAccessibleInterface *menusAccessible(QObject *object)
{
    if (auto *menu = qobject_cast<QMenu *>(object))
        return new AccessibleMenu(menu);
    if (auto *bar = qobject_cast<QMenuBar *>(object))
        return new AccessibleMenuWidget(bar, QAccessible::MenuBar);
    if (auto *action = qobject_cast<QAction *>(object); action && ownerOf(action))
        return new AccessibleMenuItem(action);
    return nullptr;
}
