#include "homework_list.h"

#include "assignment_rows.h"
#include "date_text.h"
#include "list_sort.h"
#include "record_store.h"
#include "type_colors.h"

#include <vector>

QList<SummaryFill> HomeworkSummary::boxes() const
{
    QString tint = kColorWhiteLiteral;
    if (HomeworkTotalCount != 0 || HomeworkUnfinishedCount != 0)
        tint = HomeworkAllDone ? kColorPaleGreen : kColorPaleRed;
    const QString white = kColorWhiteLiteral;
    return {{SummaryBox::TextBoxTotalAssignments, countText(HomeworkTotalCount), white},
            {SummaryBox::TextBoxFinishedAssignments, countText(HomeworkUnfinishedCount), tint},
            {SummaryBox::TextBoxTimeRemaining, HomeworkTimeLeftTotal, tint}};
}

HomeworkRowBuild BuildHomeworkRows(const RecordStore &store, std::optional<QDate> day, const QString &listText)
{
    const AssignmentLists &a = store.assignments;
    const StudySessionLists &s = store.studySessions;
    HomeworkRowBuild out;
    HomeworkSummary &sum = out.summary;

    // Minutes studied, by the ID of the assignment the sessions belong to.
    std::vector<int> studiedById(65536, 0);
    for (int i = 1; i <= s.count(); ++i) {
        int link = 0;
        if (s.StudySessionLinkID.recordNumberAt(i, link))
            studiedById[size_t(link + 32768)] += clockMinutes(s.StudySessionLength.at(i));
    }
    const ClassLooks classes(store);

    out.rows.reserve(a.count());
    const bool onlyDone = listText == kListDone;
    const bool onlyNotDone = listText == kListNotDone;
    int estimated = 0;
    int studied = 0;
    for (int j = 1; j <= a.count(); ++j) {
        if (a.AssignmentDescription.at(j) == kDeletedRecordMark)
            continue;
        if (day && datetext::parse(a.AssignmentDate.at(j)) != *day)
            continue;
        ++sum.HomeworkTotalCount;
        QString timeLeft;
        if (encoding::isTrue(a.AssignmentDone.at(j))) {
            if (onlyNotDone)
                continue;
            timeLeft = QStringLiteral("00:00");
        } else {
            sum.HomeworkAllDone = false;
            ++sum.HomeworkUnfinishedCount;
            int id = 0;
            const int own = a.AssignmentID.recordNumberAt(j, id) ? studiedById[size_t(id + 32768)] : 0;
            const int estimate = clockMinutes(a.AssignmentEstTime.at(j));
            estimated += estimate;
            studied += own;
            if (onlyDone)
                continue;
            timeLeft = clockTextOfMinutes(estimate - own);
        }
        const ClassLook &look = classes.of(j);
        out.rows.append({j, look.name, look.foreColor, look.backColor, timeLeft});
    }
    sum.HomeworkTimeLeftTotal = clockTextOfMinutes(estimated - studied);
    return out;
}

ListBuild HomeworkList::build(const ListChoices &choices)
{
    HomeworkRowBuild built = BuildHomeworkRows(store(), rangeDay(choices), choices.list);
    m_rows = std::move(built.rows);
    m_summary = built.summary;
    return {listTitle(choices, QStringLiteral("Homework for "), QStringLiteral("Homework for ")), m_summary.boxes()};
}

void HomeworkList::sort(int SortColumn, int SortDirection)
{
    SortHomeworkList(m_rows, store(), SortColumn, SortDirection);
}

ListCell HomeworkList::cell(int position, int column) const
{
    const HomeworkRow &r = row(position);
    const AssignmentLists &a = store().assignments;
    const int j = r.AssignmentRowIndex;
    switch (column) {
    case 5:
        return ListCell::plain(r.HomeworkRowTimeLeft.trimmed());
    case 6:
        return ListCell::plain(mediumDateCell(a.AssignmentDate.at(j)));
    case 7:
        return ListCell::check(encoding::isTrue(a.AssignmentDone.at(j)));
    case 8:
        return ListCell::plain(a.AssignmentGrade.at(j).trimmed());
    }
    return assignmentCell(a, j, r.AssignmentRowClassName, column);
}
