#include "study_list.h"

#include "assignment_rows.h"
#include "date_text.h"
#include "list_sort.h"
#include "record_store.h"
#include "type_colors.h"

#include <vector>

QList<SummaryFill> StudyRowBuild::boxes() const
{
    return {{SummaryBox::TextBoxStudySessions, countText(int(rows.size())), kColorWhiteLiteral},
            {SummaryBox::TextBoxStudyTime, StudyTimeTotal, kColorWhiteLiteral}};
}

StudyRowBuild BuildStudySessionRows(const RecordStore &store, std::optional<QDate> day)
{
    const StudySessionLists &s = store.studySessions;
    const AssignmentLists &a = store.assignments;
    const IdIndex assignments(a.AssignmentID);
    const ClassLooks classes(store);
    // Sessions come in any order of their assignments: each assignment's
    // class is found once, in one pass.
    std::vector<int> classOfAssignment(size_t(a.count() + 1), 0);
    for (int j = 1; j <= a.count(); ++j)
        classOfAssignment[size_t(j)] = classes.classIndex(j);
    int removedLink = 0;
    encoding::toRecordNumber(kRemovedSessionLink, removedLink);

    StudyRowBuild out;
    out.rows.reserve(s.count());
    int minutes = 0;
    for (int i = 1; i <= s.count(); ++i) {
        int link = 0;
        if (!s.StudySessionLinkID.recordNumberAt(i, link) || link == removedLink)
            continue;
        if (day && datetext::parse(s.StudySessionDate.at(i)) != *day)
            continue;
        const int j = assignments.find(link);
        if (j == 0)
            continue;
        minutes += clockMinutes(s.StudySessionLength.at(i));
        const ClassLook &look = classes.look(classOfAssignment[size_t(j)]);
        out.rows.append({i, j, look.name, look.foreColor, look.backColor});
    }
    out.StudyTimeTotal = clockTextOfMinutes(minutes);
    return out;
}

ListBuild StudySessionList::build(const ListChoices &choices)
{
    StudyRowBuild built = BuildStudySessionRows(store(), rangeDay(choices));
    ListBuild out{listTitle(choices, QStringLiteral("Study on "), QStringLiteral("Study for ")), built.boxes()};
    m_rows = std::move(built.rows);
    m_total = built.StudyTimeTotal;
    return out;
}

void StudySessionList::sort(int SortColumn, int SortDirection)
{
    SortStudySessionList(m_rows, store(), SortColumn, SortDirection);
}

ListCell StudySessionList::cell(int position, int column) const
{
    const StudyRow &r = row(position);
    const StudySessionLists &s = store().studySessions;
    switch (column) {
    case 5:
        return ListCell::plain(QString(s.StudySessionLength.at(r.StudyRowSessionIndex)).remove(QLatin1Char(' ')));
    case 6:
        return ListCell::plain(mediumDateCell(s.StudySessionDate.at(r.StudyRowSessionIndex)));
    case 7:
        return ListCell::plain(mediumDateCell(store().assignments.AssignmentDate.at(r.AssignmentRowIndex)));
    }
    return assignmentCell(store().assignments, r.AssignmentRowIndex, r.AssignmentRowClassName, column);
}
