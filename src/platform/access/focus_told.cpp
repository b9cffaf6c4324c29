#include "access/focus_told.h"

#include "access/accessible_surface.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>

namespace {

// A focus waiting to be told: the object and child it was told of, or,
// where it was told of an interface that has no object (a table's cell),
// that interface. Or a window made active (`activation`).
struct WaitingFocus
{
    QPointer<QObject> object;
    int child = -1;
    QAccessible::Id id = 0;
    QPointer<QWidget> control;
    bool activation = false;
};

QAccessible::UpdateHandler g_next = nullptr;
bool g_afterMenu = false;
bool g_telling = false;
// Dialogs answered whose answer has not yet been acted on (ActiveToldAfterAnswer).
int g_answersPending = 0;
QList<WaitingFocus> g_waiting;
// A window opened anew that has been told active, until the first focus in
// it has been told (nameAfterFirstFocus).
QPointer<QWidget> g_opened;
// The property a window carries from its first activation told until it
// hides: it has been opened, and is not opened again until shown again.
const char *const kToldOpen = "brindlecoveToldOpen";

void handle(QAccessibleEvent *event);
void tellWaiting();

void passOn(QAccessibleEvent *event)
{
    if (g_next) {
        g_next(event);
        return;
    }
    // What QAccessible::updateAccessibility does with no handler installed.
    if (QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility *bridge = platform->accessibility())
            bridge->notifyAccessibilityUpdate(event);
    }
}

// The widget whose focus an event tells: its object, or the nearest widget
// among the parents of its interface.
QWidget *controlOf(QAccessibleEvent *event)
{
    if (auto *widget = qobject_cast<QWidget *>(event->object()))
        return widget;
    for (QAccessibleInterface *iface = event->accessibleInterface(); iface; iface = iface->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(iface->object()))
            return widget;
    }
    return nullptr;
}

bool isMenuOrBar(const QWidget *widget)
{
    return qobject_cast<const QMenu *>(widget) || qobject_cast<const QMenuBar *>(widget);
}

// Whether a modal window other than the control's own blocks it. A popup
// (an open list, a context menu) is never blocked, nor is a window the
// modal one owns.
bool blocked(const QWidget *control)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !control)
        return false;
    const Qt::WindowType type = control->window()->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip)
        return false;
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (w == modal)
            return false;
    }
    return true;
}

// A window that became active: Qt tells it before the application's active
// window follows, once the window system's focus window has.
bool isActivation(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::StateChanged
        || !static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active)
        return false;
    const auto *window = qobject_cast<QWidget *>(event->object());
    return window && window->isWindow() && window->windowHandle()
           && window->windowHandle() == QGuiApplication::focusWindow();
}

// What a window's controls tell while it is hidden goes nowhere: a dialog is
// filled before it is shown, and what its filling tells (a combo box's
// choice as a new value and name, a box's text, a list's selection) is no
// change a student saw. A reader that takes such an event later, queued
// after the window has opened, reads it as a change of the control it is
// on: Orca 48, having taken the key that opened the dialog after it became
// active, made its first control its locus without saying it, then said
// the control for the choice made while filling it, and again for its
// focus where that came to it after something else (the first control said
// twice). What the window holds is read from it as it opens.
bool fillOfHiddenWindow(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::SelectionWithin:
        break;
    case QAccessible::StateChanged:
        // A window's activation or deactivation is the bridge's to tell.
        if (static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active)
            return false;
        break;
    default:
        return false;
    }
    const QWidget *control = controlOf(event);
    if (!control || control->window()->isVisible())
        return false;
    // A menu's items change as it closes (their focus and selection lost).
    const Qt::WindowType type = control->window()->windowType();
    return type != Qt::Popup && type != Qt::ToolTip;
}

// A window told active for the first time since it was shown (a dialog
// opening, from a menu command, a button or a key) has the name of the
// control its first focus is told on told once more after that focus. A
// reader that had already said the control passes over it (Orca 48 keeps
// the name it said); one that took the control as its locus without saying
// it, as Orca 48 does handling the key that opened the dialog once the
// dialog is active, says it then, once. Before Qt 6.8 the bridge passes no
// name with the change, and Orca 43 takes the key before the dialog opens.
class OpenedWindow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            watched->setProperty(kToldOpen, false);
        return false;
    }
};

void windowToldActive(QWidget *window)
{
    g_opened = nullptr;
    if (window->property(kToldOpen).toBool())
        return;
    if (!window->property(kToldOpen).isValid())
        window->installEventFilter(new OpenedWindow(window));
    window->setProperty(kToldOpen, true);
    g_opened = window;
}

