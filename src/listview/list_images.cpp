/*
 * Paints the header backgrounds and check boxes in code, so no picture files are loaded. gridTitle
 * and checkBox each build their whole set of images on the first call and afterwards hand out
 * references to those static images, which last as long as the program. The drawing helpers run
 * only for that first build.
 */
#include "list_images.h"

namespace listimages {

namespace {

constexpr int kTitleWidth = 1500;
constexpr int kTitleHeight = 19;

// Row y's colour, blended linearly between the two ends. Dividing by kTitleHeight - 1 makes rows 0
// and 18 hit the end colours exactly; row 9 has t = 0.5, so red is 249 - 7 + 0.5, cut to 242.
QColor gradientRow(int y, bool upsideDown)
{
    const QColor light(249, 234, 221);
    const QColor dark(235, 199, 161);
    const double t = double(upsideDown ? kTitleHeight - 1 - y : y) / (kTitleHeight - 1);
    auto mix = [t](int a, int b) { return int(a + (b - a) * t + 0.5); };
    return QColor(mix(light.red(), dark.red()), mix(light.green(), dark.green()), mix(light.blue(), dark.blue()));
}

QImage drawTitle(HeaderState state)
{
    QImage image(kTitleWidth, kTitleHeight, QImage::Format_RGB32);
    // The plain background is light at the top; the ascending one is turned
    // upside down, and the descending one turns that back.
    const bool upsideDown = state == HeaderState::Up;
    for (int y = 0; y < kTitleHeight; ++y) {
        const QRgb c = gradientRow(y, upsideDown).rgb();
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line, line + kTitleWidth, c);
    }
    if (state == HeaderState::Plain)
        return image;
    // A five-row triangle: its base from column 4 to 12, its tip at column 8.
    const QRgb mark = state == HeaderState::Up ? QColor(235, 198, 159).rgb() : QColor(229, 181, 129).rgb();
    for (int step = 0; step < 5; ++step) {
        // The ascending mark has its base on row 18 and its tip on row 14; the descending one runs
        // from row 0 to row 4.
        const int y = state == HeaderState::Up ? kTitleHeight - 1 - step : step;
        for (int x = 4 + step; x <= 12 - step; ++x)
            image.setPixel(x, y, mark);
    }
    return image;
}

QImage drawCheckBox(bool checked)
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb outer = QColor(173, 173, 156).rgb();
    const QRgb inner = QColor(115, 107, 99).rgb();
    const QRgb light = QColor(247, 239, 231).rgb();
    for (int i = 0; i < 11; ++i) {
        image.setPixel(i, 0, outer);
        image.setPixel(0, i, outer);
    }
    for (int i = 1; i < 11; ++i) {
        image.setPixel(i, 1, inner);
        image.setPixel(1, i, inner);
    }
    // Column 11 and row 11 are light over their full length, corners included, since the dark
    // loops stop at 10.
    for (int i = 0; i < 12; ++i) {
        image.setPixel(11, i, light);
        image.setPixel(i, 11, light);
    }
    if (checked) {
        // Seven columns, each three pixels tall: down from column 3 to 5,
        // then up to column 9.
        const int tops[] = {5, 6, 7, 6, 5, 4, 3};
        for (int c = 0; c < 7; ++c)
            for (int y = tops[c]; y < tops[c] + 3; ++y)
                image.setPixel(3 + c, y, qRgb(0, 0, 0));
    }
    return image;
}

} // namespace

const QImage &gridTitle(HeaderState state)
{
    // The order must match HeaderState, whose value is the index.
    static const QImage images[] = {drawTitle(HeaderState::Plain), drawTitle(HeaderState::Up),
                                    drawTitle(HeaderState::Down)};
    return images[int(state)];
}

const QImage &checkBox(bool checked)
{
    static const QImage images[] = {drawCheckBox(false), drawCheckBox(true)};
    return images[checked ? 1 : 0];
}

} // namespace listimages
