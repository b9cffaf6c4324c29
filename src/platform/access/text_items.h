#pragma once

#include <QAccessible>
#include <QString>

// The item of `text` a reader asks for, around `offset`: -1 for the item
// before it, 0 for the item at it, 1 for the one after it; the item's text,
// with its start and end in `start` and `end`. No answer is -1, -1 and an
// empty text. Every question at every offset from 0 to the length is
// answered at once.
//
// - A word runs from its start to the next word's start, the blanks and
//   marks after it included: the word a reader asks for over AT-SPI (its
//   word-start item, which Qt's bridge asks as WordBoundary). Orca takes a
//   move by Ctrl+Right to the next word's start for a move over such a word,
//   and says nothing of a word that ends before the caret.
// - A line (or a paragraph) ends after a line feed.
// - At the very end, the item at the offset is the last one, as Qt's text
//   edits answer; no character stands there.
//
// The one-line boxes answer every question from here, the many-line boxes
// their words (accessible_qt_widgets.h).
QString textAround(const QString &text, QAccessible::TextBoundaryType type, int offset, int direction, int *start,
                   int *end);
