/*
 * Picks the assignments to list, adds up the summary over them and fills the cells of the rows.
 * build makes small items (record index, class, minutes left) in one pass over the store's
 * assignment facts, and sort reorders those items without touching the summary. Texts and colours
 * are looked up from the store only when a row or cell is asked for. itemsChanged() has to follow
 * each change of m_items, as build and sort both do.
 */
#include "homework_list.h"

#include "assignment_facts.h"
#include "assignment_rows.h"
#include "list_sort.h"
#include "record_store.h"
#include "type_colors.h"
#include "values/date_text.h"

#include <vector>

QList<SummaryFill> HomeworkSummary::boxes() const
{
    QString tint = kColorWhiteLiteral;
    // HomeworkAllDone starts out true, so without this test a list with nothing to count would
    // turn green instead of staying white.
    if (HomeworkTotalCount != 0 || HomeworkUnfinishedCount != 0)
        tint = HomeworkAllDone ? kColorPaleGreen : kColorPaleRed;
    const QString white = kColorWhiteLiteral;
    return {{SummaryBox::TextBoxTotalAssignments, countText(HomeworkTotalCount), white},
            {SummaryBox::TextBoxFinishedAssignments, countText(HomeworkUnfinishedCount), tint},
            {SummaryBox::TextBoxTimeRemaining, HomeworkTimeLeftTotal, tint}};
}

ListBuild HomeworkList::build(const ListChoices &choices)
{
    const AssignmentFacts &facts = store().assignmentFacts();
    const std::vector<AssignmentFacts::Assignment> &assignments = facts.assignments();
    HomeworkSummary sum;
    QList<HomeworkItem> items;
    items.reserve(qsizetype(assignments.size()));

    const std::optional<QDate> day = rangeDay(choices);
    const qint64 dueDay = day ? day->toJulianDay() : 0;
    const bool onlyDone = choices.list == kListDone;
    const bool onlyNotDone = choices.list == kListNotDone;
    int estimated = 0;
    int studied = 0;
    for (size_t k = 0; k < assignments.size(); ++k) {
        const AssignmentFacts::Assignment &a = assignments[k];
        if (a.deleted || (day && a.due != dueDay))
            continue;
        // The counting comes before the List choice is applied, so rows left out below are still
        // in the totals.
        ++sum.HomeworkTotalCount;
        // Stays 0 for a done assignment, whatever was studied for it.
        int left = 0;
        if (a.done) {
            if (onlyNotDone)
                continue;
        } else {
            sum.HomeworkAllDone = false;
            ++sum.HomeworkUnfinishedCount;
            const int own = facts.studiedMinutes(a.id);
            // Only unfinished assignments add to the time total, and they do so even when "Done"
            // keeps them off the list.
            estimated += a.estimate;
            studied += own;
            if (onlyDone)
                continue;
            left = a.estimate - own;
        }
        // The facts are counted from 0 but the records from 1, hence k + 1.
        items.append({qint32(k + 1), qint32(facts.classWithId(a.classLink)), qint32(left)});
    }
    // Extra study on one assignment lowers the total of the others: estimates 60 and 30 with 20
    // and 45 studied leave 90 - 65 = 25 minutes, though the first row alone has 40 left.
    sum.HomeworkTimeLeftTotal = clockTextOfMinutes(estimated - studied);
    m_items = std::move(items);
    itemsChanged();
    m_summary = sum;
    return {listTitle(choices, QStringLiteral("Homework for "), QStringLiteral("Homework for ")), m_summary.boxes()};
}

void HomeworkList::sort(int SortColumn, int SortDirection)
{
    SortHomeworkList(m_items, store(), SortColumn, SortDirection);
    itemsChanged();
}

HomeworkRow HomeworkList::rowOf(const HomeworkItem &i) const
{
    const int c = i.AssignmentRowClass;
    return {i.AssignmentRowIndex, ::className(store(), c), classForeColor(store(), c), classBackColor(store(), c),
            clockTextOfMinutes(i.HomeworkRowMinutesLeft)};
}

// Handles the columns that Homework fills in its own way and passes the others on to
// assignmentCell. The class name and time left come in as ready texts, so the caller decides how
// they are made.
ListCell homeworkCell(const AssignmentLists &a, int j, const QString &className, const QString &timeLeft,
                      ListColumnName column)
{
    switch (column) {
    case ListColumnName::Time:
        return ListCell::plain(timeLeft.trimmed());
    case ListColumnName::Due:
        return ListCell::plain(mediumDateCell(a.AssignmentDate.at(j)));
    case ListColumnName::Done:
        return ListCell::check(encoding::isTrue(a.AssignmentDone.at(j)));
    case ListColumnName::Grade:
        return ListCell::plain(a.AssignmentGrade.at(j).trimmed());
    default:
        return assignmentCell(a, j, className, column);
    }
}

ListCell HomeworkList::cell(int position, int column) const
{
    const HomeworkItem &r = item(position);
    return homeworkCell(store().assignments, r.AssignmentRowIndex, className(r),
                        clockTextOfMinutes(r.HomeworkRowMinutesLeft), columnAt(column));
}
