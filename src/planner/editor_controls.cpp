/*
 * Creates the editors' controls by name and gives them their captions, entries and colours. Each
 * maker goes through EditorControls::widget, which places the new control from the table, and then
 * sets what is particular to its kind; label, option and tick differ only in widget type and share
 * captioned. showDateInUse stands apart and restyles a box that already exists.
 */
#include "editor_controls.h"
#include "look/fixed_colors.h"

#include "access/accessible_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// White captions; the tick boxes and option circles keep their own colours.
template <class W> W *captioned(const EditorControls &make, QWidget *parent, const char *name, const QString &caption)
{
    W *w = make.widget<W>(parent, name);
    w->setText(caption);
    setFixedTextColor(w, Qt::white);
    return w;
}

} // namespace

QLabel *EditorControls::label(QWidget *parent, const char *name, const QString &caption) const
{
    return captioned<QLabel>(*this, parent, name, caption);
}

QRadioButton *EditorControls::option(QWidget *parent, const char *name, const QString &caption) const
{
    return captioned<QRadioButton>(*this, parent, name, caption);
}

QCheckBox *EditorControls::tick(QWidget *parent, const char *name, const QString &caption) const
{
    return captioned<QCheckBox>(*this, parent, name, caption);
}

QComboBox *EditorControls::list(QWidget *parent, const char *name, const QStringList &entries) const
{
    QComboBox *box = widget<QComboBox>(parent, name);
    box->setEditable(false);
    box->setMaxVisibleItems(12);
    // Qt makes the first entry added to an empty box that cannot be edited the current one, so the
    // order of entries decides the starting choice.
    box->addItems(entries);
    return box;
}

QPushButton *EditorControls::button(QWidget *parent, const char *name, const QString &caption) const
{
    QPushButton *b = widget<QPushButton>(parent, name);
    b->setText(caption);
    // Qt turns autoDefault on for push buttons inside a dialog, and Enter would then press the one
    // with the focus.
    b->setAutoDefault(false);
    return b;
}

void showDateInUse(QWidget *box, bool inUse)
{
    // The background is white in both states; only the text colour tells them apart. Both calls
    // depend on inUse, the second with its sense reversed, and have to change together.
    setFixedColors(box, Qt::white, inUse ? QColor(Qt::black) : kDateOffText, BackRole::Base, BackFill::Behind);
    setShownOff(box, !inUse);
}
