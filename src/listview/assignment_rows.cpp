#include "assignment_rows.h"

#include "date_text.h"
#include "list_sort.h"
#include "record_store.h"

HomeworkFacts::HomeworkFacts(const RecordStore &store)
    : m_store(store),
      m_assignmentFields{&store.assignments.AssignmentDate,        &store.assignments.AssignmentID,
                         &store.assignments.AssignmentClassLink,   &store.assignments.AssignmentEstTime,
                         &store.assignments.AssignmentDescription, &store.assignments.AssignmentDone},
      m_sessionFields{&store.studySessions.StudySessionDate, &store.studySessions.StudySessionLinkID,
                      &store.studySessions.StudySessionLength},
      m_classFields{&store.classes.ClassID}
{
}

namespace {

qint32 numberAt(const FieldList &list, int i)
{
    int n = 0;
    return list.recordNumberAt(i, n) ? qint32(n) : HomeworkFacts::kNoNumber;
}

// The first record of each ID: positions by ID + 32768.
void indexById(std::vector<int> &byId, int count, auto idOf)
{
    byId.assign(65536, 0);
    for (int i = count; i >= 1; --i) {
        const qint32 id = idOf(i);
        if (id != HomeworkFacts::kNoNumber)
            byId[size_t(id + 32768)] = i;
    }
}

} // namespace

void HomeworkFacts::update()
{
    const AssignmentLists &a = m_store.assignments;
    const StudySessionLists &s = m_store.studySessions;
    m_assignmentFields.update(
        a.count(), [this](int n) { m_assignments.resize(size_t(n)); },
        [this, &a](int j) {
            Assignment &f = m_assignments[size_t(j - 1)];
            f.due = fieldread::dateAt(a.AssignmentDate, j).toJulianDay();
            f.id = numberAt(a.AssignmentID, j);
            f.classLink = numberAt(a.AssignmentClassLink, j);
            f.estimate = qint32(clockMinutes(a.AssignmentEstTime.at(j)));
            f.deleted = fieldread::isDeletedAt(a.AssignmentDescription, j);
            f.done = fieldread::isTrueAt(a.AssignmentDone, j);
        });
    if (m_assignmentById.empty() || m_idsRead != a.AssignmentID.stamp()) {
        indexById(m_assignmentById, int(m_assignments.size()),
                  [this](int j) { return m_assignments[size_t(j - 1)].id; });
        m_idsRead = a.AssignmentID.stamp();
    }
    m_sessionFields.update(
        s.count(), [this](int n) { m_sessions.resize(size_t(n)); },
        [this, &s](int i) {
            Session &f = m_sessions[size_t(i - 1)];
            f.day = fieldread::dateAt(s.StudySessionDate, i).toJulianDay();
            f.link = numberAt(s.StudySessionLinkID, i);
            f.minutes = qint32(clockMinutes(s.StudySessionLength.at(i)));
        });
    if (m_classById.empty() || !m_classFields.current()) {
        const FieldList &ids = m_store.classes.ClassID;
        indexById(m_classById, ids.count(), [&ids](int c) { return numberAt(ids, c); });
        m_classFields.update(ids.count(), [](int) {}, [](int) {});
    }
}

namespace {

template<class Lists>
const QString &classText(const RecordStore &store, int c, FieldList Lists::*field)
{
    static const QString none;
    return c >= 1 && c <= store.classes.count() ? (store.classes.*field).at(c) : none;
}

} // namespace

const QString &className(const RecordStore &store, int c) { return classText(store, c, &ClassLists::ClassName); }
const QString &classForeColor(const RecordStore &store, int c)
{
    return classText(store, c, &ClassLists::ClassForeColor);
}
const QString &classBackColor(const RecordStore &store, int c)
{
    return classText(store, c, &ClassLists::ClassBackColor);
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
