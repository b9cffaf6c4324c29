#include "assignment_rows.h"

#include "date_text.h"
#include "record_store.h"

IdIndex::IdIndex(const FieldList &ids) : m_positions(65536, 0)
{
    for (int i = ids.count(); i >= 1; --i) {
        int id = 0;
        if (ids.recordNumberAt(i, id))
            m_positions[size_t(id + 32768)] = i;
    }
}

ClassLooks::ClassLooks(const RecordStore &store) : m_store(store), m_ids(store.classes.ClassID)
{
    const ClassLists &l = store.classes;
    m_looks.reserve(l.count() + 1);
    m_looks.append(ClassLook());
    for (int c = 1; c <= l.count(); ++c)
        m_looks.append({l.ClassName.at(c), l.ClassForeColor.at(c), l.ClassBackColor.at(c)});
}

int ClassLooks::classIndex(int assignment) const
{
    int id = 0;
    return m_store.assignments.AssignmentClassLink.recordNumberAt(assignment, id) ? m_ids.find(id) : 0;
}

std::optional<QDate> rangeDay(const ListChoices &choices)
{
    if (choices.range == kRangeDay)
        return choices.ClickedDate;
    return std::nullopt;
}

QString listTitle(const ListChoices &choices, const QString &dayPrefix, const QString &termPrefix)
{
    if (!hasActiveTerm(choices.ActiveTermName))
        return {};
    if (choices.range == kRangeDay)
        return dayPrefix + datetext::longDate(choices.ClickedDate);
    return termPrefix + choices.ActiveTermName;
}

ListCell assignmentCell(const AssignmentLists &a, int assignment, const QString &className, int column)
{
    switch (column) {
    case 1:
        return ListCell::fitted(className);
    case 2:
        return ListCell::plain(a.AssignmentType.at(assignment).trimmed());
    case 3:
        return ListCell::fitted(a.AssignmentDescription.at(assignment));
    case 4:
        return ListCell::plain(a.AssignmentDifficulty.at(assignment).trimmed());
    }
    return {};
}

QString mediumDateCell(const QString &dateText)
{
    const QDate date = datetext::parse(dateText);
    return date.isValid() ? datetext::mediumDate(date) : QString();
}
