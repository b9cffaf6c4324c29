#pragma once

#include <QFocusFrame>
#include <QObject>
#include <QRect>

class QWidget;

// The dotted ring that shows where the keyboard is, drawn over a widget we
// paint ourselves. It shows only once a key has brought the focus to the
// widget or moved something in it (the current row, the selected day), as a
// browser's focus-visible does: a click, and focus the program gives, draw
// nothing new, so a mouse user's screens stay as they are. A click hides the
// ring again; a window that becomes active again shows it as it was.
//
// The ring lies over the widget's children (a day label, a header), at the
// rectangle the owner sets, and takes no mouse press. A screen reader never
// sees it.
class FocusMark : public QObject
{
    Q_OBJECT

public:
    explicit FocusMark(QWidget *owner);

    // Where the ring goes, in pixels within the owner; an empty rectangle
    // rings the whole owner.
    void setRing(const QRect &pixels);
    QRect ring() const { return m_ring; }

    // A key moved something in the owner: from now on the ring shows while
    // the owner has the focus.
    void keyMoved();

    // Whether the last focus or move came from a key.
    bool byKey() const { return m_byKey; }
    // Whether the ring is on screen now.
    bool isShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Ring;
    void sync();

    QWidget *m_owner;
    Ring *m_frame;
    QRect m_ring;
    bool m_byKey = false;
};
