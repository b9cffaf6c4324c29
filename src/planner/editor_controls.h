#pragma once

#include "dialogs/dialog_support.h"
#include "dialogs/form_placement.h"

#include <QString>
#include <QStringList>

#include <span>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// Makes the controls of the task and event editors at their places in the
// form's table: captions white on the editors' colour, lists to choose from
// (never to type in), buttons that Enter does not press.
struct EditorControls
{
    std::span<const Placement> table;

    template <class W> W *widget(QWidget *parent, const char *name) const
    {
        return placed(new W(parent), table, name);
    }
    QLabel *label(QWidget *parent, const char *name, const QString &caption) const;
    QRadioButton *option(QWidget *parent, const char *name, const QString &caption) const;
    QCheckBox *tick(QWidget *parent, const char *name, const QString &caption) const;
    QComboBox *list(QWidget *parent, const char *name, const QStringList &entries = {}) const;
    QPushButton *button(QWidget *parent, const char *name, const QString &caption) const;
};

// The colour of the task and event editors.
inline const QColor kEditorBackColor(90, 108, 139);
// The text of a date box whose date is not in use (no deadline, no end).
inline const QColor kDateOffText(128, 128, 128);
// Shows whether the date in `box` is in use: black, or grey and, as a greyed
// control, no Tab stop and unavailable to a reader; a click on the box or
// its button still opens the picker.
void showDateInUse(QWidget *box, bool inUse);
