#pragma once

#include "assignment_edit.h"
#include "term_schedule.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The homework dialogs as the flows see them: each takes its parameter block
// and gives back its result, or nothing when the user cancelled. The program
// runs the real dialogs modally (HomeworkDialogs, homework_dialogs.h); tests
// answer with queued results and record what was asked.

// What frmSelectCourseSchedule is filled with.
struct TermChooserParams
{
    // Row r of ComboTermList (from 0) shows the term whose ID is item r.
    QList<int> tempTermIDArray;
    QStringList ComboTermList;
    int selectedRow = -1; // -1: no row selected
    bool ButtonEditEnabled = false;
    bool ButtonActiveEnabled = false;
};

// The chooser's answer when it was not cancelled.
struct TermChooserResult
{
    bool MakeActive = false; // "Make This Term Active"
    bool NewCourse = false;  // "New Term" (else "Edit This Term's Class Schedule")
    int selectedRow = -1;
    QString selectedText; // the text of ComboTermList
    bool CheckBoxBasedOnTerm = false;
};

class HomeworkForms
{
public:
    virtual ~HomeworkForms() = default;

    // The term chooser.
    virtual std::optional<TermChooserResult> SelectCourseSchedule(const TermChooserParams &params) = 0;
    // The term and class-schedule editor; a result after OK or Delete.
    virtual std::optional<CourseScheduleResult> CourseSchedule(const CourseScheduleParams &params) = 0;
    // The assignment editor; a result after OK or a confirmed Delete.
    virtual std::optional<AssignmentResult> editAssignment(const AssignmentParams &params) = 0;
};
