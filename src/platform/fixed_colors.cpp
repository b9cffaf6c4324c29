/*
 * Fixes widget colours as pairs of back and text, and reports where one half stands alone. The
 * kPairs table drives both the setting and the checking. A back counts as fixed when it is set in
 * a palette or, for window text, marked as painted, on the widget or on one it lies on;
 * backBeneath makes that search for setFixedTextColor and unpairedColors alike. Backs must
 * therefore be fixed before setFixedTextColor runs, or it leaves base and button text alone.
 */
#include "fixed_colors.h"

#include <QApplication>
#include <QPalette>
#include <QScrollBar>
#include <QWidget>

#include <array>

namespace {

// What a light desktop draws disabled text in: a fixed back keeps it.
const QColor kDisabledText(190, 190, 190);

constexpr const char *kPaintedBack = "brindlecovePaintedBack";

struct Pair
{
    BackRole flag;
    QPalette::ColorRole back;
    QPalette::ColorRole text;
    const char *name;
};

constexpr std::array<Pair, 3> kPairs = {{
    {BackRole::Window, QPalette::Window, QPalette::WindowText, "window"},
    {BackRole::Base, QPalette::Base, QPalette::Text, "base"},
    {BackRole::Button, QPalette::Button, QPalette::ButtonText, "button"},
}};

void setText(QPalette &pal, QPalette::ColorRole role, const QColor &text, bool disabledToo)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, role, text);
    pal.setColor(QPalette::Disabled, role, disabledToo ? text : kDisabledText);
    // Placeholder text is a palette role of its own, so it follows the text colour here at about
    // half strength (alpha 128 of 255), in the disabled group too.
    if (role == QPalette::Text) {
        QColor placeholder = text;
        placeholder.setAlpha(128);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(group, QPalette::PlaceholderText, placeholder);
    }
}

bool setOn(const QPalette &pal, QPalette::ColorRole role)
{
    // One group can stand for all three, since setFixedColors sets a back without naming a group.
    return pal.isBrushSet(QPalette::Active, role);
}

// Whether `w` or a widget it lies on, within its window, fixes the back of
// `pair`: in its palette or, for window text, by painting it.
bool backBeneath(const QWidget *w, const Pair &pair)
{
    // The window itself is still looked at, then the walk ends: a dialog's parent widget lies
    // behind it, not beneath its controls.
    for (const QWidget *p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (setOn(p->palette(), pair.back))
            return true;
        if (pair.back == QPalette::Window && p->property(kPaintedBack).toBool())
            return true;
    }
    return false;
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

} // namespace

void setFixedColors(QWidget *w, const QColor &back, const QColor &text, BackRoles roles, BackFill fill)
{
    QPalette pal = w->palette();
    for (const Pair &pair : kPairs) {
        if (!roles.testFlag(pair.flag))
            continue;
        pal.setColor(pair.back, back);
        setText(pal, pair.text, text, false);
    }
    w->setPalette(pal);
    // A plain child widget lets its parent show through unless it fills its own background,
    // whatever its palette says.
    if (fill == BackFill::Fill)
        w->setAutoFillBackground(true);
}

void setFixedTextColor(QWidget *w, const QColor &text)
{
    // Only on the backs that are fixed: a text box's inside that follows the
    // desktop keeps the desktop's text colour.
    QPalette pal = w->palette();
    for (const Pair &pair : kPairs) {
        // Window text is set without looking for a back. On a form with only Window fixed, a child
        // gets the new WindowText, while its Text and ButtonText stay as they were.
        if (pair.back == QPalette::Window || backBeneath(w, pair))
            setText(pal, pair.text, text, true);
    }
    w->setPalette(pal);
}

void setPaintedBackText(QWidget *w, const QColor &text)
{
    // No back goes into the palette here, so this mark is what lets backBeneath accept the window
    // text of this widget and its children.
    w->setProperty(kPaintedBack, true);
    QPalette pal = w->palette();
    setText(pal, QPalette::WindowText, text, false);
    w->setPalette(pal);
}

void keepDesktopParts(QWidget *form)
{
    if (!setOn(form->palette(), QPalette::Window))
        return; // the form follows the desktop whole
    const QPalette desktop = QApplication::palette();
    // Only bars that exist now are reached, at any depth, so this belongs after the form's
    // children are made and its colours set.
    for (QScrollBar *bar : form->findChildren<QScrollBar *>()) {
        QPalette pal = bar->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(group, QPalette::WindowText, desktop.color(group, QPalette::WindowText));
        bar->setPalette(pal);
    }
}

QStringList unpairedColors(const QWidget *root)
{
    // findChildren leaves out the root, so it is put in by hand.
    QList<const QWidget *> widgets{root};
    for (const QWidget *child : root->findChildren<QWidget *>())
        widgets << child;
    QStringList faults;
    for (const QWidget *w : std::as_const(widgets)) {
        const QPalette pal = w->palette();
        for (const Pair &pair : kPairs) {
            const bool back = setOn(pal, pair.back);
            const bool text = setOn(pal, pair.text);
            // The two halves are judged differently: a back needs its text in the same palette,
            // but text may rest on a back further up. A label with only its text set passes on a
            // form whose Window colour is fixed.
            if (back && !text)
                faults << describe(w) + QStringLiteral(": %1 back without its text").arg(QLatin1String(pair.name));
            else if (text && !backBeneath(w, pair))
                faults << describe(w) + QStringLiteral(": %1 text without a fixed back").arg(QLatin1String(pair.name));
        }
    }
    return faults;
}
