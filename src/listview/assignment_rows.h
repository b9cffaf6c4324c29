#pragma once

#include "mode_list.h"

#include <QList>

#include <QDate>
#include <optional>
#include <vector>

class FieldList;
struct AssignmentLists;

// What the Homework and Study Sessions lists share: finding records by ID,
// the class of an assignment, the day the Range choice selects, and the
// cells of an assignment.

// Positions of records by their ID field (IDs are 16-bit numbers; the first
// record of an ID wins). Built once per list build.
class IdIndex
{
public:
    explicit IdIndex(const FieldList &ids);
    // The RecordIndex of the record with this ID, 0 when none.
    int find(int id) const { return m_positions[size_t(id + 32768)]; }

private:
    std::vector<int> m_positions;
};

// The name and colours of a class.
struct ClassLook
{
    QString name, foreColor, backColor;
};

// The classes by ID, for one build.
class ClassLooks
{
public:
    explicit ClassLooks(const RecordStore &store);
    // The class of the assignment at `assignment`; empty when its class is
    // not loaded (painted black on white).
    const ClassLook &of(int assignment) const { return look(classIndex(assignment)); }
    // The same in two steps: the RecordIndex of the class (0: none), and
    // the class at a RecordIndex.
    int classIndex(int assignment) const;
    const ClassLook &look(int classIndex) const { return m_looks.at(classIndex); }

private:
    const RecordStore &m_store;
    IdIndex m_ids;
    QList<ClassLook> m_looks; // by RecordIndex; 0: none
};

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
// Sessions): rows in the class's colours, a click opens the assignment.
template<class Row>
class AssignmentRowsList : public ModeList
{
public:
    using ModeList::ModeList;

    int rowCount() const override { return int(m_rows.size()); }
    QString foreColor(int position) const override { return row(position).AssignmentRowForeColor; }
    QString backColor(int position) const override { return row(position).AssignmentRowBackColor; }
    void openRow(int position, ListFlows &flows) const override
    {
        flows.EditAssignment(row(position).AssignmentRowIndex);
    }

    // The rows in display order, as last built and sorted.
    const QList<Row> &rows() const { return m_rows; }

protected:
    const Row &row(int position) const { return m_rows.at(position - 1); }

    QList<Row> m_rows;
};
