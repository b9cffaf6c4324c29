#pragma once

#include "study_timer.h"

#include <QFont>
#include <QObject>

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

// The study timer's controls on the main window: the time display
// `LabelTime`, `ButtonStart` ("Start", while running "Pause"), `ButtonReset`
// and the one-second tick `Timer1`. The panel connects them and runs their
// handlers; after a click on a button the keyboard focus goes to
// `focusTarget` (the list). Each button's accessible description is the
// timer's state.
class StudyTimerPanel : public QObject
{
    Q_OBJECT

public:
    StudyTimerPanel(QLabel *LabelTime, QPushButton *ButtonStart, QPushButton *ButtonReset, QTimer *Timer1,
                    QWidget *focusTarget, QObject *parent = nullptr);

    StudyTimer &timer() { return m_timer; }
    const StudyTimer &timer() const { return m_timer; }
    // The tests' clock; the system's monotonic clock otherwise.
    void setClock(const MonotonicClock &clock) { m_timer.setClock(clock); }

    void ButtonStart_Click();
    void ButtonReset_Click();
    void Timer1_Timer();
    void LabelTime_Click();
    // `ShowStudyTimer`
    void ShowStudyTimer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusListAfterClick();

    QLabel *m_label;
    QPushButton *m_start;
    QPushButton *m_reset;
    QTimer *m_tick;
    QWidget *m_focusTarget;
    QFont m_designFont;
    StudyTimer m_timer;
    bool m_clicked = false;
};
