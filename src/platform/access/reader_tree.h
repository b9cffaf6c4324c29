#pragma once

#include <QList>

class QAccessibleInterface;
class QWidget;

// Where a widget stands in what a screen reader gets, beside its place among
// the widgets: an interface dropped to be asked again, a control shown off,
// a part read after its parent.

// A reader may have asked for `widget` while it was being built, before it
// became what it stands for (a button, a list's table): the interface it got
// then is dropped, so that the next question gets the right one.
void dropEarlierInterface(QWidget *widget);

// Makes `part`, a child widget drawn inside its parent (a date box's
// calendar button, a Tab stop after the box), its parent's next sibling to a
// reader, where that parent sits directly in a dialog: the dialog lists the
// part right after its parent, which lists it no more, and the part claims
// the dialog. A reader coming back to the part by Shift+Tab then meets it
// alone, not inside the box, and reads the two in their order. Elsewhere the
// part stays its parent's child. Set where the part is built.
void readAsNextSibling(QWidget *part);
// The interface a reader gets as the parent of such a part, or nullptr for
// any other widget.
QAccessibleInterface *siblingPartParent(const QWidget *widget);
// `own`, the children an interface lists as Qt lists them, with each such
// part moved from its parent to right after it.
QList<QAccessibleInterface *> withSiblingParts(const QList<QAccessibleInterface *> &own);

// A control drawn greyed because what it holds is not in use now (a date
// box while no end date or no deadline is set), which a click still reaches
// as before: as a greyed control elsewhere, it is no Tab stop (a click still
// focuses it) and reads as unavailable to a screen reader. Its own parts
// that Tab stops at (a date box's calendar button) go with it. Off again,
// each takes the focus policy it had.
void setShownOff(QWidget *control, bool off);
// Whether `widget` is such a control, or a part of one.
bool isShownOff(const QWidget *widget);
