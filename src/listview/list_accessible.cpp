#include "list_accessible.h"

#include <QAccessibleInterface>
#include <QString>

QAccessibleInterface *listviewAccessible(const QString &, QObject *) { return nullptr; }
