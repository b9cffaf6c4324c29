/*
 * Brings Cancel, Escape and window closes to hideCancelled, which drops the result before the
 * dialog hides, while hideAccepted keeps it.
 */
#include "editor_dialog.h"

#include "message_service.h"

#include <QCloseEvent>

EditorDialog::EditorDialog(QWidget *parent) : QDialog(parent) {}

void EditorDialog::ConfirmCancel()
{
    if (ChangeFlag && !askYesNo(QStringLiteral("Brindlecove"), cancelQuestion()))
        return;
    CancelledFlag = true;
    CloseOK = true;
}

void EditorDialog::ButtonCancel_Click()
{
    ConfirmCancel();
    if (CloseOK)
        hideCancelled();
}

void EditorDialog::reject() { ButtonCancel_Click(); }

bool EditorDialog::Form_QueryUnload(bool closeBox)
{
    if (closeBox) {
        ConfirmCancel();
        if (!CloseOK)
            return false;
    } else {
        CancelledFlag = true;
        CloseOK = true;
    }
    hideCancelled();
    return true;
}

void EditorDialog::closeEvent(QCloseEvent *event)
{
    // A dialog that is already hidden has been through its closing path, so it is not asked again.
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
    // Named in full because the override would go back through ButtonCancel_Click and never end.
    QDialog::reject();
}
