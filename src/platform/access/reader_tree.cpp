/*
 * Marks widgets with dynamic properties and reads the marks back to settle how each one stands to
 * a screen reader. One mark takes a control and its parts out of the Tab order, each keeping its
 * former focus policy on itself. The other moves a part from its parent's children to the
 * dialog's. Both views of that move, the part's parent and the lists of children, rest on
 * siblingPartHolder(), so that they agree.
 */
#include "access/reader_tree.h"

#include <QAccessible>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>

namespace {

const char *const kShownOffProperty = "brindlecoveShownOff";
const char *const kTabPolicyProperty = "brindlecoveTabPolicy";
const char *const kNextSiblingProperty = "brindlecoveNextSibling";

} // namespace

void dropEarlierInterface(QWidget *widget)
{
    // The query builds an interface where there is none yet, so nothing stays cached after the
    // deletion either way; a pointer taken earlier is dead from here on.
    if (QAccessibleInterface *earlier = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
}

// --- Controls shown off -----------------------------------------------------------

void setShownOff(QWidget *control, bool off)
{
    if (control->property(kShownOffProperty).toBool() == off)
        return;
    control->setProperty(kShownOffProperty, off);
    QList<QWidget *> stops{control};
    for (QWidget *part : control->findChildren<QWidget *>()) {
        // A part already taken out of the Tab order has no TabFocus left, so its saved policy is
        // what finds it again when the control comes back.
        if (!part->isWindow() && ((part->focusPolicy() & Qt::TabFocus) || part->property(kTabPolicyProperty).isValid()))
            stops << part;
    }
    for (QWidget *stop : std::as_const(stops)) {
        if (off) {
            // A policy saved earlier is kept: saving again would store the one without Tab, and
            // that is what would be given back.
            if (!stop->property(kTabPolicyProperty).isValid())
                stop->setProperty(kTabPolicyProperty, int(stop->focusPolicy()));
            stop->setFocusPolicy(Qt::FocusPolicy(stop->focusPolicy() & ~Qt::TabFocus));
        } else if (const QVariant was = stop->property(kTabPolicyProperty); was.isValid()) {
            stop->setFocusPolicy(Qt::FocusPolicy(was.toInt()));
            stop->setProperty(kTabPolicyProperty, QVariant());
        }
        if (QAccessible::isActive()) {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(stop, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

bool isShownOff(const QWidget *widget)
{
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->property(kShownOffProperty).toBool())
            return true;
    }
    return false;
}

// --- Parts read after their parent -------------------------------------------------

namespace {

// The dialog that lists `part` after its parent, or nullptr.
QWidget *siblingPartHolder(const QWidget *part)
{
    if (!part->property(kNextSiblingProperty).toBool() || part->isWindow())
        return nullptr;
    QWidget *owner = part->parentWidget();
    QWidget *holder = owner && !owner->isWindow() ? owner->parentWidget() : nullptr;
    // A dialog's interface is the program's (qtWidgetsAccessible), but a
    // message box keeps Qt's.
    if (!qobject_cast<QDialog *>(holder) || qobject_cast<QMessageBox *>(holder))
        return nullptr;
    return holder;
}

} // namespace

void readAsNextSibling(QWidget *part)
{
    part->setProperty(kNextSiblingProperty, true);
    dropEarlierInterface(part);
}

QAccessibleInterface *siblingPartParent(const QWidget *widget)
{
    QWidget *holder = widget ? siblingPartHolder(widget) : nullptr;
    return holder ? QAccessible::queryAccessibleInterface(holder) : nullptr;
}

// For a dialog's label, box and OK, where the box holds a marked button, this gives label, box,
// button, OK; for the box's own list it leaves the button out.
QList<QAccessibleInterface *> withSiblingParts(const QList<QAccessibleInterface *> &own)
{
    QList<QAccessibleInterface *> children;
    for (QAccessibleInterface *child : own) {
        QObject *object = child ? child->object() : nullptr;
        auto *widget = object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr;
        if (widget && siblingPartHolder(widget))
            continue;
        children << child;
        if (!widget)
            continue;
        for (QWidget *part : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (siblingPartHolder(part)) {
                if (QAccessibleInterface *read = QAccessible::queryAccessibleInterface(part))
                    children << read;
            }
        }
    }
    return children;
}
