#pragma once

#include <QString>
#include <QStringList>

// Text as the record files hold it and as the program's boxes show it: one
// line fields and notes, their line breaks and their stored length.

// `text` as one line: each run of control characters (codec1252::isControl)
// and line separators becomes one blank, so "Line1\r\nLine2\ttab" becomes
// "Line1 Line2 tab".
QString oneLineText(const QString &text);

// `text` as notes take it in: line breaks as LF (notesAsTyped), and each run
// of other control characters but tabs as one blank.
QString insertableNotes(const QString &text);

// A stored one-line field (a name, a description) as its box shows it: each
// run of control characters one blank, as a paste puts them in
// (oneLineText). What the box shows is what OK stores, so a record written
// with a tab or an unassigned byte in a name opens and saves.
QString lineForBox(const QString &stored);
QStringList linesForBox(const QStringList &stored);
// Stored notes as their box shows them: line breaks (CR LF, or a lone CR or
// LF) as LF, and each run of other control characters but tabs one blank
// (insertableNotes).
QString notesForBox(const QString &stored);
QString notesForRecord(const QString &shown);

// `text` as a notes box holds it: every line break (CR LF, a lone CR, the
// paragraph and line separators of a document) becomes one LF.
QString notesAsTyped(const QString &text);
// The length of notes as stored, from the box's text: a line break takes two.
qsizetype storedNotesLength(const QString &shown);
// The longest start of `text` whose length is at most `room`, each LF
// counting as `lineBreakLength` characters; never half a surrogate pair.
QString fittingStart(const QString &text, qsizetype room, int lineBreakLength = 1);
