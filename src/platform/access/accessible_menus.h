#pragma once

#include <QString>

#include <QList>

class QAccessibleInterface;
class QMenu;
class QObject;
class QWidget;

// The interfaces of menu bars, menus and menu items (QAction in a menu or a
// bar): Qt's, except that on a window a modal dialog blocks they read as
// unavailable and take no press (presses.h); nullptr for any other object.
// Part of qtWidgetsAccessible().
QAccessibleInterface *menusAccessible(QObject *object);

// The menus shown over `window` that no menu bar or menu lists: a context
// menu, popped up over a control of the window. To a reader such a menu is a
// part of the window while it is shown, as a menu of its bar is: its parent
// is the window, which lists it as its last children. A reader that took it
// for a window of its own would take the window for one just come back to
// as the menu closes, and say its name. (A main window lists them; see
// accessible_qt_widgets.cpp.)
QList<QMenu *> contextMenusOver(const QWidget *window);

// Captions of buttons and menu items: where the "&" that marks a caption's
// key is, or -1 ("&&" is a shown "&"); the caption as shown; its key as a
// reader names it ("Alt+F"), or "".
qsizetype keyMarkIndex(const QString &caption);
QString withoutKeyMark(const QString &caption);
QString captionKey(const QString &caption);
