#pragma once

#include "assignment_rows.h"
#include "list_rows.h"

#include <optional>

// The Homework list: the active term's assignments due on the selected day
// (Range "Day") or all of them, narrowed by the List choice, with the three
// summary boxes.

struct HomeworkSummary
{
    int HomeworkTotalCount = 0;      // assignments that pass the day filter
    int HomeworkUnfinishedCount = 0; // of these, the ones not done
    bool HomeworkAllDone = true;
    QString HomeworkTimeLeftTotal = QStringLiteral("00:00");

    // TextBoxTotalAssignments, TextBoxFinishedAssignments and
    // TextBoxTimeRemaining: all white while nothing is counted, otherwise the
    // last two pale green when all are done and pale red when not.
    QList<SummaryFill> boxes() const;
};

// The cell of one assignment's row under a column: `timeLeft` is the row's
// ClockText of the minutes left.
ListCell homeworkCell(const AssignmentLists &assignments, int assignment, const QString &className,
                      const QString &timeLeft, ListColumnName column);

class HomeworkList : public AssignmentRowsList<HomeworkItem, HomeworkRow>
{
public:
    using AssignmentRowsList::AssignmentRowsList;

    ViewMode mode() const override { return ViewMode::Homework; }
    // The Homework rows: no day (Range "Term") means every due date. The
    // List choice "Done" and "Not Done" keep only those rows; the counts and
    // the time total cover every assignment of the day either way. Deleted
    // assignments are neither listed nor counted. The time left of an
    // assignment is its estimate less the sessions studied, not below 0; the
    // total is the estimates less everything studied.
    ListBuild build(const ListChoices &choices) override;
    void sort(int SortColumn, int SortDirection) override;
    ListCell cell(int position, int column) const override;
    void openBelowRows(ListFlows &flows) const override { flows.NewAssignment(); }

    // The summary of the last build.
    const HomeworkSummary &summary() const { return m_summary; }

private:
    HomeworkRow rowOf(const HomeworkItem &i) const override;

    HomeworkSummary m_summary;
};
