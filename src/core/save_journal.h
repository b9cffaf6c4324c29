#pragma once

#include "data_file_names.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <vector>

class Folder;

// The save journal (kSaveJournalFileName in the data folder): what a save
// of the record store is about to change, kept on the disk before the change
// is made, so that the save can be taken back whole, by the save itself when
// a write fails or by the next start when the program was cut off.
//
// Each entry is one range of one record file as it was just before a write:
// the file's length then, whether it existed, and the bytes the write covers
// (for a whole-file save, every byte of the old file). An entry is appended
// and synced before the write it covers starts, so a write that may have
// reached the disk always has its entry there. Each entry carries its length
// and a SHA-256 of its contents: one cut short by a kill or a full drive is
// told apart, and it and everything after it are passed over (the write it
// was for never started).

struct SavedRange
{
    RecordFile file = RecordFile::Terms;
    bool existed = true; // the file was there (a missing one is removed again)
    qint64 length = 0;   // the file's length before the write
    qint64 offset = 0;   // where the write starts
    QByteArray bytes;    // the old bytes from `offset` that the write covers (none past the end)
};

namespace savejournal {

// Appends `range` to the journal in `data`, made (by its owner alone
// readable) when missing, and syncs it; the `first` range of a save empties
// the journal first (what a failed save may have left of a range cut short)
// and syncs the folder too, so that the journal's name is on the disk before
// the first write. False when any of it failed: the write the range is for
// must not start.
bool append(const Folder &data, const SavedRange &range, bool first);

// Takes the journal away once what it holds is no longer needed: emptied
// and synced first (a journal that is empty holds nothing to put back,
// whatever became of its name), then removed. False when it could not be
// emptied.
bool clear(const Folder &data);

// The whole entries of the journal in `data`, oldest first; an empty list
// when there is none (or none whole). Nothing when a journal is there but
// cannot be read.
std::optional<std::vector<SavedRange>> read(const Folder &data);

// Puts `ranges` back, newest first, into the record files of `data`: each
// range's bytes where they were and the file's length as it was; a file that
// did not exist is removed. Each file is synced, then the folder. Every range
// is tried; false when any failed. Putting back twice gives the same files.
bool putBack(const Folder &data, const std::vector<SavedRange> &ranges);

} // namespace savejournal
