#pragma once

#include "record_lists.h"

#include <QByteArray>

// One record of each file as the writers store it, each field where its
// file's layout (record_layout.h) puts it. Each function appends exactly one
// record (recordLength() bytes) to `out`, so a whole file is built by
// appending record after record.
//
// Fields are Windows-1252 text, left-aligned, padded with blanks and cut at
// their width. Spare fields hold the layout's spare byte. A date field holds the date as
// yyyy/MM/dd; a date text that does not read as a date is stored unchanged.
namespace recordformat {

void appendTerm(QByteArray &out, const TermLists &terms, int i);
void appendClass(QByteArray &out, const ClassLists &classes, int i);
void appendAssignment(QByteArray &out, const AssignmentBuffer &a);
void appendNote(QByteArray &out, const NoteBuffer &n);
void appendStudySession(QByteArray &out, const StudySessionWorkSet &work, int i);
void appendTask(QByteArray &out, const TaskBuffer &t);
void appendEvent(QByteArray &out, const EventBuffer &e);

// The stored form of a date field: yyyy/MM/dd when the text reads as a date,
// otherwise the text itself.
QString storedDate(const QString &dateText);

} // namespace recordformat
