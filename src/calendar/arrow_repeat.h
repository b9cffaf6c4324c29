#pragma once

#include <QObject>
#include <functional>

class QTimer;
class QWidget;

// Press and hold on a calendar arrow: the press steps once at once, then the
// repeat timer (TimerButton) steps once a period until the arrow is let go.
// The hold also ends when the release never arrives: when the focus goes to
// another window than the arrows' own, when the program loses activation, and
// at any tick that finds no mouse button down.
class ArrowRepeat : public QObject
{
    Q_OBJECT

public:
    // `timer` is the calendar's repeat timer (not owned); its ticks come here.
    // `arrows` is a widget on the window that holds the arrows (a press on an
    // inactive window gives that window the focus, which must not end the
    // hold); nullptr lets any change of focus end it.
    ArrowRepeat(QTimer *timer, QWidget *arrows, QObject *parent = nullptr);

    // The repeat period in milliseconds, given to the timer at each press.
    int ButtonRepeatInterval = 300;

    bool ButtonReleased() const { return m_released; }
    bool ButtonForward() const { return m_forward; }
    bool ButtonIsMonth() const { return m_isMonth; }
    bool isHeld() const { return !m_released; }
    bool isRepeating() const;

    // An arrow pressed: held from now on, stepping forward or back, by months
    // or by days. The caller then takes the first step itself and calls
    // startRepeat().
    void press(bool forward, bool isMonth);
    // Starts the timer, only while the arrow is still held.
    void startRepeat();
    // The arrow let go: the hold ends and the timer stops.
    void release();

    // Whether a mouse button is down now. Tests replace it; by default it
    // asks the windowing system.
    std::function<bool()> mouseButtonDown;

    // TimerButton_Timer: one step while held; ends the hold when no button is
    // down any more.
    void TimerButton_Timer();

Q_SIGNALS:
    // A repeat tick while held.
    void step(bool forward, bool isMonth);
    // The hold ended without a release of the arrow: the caller shows the
    // arrow's normal face again.
    void cancelled(bool forward, bool isMonth);

private:
    void cancel();

    QTimer *m_timer;
    bool m_released = true;
    bool m_forward = false;
    bool m_isMonth = false;
};
