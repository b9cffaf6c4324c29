/*
 * Draws into an image that the surface keeps, and copies that image to the screen on each repaint.
 * The drawing calls first bring the image to the widget's present size and pixel ratio through
 * syncImageSize(), then paint in layout pixels converted from twips, then ask for a repaint. Mouse
 * positions go the other way, from pixels to twips, before they are emitted. A surface made a
 * button also turns key presses into activated(). The free functions at the end make fonts and
 * pictures that fit the same layout.
 */
#include "look/drawing_surface.h"

#include "access/accessible_surface.h"
#include "input/focus_mark.h"
#include "look/fixed_colors.h"
#include "values/twips.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QEvent>
#include <QPainter>

#include <cmath>

namespace {

int px(int twipValue) { return twips::toPixels(twipValue); }

// Rounds up so that a fractional ratio leaves no edge uncovered: 101 layout pixels at 1.25 are
// 126.25, so the image gets 127.
QSize deviceSize(QSize layoutSize, qreal ratio)
{
    return QSize(int(std::ceil(layoutSize.width() * ratio)), int(std::ceil(layoutSize.height() * ratio)));
}

} // namespace

DrawingSurface::DrawingSurface(QWidget *parent) : QWidget(parent)
{
    // Qt no longer erases the widget before a repaint, so paintEvent() has to cover all of it,
    // frame and area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // What lies on the surface (a caption, a check box) writes in black on
    // the colour the surface paints, whatever the desktop's colours.
    setPaintedBackText(this, Qt::black);
    m_font = designFont(QStringLiteral("MS Sans Serif"), 8.25);
    // A small valid image to start from; syncImageSize() replaces it once the real size is known.
    m_image = QImage(QSize(1, 1), QImage::Format_RGB32);
    m_image.fill(m_backColor);
}

QRect DrawingSurface::drawingArea() const
{
    const int b = m_border ? 1 : 0;
    return rect().adjusted(b, b, -b, -b);
}

void DrawingSurface::setBackColor(const QColor &color)
{
    m_backColor = color;
    clear();
}

void DrawingSurface::followDesktopBack(QPalette::ColorRole role)
{
    // Remembered for changeEvent(), which compares the colour of this role at each palette change.
    // This first call emits no desktopBackChanged().
    m_desktopBack = role;
    setBackColor(QApplication::palette().color(role));
}

void DrawingSurface::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || !m_desktopBack)
        return;
    const QColor back = QApplication::palette().color(*m_desktopBack);
    if (back == m_backColor)
        return;
    // The surface is cleared before the signal, so what the owner draws in answer lands on the new
    // back and is kept.
    setBackColor(back);
    Q_EMIT desktopBackChanged();
}

void DrawingSurface::setBorder(bool on)
{
    if (m_border == on)
        return;
    m_border = on;
    // The frame takes a pixel on each side, so the image loses or gains two in width and height;
    // the drawing stays at the top-left corner of the area.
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
    // Keeps what was drawn; new area gets the back colour. After a change of
    // ratio the old drawing is scaled until the next one replaces it.
    const QSize area = areaSize();
    const qreal ratio = devicePixelRatioF();
    const QSize device = deviceSize(area, ratio);
    // Both are compared, as a new ratio can give the same device size: 200 pixels at 1.5 and 300
    // at 1 both make 300.
    if (device == m_image.size() && ratio == m_image.devicePixelRatio())
        return;
    QImage grown(device, QImage::Format_RGB32);
    // Set before the painter starts, so that it works in layout pixels and scales an old image of
    // another ratio to its layout size.
    grown.setDevicePixelRatio(ratio);
    grown.fill(m_backColor);
    QPainter p(&grown);
    p.drawImage(QPoint(0, 0), m_image);
    // The painter must let go of the image before it is moved.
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
    // Both corners count: from 0 to 150 twips is pixel 0 to pixel 10, a box 11 pixels wide.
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
    // drawText() takes the baseline, so the ascent is added to make y the top of the text.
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

void DrawingSurface::setPicture(const QImage &picture)
{
    syncImageSize();
    // A picture smaller than the area leaves the back colour around it, not the former drawing.
    m_image.fill(m_backColor);
    QPainter p(&m_image);
    p.drawImage(QPoint(0, 0), picture);
    update();
}

// An area squeezed to nothing still counts as one pixel, since a painter cannot work on an empty
// image.
QSize DrawingSurface::areaSize() const { return drawingArea().size().expandedTo(QSize(1, 1)); }
int DrawingSurface::scaleWidth() const { return twips::fromPixels(areaSize().width()); }
int DrawingSurface::scaleHeight() const { return twips::fromPixels(areaSize().height()); }

QColor DrawingSurface::pixelAt(int x, int y) const
{
    syncImageSize();
    const QPoint p(px(x), px(y));
    if (!QRect(QPoint(0, 0), areaSize()).contains(p))
        return {};
    const qreal ratio = m_image.devicePixelRatio();
    // From layout to device pixels: at a ratio of 1.5, 45 twips are layout pixel 3, which starts
    // at 4.5 and is read at device pixel 4.
    return m_image.pixelColor(int(std::floor(p.x() * ratio)), int(std::floor(p.y() * ratio)));
}

void DrawingSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_border) {
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        // Drawn after the grey lines, so white takes the corners they share at the top right and
        // bottom left.
        p.setPen(QColor(255, 255, 255));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    // At a fractional ratio the image may reach a part of a pixel further.
    p.setClipRect(drawingArea());
    p.drawImage(drawingArea().topLeft(), image());
}

