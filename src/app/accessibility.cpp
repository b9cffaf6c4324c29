#include "accessibility.h"

#include "accessible_controls.h"
#include "accessible_qt_widgets.h"
#include "accessible_surface.h"
#include "calendar_accessible.h"
#include "list_accessible.h"

#include <QAccessible>

QAccessibleInterface *brindlecoveAccessible(const QString &className, QObject *object)
{
    for (auto factory : {listviewAccessible, calendarAccessible, controlsAccessible, platformAccessible,
                         qtWidgetsAccessible}) {
        if (QAccessibleInterface *found = factory(className, object))
            return found;
    }
    return nullptr;
}

void installAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(brindlecoveAccessible);
        installQuietSelectionOnFocus();
        installCurrentItemOnFocus();
        installResultTelling();
        installed = true;
    }
}
