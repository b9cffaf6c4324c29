/*
 * Makes the outcome of a press heard through the pressed control's accessible description.
 * tellResult() writes the description and decides whether an event must say it too, weighing focus
 * and, from Qt 6.8, the name recorded by an application-wide event filter. What they share is kept
 * as dynamic properties on the control, so it ends with the control. ResultText reads the
 * description back as text, and AccessiblePressable joins that to a queued press.
 */
#include "access/accessible_surface.h"

#include "access/reader_tree.h"
#include "input/presses.h"

#include <QKeyEvent>
#include <QPointer>

namespace {
// Once true it stays so, even after an empty result, so textOf() keeps giving the same answer.
const char *const kResultToldProperty = "brindlecoveResultTold";
// The accessible name a reader last read the control by: when it took the
// focus, or when a result was last told on it.
const char *const kNameReadProperty = "brindlecoveNameRead";
// A result of tellMomentResult(), to go when the focus leaves the control.
const char *const kMomentResultProperty = "brindlecoveMomentResult";

QString accessibleName(QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    return iface ? iface->text(QAccessible::Name) : QString();
}

class ResultsOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An application's filter sees events of windows and plain objects too; the cast below
        // needs this check.
        if (!watched->isWidgetType())
            return false;
        auto *control = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::FocusIn && BRINDLECOVE_READER_ANNOUNCEMENTS)
            control->setProperty(kNameReadProperty, accessibleName(control));
        // The description is cleared directly, without tellReader(). The same result pressed for
        // later then differs from the empty description, so tellResult() does not skip it.
        if (event->type() == QEvent::FocusOut && control->property(kMomentResultProperty).toBool()) {
            control->setProperty(kMomentResultProperty, false);
            control->setAccessibleDescription(QString());
        }
        return false;
    }
};
} // namespace

void installResultTelling()
{
    installOnApplication<ResultsOnFocus>();
}

void tellResult(QWidget *control, const QString &said)
{
    if (control->accessibleDescription() == said)
        return;
    control->setProperty(kResultToldProperty, true);
    bool tell = !said.isEmpty() && control->hasFocus();
#if BRINDLECOVE_READER_ANNOUNCEMENTS
    // The caller must rename the control first. Focused as "Start" and now "Pause", it is told; a
    // second result under "Pause" relies on the description's change alone.
    const QString name = accessibleName(control);
    tell = tell && control->property(kNameReadProperty).toString() != name;
    control->setProperty(kNameReadProperty, name);
#endif
    // Set before the event goes out: a reader answering it by asking for the text gets it from
    // this description.
    control->setAccessibleDescription(said);
    if (tell)
        tellReader(control, said);
}

void tellMomentResult(QWidget *control, const QString &said)
{
    tellResult(control, said);
    // Marked even when tellResult() returned early, so an unchanged description also goes with the
    // focus.
    control->setProperty(kMomentResultProperty, true);
}

void tellReader(QWidget *control, const QString &said)
{
    if (!QAccessible::isActive())
        return;
#if BRINDLECOVE_READER_ANNOUNCEMENTS
    QAccessibleAnnouncementEvent told(control, said);
#else
    QAccessibleTextInsertEvent told(control, 0, said);
#endif
    QAccessible::updateAccessibility(&told);
}

void tellsResults(QWidget *control)
{
    if (control->property(kResultToldProperty).toBool())
        return;
    control->setProperty(kResultToldProperty, true);
    dropEarlierInterface(control);
}

void tellShown(QWidget *control, const QString &part, bool shown)
{
    tellResult(control, part + (shown ? QStringLiteral(" shown below") : QStringLiteral(" hidden")));
}

QAccessibleTextInterface *ResultText::textOf()
{
    if (BRINDLECOVE_READER_ANNOUNCEMENTS)
        return nullptr;
    return m_control->property(kResultToldProperty).toBool() ? this : nullptr;
}

QString ResultText::said() const
{
    return m_control->accessibleDescription();
}

void ResultText::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // For "Paused" on the focused control this gives 0 to 6; without the focus, or for another
    // index, 0 to 0.
    if (selectionIndex == 0 && selectionCount() == 1)
        *endOffset = characterCount();
}

int ResultText::selectionCount() const
{
    return m_control->hasFocus() && characterCount() > 0 ? 1 : 0;
}

QString ResultText::text(int startOffset, int endOffset) const
{
    // Without this, offsets 5 and 4 would give mid() a length of -1, which means all the rest of
    // the text.
    if (startOffset > endOffset)
        return {};
    return said().mid(startOffset, endOffset - startOffset);
}

int ResultText::characterCount() const
{
    return int(said().size());
}

QString ResultText::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

AccessiblePressable::AccessiblePressable(QWidget *widget, QAccessible::Role role, std::function<void()> press)
    : QAccessibleWidget(widget, role), ResultText(widget), m_press(std::move(press))
{
}

void *AccessiblePressable::interface_cast(QAccessible::InterfaceType t)
{
    // The caller casts the void pointer back to QAccessibleTextInterface, so it must point to that
    // base, as textOf()'s result does.
    if (t == QAccessible::TextInterface)
        return textOf();
    return QAccessibleWidget::interface_cast(t);
}

QString AccessiblePressable::text(QAccessible::Text t) const
{
    // Asking for the name calls this method again, once: with Name the comparison is skipped.
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Description
        && own.trimmed().compare(text(QAccessible::Name).trimmed(), Qt::CaseInsensitive) == 0)
        return {};
    return own;
}

QAccessibleInterface *AccessiblePressable::parent() const
{
    if (QAccessibleInterface *holder = siblingPartParent(widget()))
        return holder;
    return QAccessibleWidget::parent();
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

QAccessible::State AccessiblePressable::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (isShownOff(widget()))
        s.disabled = true;
    return s;
}

void tellFocusedChild(QWidget *widget, std::function<int()> child)
{
    if (!QAccessible::isActive())
        return;
    // With the widget as context, the queued call is dropped if the widget is destroyed first.
    QMetaObject::invokeMethod(
        widget,
        [widget, child = std::move(child)] {
            if (!widget->hasFocus() || !QAccessible::isActive())
                return;
            // Asked only now, so a current item chosen since the call was queued is the one told.
            const int index = child();
            if (index < 0)
                return;
            QAccessibleEvent focus(widget, QAccessible::Focus);
            focus.setChild(index);
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}
