#include "dialogs/editor_dialog.h"

#include "input/presses.h"
#include "look/drawing_surface.h"
#include "look/fixed_colors.h"
#include "services/message_service.h"

#include <QCloseEvent>

EditorDialog::EditorDialog(QWidget *parent, const QString &objectName) : QDialog(parent)
{
    setObjectName(objectName);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The editors have no default button, so that Return in a box presses
    // nothing; Return on a focused button presses that button.
    pressButtonsOnReturn();
}

EditorDialog::EditorDialog(QWidget *parent, const QString &objectName, const QColor &back)
    : EditorDialog(parent, objectName)
{
    setModal(true);
    // The form's text colour is black, as a light desktop's: the captions on
    // the form's colour are white each (EditorControls); what Qt draws in the
    // window text colour on a back of the desktop's (a scroll bar's arrows)
    // takes the desktop's (fixed_colors.h).
    setFixedColors(this, back, Qt::black, BackRole::Window);
}

void EditorDialog::ButtonCancel_Click()
{
    const auto cancel = [this] {
        CancelledFlag = true;
        CloseOK = true;
        hideCancelled();
    };
    if (ChangeFlag)
        askYesNo(kProgramTitle, cancelQuestion(), cancel);
    else
        cancel();
}

void EditorDialog::reject() { ButtonCancel_Click(); }

bool EditorDialog::Form_QueryUnload(bool closeBox)
{
    if (closeBox) {
        ButtonCancel_Click();
        return CloseOK;
    }
    CancelledFlag = true;
    CloseOK = true;
    hideCancelled();
    return true;
}

void EditorDialog::closeEvent(QCloseEvent *event)
{
    if (isVisible() && !Form_QueryUnload(event->spontaneous()))
        event->ignore();
}

void EditorDialog::hideAccepted()
{
    CancelledFlag = false;
    CloseOK = true;
    hideStep();
    QDialog::accept();
}

void EditorDialog::hideCancelled()
{
    dropResult();
    hideStep();
    QDialog::reject();
}
