#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The one accessibility factory of the program: each folder's painted
// widgets get their interfaces from that folder; Qt's own widgets keep Qt's.
QAccessibleInterface *brindlecoveAccessible(const QString &className, QObject *object);

// Installs it; once, before the first window is shown.
void installAccessibility();
