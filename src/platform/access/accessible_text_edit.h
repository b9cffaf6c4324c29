#pragma once

class QAccessibleInterface;
class QObject;

// The interface of a many-line box (a QPlainTextEdit: the editors' notes):
// what Qt gives it (role, name, states, text, caret, selection, lines and
// paragraphs as it lays them out, where its characters are drawn), with
// two mends. Its words are a one-line box's (text_items.h): Qt's own run
// from a word's start to its end, and Orca said nothing for the first
// Ctrl+Right after Home. A reader's edit is typing, as in a one-line box:
// it goes in as text an input method commits, which the box measures
// against its limits (typing_limits.h), and a box that a click could not
// reach, or a read-only one, takes none. nullptr for any other object.
// Part of qtWidgetsAccessible().
QAccessibleInterface *textEditAccessible(QObject *object);
