#include "planner_glyphs.h"

#include <QPainter>

namespace plannerglyph {

namespace {

QImage face(QSize size, const QColor &back)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(back);
    return image;
}

} // namespace

QImage calendarButton(QSize size)
{
    QImage image = face(size, QColor(240, 240, 240));
    QPainter p(&image);
    const QRect r = image.rect().adjusted(2, 2, -3, -3);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(r);
    // The red band along the top, then two rows of days.
    p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 1, qMax(2, r.height() / 4)), QColor(200, 40, 40));
    const int top = r.top() + qMax(2, r.height() / 4) + 2;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(QRect(r.left() + 2 + col * (r.width() - 2) / 3, top + row * (r.bottom() - top) / 2, 2, 2),
                       QColor(60, 60, 60));
    return image;
}

QImage helpButton(QSize size)
{
    QImage image = face(size, QColor(90, 108, 139));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 200));
    p.drawEllipse(box);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qMax(6, int(box.height() * 0.7)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

} // namespace plannerglyph
