/*
 * Keeps a ring widget over its owner in step with the keyboard's use. Owner events, the
 * InputModality signal and both setters all end in sync, which works out visibility afresh from
 * modality, focus and the owner's own visibility, so no shown state is stored that could go stale.
 */
#include "input/focus_mark.h"

#include "input/focus_ring.h"
#include "input/input_modality.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

// A focus frame is what Qt's accessibility passes over among a widget's
// children, so the ring adds nothing to what a screen reader reads.
class FocusMark::Ring : public QFocusFrame
{
public:
    explicit Ring(QWidget *parent) : QFocusFrame(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        // Without this the ring would appear together with its parent when that is first shown.
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintFocusRing(p, rect());
    }
};

FocusMark::FocusMark(QWidget *owner) : QObject(owner), m_owner(owner), m_frame(new Ring(owner))
{
    owner->installEventFilter(this);
    connect(&InputModality::instance(), &InputModality::changed, this, &FocusMark::sync);
}

void FocusMark::setRing(const QRect &pixels)
{
    m_ring = pixels;
    sync();
}

void FocusMark::keyMoved()
{
    // The modality is shared, so this affects other marks too; sync is still called directly, so
    // this ring does not depend on the signal.
    InputModality::instance().setKeyboard(true);
    sync();
}

bool FocusMark::byKey() const
{
    return InputModality::keyboard();
}

bool FocusMark::isShown() const { return m_frame->isVisible(); }

void FocusMark::sync()
{
    const bool show = InputModality::keyboard() && m_owner->hasFocus() && m_owner->isVisible();
    if (show) {
        m_frame->setGeometry(m_ring.isEmpty() ? m_owner->rect() : m_ring);
        // Children added to the owner later would otherwise cover the ring.
        m_frame->raise();
        m_frame->update();
    }
    m_frame->setVisible(show);
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_owner)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
        sync();
        break;
    default:
        break;
    }
    // The events are only watched: false lets the owner handle them as usual.
    return false;
}
