/*
 * Paints the tile's button by hand and fits captions to labels. The constructor sets caption,
 * picture and colours; paintEvent() then reads the pressed, enabled and focus state from the
 * button's base class and works from back to front: face, edges, picture, caption, focus mark.
 * fitCaption() stands apart and changes only the label it is given.
 */
#include "tile_button.h"

#include "input/input_modality.h"
#include "look/drawing_surface.h"
#include "look/fixed_colors.h"

#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>

TileButton::TileButton(const QString &caption, const QImage &picture, QWidget *parent)
    : QAbstractButton(parent), m_picture(picture)
{
    setText(caption);
    // The Tab key can bring the focus here; a click does not take it from another control.
    setFocusPolicy(Qt::TabFocus);
    // The face is painted light grey below: its caption is black.
    setFixedColors(this, kButtonFace, Qt::black, BackRole::Button, BackFill::Behind);
}

QSize TileButton::sizeHint() const { return QSize(73, 75); }

void TileButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const bool down = isDown();
    p.fillRect(r, down ? kButtonFacePressed : kButtonFace);
    const QColor light(255, 255, 255), shadow(160, 160, 160), dark(105, 105, 105);
    p.setPen(down ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (!down) {
        p.setPen(shadow);
        p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }
    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);

    QImage picture = m_picture;
    // Only this local copy turns grey, so m_picture still has its colours when the button is
    // enabled again.
    if (!isEnabled()) {
        picture = picture.convertToFormat(QImage::Format_Grayscale8);
    }
    const QSize pictureArea = pictureSize(picture);
    const QPoint picAt((width() - pictureArea.width()) / 2, 8);
    p.drawImage(picAt + shift, picture);

    p.setFont(font());
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(140, 140, 140));
    // The 14 is 8 above the picture, 4 below it and 2 left at the bottom: in a button 75 high, a
    // picture 32 high puts the caption from 44 to 73.
    const QRect textArea(3, picAt.y() + pictureArea.height() + 4, width() - 6,
                         height() - pictureArea.height() - 14);
    p.drawText(textArea.translated(shift), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
    // The mark shows while the student uses the keys; a click anywhere
    // hides it (InputModality repaints the focus widget then).
    if (hasFocus() && InputModality::keyboard()) {
        p.setPen(QPen(QColor(80, 80, 80), 1, Qt::DotLine));
        // drawRect() reaches one pixel beyond the width and height, so -4 leaves the same 3 pixels
        // free as on the left and top.
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

void fitCaption(QLabel *label, int designPixelSize, int roomWidth)
{
    QFont font = label->font();
    font.setPixelSize(designPixelSize);
    const int needed = QFontMetrics(font).horizontalAdvance(label->text());
    // The label never gets narrower: 50 wide with 80 needed, it becomes 70 for a room of 70 and
    // stays 50 for a room of 40. A widened label keeps its width at the next call.
    if (needed > label->width())
        label->resize(qMax(label->width(), qMin(needed, roomWidth)), label->height());
    int size = designPixelSize;
    for (;;) {
        font.setPixelSize(size);
        // The size is set before this test, so a design size of 8 or less is used as it is.
        if (size <= 8 || QFontMetrics(font).horizontalAdvance(label->text()) <= label->width())
            break;
        --size;
    }
    label->setFont(font);
}
