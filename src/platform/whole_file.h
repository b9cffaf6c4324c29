#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// The one routine that saves a file whole (Terms.txt, Classes.txt,
// Preferences.ini, exports, share files): afterwards the file is either as it
// was or complete, also after a crash or a power cut. The bytes go to a new
// temporary file in the same folder ("Terms.txt.saving-AbC123"), which is
// flushed and synced to the disk, then renamed over the file; last the folder
// is synced, so that the rename itself is on the disk. The saved file keeps
// the old file's permissions.
//
// Returns false on any failure. A failure before the rename leaves the old
// file as it was and removes the temporary file; only a failed sync of the
// folder comes after it (the new file is then in place, but may not survive
// a power cut). A file marked read-only is never replaced. A symbolic link
// is followed only to a file in its own folder; one that leads elsewhere is
// itself replaced by the saved file, so that no save writes off the drive
// through a link it did not make.
bool saveWholeFile(const QString &path, const QByteArray &bytes);

// The same, with the bytes written into the temporary file by `write`, which
// returns false when it could not write them all.
bool saveWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write);

// Syncs a folder's entries (new, renamed and removed names) to the disk. A
// file system that cannot sync a folder is no failure.
bool syncFolder(const QString &folder);

// A file without its owner's write permission counts as read-only, for every
// user: the program never writes over a file marked read-only.
bool isReadOnlyFile(const QString &path);

// The temporary file that saving `savedName` leaves behind when the program
// is killed before the rename: "<savedName>.saving-" and six letters or digits.
bool isLeftoverSaveFile(const QString &fileName, const QString &savedName);
