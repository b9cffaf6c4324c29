/*
 * Paints the pictures in code with QPainter, mostly from fractions of their size, so one routine
 * serves any size. Those that return a QImage first fill a ground with blank() and then paint
 * within area(). The raised and pressed faces get their edges from bevel(), and the bar and tile
 * pictures their symbol from drawGlyph(). programIcon() makes its images itself, because it needs
 * a clear ground and several sizes. Nothing is kept between calls.
 */
#include "stash_images.h"

#include "look/drawing_surface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace stash {

namespace {

// Edge shades for bevel(). TileButton::paintEvent has the same three values of its own, so a
// change here alone makes the two kinds of button differ.
const QColor kLight(255, 255, 255);
const QColor kShadow(160, 160, 160);
const QColor kDark(105, 105, 105);

QImage blank(QSize size, const QColor &color) { return newPicture(size, color); }

// The picture's area in layout pixels.
QRect area(const QImage &image) { return QRect(QPoint(0, 0), pictureSize(image)); }

// Draws a one-pixel edge around r, whose corner points still lie inside the picture, and a second
// line within it on two sides. Pressed swaps the light and dark sides, which makes the face look
// sunken. The bottom and right lines are drawn last and so take the two corners they share with
// the top and left ones.
void bevel(QPainter &p, QRect r, bool pressed)
{
    const QColor topLeft = pressed ? kDark : kLight;
    const QColor bottomRight = pressed ? kLight : kDark;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(pressed ? kButtonFacePressed : kShadow);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (pressed) {
        p.drawLine(inner.topLeft(), inner.topRight());
        p.drawLine(inner.topLeft(), inner.bottomLeft());
    } else {
        p.drawLine(inner.bottomLeft(), inner.bottomRight());
        p.drawLine(inner.topRight(), inner.bottomRight());
    }
}

// Draws a glyph into the square `box`.
void drawGlyph(QPainter &p, Glyph glyph, QRectF box)
{
    // The smoothing, pens, brushes and font set below end at restore(). tilePicture() goes on with
    // the same painter to write its caption.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are placed by fractions of the side from the centre, so they scale with the box. Pen
    // widths, except that of the tick, are fixed and do not.
    const qreal s = box.width();
    const QPointF c = box.center();
    switch (glyph) {
    case Glyph::Reminders: {
        // A bell.
        QPainterPath bell;
        // The right half mirrors the left, from the lower left over the top to the lower right;
        // closeSubpath() adds the flat rim.
        bell.moveTo(c.x() - s * 0.38, c.y() + s * 0.25);
        bell.quadTo(c.x() - s * 0.28, c.y() + s * 0.1, c.x() - s * 0.28, c.y() - s * 0.05);
        bell.quadTo(c.x() - s * 0.28, c.y() - s * 0.4, c.x(), c.y() - s * 0.4);
        bell.quadTo(c.x() + s * 0.28, c.y() - s * 0.4, c.x() + s * 0.28, c.y() - s * 0.05);
        bell.quadTo(c.x() + s * 0.28, c.y() + s * 0.1, c.x() + s * 0.38, c.y() + s * 0.25);
        bell.closeSubpath();
        p.setPen(QPen(QColor(150, 100, 0), 1));
        p.setBrush(QColor(250, 200, 40));
        p.drawPath(bell);
        p.setBrush(QColor(150, 100, 0));
        p.drawEllipse(QPointF(c.x(), c.y() + s * 0.34), s * 0.09, s * 0.09);
        break;
    }
    case Glyph::Homework: {
        // A closed book.
        const QRectF book(c.x() - s * 0.32, c.y() - s * 0.42, s * 0.64, s * 0.84);
        p.setPen(QPen(QColor(20, 40, 110), 1));
        p.setBrush(QColor(50, 90, 190));
        p.drawRect(book);
        p.setPen(QPen(QColor(255, 255, 255), 1));
        p.drawLine(QPointF(book.left() + s * 0.12, book.top()), QPointF(book.left() + s * 0.12, book.bottom()));
        p.drawLine(QPointF(book.left() + s * 0.22, book.top() + s * 0.2),
                   QPointF(book.right() - s * 0.08, book.top() + s * 0.2));
        break;
    }
    case Glyph::StudySessions: {
        // A clock.
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(c, s * 0.42, s * 0.42);
        p.setPen(QPen(QColor(180, 30, 30), 1.4));
        p.drawLine(c, QPointF(c.x(), c.y() - s * 0.3));
        p.drawLine(c, QPointF(c.x() + s * 0.22, c.y()));
        break;
    }
    case Glyph::Tasks: {
        // A ticked box.
        const QRectF box2(c.x() - s * 0.36, c.y() - s * 0.36, s * 0.72, s * 0.72);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(box2);
        QPainterPath tick;
        tick.moveTo(c.x() - s * 0.24, c.y());
        tick.lineTo(c.x() - s * 0.06, c.y() + s * 0.2);
        tick.lineTo(c.x() + s * 0.3, c.y() - s * 0.26);
        // The stroke scales with the glyph: at a side of 64 it is 8.32 wide.
        p.setPen(QPen(QColor(20, 140, 40), s * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // With a brush set, drawPath() would also fill the open path as if it were closed.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
        break;
    }
    case Glyph::Events: {
        // A calendar page.
        const QRectF page(c.x() - s * 0.4, c.y() - s * 0.38, s * 0.8, s * 0.76);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(page);
        p.fillRect(QRectF(page.left(), page.top(), page.width(), s * 0.2), QColor(200, 40, 40));
        p.setPen(QPen(QColor(90, 90, 90), 1));
        // With a side of 50 the dots lie 9, 20 and 31 from the page's left edge and 19 and 29
        // below its top, clear of the red band, which ends at 10.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawPoint(QPointF(page.left() + s * (0.18 + 0.22 * col), page.top() + s * (0.38 + 0.2 * row)));
        break;
    }
    case Glyph::Web: {
        // A globe.
        p.setPen(QPen(QColor(20, 70, 140), 1));
        p.setBrush(QColor(90, 160, 230));
        p.drawEllipse(c, s * 0.42, s * 0.42);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, s * 0.18, s * 0.42);
        p.drawLine(QPointF(c.x() - s * 0.42, c.y()), QPointF(c.x() + s * 0.42, c.y()));
        break;
    }
    case Glyph::Help: {
        // A blue question mark.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 80, 200));
        p.drawEllipse(c, s * 0.45, s * 0.45);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        // A side of 17 gives 11 pixels; a side of 8 would give 5 and is raised to 6. The lower
        // bound also keeps the size above zero, which setPixelSize() requires.
        font.setPixelSize(qMax(6, int(s * 0.7)));
        p.setFont(font);
        p.setPen(QColor(255, 255, 255));
        p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    }
    p.restore();
}

} // namespace

QImage barButton(Glyph glyph, bool pressed, QSize size)
{
    QImage image = blank(size, pressed ? kButtonFacePressed : kButtonFace);
    QPainter p(&image);
    const QRect r = area(image);
    bevel(p, r, pressed);
    // A face of 31 by 23 gives a side of 17, which leaves 3 pixels above and below the glyph for
    // the edges.
    const qreal side = qMin(r.width(), r.height()) - 6;
    QRectF box(0, 0, side, side);
    // The pressed glyph sits one pixel right and down, so that it moves with the sunken face.
    box.moveCenter(QRectF(r).center() + (pressed ? QPointF(1, 1) : QPointF(0, 0)));
    drawGlyph(p, glyph, box);
    return image;
}

QImage tilePicture(Glyph glyph, const QString &caption, QSize size)
{
    QImage image = blank(size, kButtonFace);
    QPainter p(&image);
    const QRect r = area(image);
    bevel(p, r, false);
    // For a picture of 71 by 73 the glyph is 35.5 wide and reaches from about 10 to 45.5 down. The
    // caption's area starts at 48 and is 23 high, so the two do not meet.
    const qreal side = r.width() * 0.5;
    QRectF box(0, 0, side, side);
    box.moveCenter(QPointF(r.width() / 2.0, r.height() * 0.38));
    drawGlyph(p, glyph, box);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
    p.drawText(QRect(2, int(r.height() * 0.66), r.width() - 4, int(r.height() * 0.32)),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
    return image;
}

QImage arrow(bool forward, bool pressed, QSize size)
{
    QImage image = blank(size, pressed ? QColor(40, 70, 140) : QColor(70, 110, 190));
    QPainter p(&image);
    const QRect r = area(image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(r).center() + (pressed ? QPointF(1, 1) : QPointF(0, 0));
    // These are half the triangle's height and width: on a 20 by 20 button it is 11.2 high and 8
    // wide, centred on c.
    const qreal h = r.height() * 0.28;
    const qreal w = r.width() * 0.2;
    QPolygonF triangle;
    if (forward)
        triangle << QPointF(c.x() - w, c.y() - h) << QPointF(c.x() + w, c.y()) << QPointF(c.x() - w, c.y() + h);
    else
        triangle << QPointF(c.x() + w, c.y() - h) << QPointF(c.x() - w, c.y()) << QPointF(c.x() + w, c.y() + h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(triangle);
    return image;
}

QImage titleBar(QSize size)
{
    QImage image = blank(size, QColor(70, 110, 190));
    QPainter p(&image);
    const QRect r = area(image);
    // Runs from top to bottom only, so the width has no effect. It covers the whole ground colour
    // given to blank().
    QLinearGradient g(0, 0, 0, r.height());
    g.setColorAt(0, QColor(95, 135, 210));
    g.setColorAt(1, QColor(50, 85, 160));
    p.fillRect(r, g);
    return image;
}

QImage buttonFace(bool pressed, QSize size)
{
    QImage image = blank(size, pressed ? kButtonFacePressed : kButtonFace);
    QPainter p(&image);
    const QRect r = area(image);
    bevel(p, r, pressed);
    return image;
}

QImage padlock(QSize size)
{
    QImage image = blank(size, QColor(255, 255, 255));
    QPainter p(&image);
    const QRect r = area(image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = r.width(), h = r.height();
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree: this is the upper half of the ellipse, whose ends
    // lie at 0.4 of the height. The two lines carry them on to 0.5, and the body, drawn last from
    // 0.45 down, covers their ends. At a height of 11 that is 4.4, 5.5 and 4.95.
    p.drawArc(QRectF(w * 0.2, h * 0.05, w * 0.6, h * 0.7), 0, 180 * 16);
    p.drawLine(QPointF(w * 0.2, h * 0.4), QPointF(w * 0.2, h * 0.5));
    p.drawLine(QPointF(w * 0.8, h * 0.4), QPointF(w * 0.8, h * 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 150, 30));
    p.drawRect(QRectF(w * 0.05, h * 0.45, w * 0.9, h * 0.52));
    return image;
}

QIcon programIcon()
{
    QIcon icon;
    // The glyph is painted anew for each size rather than scaled from one image. A new QImage
    // holds undefined pixels, so the clear fill must come first.
    for (int side : {16, 24, 32, 48, 64, 128}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        drawGlyph(p, Glyph::Homework, QRectF(0, 0, side, side));
        // The painter has to finish with the image before it is turned into a pixmap.
        p.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace stash
