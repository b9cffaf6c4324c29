#pragma once

#include "mode_list.h"

#include <QList>

#include <QDate>
#include <optional>

struct AssignmentLists;

// What the Homework and Study Sessions lists share: the class of an
// assignment, the day the Range choice selects, and the cells of an
// assignment. The facts they read of the records are the store's
// (RecordStore::assignmentFacts).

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

// The columns the Homework and Study Sessions lists share: the class, type,
// description and difficulty of the assignment at `assignment`. An empty
// cell for any other column.
ListCell assignmentCell(const AssignmentLists &assignments, int assignment, const QString &className,
                        ListColumnName column);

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
    explicit AssignmentRowsList(const RecordStore &store) : ModeList(store) {}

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

    QList<Item> m_items;

private:
    mutable QList<Row> m_rows;
    mutable bool m_rowsMade = false;
};
