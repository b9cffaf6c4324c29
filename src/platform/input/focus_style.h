#pragma once

#include <QProxyStyle>

// The desktop's style, with every focus frame Qt draws (check boxes, option
// buttons, push buttons, combo boxes, text boxes, tool buttons, item views)
// drawn as our two-band ring (paintFocusRing) while the student uses the
// keyboard (InputModality marks the windows): a frame in the desktop's
// highlight colour vanishes on the program's own coloured backs. A click
// takes the ring away; a box that takes typing (a text box, a spin box, an
// editable list) then shows the frame the desktop's style draws round it, as
// in any Qt program.
//
// A text box of many lines (a Notes box) has no focus frame in Qt's styles,
// and its inside is a child widget that would cover one: it gets our ring
// (FocusMark) over it, shown by the same rule.
//
// The program puts it over the application's style at start, once Qt has
// chosen that style from the desktop and the command line (after the
// application object is made), with its other application-wide installs.
class FocusRingStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit FocusRingStyle(const QString &baseKey);

    // Puts the style over the application's own unless it is there already.
    static void install();

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};
