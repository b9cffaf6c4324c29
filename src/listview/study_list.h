#pragma once

#include "assignment_rows.h"
#include "list_rows.h"

#include <optional>

struct StudySessionLists;

// The Study Sessions list: one row per study session of the active term's
// assignments, every one or those done on the selected day, with the count
// and the total time.

// The cell of one study session's row under a column: the session at
// `session` of the assignment at `assignment`.
ListCell studyCell(const AssignmentLists &assignments, const StudySessionLists &sessions, int assignment,
                   const QString &className, int session, ListColumnName column);

// rows(): the rows in display order, each holding its own session (what the
// export of the Study list writes out).
class StudySessionList : public AssignmentRowsList<StudyItem, StudyRow>
{
public:
    using AssignmentRowsList::AssignmentRowsList;

    ViewMode mode() const override { return ViewMode::StudySessions; }
    // The Study Sessions rows: no day (Range "Term") means every session. A
    // session removed from its assignment (link "-1") is never listed; nor is
    // one whose assignment is not loaded, so that every row has its
    // assignment. TextBoxStudySessions and TextBoxStudyTime are always white.
    ListBuild build(const ListChoices &choices) override;
    void sort(int SortColumn, int SortDirection) override;
    ListCell cell(int position, int column) const override;

    const QString &StudyTimeTotal() const { return m_total; }

private:
    StudyRow rowOf(const StudyItem &i) const override;

    QString m_total = QStringLiteral("00:00");
};
