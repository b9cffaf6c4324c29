#pragma once

#include "mode_list.h"

#include <QList>

#include <QDate>
#include <limits>
#include <optional>
#include <vector>

#include "field_list.h"

struct AssignmentLists;

// What the Homework and Study Sessions lists share: the facts they read of
// the records, the class of an assignment, the day the Range choice selects,
// and the cells of an assignment.

// What the Homework and Study Sessions lists read of the assignments, their
// study sessions and the classes, kept between builds: each record's facts are
// read again only when one of its fields changed (FieldWatch). The store must
// outlive it.
class HomeworkFacts
{
public:
    explicit HomeworkFacts(const RecordStore &store);

    // A day that does not read (QDate().toJulianDay()).
    static constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();
    // An ID or link that does not read as a number.
    static constexpr qint32 kNoNumber = std::numeric_limits<qint32>::min();

    struct Assignment
    {
        qint64 due = kNoDay;            // AssignmentDate as a Julian day
        qint32 id = kNoNumber;          // AssignmentID
        qint32 classLink = kNoNumber;   // AssignmentClassLink
        qint32 estimate = 0;            // AssignmentEstTime in minutes (clockMinutes)
        bool deleted = false;           // the deleted-record mark in its Description
        bool done = false;              // AssignmentDone
    };
    struct Session
    {
        qint64 day = kNoDay;    // StudySessionDate as a Julian day
        qint32 link = kNoNumber; // StudySessionLinkID
        qint32 minutes = 0;     // StudySessionLength in minutes (clockMinutes)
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

private:
    const RecordStore &m_store;
    FieldWatch m_assignmentFields, m_sessionFields, m_classFields;
    std::vector<Assignment> m_assignments;
    std::vector<Session> m_sessions;
    std::vector<int> m_classById, m_assignmentById; // by ID + 32768
    quint64 m_idsRead = 0; // the AssignmentID stamp m_assignmentById was made from
};

// A class's name and colours, read from the store: empty for none (index 0,
// or a class no longer loaded), painted black on white.
const QString &className(const RecordStore &store, int classIndex);
const QString &classForeColor(const RecordStore &store, int classIndex);
const QString &classBackColor(const RecordStore &store, int classIndex);

// The day the Range choice "Day" selects; no day for any other range.
std::optional<QDate> rangeDay(const ListChoices &choices);

// The caption above the list: `dayPrefix` and the long date of the selected
// day for Range "Day", `termPrefix` and the term's name otherwise; "" when no
// term is active.
QString listTitle(const ListChoices &choices, const QString &dayPrefix, const QString &termPrefix);

// Columns 1 to 4 of the Homework and Study Sessions lists: class, type,
// description, difficulty of the assignment at `assignment`.
ListCell assignmentCell(const AssignmentLists &assignments, int assignment, const QString &className, int column);

// A stored date in the "Medium Date" format, "" when it is not a date.
QString mediumDateCell(const QString &dateText);

// A list whose rows are assignments (Homework) or belong to one (Study
// Sessions): rows in the class's colours, a click opens the assignment. The
// list keeps small items (indexes and numbers) and reads the texts of a row
// when it is painted; rows() gives the rows with their texts, made when asked
// for.
template<class Item, class Row>
class AssignmentRowsList : public ModeList
{
public:
    explicit AssignmentRowsList(const RecordStore &store) : ModeList(store), m_facts(store) {}

    int rowCount() const override { return int(m_items.size()); }
    QString foreColor(int position) const override { return classForeColor(store(), item(position).AssignmentRowClass); }
    QString backColor(int position) const override { return classBackColor(store(), item(position).AssignmentRowClass); }
    void openRow(int position, ListFlows &flows) const override
    {
        flows.EditAssignment(item(position).AssignmentRowIndex);
    }

    // The rows in display order, as last built and sorted.
    const QList<Row> &rows() const
    {
        if (!m_rowsMade) {
            m_rows.clear();
            m_rows.reserve(m_items.size());
            for (const Item &i : m_items)
                m_rows.append(rowOf(i));
            m_rowsMade = true;
        }
        return m_rows;
    }

protected:
    const Item &item(int position) const { return m_items.at(position - 1); }
    const QString &className(const Item &i) const { return ::className(store(), i.AssignmentRowClass); }
    virtual Row rowOf(const Item &i) const = 0;
    // The items changed: rows() makes its rows again.
    void itemsChanged()
    {
        m_rowsMade = false;
        m_rows = QList<Row>();
    }

    HomeworkFacts m_facts;
    QList<Item> m_items;

private:
    mutable QList<Row> m_rows;
    mutable bool m_rowsMade = false;
};
