#include "input/focus_style.h"

#include "input/focus_ring.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QStyleOption>
#include <memory>

namespace {

// Whether the student uses the keys: InputModality marks every window so
// (Qt::WA_KeyboardFocusChange), and Qt passes the mark on in the option.
bool byKey(const QStyleOption *option)
{
    return option && (option->state & QStyle::State_KeyboardFocusChange);
}

bool focused(const QStyleOption *option)
{
    return option && (option->state & QStyle::State_HasFocus);
}

// A copy of `option` without the focus, for the base style to draw the
// rest.
template <class Option> std::unique_ptr<Option> withoutFocus(const Option *option)
{
    auto copy = std::make_unique<Option>(*option);
    copy->state &= ~QStyle::State_HasFocus;
    return copy;
}

void ring(QPainter *painter, const QRect &rect)
{
    painter->save();
    painter->setClipping(false);
    paintFocusRing(*painter, rect);
    painter->restore();
}

} // namespace

FocusRingStyle::FocusRingStyle(const QString &baseKey) : QProxyStyle(baseKey) {}

void FocusRingStyle::install()
{
    QStyle *current = QApplication::style();
    if (!current || qobject_cast<FocusRingStyle *>(current))
        return;
    QApplication::setStyle(new FocusRingStyle(current->name()));
}

void FocusRingStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    const bool manyLines = qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget);
    if (manyLines && !widget->findChild<FocusMark *>(QString(), Qt::FindDirectChildrenOnly))
        new FocusMark(widget);
}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        if (byKey(option))
            ring(painter, option->rect.adjusted(-1, -1, 1, 1));
        return;
    case PE_PanelLineEdit:
    case PE_FrameLineEdit:
        // A text box the student clicked keeps the frame Qt draws round the
        // box that takes the typing; the ring takes its place by key.
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            frame && focused(option) && byKey(option)) {
            QProxyStyle::drawPrimitive(element, withoutFocus(frame).get(), painter, widget);
            ring(painter, option->rect);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (element == CE_PushButton && focused(option)) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QProxyStyle::drawControl(element, withoutFocus(button).get(), painter, widget);
            if (byKey(option))
                ring(painter, option->rect);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void FocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    // The base style draws a copy without the focus (an option is copied as
    // its own type: the types have no virtual destructor). A box that takes
    // typing keeps Qt's own frame after a click, as a text box does.
    bool drawn = false;
    if (focused(option)) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            combo && control == CC_ComboBox && (byKey(option) || !combo->editable)) {
            QProxyStyle::drawComplexControl(control, withoutFocus(combo).get(), painter, widget);
            drawn = true;
        } else if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
                   spin && control == CC_SpinBox && byKey(option)) {
            QProxyStyle::drawComplexControl(control, withoutFocus(spin).get(), painter, widget);
            drawn = true;
        }
    }
    if (!drawn) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (byKey(option))
        ring(painter, option->rect);
}
