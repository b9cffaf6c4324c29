// The main window's File menu commands of export, sharing and printing, and
// the editors' Share buttons.

#include "frm_main.h"

#include "clock.h"
#include "export_flows.h"
#include "frm_task.h"
#include "main_calendar.h"
#include "print_screen.h"
#include "share_buttons.h"

#include <QAction>
#include <QLabel>
#include <QPointer>

void frmMain::connectExportCommands()
{
    setCommandReady(MenuPrintScreen);
    connect(MenuPrintScreen, &QAction::triggered, this, &frmMain::MenuPrintScreen_Click);
    setCommandReady(MenuExportCalendar);
    connect(MenuExportCalendar, &QAction::triggered, this, &frmMain::MenuExportCalendar_Click);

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

void frmMain::MenuExportCalendar_Click()
{
    CalendarExport kind;
    if (MenuHomework->isChecked())
        kind = CalendarExport::Homework;
    else if (MenuTasks->isChecked())
        kind = CalendarExport::Tasks;
    else if (MenuEvents->isChecked())
        kind = CalendarExport::Events;
    else if (MenuStudySessions->isChecked() || MenuReminders->isChecked())
        kind = CalendarExport::Homework;
    else
        return;

    CalendarExportInput input;
    const CalDates &dates = mainCalendar().calDates();
    std::copy_n(dates.begin(), input.CalDates.size(), input.CalDates.begin());
    for (QLabel *header : LabelCalDay)
        input.dayHeaders << header->property("tag").toString();
    input.ClickedDate = ClickedDate;
    input.today = Clock::instance().today();
    ExportCalendarPage(kind, ExportContext{this, paths.BaseDataPath, env.deviceExecPath}, input, store);
}
