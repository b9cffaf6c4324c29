// The term and homework commands of the main window: Edit > "Class
// Schedule..." and the "Select Term" button open the term chooser; a term
// made active, created, or edited or deleted while active becomes the
// window's active term. A click on an assignment's row opens its editor; New
// Assignment is in frm_main_new_commands.cpp.

#include "assignment_flows.h"
#include "frm_main.h"
#include "input/presses.h"
#include "term_flows.h"

#include <QAction>
#include <QPushButton>

void frmMain::wireTermCommands()
{
    connectCommand(MenuClassSchedule, this, [this] { ShowClassSchedule(); });
    connect(ButtonSelectTerm, &QPushButton::clicked, this, [this] { ShowClassSchedule(); });
}

void frmMain::setHomeworkForms(HomeworkForms *forms)
{
    m_homeworkForms = forms ? forms : &m_homeworkDialogs;
}

void frmMain::ShowClassSchedule()
{
    // One editor at a time, however it was asked for.
    const OneEditor editor;
    if (!editor.open())
        return;
    if (!m_loaded)
        return;
    if (const std::optional<QString> termName = ::ShowClassSchedule(store, homeworkForms(), ActiveTermName))
        SetActiveTerm(*termName);
}

void frmMain::EditAssignment(int recordIndex)
{
    const OneEditor editor;
    if (!editor.open())
        return;
    if (m_loaded && ::EditAssignment(store, homeworkForms(), ActiveTermName, recordIndex))
        RefreshView(RefreshReason::NewRecord);
}
