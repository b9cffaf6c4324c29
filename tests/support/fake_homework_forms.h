#pragma once

// The homework dialogs for tests: each call records its parameter block and
// takes the next queued answer; with none left the dialog counts as
// cancelled. Header only: tests that include it link the homework library.

#include "homework_forms.h"

#include <QList>
#include <functional>

class FakeHomeworkForms : public HomeworkForms
{
public:
    using ScheduleAnswer = std::function<std::optional<CourseScheduleResult>(const CourseScheduleParams &)>;
    using AssignmentAnswer = std::function<std::optional<AssignmentResult>(const AssignmentParams &)>;

    std::optional<TermChooserResult> SelectCourseSchedule(const TermChooserParams &params) override
    {
        chooserAsked.append(params);
        if (chooserAnswers.isEmpty())
            return std::nullopt;
        return chooserAnswers.takeFirst();
    }

    std::optional<CourseScheduleResult> CourseSchedule(const CourseScheduleParams &params) override
    {
        scheduleAsked.append(params);
        if (scheduleAnswers.isEmpty())
            return std::nullopt;
        return scheduleAnswers.takeFirst()(params);
    }

    std::optional<AssignmentResult> editAssignment(const AssignmentParams &params) override
    {
        assignmentAsked.append(params);
        if (assignmentAnswers.isEmpty())
            return std::nullopt;
        return assignmentAnswers.takeFirst()(params);
    }

    // The assignment editor's next answer, made from what it was shown.
    void queueAssignment(AssignmentAnswer answer) { assignmentAnswers.append(std::move(answer)); }
    // Its OK with what it was shown (the first class chosen for a new one),
    // changed by `edit`.
    void queueAssignmentOk(std::function<void(AssignmentResult &)> edit = {})
    {
        queueAssignment([edit](const AssignmentParams &p) {
            AssignmentResult r;
            const bool editing = p.EditMode == DialogMode::Edit;
            r.ComboClassNameList =
                editing ? int(p.tempClassNameArray.indexOf(p.tempAssignmentClassName)) : (p.tempClassNameArray.isEmpty() ? -1 : 0);
            r.ClassName = p.tempClassNameArray.value(r.ComboClassNameList);
            r.tempAssignmentDate = editing ? p.tempAssignmentDate : p.ClickedDate;
            if (editing) {
                r.ComboTypeList = p.tempAssignmentType;
                r.ComboDifficulty = p.tempAssignmentDifficulty;
                r.ComboEstTime = p.tempAssignmentEstTime;
                r.TextBoxDescription = p.tempAssignmentDescription;
                r.CheckBoxDone = p.tempAssignmentDone == QStringLiteral("True");
                r.ComboGrade = normalisedGrade(p.tempAssignmentGrade);
                r.ComboWeight = normalisedWeight(p.tempAssignmentWeight);
                r.ComboRemindMe = p.tempAssignmentReminder;
                r.TextBoxNotes = p.tempAssignmentNotes;
                r.sessions = p.sessions;
            }
            if (edit)
                edit(r);
            return std::optional<AssignmentResult>(r);
        });
    }
    void queueAssignmentCancel()
    {
        queueAssignment([](const AssignmentParams &) { return std::optional<AssignmentResult>(); });
    }

    // The chooser's next answers; nothing means Cancel.
    void queueChooser(std::optional<TermChooserResult> answer) { chooserAnswers.append(answer); }
    // The editor's next answer, made from what it was shown.
    void queueSchedule(ScheduleAnswer answer) { scheduleAnswers.append(std::move(answer)); }
    // The editor's OK with what it was shown, changed by `edit`.
    void queueScheduleOk(std::function<void(CourseScheduleResult &)> edit = {})
    {
        queueSchedule([edit](const CourseScheduleParams &p) {
            CourseScheduleResult r;
            r.EditMode = p.EditMode;
            r.TermName = p.tempTermName;
            r.tempTermStart = p.tempTermStart;
            r.tempTermEnd = p.tempTermEnd;
            r.classes = p.classes;
            r.NextClassID = p.NextClassID;
            if (edit)
                edit(r);
            return std::optional<CourseScheduleResult>(r);
        });
    }
    void queueScheduleCancel()
    {
        queueSchedule([](const CourseScheduleParams &) { return std::optional<CourseScheduleResult>(); });
    }

    QList<TermChooserParams> chooserAsked;
    QList<CourseScheduleParams> scheduleAsked;
    QList<std::optional<TermChooserResult>> chooserAnswers;
    QList<ScheduleAnswer> scheduleAnswers;
    QList<AssignmentParams> assignmentAsked;
    QList<AssignmentAnswer> assignmentAnswers;
};

// Chooser answers.
inline TermChooserResult chooseMakeActive(int row, const QString &text)
{
    TermChooserResult r;
    r.MakeActive = true;
    r.selectedRow = row;
    r.selectedText = text;
    return r;
}

inline TermChooserResult chooseNewTerm(int row = -1, const QString &text = {}, bool basedOnTerm = false)
{
    TermChooserResult r;
    r.NewCourse = true;
    r.selectedRow = row;
    r.selectedText = text;
    r.CheckBoxBasedOnTerm = basedOnTerm;
    return r;
}

inline TermChooserResult chooseEdit(int row, const QString &text)
{
    TermChooserResult r;
    r.selectedRow = row;
    r.selectedText = text;
    return r;
}
