// The main window's File menu commands of export, sharing and printing, and
// the editors' Share buttons.

#include "frm_main.h"

#include "clock.h"
#include "export_flows.h"
#include "frm_assignment.h"
#include "frm_task.h"
#include "homework_list.h"
#include "list_view.h"
#include "main_calendar.h"
#include "print_screen.h"
#include "share_buttons.h"
#include "study_list.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace {

ExportContext exportContext(frmMain &w)
{
    return {&w, w.paths.BaseDataPath, w.env.deviceExecPath};
}

} // namespace

void frmMain::connectExportCommands()
{
    setCommandReady(MenuPrintScreen);
    connect(MenuPrintScreen, &QAction::triggered, this, &frmMain::MenuPrintScreen_Click);
    setCommandReady(MenuExportCalendar);
    connect(MenuExportCalendar, &QAction::triggered, this, &frmMain::MenuExportCalendar_Click);
    // The list export of a mode is there once its list is; the item follows
    // the mode whenever the submenu opens.
    setCommandReady(MenuExportList);
    connect(MenuExportList, &QAction::triggered, this, &frmMain::MenuExportList_Click);
    connect(MenuExport, &QMenu::aboutToShow, this, [this] {
        MenuExportList->setEnabled(MenuHomework->isChecked() || MenuStudySessions->isChecked());
    });

    // Share files are proposed in, and opened from, the data folder's base.
    const QPointer<frmMain> window(this);
    FrmTask::setShareAction([window](FrmTask &form) {
        if (window)
            ShareTask(form, ShareContext{&form, window->paths.BaseDataPath});
    });
    frmAssignment::setShareAction([window](frmAssignment &form) {
        if (window)
            ShareAssignment(form, ShareContext{&form, window->paths.BaseDataPath});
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
    ExportCalendarPage(kind, exportContext(*this), input, store);
}

void frmMain::MenuExportList_Click()
{
    if (MenuHomework->isChecked())
        ExportHomeworkList();
    else if (MenuStudySessions->isChecked())
        ExportStudySessionList();
}

void frmMain::ExportHomeworkList()
{
    ExportListPage(ListExport::Homework, exportContext(*this), [this] {
        QList<QStringList> rows;
        for (const HomeworkRow &r : listView().homeworkList().rows())
            rows << HomeworkListCells(store.assignments, r.AssignmentRowIndex, r.AssignmentRowClassName,
                                      r.HomeworkRowTimeLeft);
        return rows;
    });
}

void frmMain::ExportStudySessionList()
{
    ExportListPage(ListExport::StudySessions, exportContext(*this), [this] {
        QList<QStringList> rows;
        for (const StudyRow &r : listView().studyList().rows())
            rows << StudyListCells(store.assignments, store.studySessions, r.AssignmentRowIndex,
                                   r.AssignmentRowClassName, r.StudyRowSessionIndex);
        return rows;
    });
}