void DrawingSurface::resizeEvent(QResizeEvent *) { syncImageSize(); }

QPoint DrawingSurface::toTwips(QPointF widgetPos) const
{
    const QPointF inArea = widgetPos - drawingArea().topLeft();
    // Rounded down before the conversion: half a pixel left of the area is pixel -1, where plain
    // truncation would give 0, a point inside.
    return QPoint(twips::fromPixels(int(std::floor(inArea.x()))), twips::fromPixels(int(std::floor(inArea.y()))));
}

void DrawingSurface::mousePressEvent(QMouseEvent *event)
{
    // A press of another button resets this, so a left release counts as a click only if the left
    // button was the last one pressed here.
    m_pressedInside = event->button() == Qt::LeftButton;
    Q_EMIT mousePressed(event->button(), toTwips(event->position()));
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT mouseReleased(event->button(), toTwips(event->position()));
    if (event->button() == Qt::LeftButton && m_pressedInside && rect().contains(event->position().toPoint())) {
        // Cleared before the signal, so the press is already used up when the receivers of
        // clicked() run.
        m_pressedInside = false;
        Q_EMIT clicked();
    }
}

void DrawingSurface::makeButton(const QString &name)
{
    m_button = true;
    setAccessibleName(name);
    // Tab only: a click leaves the focus where it was, as it always did.
    setFocusPolicy(Qt::TabFocus);
    // Called for its effect: it makes the ring now, before the focus first arrives.
    focusMark();
    // Comes last, when the button flag and the name are already set.
    dropEarlierInterface(this);
}

void DrawingSurface::setCheckable(bool on) { m_checkable = on; }

void DrawingSurface::setChecked(bool on)
{
    // Without this a repeated call would tell a reader of a change that did not happen.
    if (m_checked == on)
        return;
    m_checked = on;
    QAccessible::State changed;
    // Names the state that changed, not its new value, so it is true for switching off as well.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void DrawingSurface::activate() { Q_EMIT activated(); }

FocusMark &DrawingSurface::focusMark()
{
    if (!m_focusMark)
        m_focusMark = new FocusMark(this);
    return *m_focusMark;
}

void DrawingSurface::keyPressEvent(QKeyEvent *event)
{
    // Repeats of a held key are passed on, so holding Space activates the button once.
    if (m_button && isPressKey(event) && !event->isAutoRepeat()) {
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

QFont designFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    // 8.25 points give 8.25 * 96 / 72 = 11 pixels.
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

qreal pictureRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

QImage newPicture(QSize size, const QColor &fill, QImage::Format format)
{
    const qreal ratio = pictureRatio();
    // An empty size is raised to one pixel, so the caller gets an image a painter can work on.
    QImage picture(deviceSize(size.expandedTo(QSize(1, 1)), ratio), format);
    picture.setDevicePixelRatio(ratio);
    picture.fill(fill);
    return picture;
}

QSize pictureSize(const QImage &picture) { return picture.deviceIndependentSize().toSize(); }

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}
