#include "focus_mark.h"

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
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Black dots inside a white line: the dots show on a light cell,
        // the line round a dark one (the selected day).
        QPainter p(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
};

FocusMark::FocusMark(QWidget *owner) : QObject(owner), m_owner(owner), m_frame(new Ring(owner))
{
    owner->installEventFilter(this);
}

void FocusMark::setRing(const QRect &pixels)
{
    m_ring = pixels;
    sync();
}

void FocusMark::keyMoved()
{
    m_byKey = true;
    sync();
}

bool FocusMark::isShown() const { return m_frame->isVisible(); }

void FocusMark::sync()
{
    const bool show = m_byKey && m_owner->hasFocus() && m_owner->isVisible();
    if (show) {
        m_frame->setGeometry(m_ring.isEmpty() ? m_owner->rect() : m_ring);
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
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            m_byKey = true;
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            break; // back as it was before the window or menu took the focus
        default:
            m_byKey = false; // a click, or focus the program gave
            break;
        }
        sync();
        break;
    case QEvent::FocusOut:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
        sync();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_byKey = false;
        sync();
        break;
    default:
        break;
    }
    return false;
}
