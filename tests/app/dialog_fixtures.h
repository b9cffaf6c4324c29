#pragma once

// Dialogs as the program fills them, for the tests of what the keyboard and
// a screen reader get of them.

#include "frm_about.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_select_course_schedule.h"
#include "frm_task.h"
#include "frm_tip.h"
#include "named_colors.h"

#include <QMetaType>
#include <QStringList>

#include <functional>
#include <memory>

// What makes a window, as a column of a test's data.
using MakeWindow = std::function<std::unique_ptr<QWidget>()>;
Q_DECLARE_METATYPE(MakeWindow)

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

// Every dialog of the program by the name makeDialog() knows it by.
inline QStringList dialogKinds()
{
    return {QStringLiteral("About"), QStringLiteral("Tip"), QStringLiteral("Task"), QStringLiteral("Event"),
            QStringLiteral("Event, recurrence"), QStringLiteral("Assignment"), QStringLiteral("Assignment, sessions"),
            QStringLiteral("Term chooser"), QStringLiteral("Term")};
}

// A dialog as the program opens it: "About", "Tip", "Task", "Event" (compact)
// or "Event, recurrence", "Assignment" (compact) or "Assignment, sessions",
// "Term chooser", "Term".
inline std::unique_ptr<QWidget> makeDialog(const QString &kind)
{
    if (kind == QLatin1String("About"))
        return std::make_unique<frmAbout>(QStringLiteral("example.org"));
    if (kind == QLatin1String("Tip"))
        return std::make_unique<frmTip>();
    if (kind == QLatin1String("Task")) {
        TaskParams p;
        p.ClickedDate = QDate(2026, 3, 10);
        return std::make_unique<FrmTask>(p);
    }
    if (kind == QLatin1String("Event") || kind == QLatin1String("Event, recurrence")) {
        EventParams p;
        p.FormSmall = kind == QLatin1String("Event");
        p.ClickedDate = QDate(2026, 3, 10);
        return std::make_unique<FrmEvent>(p);
    }
    if (kind == QLatin1String("Assignment") || kind == QLatin1String("Assignment, sessions")) {
        AssignmentParams p;
        p.FormSmall = kind == QLatin1String("Assignment");
        p.ClickedDate = QDate(2026, 3, 10);
        p.ActiveTermName = QStringLiteral("Fall 2026");
        p.tempClassNameArray = {QStringLiteral("Math"), QStringLiteral("Art")};
        return std::make_unique<frmAssignment>(p);
    }
    if (kind == QLatin1String("Term chooser"))
        return filledTermChooser();
    if (kind == QLatin1String("Term"))
        return newTermEditor();
    return nullptr;
}
