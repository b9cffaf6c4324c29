#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The list's part of the program's accessibility factory: the interfaces of
// the list's painted widgets, nullptr for any other object.
//
// A screen reader gets a list's grid (a drawing surface that a ListView
// paints) as a table, as Qt's own item views give one: the column headers by
// their captions with the sort order, a row for every row of the list, each
// cell's text as the list shows it (the Done box as a check box's state), and
// the current row selected and focused. Everything is answered from the
// list's rows, never from the pixels; cells are made when asked for and kept
// by (row, column) until the rows are painted again.
QAccessibleInterface *listviewAccessible(const QString &className, QObject *object);
