/*
 * Keeps a drawing in an off-screen image and copies it to the widget on each paint. Callers give
 * positions in twips; the drawing methods bring the image to the widget's size, paint into it in
 * pixels and ask for a repaint. Mouse positions go the other way, from pixels to twips within the
 * drawing area. The font functions at the end serve the text drawn here and that of other widgets.
 */
#include "drawing_surface.h"

#include "twips.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

int px(int twipValue) { return twips::toPixels(twipValue); }

} // namespace

DrawingSurface::DrawingSurface(QWidget *parent) : QWidget(parent)
{
    // Qt erases nothing before a paint, so paintEvent must cover every pixel itself: the border
    // its outer pixel, the image the rest.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_font = designFont(QStringLiteral("MS Sans Serif"), 8.25);
    m_image = QImage(QSize(1, 1), QImage::Format_RGB32);
    m_image.fill(m_backColor);
}

QRect DrawingSurface::drawingArea() const
{
    // With the border on, a widget of 100 x 50 pixels has an area of 98 x 48, starting at (1, 1).
    const int b = m_border ? 1 : 0;
    return rect().adjusted(b, b, -b, -b);
}

// A new back colour wipes the drawing, since the image does not record which pixels were
// background.
void DrawingSurface::setBackColor(const QColor &color)
{
    m_backColor = color;
    clear();
}

void DrawingSurface::setBorder(bool on)
{
    if (m_border == on)
        return;
    m_border = on;
    syncImageSize();
    update();
}

const QImage &DrawingSurface::image() const
{
    syncImageSize();
    return m_image;
}

void DrawingSurface::syncImageSize() const
{
    // Keeps what was drawn; new area gets the back colour.
    const QSize area = drawingArea().size().expandedTo(QSize(1, 1));
    if (area == m_image.size())
        return;
    // A smaller area cuts the right and bottom off for good; growing again shows the back colour
    // there.
    QImage grown(area, QImage::Format_RGB32);
    grown.fill(m_backColor);
    QPainter p(&grown);
    p.drawImage(QPoint(0, 0), m_image);
    // The painter must let go of the image before it is moved from.
    p.end();
    m_image = std::move(grown);
}

void DrawingSurface::clear()
{
    syncImageSize();
    m_image.fill(m_backColor);
    update();
}

void DrawingSurface::line(int x1, int y1, int x2, int y2, const QColor &color)
{
    syncImageSize();
    QPainter p(&m_image);
    p.setPen(QPen(color, 1));
    p.drawLine(px(x1), px(y1), px(x2), px(y2));
    update();
}

void DrawingSurface::filledBox(int x1, int y1, int x2, int y2, const QColor &color)
{
    syncImageSize();
    QPainter p(&m_image);
    // Both corners belong to the box: from pixel 2 to pixel 5 it fills 4 columns.
    p.fillRect(QRect(QPoint(px(x1), px(y1)), QPoint(px(x2), px(y2))).normalized(), color);
    update();
}

void DrawingSurface::text(int x, int y, const QString &text)
{
    syncImageSize();
    QPainter p(&m_image);
    p.setFont(m_font);
    p.setPen(m_textColor);
    const QFontMetrics fm(m_font);
    // drawText() places the baseline, so adding the ascent makes y the top of the text.
    p.drawText(QPoint(px(x), px(y) + fm.ascent()), text);
    update();
}

int DrawingSurface::textWidth(const QString &text) const
{
    return twips::fromPixels(QFontMetrics(m_font).horizontalAdvance(text));
}

int DrawingSurface::textHeight() const { return twips::fromPixels(QFontMetrics(m_font).height()); }

void DrawingSurface::drawImage(int x, int y, const QImage &image)
{
    syncImageSize();
    QPainter p(&m_image);
    p.drawImage(QPoint(px(x), px(y)), image);
    update();
}

// The picture replaces the whole drawing, unscaled from the top left: a smaller one leaves back
// colour around it, a larger one is cut off.
void DrawingSurface::setPicture(const QImage &picture)
{
    syncImageSize();
    m_image.fill(m_backColor);
    QPainter p(&m_image);
    p.drawImage(QPoint(0, 0), picture);
    update();
}

// Reads the size through image(), which syncs it first, so it is right even before a resize event
// has arrived.
int DrawingSurface::scaleWidth() const { return twips::fromPixels(image().width()); }
int DrawingSurface::scaleHeight() const { return twips::fromPixels(image().height()); }

QColor DrawingSurface::pixelAt(int x, int y) const
{
    const QPoint p(px(x), px(y));
    syncImageSize();
    // A point outside the image gives an invalid colour.
    if (!m_image.rect().contains(p))
        return {};
    return m_image.pixelColor(p);
}

void DrawingSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_border) {
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        // White comes after grey, so the bottom left and top right corners end up white.
        p.setPen(QColor(255, 255, 255));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    p.drawImage(drawingArea().topLeft(), image());
}

void DrawingSurface::resizeEvent(QResizeEvent *) { syncImageSize(); }

QPoint DrawingSurface::toTwips(QPointF widgetPos) const
{
    const QPointF inArea = widgetPos - drawingArea().topLeft();
    // Rounding down keeps the border apart from the drawing: 0.5 in a bordered widget is -0.5 in
    // the area and becomes pixel -1, where a plain int() would give 0.
    return QPoint(twips::fromPixels(int(std::floor(inArea.x()))), twips::fromPixels(int(std::floor(inArea.y()))));
}

void DrawingSurface::mousePressEvent(QMouseEvent *event)
{
    // A press of another button while the left is held clears this, and the left release then
    // makes no click.
    m_pressedInside = event->button() == Qt::LeftButton;
    Q_EMIT mousePressed(event->button(), toTwips(event->position()));
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent *event)
{
    // mouseReleased goes out before clicked, and also when the release falls outside the widget,
    // which makes no click.
    Q_EMIT mouseReleased(event->button(), toTwips(event->position()));
    if (event->button() == Qt::LeftButton && m_pressedInside && rect().contains(event->position().toPoint())) {
        m_pressedInside = false;
        Q_EMIT clicked();
    }
}

QFont designFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    // A size in pixels, reckoned at 96 to the inch, keeps text the same whatever the screen's own
    // resolution: 8.25 points give 11 pixels.
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
}
