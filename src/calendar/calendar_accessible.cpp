#include "calendar_accessible.h"

#include <QAccessibleInterface>
#include <QString>

QAccessibleInterface *calendarAccessible(const QString &, QObject *) { return nullptr; }
