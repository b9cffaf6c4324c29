/*
 * Keeps the fields of assignments and study sessions as parsed numbers and flags, with tables that
 * find records or sums by ID. RecordStore::assignmentFacts makes the object when there is none and
 * runs update at every call. There the field watches call back with the record count and the
 * records to read; the read methods compare with what is kept and raise change flags, and those
 * flags decide which tables are rebuilt and which stamps are renewed. Classes have no kept facts,
 * just a table by ID.
 */
#include "assignment_facts.h"

#include "grade_text.h"
#include "record_store.h"

// Each watch must list every field its reader uses: a change in a field left out would leave the
// kept facts stale.
AssignmentFacts::AssignmentFacts(const RecordStore &store)
    : m_store(store),
      m_assignmentFields{&store.assignments.AssignmentDate,        &store.assignments.AssignmentID,
                         &store.assignments.AssignmentClassLink,   &store.assignments.AssignmentEstTime,
                         &store.assignments.AssignmentDescription, &store.assignments.AssignmentDone,
                         &store.assignments.AssignmentGrade,       &store.assignments.AssignmentWeight,
                         &store.assignments.AssignmentReminder},
      m_sessionFields{&store.studySessions.StudySessionDate, &store.studySessions.StudySessionLinkID,
                      &store.studySessions.StudySessionLength},
      m_classFields{&store.classes.ClassID}
{
}

namespace {

// kNoNumber lies far outside -32768 to 32767, the IDs the tables have a slot for, so it must be
// filtered out before indexing.
qint32 numberAt(const FieldList &list, int i)
{
    int n = 0;
    return list.recordNumberAt(i, n) ? qint32(n) : AssignmentFacts::kNoNumber;
}

// The first record of each ID: positions by ID + 32768.
void indexById(std::vector<int> &byId, int count, auto idOf)
{
    byId.assign(65536, 0);
    // Runs backwards so that the lowest record wins: with ID 7 in records 2 and 5, slot 32775 gets
    // 5 and then 2. Slots left at 0 mean no record, as records count from 1.
    for (int i = count; i >= 1; --i) {
        const qint32 id = idOf(i);
        if (id != AssignmentFacts::kNoNumber)
            byId[size_t(id + 32768)] = i;
    }
}

// Must compare every member: a difference missed here is never copied to the kept facts.
bool sameFacts(const AssignmentFacts::Assignment &a, const AssignmentFacts::Assignment &b)
{
    return a.due == b.due && a.id == b.id && a.classLink == b.classLink && a.estimate == b.estimate &&
           a.lead == b.lead && a.points == b.points && a.weight == b.weight && a.deleted == b.deleted &&
           a.done == b.done && a.doneExactly == b.doneExactly;
}

} // namespace

void AssignmentFacts::readAssignment(int j)
{
    const AssignmentLists &a = m_store.assignments;
    Assignment f;
    f.due = fieldread::dateAt(a.AssignmentDate, j).toJulianDay();
    f.id = numberAt(a.AssignmentID, j);
    f.classLink = numberAt(a.AssignmentClassLink, j);
    f.estimate = qint32(fieldread::durationMinutesAt(a.AssignmentEstTime, j));
    f.lead = qint32(fieldread::reminderLeadAt(a.AssignmentReminder, j));
    f.points = fieldread::gradePointsAt(a.AssignmentGrade, j);
    f.weight = fieldread::gradeWeightAt(a.AssignmentWeight, j);
    f.deleted = fieldread::isDeletedAt(a.AssignmentDescription, j);
    f.done = fieldread::isTrueAt(a.AssignmentDone, j);
    f.doneExactly = a.AssignmentDone.visit(j, [](auto text) { return text == kTrueText; });
    Assignment &kept = m_assignments[size_t(j - 1)];
    if (!sameFacts(kept, f)) {
        m_assignmentsChanged = true;
        m_dueDaysChanged |= kept.due != f.due;
        m_idsChanged |= kept.id != f.id;
        kept = f;
    }
    ++m_recordsRead;
}

