#pragma once

#include "record_lists.h"
#include "record_store.h"

#include <QList>
#include <QString>

// A record's items in the field lists of its type, as the new and edit flows
// of assignments, tasks and events write them: each item names its list, so
// that one table of a record's items serves the new record and the edit.
// storeNewRecord and storeEditedRecord change the lists and store the record,
// with whatever goes with it, as one save of the store (saveTogether), which
// puts every list and file back as it was when the save fails.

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
// with whatever goes with it (a note, study sessions), all as one save. When
// the save fails (the student was told), the lists and files are as they
// were, the record's number not taken; false then.
template<typename Lists, typename Save>
bool storeNewRecord(RecordStore &store, Lists &lists, const RecordItems<Lists> &items, Save save)
{
    return store.saveTogether([&] {
        for (const ListItem<Lists> &item : items)
            (lists.*item.list).append(item.text);
        return save();
    });
}

// The edit flow: replaces the items at RecordIndex `index`, in their order,
// and has `save` fill the write buffer and store the record in its place,
// with whatever goes with it, all as one save. When the save fails (the
// student was told), the lists and files are as they were; false then.
template<typename Lists, typename Save>
bool storeEditedRecord(RecordStore &store, Lists &lists, int index, const RecordItems<Lists> &items, Save save)
{
    return store.saveTogether([&] {
        for (const ListItem<Lists> &item : items)
            (lists.*item.list).replace(index, item.text);
        return save();
    });
}
