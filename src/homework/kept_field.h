#pragma once

#include "field_list.h"

#include <vector>

// What a summary reads from each position of one field list, kept until the
// list changes: a kept summary reads again only the lists that changed.
template<class T>
class KeptField
{
public:
    // Reads positions 1 to `count` of `list` again, value(list, i) each,
    // when the list or the count changed since the last read; says whether
    // it read.
    template<class Read>
    bool update(const FieldList &list, int count, Read &&value)
    {
        if (m_stamp == list.stamp() && int(m_values.size()) == count)
            return false;
        m_values.resize(size_t(count));
        for (int i = 1; i <= count; ++i)
            m_values[size_t(i - 1)] = value(list, i);
        m_stamp = list.stamp();
        return true;
    }

    // The value of position i, 1-based.
    T at(int i) const { return m_values[size_t(i - 1)]; }
    const std::vector<T> &values() const { return m_values; }

private:
    quint64 m_stamp = 0; // no list has stamp 0: the first update reads
    std::vector<T> m_values;
};
