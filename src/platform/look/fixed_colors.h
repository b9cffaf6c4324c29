#pragma once

#include <QColor>
#include <QFlags>
#include <QStringList>

class QWidget;

// The program's own colours on a widget. A back colour the program chooses
// (a form's colour, a class colour, a tint, a white box) always comes with
// the text colour drawn on it, set in the same step for every text role the
// widget draws on that back: what a dark or high-contrast desktop palette
// would give would be unreadable on a colour the program fixed. Everything
// the program does not colour keeps the desktop's palette whole, as Qt's own
// widgets do, and follows it when it changes.
//
// Every fixed colour of a widget goes through these functions, which keep
// it with the widget; one test walks every window with unpairedColors().

// The palette backs a widget draws: its window (a label, a form, a check
// box), its base (a text box's inside) and its button face.
enum class BackRole {
    Window = 0x1,
    Base = 0x2,
    Button = 0x4,
};
Q_DECLARE_FLAGS(BackRoles, BackRole)
Q_DECLARE_OPERATORS_FOR_FLAGS(BackRoles)
inline constexpr BackRoles kEveryBack = BackRoles(BackRole::Window) | BackRole::Base | BackRole::Button;

// Whether the widget fills its back itself, or lies on a back that
// something behind it paints in the same colour (a panel, a picture).
enum class BackFill { Fill, Behind };

// Fixes `back` for `roles` and `text` for the text drawn on each of them
// (window text, text and placeholder, button text), in every colour group;
// disabled text keeps the grey a light desktop draws it in.
void setFixedColors(QWidget *w, const QColor &back, const QColor &text, BackRoles roles = kEveryBack,
                    BackFill fill = BackFill::Fill);

// Changes the text colour of a widget whose back is fixed already, on the
// widget or on the widget it lies on (a form, a painted surface).
void setFixedTextColor(QWidget *w, const QColor &text);

// A widget that paints its own fixed back (a picture, a drawing surface):
// the text its children draw on it is `text`.
void setPaintedBackText(QWidget *w, const QColor &text);

// Qt's own parts that draw in the window text colour on a back of the
// desktop's (a scroll bar's arrows on its button face) keep the desktop's
// window text under a widget that fixes its own, as they are made and
// whenever the desktop's palette changes.
//
// The colours hold whatever route a desktop's palette takes into the running
// program: a platform theme may set the application's palette (Qt's own
// themes), or that and then the same palette on every widget, whole
// (qt6ct): each widget then gets back the palette the program set on it.

// The widgets under `root` (itself included) whose palette fixes a back
// without the text drawn on it, or a text without a fixed back beneath it,
// each as "objectName (class): what is missing". Empty when all is paired.
QStringList unpairedColors(const QWidget *root);