void focusTold(QObject *object, QWidget *control)
{
    if (!g_opened || !control || control->window() != g_opened)
        return;
    g_opened = nullptr;
#if BRINDLECOVE_READER_ANNOUNCEMENTS
    if (object) {
        QAccessibleEvent named(object, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
#else
    Q_UNUSED(object);
#endif
}

// Runs tellWaiting() for a window made active, at the earliest in the turn of
// the event loop after the one that made it so: not from the events posted
// meanwhile, which the same turn can still send, nor in a loop that ended
// with it (a question's).
QTimer *activationTimer()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(qApp);
        timer->setSingleShot(true);
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, qApp, &tellWaiting);
    }
    return timer;
}

void tellWaiting()
{
    const QList<WaitingFocus> waiting = std::exchange(g_waiting, {});
    for (qsizetype i = 0; i < waiting.size(); ++i) {
        const WaitingFocus &focus = waiting.at(i);
        QWidget *control = focus.control;
        if (focus.activation) {
            if (activationTimer()->isActive() || g_answersPending > 0) {
                // Its turn has not come: it and what waits after it wait on.
                g_waiting = waiting.mid(i) + g_waiting;
                return;
            }
            if (!control || !control->isVisible() || control->windowHandle() != QGuiApplication::focusWindow())
                continue;
            QAccessible::State active;
            active.active = true;
            QAccessibleStateChangeEvent event(control, active);
            g_telling = true;
            QAccessible::updateAccessibility(&event);
            g_telling = false;
            windowToldActive(control);
            continue;
        }
        if (!control || !control->isVisible() || control->window()->focusWidget() != control || blocked(control))
            continue;
        g_telling = true;
        if (focus.object) {
            QAccessibleEvent event(focus.object.data(), QAccessible::Focus);
            event.setChild(focus.child);
            QAccessible::updateAccessibility(&event);
            focusTold(focus.child < 0 ? focus.object.data() : nullptr, control);
        } else if (QAccessibleInterface *iface = focus.id ? QAccessible::accessibleInterface(focus.id) : nullptr) {
            QAccessibleEvent event(iface, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
            focusTold(nullptr, control);
        }
        g_telling = false;
    }
}

void handle(QAccessibleEvent *event)
{
    if (!g_telling && fillOfHiddenWindow(event))
        return;
    if (!g_telling && isActivation(event)) {
        g_waiting.append({nullptr, -1, 0, static_cast<QWidget *>(event->object()), true});
        activationTimer()->start();
        return;
    }
    if (event->type() != QAccessible::Focus || g_telling) {
        passOn(event);
        return;
    }
    QWidget *control = controlOf(event);
    if (control && isMenuOrBar(control)) {
        g_afterMenu = true;
        passOn(event);
        return;
    }
    if (blocked(control))
        return;
    if (!g_afterMenu && g_waiting.isEmpty()) {
        passOn(event);
        g_telling = true;
        focusTold(event->child() < 0 ? event->object() : nullptr, control);
        g_telling = false;
        return;
    }
    g_afterMenu = false;
    if (g_waiting.isEmpty())
        QMetaObject::invokeMethod(qApp, &tellWaiting, Qt::QueuedConnection);
    WaitingFocus focus{event->object(), event->child(), 0, control};
    if (!focus.object)
        focus.id = QAccessible::uniqueId(event->accessibleInterface());
    g_waiting.append(focus);
}

} // namespace

bool toldActive(const QWidget *window)
{
    if (!window || !window->isActiveWindow() || blocked(window))
        return false;
    return std::none_of(g_waiting.cbegin(), g_waiting.cend(),
                        [window](const WaitingFocus &focus) { return focus.activation && focus.control == window; });
}

ActiveToldAfterAnswer::ActiveToldAfterAnswer(QDialog &dialog) { dialog.installEventFilter(this); }

ActiveToldAfterAnswer::~ActiveToldAfterAnswer()
{
    if (!m_holding)
        return;
    // Posted now, run once the caller is back in an event loop: what it did
    // with the answer has been told by then.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (--g_answersPending == 0)
                tellWaiting();
        },
        Qt::QueuedConnection);
}

bool ActiveToldAfterAnswer::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Hide && !event->spontaneous() && !m_holding) {
        m_holding = true;
        ++g_answersPending;
    }
    return false;
}

void installFocusTold()
{
    const QAccessible::UpdateHandler was = QAccessible::installUpdateHandler(&handle);
    if (was != &handle)
        g_next = was;
}
