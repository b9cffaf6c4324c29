#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The calendars' part of the program's accessibility factory: the
// interfaces of the painted calendar widgets, nullptr for any other object.
QAccessibleInterface *calendarAccessible(const QString &className, QObject *object);
