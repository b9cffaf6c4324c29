#include "look/fixed_colors.h"

#include "input/presses.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QScrollBar>
#include <QVariant>
#include <QWidget>

#include <array>

namespace {

// What a light desktop draws disabled text in: a fixed back keeps it.
const QColor kDisabledText(190, 190, 190);

constexpr const char *kPaintedBack = "brindlecovePaintedBack";
constexpr const char *kOwnPalette = "brindlecoveOwnPalette";
constexpr const char *kDesktopText = "brindlecoveDesktopText";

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
    if (role == QPalette::Text) {
        QColor placeholder = text;
        placeholder.setAlpha(128);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(group, QPalette::PlaceholderText, placeholder);
    }
}

bool setOn(const QPalette &pal, QPalette::ColorRole role)
{
    return pal.isBrushSet(QPalette::Active, role);
}

// Whether `w` or a widget it lies on, within its window, fixes the back of
// `pair`: in its palette or, for window text, by painting it.
bool backBeneath(const QWidget *w, const Pair &pair)
{
    for (const QWidget *p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (setOn(p->palette(), pair.back))
            return true;
        if (pair.back == QPalette::Window && p->property(kPaintedBack).toBool())
            return true;
    }
    return false;
}

// The palette the program set on `w`, with only the roles it set: the rest
// comes from the widget's parent and the desktop.
QPalette ownPalette(const QWidget *w)
{
    const QVariant own = w->property(kOwnPalette);
    return own.isValid() ? own.value<QPalette>() : QPalette();
}

void setOwnPalette(QWidget *w, const QPalette &pal)
{
    w->setProperty(kOwnPalette, QVariant::fromValue(pal));
    w->setPalette(pal);
}

// A platform theme may set the desktop's palette on each widget, whole, after
// the application's (qt6ct does, after a ThemeChange event to each widget):
// that would cover the program's colours and the texts that take theirs from
// the widget they lie on. Such a widget gets back the palette the program
// set on it, and so the desktop's colours through its parents for the rest.
// A palette of another kind (one Qt's own widgets set on their parts) stays.
bool restoreOwnPalette(QWidget *w)
{
    if (!w->testAttribute(Qt::WA_SetPalette))
        return false;
    const QPalette now = w->palette();
    const QPalette own = ownPalette(w);
    if (now.resolveMask() == own.resolveMask())
        return false;
    if (now != QApplication::palette() && now != QApplication::palette(w))
        return false;
    w->setPalette(own);
    return true;
}

// Qt's own parts that draw in the window text colour on a back of the
// desktop's (a scroll bar's arrows on its button face) take the desktop's
// window text where a widget they lie on fixes its own (an editor's form):
// those made later too (a list's popup), and again when the desktop's
// palette changes.
void keepDesktopText(QWidget *part)
{
    bool underFixedText = false;
    for (const QWidget *p = part->parentWidget(); p && !underFixedText; p = p->parentWidget()) {
        underFixedText = ownPalette(p).isBrushSet(QPalette::Active, QPalette::WindowText);
        if (p->isWindow() && !p->testAttribute(Qt::WA_WindowPropagation))
            break;
    }
    if (!underFixedText)
        return;
    const QPalette desktop = QApplication::palette();
    QPalette pal = ownPalette(part);
    bool same = true;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = desktop.color(group, QPalette::WindowText);
        same = same && pal.isBrushSet(group, QPalette::WindowText) && pal.color(group, QPalette::WindowText) == text;
        pal.setColor(group, QPalette::WindowText, text);
    }
    if (!part->property(kDesktopText).toBool())
        part->setProperty(kDesktopText, true);
    if (!same)
        setOwnPalette(part, pal);
}

// Watches every palette change, whichever route it takes, and every scroll
// bar as it is made.
class ThemeRoute : public QObject
{
public:
    explicit ThemeRoute(QObject *app) : QObject(app) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::PaletteChange:
            if (watched->isWidgetType())
                restoreOwnPalette(static_cast<QWidget *>(watched));
            [[fallthrough]];
        case QEvent::Polish:
            if (auto *bar = qobject_cast<QScrollBar *>(watched))
                keepDesktopText(bar);
            break;
        case QEvent::ApplicationPaletteChange:
            if (watched == QCoreApplication::instance()) {
                // A theme that set the widgets' palettes before the
                // application's.
                const QWidgetList widgets = QApplication::allWidgets();
                for (QWidget *w : widgets)
                    restoreOwnPalette(w);
                for (QWidget *w : widgets) {
                    if (auto *bar = qobject_cast<QScrollBar *>(w))
                        keepDesktopText(bar);
                }
            }
            break;
        default:
            break;
        }
        return false;
    }
};

void installThemeRoute()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        installOnApplication<ThemeRoute>();
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installThemeRoute)

void setFixedColors(QWidget *w, const QColor &back, const QColor &text, BackRoles roles, BackFill fill)
{
    QPalette pal = ownPalette(w);
    for (const Pair &pair : kPairs) {
        if (!roles.testFlag(pair.flag))
            continue;
        pal.setColor(pair.back, back);
        setText(pal, pair.text, text, false);
    }
    setOwnPalette(w, pal);
    if (fill == BackFill::Fill)
        w->setAutoFillBackground(true);
}

void setFixedTextColor(QWidget *w, const QColor &text)
{
    // Only on the backs that are fixed: a text box's inside that follows the
    // desktop keeps the desktop's text colour.
    QPalette pal = ownPalette(w);
    for (const Pair &pair : kPairs) {
        if (pair.back == QPalette::Window || backBeneath(w, pair))
            setText(pal, pair.text, text, true);
    }
    setOwnPalette(w, pal);
}

void setPaintedBackText(QWidget *w, const QColor &text)
{
    w->setProperty(kPaintedBack, true);
    QPalette pal = ownPalette(w);
    setText(pal, QPalette::WindowText, text, false);
    setOwnPalette(w, pal);
}

QStringList unpairedColors(const QWidget *root)
{
    QList<const QWidget *> widgets{root};
    for (const QWidget *child : root->findChildren<QWidget *>())
        widgets << child;
    QStringList faults;
    for (const QWidget *w : std::as_const(widgets)) {
        const QPalette pal = w->palette();
        for (const Pair &pair : kPairs) {
            const bool back = setOn(pal, pair.back);
            // A part kept in the desktop's window text draws it on the
            // desktop's own back.
            const bool desktopText = pair.text == QPalette::WindowText && w->property(kDesktopText).toBool();
            const bool text = setOn(pal, pair.text) && !desktopText;
            if (back && !text)
                faults << describe(w) + QStringLiteral(": %1 back without its text").arg(QLatin1String(pair.name));
            else if (text && !backBeneath(w, pair))
                faults << describe(w) + QStringLiteral(": %1 text without a fixed back").arg(QLatin1String(pair.name));
        }
    }
    return faults;
}
