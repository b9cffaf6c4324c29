/*
 * Repeats an arrow's step while the mouse button is held. press() notes which arrow it is and
 * stops the timer, startRepeat() starts it, and each timeout then emits step() until release() or
 * cancel() sets m_released.
 */
#include "arrow_repeat.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

ArrowRepeat::ArrowRepeat(QTimer *timer, QWidget *arrows, QObject *parent) : QObject(parent), m_timer(timer)
{
    mouseButtonDown = [] { return QGuiApplication::mouseButtons() != Qt::NoButton; };
    m_timer->stop();
    connect(m_timer, &QTimer::timeout, this, &ArrowRepeat::TimerButton_Timer);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // Becomes null once the widget is destroyed. The repeat is then cancelled at the next
        // focus change, as it is when the focus goes to another window or to none.
        const QPointer<QWidget> owner(arrows);
        connect(app, &QGuiApplication::focusWindowChanged, this, [this, owner](QWindow *focus) {
            const QWidget *top = owner ? owner->window() : nullptr;
            if (!focus || !top || top->windowHandle() != focus)
                cancel();
        });
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                cancel();
        });
    }
}

bool ArrowRepeat::isRepeating() const
{
    return m_timer->isActive();
}

void ArrowRepeat::press(bool forward, bool isMonth)
{
    m_timer->stop();
    m_released = false;
    m_forward = forward;
    m_isMonth = isMonth;
}

void ArrowRepeat::startRepeat()
{
    // A button let go before the repeat began must not start it; only press() clears the flag.
    if (m_released)
        return;
    m_timer->setInterval(ButtonRepeatInterval);
    m_timer->start();
}

void ArrowRepeat::release()
{
    m_released = true;
    m_timer->stop();
}

void ArrowRepeat::cancel()
{
    // Keeps cancelled() to one signal at most for each press, and to none after a release.
    if (m_released)
        return;
    release();
    Q_EMIT cancelled(m_forward, m_isMonth);
}

void ArrowRepeat::TimerButton_Timer()
{
    if (m_released) {
        m_timer->stop();
        return;
    }
    // The button is up although release() was not called, so the repeat ends here instead of
    // stepping on.
    if (!mouseButtonDown()) {
        cancel();
        return;
    }
    Q_EMIT step(m_forward, m_isMonth);
}
