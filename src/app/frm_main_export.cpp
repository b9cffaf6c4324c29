// The main window's File menu commands of export, sharing and printing.

#include "frm_main.h"

#include "print_screen.h"

#include <QAction>

void frmMain::connectExportCommands()
{
    setCommandReady(MenuPrintScreen);
    connect(MenuPrintScreen, &QAction::triggered, this, &frmMain::MenuPrintScreen_Click);
}

void frmMain::MenuPrintScreen_Click()
{
    PrintScreen(this);
}
