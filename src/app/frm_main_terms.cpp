// The term commands of the main window: Edit > "Class Schedule..." and the
// "Select Term" button open the term chooser; a term made active, created, or
// edited or deleted while active becomes the window's active term.

#include "frm_main.h"
#include "term_flows.h"

#include <QAction>
#include <QPushButton>

void frmMain::wireTermCommands()
{
    connect(MenuClassSchedule, &QAction::triggered, this, [this] { ShowClassSchedule(); });
    connect(ButtonSelectTerm, &QPushButton::clicked, this, [this] { ShowClassSchedule(); });
    setCommandReady(MenuClassSchedule);
    setCommandReady(ButtonSelectTerm);
}

void frmMain::setHomeworkForms(HomeworkForms *forms)
{
    m_homeworkForms = forms ? forms : &m_homeworkDialogs;
}

void frmMain::ShowClassSchedule()
{
    if (!m_loaded)
        return;
    if (const std::optional<QString> termName = ::ShowClassSchedule(store, homeworkForms(), ActiveTermName))
        SetActiveTerm(*termName);
}
