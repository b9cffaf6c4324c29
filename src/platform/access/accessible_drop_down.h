#pragma once

class QAccessibleInterface;
class QObject;

// The interfaces of a combo box's drop-down list and of its items: what Qt
// gives them (a list whose items are its children, one for each cell, each
// with its selected and current states and a toggle action), except that
// on a window a modal dialog blocks, where a click cannot open the list,
// the list and its items read as unavailable and take no press (presses.h).
// The list's keys and the events Qt sends for them are Qt's own. nullptr for
// any object that is no combo box's list. Part of qtWidgetsAccessible().
QAccessibleInterface *dropDownAccessible(QObject *object);
