// The main window's File menu commands of export, sharing and printing, and
// the editors' Share buttons.

#include "frm_main.h"

#include "event_list.h"
#include "export_flows.h"
#include "frm_assignment.h"
#include "frm_event.h"
#include "frm_task.h"
#include "homework_list.h"
#include "input/presses.h"
#include "list_view.h"
#include "main_calendar.h"
#include "print_screen.h"
#include "reminder_list.h"
#include "share_buttons.h"
#include "study_list.h"
#include "task_list.h"
#include "values/clock.h"

#include <QAction>
#include <QLabel>
#include <QPointer>

namespace {

// Bundles what the calendar and list exports share: the main window by address and two paths read
// at the time of the call. Each command builds a fresh one, so a later change of path is picked up
// by the next export.
ExportContext exportContext(frmMain &w)
{
    return {&w, w.paths.BaseDataPath, w.env.deviceExecPath};
}

} // namespace

void frmMain::connectExportCommands()
{
    connectCommand(MenuPrintScreen, this, &frmMain::MenuPrintScreen_Click);
    connectCommand(MenuExportCalendar, this, &frmMain::MenuExportCalendar_Click);
    connectCommand(MenuExportList, this, &frmMain::MenuExportList_Click);

    // Share files are proposed in, and opened from, the data folder's base.
    const QPointer<frmMain> window(this);
    // The action is set on the form class, not on one form, so it can outlast this window. The
    // QPointer turns null when the window is destroyed, and a Share press then does nothing. The
    // path is read at the press, and the context points at the editor, not the main window.
    FrmTask::setShareAction([window](FrmTask &form) {
        if (window)
            ShareTask(form, ShareContext{&form, window->paths.BaseDataPath});
    });
    FrmEvent::setShareAction([window](FrmEvent &form) {
        if (window)
            ShareEvent(form, ShareContext{&form, window->paths.BaseDataPath});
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
    // With no mode shown there is nothing to pick an export by, so the command ends quietly.
    const std::optional<ViewMode> shown = mode();
    if (!shown)
        return;
    // Homework is the fallback: ViewMode::Reminders, for example, fails both tests below and keeps
    // it.
    CalendarExport kind = CalendarExport::Homework; // also Study Sessions and Today's Reminders
    if (*shown == ViewMode::Tasks)
        kind = CalendarExport::Tasks;
    else if (*shown == ViewMode::Events)
        kind = CalendarExport::Events;

    CalendarExportInput input;
    const CalDates &dates = mainCalendar().calDates();
    // The count comes from the destination array, so calDates() must hold at least that many
    // dates; any beyond it are left out.
    std::copy_n(dates.begin(), input.CalDates.size(), input.CalDates.begin());
    // Headers come from each label's "tag" property, not its displayed text, and keep the order of
    // LabelCalDay.
    for (QLabel *header : LabelCalDay)
        input.dayHeaders << header->property("tag").toString();
    input.ClickedDate = ClickedDate;
    input.today = Clock::instance().today();
    ExportCalendarPage(kind, exportContext(*this), input, store);
}

void frmMain::MenuExportList_Click()
{
    const std::optional<ViewMode> shown = mode();
    if (!shown)
        return;
    // There is no default case: a ViewMode added without a case here would export nothing.
    switch (*shown) {
    case ViewMode::Homework:
        ExportHomeworkList();
        break;
    case ViewMode::Tasks:
        ExportTaskList();
        break;
    case ViewMode::Events:
        ExportEventList();
        break;
    case ViewMode::StudySessions:
        ExportStudySessionList();
        break;
    case ViewMode::Reminders:
        ExportReminderList();
        break;
    }
}

void frmMain::ExportHomeworkList()
{
    // Rows go over as a callable, so the list is read when ExportListPage runs it. It captures
    // this, so it must not be kept beyond the window's life.
    ExportListPage(ListExport::Homework, exportContext(*this), [this] {
        return listExportRows(listView().homeworkList().rows(), [this](const HomeworkRow &r) {
            // The index finds the assignment in the store, while class name and time left are
            // taken from the row as listed.
            return HomeworkListCells(store.assignments, r.AssignmentRowIndex, r.AssignmentRowClassName,
                                     r.HomeworkRowTimeLeft);
        });
    });
}

void frmMain::ExportStudySessionList()
{
    ExportListPage(ListExport::StudySessions, exportContext(*this), [this] {
        // A study row needs two indexes, one for the assignment and one for the session.
        return listExportRows(listView().studyList().rows(), [this](const StudyRow &r) {
            return StudyListCells(store.assignments, store.studySessions, r.AssignmentRowIndex,
                                  r.AssignmentRowClassName, r.StudyRowSessionIndex);
        });
    });
}

void frmMain::ExportTaskList()
{
    ExportListPage(ListExport::Tasks, exportContext(*this), [this] {
        return listExportRows(listView().taskList().rows(), [this](const TaskRow &r) {
            return TaskListCells(store.tasks, r.TaskRowIndex);
        });
    });
}

void frmMain::ExportEventList()
{
    ExportListPage(ListExport::Events, exportContext(*this), [this] {
        return listExportRows(listView().eventList().rows(), EventListCellMaker(store.events));
    });
}

void frmMain::ExportReminderList()
{
    ExportListPage(ListExport::Reminders, exportContext(*this), [this] {
        const ReminderList &list = listView().reminderList();
        // The day is taken once from the reminder list, not from Clock as in the calendar export,
        // so every row is worked out against the list's own day.
        return listExportRows(list.rows(), [this, today = list.today()](const ReminderRow &r) {
            return ReminderListCells(store, today, r);
        });
    });
}
