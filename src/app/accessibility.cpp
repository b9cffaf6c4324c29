/*
 * Gives Qt one accessibility factory that asks the factories of the program's widget folders in
 * turn, and installs it together with the focus and selection hooks.
 */
#include "accessibility.h"

#include "access/accessible_controls.h"
#include "access/accessible_qt_widgets.h"
#include "access/accessible_surface.h"
#include "access/focus_told.h"
#include "calendar_accessible.h"
#include "list_accessible.h"
#include "look/cell_palette.h"
#include "look/surface_button_accessible.h"

#include <QAccessible>

QAccessibleInterface *brindlecoveAccessible(const QString &className, QObject *object)
{
    // The first factory to answer wins, so the order decides if two would take the same class.
    for (auto factory : {listviewAccessible, calendarAccessible, cellPaletteAccessible, controlsAccessible,
                         surfaceButtonAccessible, qtWidgetsAccessible}) {
        if (QAccessibleInterface *found = factory(className, object))
            return found;
    }
    // Null lets Qt go on to its other factories.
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
        installFocusTold();
        installed = true;
    }
}
