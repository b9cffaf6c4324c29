#pragma once

#include "field_list.h"

#include <algorithm>
#include <vector>

// What a summary reads from each position of one field list, kept until the
// list changes: a kept summary reads again only the lists that changed, and
// in them, while the list can tell (FieldList::changesSince), only the
// positions replaced or added.
template<class T>
class KeptField
{
public:
    // Brings the values of positions 1 to `count` up to date with `list`,
    // value(list, i) each: those that may have changed since the last
    // update, or all of them. Says whether the list or the count changed.
    template<class Read>
    bool update(const FieldList &list, int count, Read &&value)
    {
        if (m_stamp == list.stamp() && int(m_values.size()) == count)
            return false;
        FieldList::Changes changes;
        int kept = 0; // positions from 1 up to here are as read, but for the replaced ones
        if (m_stamp != 0 && list.changesSince(m_stamp, changes)) {
            kept = std::min({changes.keptCount, int(m_values.size()), count});
            for (const int i : changes.replaced) {
                if (i >= 1 && i <= kept)
                    m_values[size_t(i - 1)] = value(list, i);
            }
        }
        m_values.resize(size_t(count));
        for (int i = kept + 1; i <= count; ++i)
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
