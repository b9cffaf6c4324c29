#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The list's part of the program's accessibility factory: the interfaces of
// the list's painted widgets, nullptr for any other object.
QAccessibleInterface *listviewAccessible(const QString &className, QObject *object);
