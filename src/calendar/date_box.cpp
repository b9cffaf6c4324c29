#include "date_box.h"

#include "access/accessible_controls.h"
#include "access/accessible_qt_widgets.h"
#include "look/drawing_surface.h"
#include "values/date_text.h"
#include "values/twips.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

// The calendar button: 255 x 255 twips, 30 twips inside the box's top and
// right edges.
constexpr int kButtonSize = 255;
constexpr int kButtonInset = 30;

// A line edit keeps 2 pixels clear on each side of its text, and scrolls a
// text unless its width and one pixel for the cursor fit between them.
constexpr int kLineEditInnerMargin = 2;

// The smallest font a box steps down to for a locale's long names.
constexpr int kSmallestPixelSize = 8;

// A small calendar leaf: a red band over a white page with a grid of days.
QImage calendarButtonFace(QSize size)
{
    QImage image = newPicture(size, kButtonFace);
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

int pixelWidth(const QFont &font, const QString &text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

} // namespace

DateBox::DateBox(DatePickerOpener &picker, QWidget *parent)
    : QLineEdit(parent), m_picker(picker), m_designFont(designFont(QStringLiteral("Arial"), 8.25))
{
    setReadOnly(true);
    setFont(m_designFont);
    // A reader says a box's description after its name and text.
    setAccessibleDescription(keyHint());
    m_button = new DrawingSurface(this);
    m_button->setCursor(Qt::ArrowCursor);
    const int side = twips::toPixels(kButtonSize);
    m_button->resize(side, side);
    m_button->setPicture(calendarButtonFace(m_button->size()));
    setTextMargins(0, 0, side + 1, 0);
    placeButton();
    connect(m_button, &DrawingSurface::mousePressed, this, [this] { m_picker.openFor(this); });
    // A tab stop for the keyboard; a click leaves the focus as before.
    m_button->makeButton(QStringLiteral("Choose Date"));
    // Read after the box, not in it: Shift+Tab back to it says the button.
    readAsNextSibling(m_button);
    connect(m_button, &DrawingSurface::activated, this, [this] { m_picker.openByKey(this); });
}

QString DateBox::keyHint()
{
    return QStringLiteral("Alt+Down opens the calendar");
}

QString DateBox::buttonName(DateBox &box)
{
    QString name;
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&box))
        name = iface->text(QAccessible::Name).trimmed();
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    if (name.isEmpty())
        return QStringLiteral("Choose Date");
    return QStringLiteral("Choose ") + name;
}

void DateBox::setNames(const QString &boxName, const QString &buttonName)
{
    setObjectName(boxName);
    m_button->setObjectName(buttonName);
}

void DateBox::setDate(QDate date, Form form)
{
    m_date = date;
    fitFont();
    QString text;
    if (date.isValid())
        text = form == Form::Long ? datetext::longDate(date) : datetext::shortDate(date);
    // A box filled before its window opens is read as it opens.
    fillUntold(this, [&] {
        setText(text);
        showFromStart();
    });
}

int DateBox::textRoom() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    return contents.width() - 2 * kLineEditInnerMargin - 1;
}

QString DateBox::widestLongDate(const QLocale &locale, const QFont &font)
{
    // Measured once for each locale and font: every box of every editor asks.
    static QHash<QString, QString> widest;
    const QString key = locale.name() + QLatin1Char('|') + font.key();
    if (const auto found = widest.constFind(key); found != widest.cend())
        return *found;

    const QFontMetricsF metrics(font);
    QString best;
    qreal bestWidth = -1;
    // Two years give every month each weekday on days 10 to 31.
    for (const int year : {2026, 2027}) {
        for (int month = 1; month <= 12; ++month) {
            const int days = QDate(year, month, 1).daysInMonth();
            for (int day = 10; day <= days; ++day) {
                const QString text = locale.toString(QDate(year, month, day), QLocale::LongFormat);
                const qreal width = metrics.horizontalAdvance(text);
                if (width > bestWidth) {
                    bestWidth = width;
                    best = text;
                }
            }
        }
    }
    widest.insert(key, best);
    return best;
}

void DateBox::fitFont()
{
    const int room = textRoom();
    if (room <= 0)
        return;
    QFont fitting = m_designFont;
    while (fitting.pixelSize() > kSmallestPixelSize
           && pixelWidth(fitting, widestLongDate(QLocale(), fitting)) > room)
        fitting.setPixelSize(fitting.pixelSize() - 1);
    if (fitting != font())
        setFont(fitting);
}

void DateBox::showFromStart()
{
    deselect();
    setCursorPosition(0);
}

void DateBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    m_picker.openFor(this);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    // Alt+Down or F4: the keys that open a drop-down box.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Down && mods == Qt::AltModifier) ||
        (event->key() == Qt::Key_F4 && mods == Qt::NoModifier)) {
        m_picker.openByKey(this);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    // Qt tells a reader of the focus once this handler returns; the caret
    // placed here would reach it first, and a reader takes a caret's move
    // in a box as the focus having been there already, so says nothing of
    // the box. The focus is told first.
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    // A line edit entered by Tab selects its whole text and scrolls to its
    // end; a date box always reads from its first character, and selects
    // nothing on the way.
    const Qt::FocusReason reason = event->reason();
    const bool selects =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QFocusEvent plain(QEvent::FocusIn, selects ? Qt::OtherFocusReason : reason);
    QLineEdit::focusInEvent(&plain);
    showFromStart();
}

void DateBox::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
    fitFont();
}

void DateBox::placeButton()
{
    const int inset = twips::toPixels(kButtonInset);
    m_button->move(width() - inset - m_button->width(), inset);
}
