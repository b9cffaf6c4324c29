#pragma once

#include <QFocusFrame>
#include <QObject>
#include <QRect>

class QWidget;

// The ring that shows where the keyboard is, drawn over a widget we paint
// ourselves: a black band outside a white one, each thick enough to be seen
// on any colour, so that one of them always stands out against what lies
// inside the ring and one against what lies outside it (the black selected
// day, a dark class colour, a light cell). It shows while the widget has the
// focus and the student is using the keyboard (InputModality), as a
// browser's focus-visible does: a click anywhere hides it, so a mouse user's
// screens stay as they are, and a key brings it back.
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

    // A key moved something in the owner: the ring shows while the owner
    // has the focus.
    void keyMoved();

    // Whether the student is using the keyboard.
    bool byKey() const;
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
};
