/*
 * Draws one 400 by 220 picture in the constructor and keeps it, so that each paint event only
 * copies it to the window. The window's size comes from that picture, which is why the picture is
 * made first, and showNow relies on this size to centre the window.
 */
#include "frm_splash.h"

#include "look/drawing_surface.h"
#include "stash_images.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

QImage splashPicture(QSize size)
{
    QImage image = newPicture(size, QColor(35, 60, 125));
    QPainter p(&image);
    const QRect area(QPoint(0, 0), size);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(95, 135, 210));
    g.setColorAt(1, QColor(35, 60, 125));
    p.fillRect(area, g);
    p.setPen(QColor(20, 35, 80));
    // A one-pixel outline reaches one pixel past its rectangle at the right and bottom, so the
    // rectangle is shrunk to keep those edges inside the picture.
    p.drawRect(area.adjusted(0, 0, -1, -1));

    const int icon = 48;
    const stash::Glyph glyphs[] = {stash::Glyph::Reminders, stash::Glyph::Homework, stash::Glyph::StudySessions,
                                   stash::Glyph::Tasks, stash::Glyph::Events};
    // Centres five icons with gaps of 8: at width 400, x starts at 64 and the last icon ends at
    // 336, leaving 64 on each side. The 5 must follow the length of the array.
    int x = (size.width() - 5 * (icon + 8) + 8) / 2;
    for (stash::Glyph glyph : glyphs) {
        p.drawImage(QPoint(x, 36), stash::barButton(glyph, false, QSize(icon, icon - 12)));
        x += icon + 8;
    }

    p.setPen(QColor(255, 255, 255));
    p.setFont(designFont(QStringLiteral("Verdana"), 24, true));
    p.drawText(QRect(0, 90, size.width(), 44), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Brindlecove"));
    p.setFont(designFont(QStringLiteral("Verdana"), 11));
    p.drawText(QRect(0, 134, size.width(), 24), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Homework System"));
    p.setPen(QColor(200, 215, 240));
    p.setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    p.drawText(QRect(0, size.height() - 30, size.width(), 20), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Loading..."));
    return image;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Qt does not clear the background before painting, so paintEvent has to cover the whole
    // window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture = splashPicture(QSize(400, 220));
    setFixedSize(pictureSize(m_picture));
}

void frmSplash::showNow()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    show();
    // show() leaves the painting to the event loop; repaint() paints without waiting for it.
    repaint();
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_picture);
}
