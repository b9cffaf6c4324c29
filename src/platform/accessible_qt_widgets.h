#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader gets of Qt's own buttons and line edits: what Qt
// gives (role, name, states, actions, text), with two mends.
//
// - A button's press acts only where a click would (presses.h): on a window
//   that a modal dialog blocks, it does nothing.
// - A line edit answers every text question (character, word, sentence,
//   line, paragraph, the whole text; at, before and after an offset) at
//   every offset from 0 to its length, at once. Qt's own answer for a word
//   or a sentence at the very end of the text never returns.
//
// Part of the program's accessibility factory: nullptr for any other object.
QAccessibleInterface *qtWidgetsAccessible(const QString &className, QObject *object);

// Whether the factory above answers (the default). Off, Qt's own interfaces
// answer again: only for comparing ours with Qt's. Takes effect for objects
// a reader has not asked about yet.
void setOwnQtWidgetInterfaces(bool on);
