#pragma once

// Dialogs as the program fills them, for the tests of what the keyboard and
// a screen reader get of them.

#include "frm_course_schedule.h"
#include "frm_select_course_schedule.h"
#include "named_colors.h"

#include <memory>

// The term chooser over one term, "Fall 2026", chosen.
inline std::unique_ptr<frmSelectCourseSchedule> filledTermChooser()
{
    auto form = std::make_unique<frmSelectCourseSchedule>();
    TermChooserParams p;
    p.ComboTermList = {QStringLiteral("Fall 2026")};
    p.tempTermIDArray = {1};
    p.selectedRow = 0;
    p.ButtonEditEnabled = p.ButtonActiveEnabled = true;
    form->Form_Activate(p);
    return form;
}

// The term editor opened for a new term, its palette named.
inline std::unique_ptr<frmCourseSchedule> newTermEditor()
{
    NamedColorTable::InitColorNames();
    auto form = std::make_unique<frmCourseSchedule>();
    form->Form_Activate(CourseScheduleParams{});
    return form;
}
