#include "input/input_modality.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWhatsThis>
#include <QWidget>

namespace {

InputModality *g_instance = nullptr;

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

// What Qt's own first focus checks of a control (QWidget::focusNextPrevChild).
bool canTakeFocus(QWidget *control, QWidget *window, Qt::FocusPolicy policy)
{
    return control->window() == window && (control->focusPolicy() & policy) == policy && !control->focusProxy() &&
           control->isVisibleTo(window) && control->isEnabled();
}

// The application is made before any window: install there.
void installOnApplication()
{
    InputModality::instance();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installOnApplication)

InputModality::InputModality() : QObject(QCoreApplication::instance())
{
    QCoreApplication::instance()->installEventFilter(this);
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            if (old && now && old != now)
                m_before = old;
        });
    }
}

InputModality &InputModality::instance()
{
    if (!g_instance) {
        g_instance = new InputModality;
        connect(g_instance, &QObject::destroyed, [] { g_instance = nullptr; });
    }
    return *g_instance;
}

bool InputModality::keyboard()
{
    return instance().m_keyboard;
}

void InputModality::setKeyboard(bool keyboard)
{
    if (m_keyboard == keyboard)
        return;
    m_keyboard = keyboard;
    // Qt's styles draw a control's focus frame only in a window so marked.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->setAttribute(Qt::WA_KeyboardFocusChange, keyboard);
    if (QWidget *focus = QApplication::focusWidget())
        focus->update();
    Q_EMIT changed(keyboard);
}

QWidget *InputModality::focusBefore()
{
    return instance().m_before;
}

QWidget *InputModality::firstFocus(QWidget *window)
{
    // Qt's choice: the first tab stop in the tab order.
    QWidget *qtChoice = nullptr;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (canTakeFocus(w, window, Qt::TabFocus)) {
            qtChoice = w;
            break;
        }
    }
    if (!qtChoice || (qtChoice->focusPolicy() & Qt::ClickFocus))
        return nullptr;
    // Ours: the first a click would focus too; with none, the window itself
    // keeps the keys, as when its painted controls took none.
    QWidget *first = window;
    for (QWidget *w = qtChoice->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (canTakeFocus(w, window, Qt::StrongFocus)) {
            first = w;
            break;
        }
    }
    // A dialog whose first control is a push button starts on its default
    // button, as QDialog chooses.
    if (qobject_cast<QDialog *>(window) && qobject_cast<QPushButton *>(first)) {
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            if (button->isDefault() && canTakeFocus(button, window, Qt::TabFocus))
                return button;
        }
    }
    return first;
}

void InputModality::windowShown(QWidget *window)
{
    if (!window->focusWidget()) {
        if (QWidget *first = firstFocus(window))
            first->setFocus(Qt::ActiveWindowFocusReason);
    }
    window->setAttribute(Qt::WA_KeyboardFocusChange, m_keyboard);
}

bool InputModality::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!isModifierKey(static_cast<QKeyEvent *>(event)->key()))
            setKeyboard(true);
        break;
    case QEvent::Shortcut:
        setKeyboard(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
        setKeyboard(false);
        break;
    case QEvent::Show:
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen)
                windowShown(widget);
        }
        break;
    default:
        break;
    }
    return false;
}

void askWhatsThis(QWidget *helpButton)
{
    if (!InputModality::keyboard()) {
        QWhatsThis::enterWhatsThisMode();
        return;
    }
    QWidget *window = helpButton->window();
    QWidget *target = QApplication::focusWidget();
    if (target == helpButton || !target)
        target = InputModality::focusBefore();
    if (!target || target->window() != window)
        target = helpButton;
    // Sent as What's This mode sends a click's: the control, else its
    // containers, answer; where none does, the help button's own help.
    for (QWidget *asked : {target, helpButton}) {
        const QPoint middle = asked->rect().center();
        QHelpEvent help(QEvent::WhatsThis, middle, asked->mapToGlobal(middle));
        help.ignore();
        QCoreApplication::sendEvent(asked, &help);
        if (help.isAccepted())
            return;
    }
}
