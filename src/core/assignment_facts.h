#pragma once

#include "field_list.h"

#include <QtGlobal>

#include <limits>
#include <vector>

class RecordStore;

// What the Homework and Study Sessions lists, Today's Reminders, the study
// time and the grade averages read of a store's assignments, their study
// sessions and the classes' IDs: one set per store (RecordStore::
// assignmentFacts), kept until the fields they were read from change. Each
// record's facts are read again only when one of its fields changed
// (FieldWatch), once for all of their users.
class AssignmentFacts
{
public:
    // The store must outlive the facts.
    explicit AssignmentFacts(const RecordStore &store);

    // A day that does not read (QDate().toJulianDay()).
    static constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();
    // An ID or link that does not read as a number.
    static constexpr qint32 kNoNumber = std::numeric_limits<qint32>::min();

    struct Assignment
    {
        qint64 due = kNoDay;          // AssignmentDate as a Julian day
        qint32 id = kNoNumber;        // AssignmentID
        qint32 classLink = kNoNumber; // AssignmentClassLink
        qint32 estimate = 0;          // AssignmentEstTime in minutes (durationMinutes)
        qint32 lead = 0;              // AssignmentReminder's lead in days (reminderLead)
        float points = 0;             // AssignmentGrade's points, fieldread::kNotGraded when not graded
        float weight = 0;             // AssignmentWeight (gradeWeight)
        bool deleted = false;         // the deleted-record mark in its Description
        bool done = false;            // AssignmentDone reads as true (encoding::isTrue, any case)
        bool doneExactly = false;     // AssignmentDone is "True" exactly: the study time's reading
    };
    struct Session
    {
        qint64 day = kNoDay;     // StudySessionDate as a Julian day
        qint32 link = kNoNumber; // StudySessionLinkID
        qint32 minutes = 0;      // StudySessionLength in minutes (durationMinutes)
    };

    // Reads what changed since the last call.
    void update();

    // Position j - 1 for RecordIndex j.
    const std::vector<Assignment> &assignments() const { return m_assignments; }
    const std::vector<Session> &sessions() const { return m_sessions; }
    // The RecordIndex of the first class with this ID, 0 for none.
    int classWithId(qint32 id) const { return id == kNoNumber ? 0 : m_classById[size_t(id + 32768)]; }
    // The RecordIndex of the first assignment with this ID, 0 for none.
    int assignmentWithId(qint32 id) const { return id == kNoNumber ? 0 : m_assignmentById[size_t(id + 32768)]; }
    // The class of assignment j (its RecordIndex), 0 for none.
    int classOf(int j) const { return classWithId(m_assignments[size_t(j - 1)].classLink); }
    // The minutes of the sessions that link to this assignment ID.
    int studiedMinutes(qint32 id) const { return id == kNoNumber ? 0 : m_studiedById[size_t(id + 32768)]; }

    // Stamps that change whenever a fact of their kind changed (or their
    // number): the assignments, their due days alone, the sessions, and the
    // classes' IDs. A user that derives more from the facts keeps the stamps
    // it derived it from.
    quint64 assignmentsStamp() const { return m_assignmentsStamp.value(); }
    quint64 dueDaysStamp() const { return m_dueDaysStamp.value(); }
    quint64 sessionsStamp() const { return m_sessionsStamp.value(); }
    quint64 classesStamp() const { return m_classesStamp.value(); }

    // How many records were read since the facts were made: each change is
    // read once, however many users ask.
    qint64 recordsRead() const { return m_recordsRead; }

private:
    void readAssignment(int j);
    void readSession(int i);

    const RecordStore &m_store;
    FieldWatch m_assignmentFields, m_sessionFields, m_classFields;
    std::vector<Assignment> m_assignments;
    std::vector<Session> m_sessions;
    std::vector<int> m_classById, m_assignmentById, m_studiedById; // by ID + 32768
    ContentStamp m_assignmentsStamp, m_dueDaysStamp, m_sessionsStamp, m_classesStamp;
    qint64 m_recordsRead = 0;
    // What the update under way changed.
    bool m_assignmentsChanged = false, m_dueDaysChanged = false, m_idsChanged = false;
    bool m_sessionsChanged = false, m_studiedChanged = false;
};
