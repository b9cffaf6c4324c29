/*
 * Fills a black band around a white one, each 2 pixels thick, or 1 when the shorter side is under
 * 16; a 20-pixel square keeps 12 clear inside.
 */
#include "input/focus_ring.h"

#include <QPainter>
#include <QRegion>

void paintFocusRing(QPainter &p, const QRect &outer)
{
    const int band = qMin(outer.width(), outer.height()) >= 16 ? 2 : 1;
    const QRect inner = outer.adjusted(band, band, -band, -band);
    const QRect inside = inner.adjusted(band, band, -band, -band);
    QRegion black(outer);
    black -= QRegion(inner);
    QRegion white(inner);
    white -= QRegion(inside);
    for (const QRect &r : black)
        p.fillRect(r, Qt::black);
    for (const QRect &r : white)
        p.fillRect(r, Qt::white);
}
