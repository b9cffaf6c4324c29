#pragma once

#include "drive/folder.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QFileDevice;

// What the system says of a name in a folder held open, taken as the name
// stands (no link followed unless asked), and of a file already open: the
// questions the record store asks around its own writes, beside the folder
// rules of Folder.

// 0 when the folder has an entry `name` (a link counts, wherever it leads);
// otherwise the reason the system gave (ENOENT: nothing of that name).
int entryError(const Folder &folder, const QString &name);
// The identity of the entry `name`, or with `followLink` of what a link
// there leads to, wherever that is. Nothing when it cannot be asked.
std::optional<FileIdentity> entryIdentity(const Folder &folder, const QString &name, bool followLink);
// The text of the link `name` (what it names, as written). Nothing when
// `name` is no link or its text is longer than a path may be.
std::optional<QByteArray> linkText(const Folder &folder, const QString &name);

// 0 when the program may make and write files in the folder; otherwise the
// reason the system gave (EACCES, EROFS, ...).
int folderWriteError(const Folder &folder);
// The folder's drive has not a block left for data, or no room for a new
// file.
bool folderDriveFull(const Folder &folder);

// What the open file is; nothing when the system cannot say.
std::optional<FileStatus> openFileStatus(const QFileDevice &file);
// Flushes the file's buffers and the system's to the disk.
bool syncFile(QFileDevice &file);
