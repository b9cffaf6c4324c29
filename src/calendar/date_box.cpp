#include "date_box.h"

#include "date_text.h"
#include "drawing_surface.h"
#include "popup_date_picker.h"
#include "twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The calendar button: 255 x 255 twips, 30 twips inside the box's top and
// right edges.
constexpr int kButtonSize = 255;
constexpr int kButtonInset = 30;

// A small calendar leaf: a red band over a white page with a grid of days.
QImage calendarButtonFace(QSize size)
{
    QImage image = newPicture(size, QColor(240, 240, 240));
    QPainter p(&image);
    const QRect page(1, 2, size.width() - 3, size.height() - 4);
    p.fillRect(page, Qt::white);
    p.fillRect(QRect(page.left(), page.top(), page.width(), 4), QColor(192, 48, 48));
    p.setPen(QColor(96, 96, 96));
    p.drawRect(page);
    p.setPen(QColor(128, 128, 128));
    for (int y = page.top() + 6; y < page.bottom() - 1; y += 3) {
        for (int x = page.left() + 2; x < page.right() - 1; x += 3)
            p.drawPoint(x, y);
    }
    return image;
}

} // namespace

DateBox::DateBox(PopupDatePicker &picker, QWidget *parent) : QLineEdit(parent), m_picker(picker)
{
    setReadOnly(true);
    m_button = new DrawingSurface(this);
    m_button->setCursor(Qt::ArrowCursor);
    const int side = twips::toPixels(kButtonSize);
    m_button->resize(side, side);
    m_button->setPicture(calendarButtonFace(m_button->size()));
    setTextMargins(0, 0, side + 1, 0);
    placeButton();
    connect(m_button, &DrawingSurface::mousePressed, this, [this] { m_picker.openFor(this); });
}

void DateBox::setNames(const QString &boxName, const QString &buttonName)
{
    setObjectName(boxName);
    m_button->setObjectName(buttonName);
}

void DateBox::setDate(QDate date)
{
    m_date = date;
    setText(date.isValid() ? datetext::longDate(date) : QString());
    setCursorPosition(0);
}

void DateBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    m_picker.openFor(this);
}

void DateBox::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void DateBox::placeButton()
{
    const int inset = twips::toPixels(kButtonInset);
    m_button->move(width() - inset - m_button->width(), inset);
}
