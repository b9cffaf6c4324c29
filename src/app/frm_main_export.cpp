// The main window's File menu commands of export, sharing and printing, and
// the editors' Share buttons.

#include "frm_main.h"

#include "frm_task.h"
#include "print_screen.h"
#include "share_buttons.h"

#include <QAction>
#include <QPointer>

void frmMain::connectExportCommands()
{
    setCommandReady(MenuPrintScreen);
    connect(MenuPrintScreen, &QAction::triggered, this, &frmMain::MenuPrintScreen_Click);

    // Share files are proposed in, and opened from, the data folder's base.
    const QPointer<frmMain> window(this);
    FrmTask::setShareAction([window](FrmTask &form) {
        if (window)
            ShareTask(form, ShareContext{&form, window->paths.BaseDataPath});
    });
}

void frmMain::MenuPrintScreen_Click()
{
    PrintScreen(this);
}
