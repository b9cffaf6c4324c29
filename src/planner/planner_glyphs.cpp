/*
 * Paints a white question mark on a blue disc over a slate background, at the size asked for.
 */
#include "planner_glyphs.h"

#include "look/drawing_surface.h"

#include <QPainter>

namespace plannerglyph {

namespace {

QImage face(QSize size, const QColor &back) { return newPicture(size, back); }

} // namespace

QImage helpButton(QSize size)
{
    QImage image = face(size, QColor(90, 108, 139));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // One unit of inset keeps the smoothed rim inside the picture.
    const QRectF box = QRectF(QPointF(0, 0), pictureSize(image)).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 200));
    p.drawEllipse(box);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A box 20 high gives 14 pixels; the floor of 6 applies to tiny buttons.
    font.setPixelSize(qMax(6, int(box.height() * 0.7)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

} // namespace plannerglyph
