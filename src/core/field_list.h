#pragma once

#include <QList>
#include <QString>

// One field of one record type held in memory: an ordered list of texts with
// 1-based positions. Position i of every list of a type is the same record
// (its RecordIndex).
class FieldList
{
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }

    // i runs from 1 to count().
    const QString &at(int i) const { return m_items.at(i - 1); }
    void replace(int i, const QString &value) { m_items[i - 1] = value; }
    void removeAt(int i) { m_items.removeAt(i - 1); }

    void append(const QString &value) { m_items.append(value); }
    void append(QString &&value) { m_items.append(std::move(value)); }
    void clear() { m_items.clear(); }
    void reserve(int n) { m_items.reserve(n); }

    const QList<QString> &items() const { return m_items; }

private:
    QList<QString> m_items;
};
