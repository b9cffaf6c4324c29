#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

// The interfaces of menu bars, menus and menu items (QAction in a menu or a
// bar): Qt's, except that on a window a modal dialog blocks they read as
// unavailable and take no press (presses.h); nullptr for any other object.
// Part of qtWidgetsAccessible().
QAccessibleInterface *menusAccessible(QObject *object);

// Captions of buttons and menu items: where the "&" that marks a caption's
// key is, or -1 ("&&" is a shown "&"); the caption as shown; its key as a
// reader names it ("Alt+F"), or "".
qsizetype keyMarkIndex(const QString &caption);
QString withoutKeyMark(const QString &caption);
QString captionKey(const QString &caption);
