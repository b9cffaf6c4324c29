#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class Folder;

// A save journal: a file in a folder held open that keeps what a save of
// several files is about to change, before the change is made, so that the
// save can be taken back whole: by the save itself when a write fails, or by
// the program's next start when it was cut off.
//
// Each entry is one range of one file of the folder as it was just before a
// write: the file's length then, whether it existed, and the bytes the write
// covers (for a whole-file save, every byte of the old file). An entry is
// appended and synced before the write it covers starts, so a write that may
// have reached the disk always has its entry there. Each entry carries its
// length and a SHA-256 of its contents: one cut short by a kill or a full
// drive is told apart, and it and everything after it are passed over (the
// write it was for never started). The journal is never reached through a
// link (Folder::openOwnFile) and is readable by its owner alone.

struct SavedRange
{
    QString name;        // the file, in the journal's folder
    bool existed = true; // the file was there (a missing one is removed again)
    qint64 length = 0;   // the file's length before the write
    qint64 offset = 0;   // where the write starts
    QByteArray bytes;    // the old bytes from `offset` that the write covers (none past the end)
};

namespace savejournal {

// Appends `range` to the journal `journal` in `folder`, made when missing,
// and syncs it; the `first` range of a save empties the journal first (what a
// failed save may have left of a range cut short) and syncs the folder too,
// so that the journal's name is on the disk before the first write. False
// when any of it failed: the write the range is for must not start.
bool append(const Folder &folder, const QString &journal, const SavedRange &range, bool first);

// Takes the journal away once what it holds is no longer needed: emptied and
// synced first (a journal that is empty holds nothing to put back, whatever
// became of its name), then removed. False when it could not be emptied and
// synced (it is removed all the same once empty).
bool clear(const Folder &folder, const QString &journal);

// The whole entries of the journal, oldest first; an empty list when there is
// none (or none whole). Nothing when a journal is there but cannot be read.
std::optional<std::vector<SavedRange>> read(const Folder &folder, const QString &journal);

// Puts `ranges` back, newest first, into the files of `folder`: each range's
// bytes where they were and the file's length as it was (a range that still
// holds them is left alone); a file that did not exist is removed. Each file
// written is synced, then the folder. Every range is tried; false when any
// failed. Putting back twice gives the same files.
bool putBack(const Folder &folder, const std::vector<SavedRange> &ranges);

} // namespace savejournal
