#pragma once

#include "record_lists.h"

#include <QList>
#include <QString>

// A record's items in the field lists of its type, as the new and edit flows
// of assignments, tasks and events write them: each item names its list, so
// that one table of a record's items serves the new record and the edit.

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

// An edit in place: replaces the items at RecordIndex `index`, in their
// order. Returns the items replaced, which put them back.
template<typename Lists>
RecordItems<Lists> replaceItems(Lists &lists, int index, const RecordItems<Lists> &items)
{
    RecordItems<Lists> before;
    before.reserve(items.size());
    for (const ListItem<Lists> &item : items) {
        FieldList &list = lists.*item.list;
        before.append({item.list, list.at(index)});
        list.replace(index, item.text);
    }
    return before;
}
