/*
 * Filters the study sessions into items that hold only numbers, and looks up the texts when a row
 * or a cell is asked for. build fills m_items and totals the minutes of the sessions it keeps;
 * sort then reorders the same items, so it works on whatever the last build left. Both call
 * itemsChanged last, once m_items has its final order.
 */
#include "study_list.h"

#include "assignment_facts.h"
#include "assignment_rows.h"
#include "list_sort.h"
#include "record_store.h"
#include "type_colors.h"
#include "values/date_text.h"

#include <vector>

ListBuild StudySessionList::build(const ListChoices &choices)
{
    const AssignmentFacts &facts = store().assignmentFacts();
    int removedLink = 0;
    // The mark of a removed session is turned into a number once, so that the loop compares whole
    // numbers and not texts.
    encoding::toRecordNumber(kRemovedSessionLink, removedLink);
    const std::optional<QDate> day = rangeDay(choices);
    // The 0 is a mere filler: sessionDay is compared only when day holds a value.
    const qint64 sessionDay = day ? day->toJulianDay() : 0;

    const std::vector<AssignmentFacts::Session> &sessions = facts.sessions();
    QList<StudyItem> items;
    items.reserve(qsizetype(sessions.size()));
    int minutes = 0;
    for (size_t k = 0; k < sessions.size(); ++k) {
        const AssignmentFacts::Session &s = sessions[k];
        if (s.link == AssignmentFacts::kNoNumber || s.link == removedLink)
            continue;
        if (day && s.day != sessionDay)
            continue;
        // Records are numbered from 1, which leaves 0 free to mean that no assignment has this id.
        const int j = facts.assignmentWithId(s.link);
        if (j == 0)
            continue;
        // Added only after every test has passed, so that the total covers just the sessions that
        // get a row.
        minutes += s.minutes;
        // The sessions vector counts from 0 but the record lists from 1: sessions[0] is stored as
        // session 1.
        items.append({qint32(k + 1), qint32(j), qint32(facts.classOf(j))});
    }
    m_total = clockTextOfMinutes(minutes);
    const QString white = kColorWhiteLiteral;
    ListBuild out{listTitle(choices, QStringLiteral("Study on "), QStringLiteral("Study for ")),
                  {{SummaryBox::TextBoxStudySessions, countText(int(items.size())), white},
                   {SummaryBox::TextBoxStudyTime, m_total, white}}};
    m_items = std::move(items);
    itemsChanged();
    return out;
}

void StudySessionList::sort(int SortColumn, int SortDirection)
{
    SortStudySessionList(m_items, store(), SortColumn, SortDirection);
    itemsChanged();
}

StudyRow StudySessionList::rowOf(const StudyItem &i) const
{
    const int c = i.AssignmentRowClass;
    return {i.StudyRowSessionIndex, i.AssignmentRowIndex, ::className(store(), c), classForeColor(store(), c),
            classBackColor(store(), c)};
}

ListCell studyCell(const AssignmentLists &a, const StudySessionLists &s, int j, const QString &className,
                   int session, ListColumnName column)
{
    switch (column) {
    case ListColumnName::Time: {
        // This removes inner spaces as well as outer ones, so trimmed() below can only take off
        // other white space, such as a tab.
        const QString length = QString(s.StudySessionLength.at(session)).remove(QLatin1Char(' '));
        return ListCell::plain(length).printed(length.trimmed());
    }
    case ListColumnName::DoneOn:
        return ListCell::plain(mediumDateCell(s.StudySessionDate.at(session)));
    case ListColumnName::Due:
        return ListCell::plain(mediumDateCell(a.AssignmentDate.at(j)));
    default:
        return assignmentCell(a, j, className, column);
    }
}

ListCell StudySessionList::cell(int position, int column) const
{
    const StudyItem &r = item(position);
    return studyCell(store().assignments, store().studySessions, r.AssignmentRowIndex, className(r),
                     r.StudyRowSessionIndex, columnAt(column));
}