void AssignmentFacts::readSession(int i)
{
    const StudySessionLists &s = m_store.studySessions;
    Session f;
    f.day = fieldread::dateAt(s.StudySessionDate, i).toJulianDay();
    f.link = numberAt(s.StudySessionLinkID, i);
    f.minutes = qint32(fieldread::durationMinutesAt(s.StudySessionLength, i));
    Session &kept = m_sessions[size_t(i - 1)];
    if (kept.day != f.day || kept.link != f.link || kept.minutes != f.minutes) {
        m_sessionsChanged = true;
        // A new day alone leaves the study sums valid, as they depend on link and minutes only.
        m_studiedChanged |= kept.link != f.link || kept.minutes != f.minutes;
        kept = f;
    }
    ++m_recordsRead;
}

void AssignmentFacts::update()
{
    m_assignmentsChanged = m_dueDaysChanged = m_idsChanged = m_sessionsChanged = m_studiedChanged = false;
    m_assignmentFields.update(
        m_store.assignments.count(),
        [this](int n) {
            // A list that lost its last record may have nothing to read again, so a new count
            // marks everything changed by itself.
            if (size_t(n) != m_assignments.size())
                m_assignmentsChanged = m_dueDaysChanged = m_idsChanged = true;
            m_assignments.resize(size_t(n));
        },
        [this](int j) { readAssignment(j); });
    if (m_assignmentsChanged)
        m_assignmentsStamp.renew();
    if (m_dueDaysChanged)
        m_dueDaysStamp.renew();
    // The empty test builds the table on the first call even for a store with no assignments,
    // since assignmentWithId indexes it without a check.
    if (m_assignmentById.empty() || m_idsChanged)
        indexById(m_assignmentById, int(m_assignments.size()),
                  [this](int j) { return m_assignments[size_t(j - 1)].id; });

    m_sessionFields.update(
        m_store.studySessions.count(),
        [this](int n) {
            if (size_t(n) != m_sessions.size())
                m_sessionsChanged = m_studiedChanged = true;
            m_sessions.resize(size_t(n));
        },
        [this](int i) { readSession(i); });
    if (m_sessionsChanged)
        m_sessionsStamp.renew();
    if (m_studiedById.empty() || m_studiedChanged) {
        // Sums start from zero each time: sessions of 30 and 45 minutes linked to ID 12 leave 75
        // in slot 32780.
        m_studiedById.assign(65536, 0);
        for (const Session &s : m_sessions) {
            if (s.link != kNoNumber)
                m_studiedById[size_t(s.link + 32768)] += s.minutes;
        }
    }

    if (m_classById.empty() || !m_classFields.current()) {
        const FieldList &ids = m_store.classes.ClassID;
        std::vector<int> before;
        before.swap(m_classById);
        indexById(m_classById, ids.count(), [&ids](int c) { return numberAt(ids, c); });
        m_classFields.update(ids.count(), [](int) {}, [](int) {});
        // The stamp is renewed only if the table differs, which includes an ID whose first class
        // moved to another position.
        if (m_classById != before)
            m_classesStamp.renew();
    }
}

KeptAssignmentFacts::KeptAssignmentFacts() noexcept = default;
// A copy starts without facts, since they refer to the store they were made for.
KeptAssignmentFacts::KeptAssignmentFacts(const KeptAssignmentFacts &) noexcept {}
KeptAssignmentFacts &KeptAssignmentFacts::operator=(const KeptAssignmentFacts &) noexcept
{
    facts.reset();
    return *this;
}
KeptAssignmentFacts::~KeptAssignmentFacts() = default;

const AssignmentFacts &RecordStore::assignmentFacts() const
{
    std::unique_ptr<AssignmentFacts> &facts = m_assignmentFacts.facts;
    if (!facts)
        facts = std::make_unique<AssignmentFacts>(*this);
    facts->update();
    return *facts;
}
