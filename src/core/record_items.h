#pragma once

#include "record_lists.h"

#include <QList>
#include <QString>

// A record's items in the field lists of its type, as the new and edit flows
// of assignments, tasks and events write them: each item names its list, so
// that one table of a record's items serves the new record and the edit.
// Both flows change the lists only through storeNewRecord and
// storeEditedRecord, which take the change back when the save fails.

template<typename Lists>
struct ListItem
{
    FieldList Lists::*list;
    QString text;
};

template<typename Lists>
using RecordItems = QList<ListItem<Lists>>;

// A new record's items: `number` as its record number and its ID, then
// `items`.
template<typename Lists>
RecordItems<Lists> numberedItems(FieldList Lists::*recordNo, FieldList Lists::*id, const QString &number,
                                 const RecordItems<Lists> &items)
{
    return RecordItems<Lists>{{recordNo, number}, {id, number}} + items;
}

// The new-record flow: appends the record's items (one to every list of its
// type) and has `save` fill the write buffer and store it as a new record,
// with whatever goes with it. When the save fails (the writer has told the
// user), the record leaves the lists again, its number not taken, so that
// memory and file agree; false then.
template<typename Lists, typename Save>
bool storeNewRecord(Lists &lists, const RecordItems<Lists> &items, Save save)
{
    const int before = lists.count();
    for (const ListItem<Lists> &item : items)
        (lists.*item.list).append(item.text);
    if (save())
        return true;
    lists.truncate(before);
    return false;
}

// The edit flow: replaces the items at RecordIndex `index`, in their order,
// and has `save` fill the write buffer and store the record in its place,
// with whatever goes with it. When the save fails (the writer has told the
// user, and the file keeps the record as it was), the items replaced go
// back, so that the lists show what the file holds; false then.
template<typename Lists, typename Save>
bool storeEditedRecord(Lists &lists, int index, const RecordItems<Lists> &items, Save save)
{
    RecordItems<Lists> before;
    before.reserve(items.size());
    for (const ListItem<Lists> &item : items) {
        FieldList &list = lists.*item.list;
        before.append({item.list, list.at(index)});
        list.replace(index, item.text);
    }
    if (save())
        return true;
    for (const ListItem<Lists> &item : before)
        (lists.*item.list).replace(index, item.text);
    return false;
}
