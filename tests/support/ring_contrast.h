#pragma once

// How well a focus ring stands out, measured from pixels: the contrast
// ratio of WCAG 2 between the colours the ring drew and the colours that lie
// inside and outside it.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

inline double relativeLuminance(QColor c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

inline double contrastRatio(QColor a, QColor b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One cut across the ring at the middle of each side, from outside `ring`
// to well inside it, in images of the same widget drawn `with` and
// `without` the ring. For each cut: how many pixels the ring changed, and
// the best contrast of a changed pixel against the colour just outside the
// ring and against the colour inside it (`inside`, read without the ring).
struct RingCut
{
    int changed = 0;
    double againstOutside = 1.0;
    double againstInside = 1.0;
};

inline QList<RingCut> ringCuts(const QImage &with, const QImage &without, const QRect &ring, QPoint inside)
{
    const QColor in = without.pixelColor(inside);
    struct Side
    {
        QPoint outside; // just outside the ring
        QPoint step;    // inwards
    };
    const QPoint mid = ring.center();
    const Side sides[] = {{{mid.x(), ring.top() - 1}, {0, 1}},
                          {{mid.x(), ring.bottom() + 1}, {0, -1}},
                          {{ring.left() - 1, mid.y()}, {1, 0}},
                          {{ring.right() + 1, mid.y()}, {-1, 0}}};
    QList<RingCut> cuts;
    for (const Side &side : sides) {
        RingCut cut;
        const QColor out = without.pixelColor(side.outside);
        for (int k = 1; k <= 5; ++k) {
            const QPoint p = side.outside + side.step * k;
            if (!with.rect().contains(p) || with.pixelColor(p) == without.pixelColor(p))
                continue;
            ++cut.changed;
            cut.againstOutside = std::max(cut.againstOutside, contrastRatio(with.pixelColor(p), out));
            cut.againstInside = std::max(cut.againstInside, contrastRatio(with.pixelColor(p), in));
        }
        cuts << cut;
    }
    return cuts;
}

// How well a text reads, measured from pixels in `box` of `image`: its back
// is the colour most pixels of the box have, its text the pixel that stands
// out most against that back. 1 where the box shows one colour only.
struct TextContrast
{
    QColor back;
    QColor text;
    double ratio = 1.0;
};

inline TextContrast textContrast(const QImage &image, const QRect &box)
{
    QHash<QRgb, int> counts;
    const QRect area = box.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    TextContrast result;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            result.back = QColor::fromRgb(it.key());
        }
    }
    result.text = result.back;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(QColor::fromRgb(it.key()), result.back);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.text = QColor::fromRgb(it.key());
        }
    }
    return result;
}
