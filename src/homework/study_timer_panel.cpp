#include "study_timer_panel.h"

#include "access/accessible_controls.h"
#include "access/accessible_surface.h"
#include "dialogs/dialog_support.h"
#include "look/fixed_colors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

const QString kStartCaption = QStringLiteral("Start");
const QString kPauseCaption = QStringLiteral("Pause");
const QColor kStoppedDigits(0xA0, 0xA0, 0xA0);
const QColor kRunningDigits(0, 0, 0);

} // namespace

StudyTimerPanel::StudyTimerPanel(QLabel *LabelTime, QPushButton *ButtonStart, QPushButton *ButtonReset,
                                 QTimer *Timer1, QWidget *focusTarget, QObject *parent)
    : QObject(parent), m_label(LabelTime), m_start(ButtonStart), m_reset(ButtonReset), m_tick(Timer1),
      m_focusTarget(focusTarget), m_designFont(LabelTime->font())
{
    // A precise timer never fires before its second is complete, so each
    // tick sees the whole second it was set for.
    m_tick->setTimerType(Qt::PreciseTimer);
    m_tick->setInterval(1000);
    m_tick->stop();
    m_start->setText(kStartCaption);
    m_start->setEnabled(true);
    m_reset->setEnabled(true);
    setFixedTextColor(m_label, kStoppedDigits);
    ShowStudyTimer();

    connect(m_start, &QPushButton::clicked, this, &StudyTimerPanel::ButtonStart_Click);
    connect(m_reset, &QPushButton::clicked, this, &StudyTimerPanel::ButtonReset_Click);
    connect(m_tick, &QTimer::timeout, this, &StudyTimerPanel::Timer1_Timer);
    m_label->installEventFilter(this);
    m_start->installEventFilter(this);
    m_reset->installEventFilter(this);
    // For a screen reader a button (Space or Return on it, or a reader's
    // press, does what a click does) named "Study timer" and the time, read
    // when the reader comes to it and only then: the time changes every
    // second, and no change is told. (A label's name a reader would also say
    // with the window's other texts each time the window is entered.)
    // Its press shows or hides the seconds: a switch, checked while they
    // show, whose description says what it switches.
    m_label->setAccessibleName(QStringLiteral("Study timer"));
    m_label->setAccessibleDescription(QStringLiteral("Shows the seconds"));
    KeyClick *click = KeyClick::attach(m_label, [this] { LabelTime_Click(); });
    click->setSpokenName([this] { return QStringLiteral("Study timer %1").arg(m_timer.steadyDisplay()); });
    click->setSwitch([this] { return m_timer.ShowSeconds; });
}

void StudyTimerPanel::ButtonStart_Click()
{
    if (m_start->text() == kStartCaption) {
        m_start->setText(kPauseCaption);
        m_reset->setEnabled(false);
        setFixedTextColor(m_label, kRunningDigits);
        // The moment first: the tick then never comes before a whole second.
        m_timer.start();
        m_tick->start();
    } else {
        m_start->setText(kStartCaption);
        m_reset->setEnabled(true);
        setFixedTextColor(m_label, kStoppedDigits);
        m_tick->stop();
        m_timer.pause();
    }
    focusListAfterClick();
    ShowStudyTimer();
}

void StudyTimerPanel::ButtonReset_Click()
{
    m_timer.reset();
    focusListAfterClick();
    ShowStudyTimer();
}

void StudyTimerPanel::Timer1_Timer()
{
    m_timer.tick();
    ShowStudyTimer();
}

void StudyTimerPanel::LabelTime_Click()
{
    m_timer.toggleSeconds();
    ShowStudyTimer();
    KeyClick::of(m_label)->toggled();
}

void StudyTimerPanel::ShowStudyTimer()
{
    const QString text = m_timer.display();
    // The seconds may not fit the display in its own font: the font shrinks
    // a pixel at a time (down to 8 pixels) until they do.
    QFont font = m_designFont;
    const int room = m_label->contentsRect().width();
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    m_label->setFont(font);
    m_label->setText(text);
    // The buttons say what the timer does now: a reader says the change on
    // the button pressed. It changes only when the timer starts or stops.
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); };
    const QString state =
        m_timer.running()
            ? QStringLiteral("Study timer running")
            : QStringLiteral("Study timer stopped at %1:%2:%3")
                  .arg(two(m_timer.StudyHours), two(m_timer.StudyMinutes), two(m_timer.StudySeconds));
    for (QPushButton *button : {m_start, m_reset})
        tellResult(button, state);
}

bool StudyTimerPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A button's click comes within its mouse release: the mark lasts until
    // the events queued by then have run.
    if ((watched == m_start || watched == m_reset) && event->type() == QEvent::MouseButtonRelease) {
        m_clicked = true;
        QTimer::singleShot(0, this, [this] { m_clicked = false; });
    }
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_label->rect().contains(mouse->position().toPoint()))
            LabelTime_Click();
    }
    return QObject::eventFilter(watched, event);
}

void StudyTimerPanel::focusListAfterClick()
{
    // A click hands the focus to the list; a key or a reader's press leaves
    // it on the button, so that the same key pauses what it started.
    const bool clicked = std::exchange(m_clicked, false);
    if (clicked && m_focusTarget)
        m_focusTarget->setFocus();
}
