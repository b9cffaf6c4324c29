#pragma once

#include <QIODevice>
#include <QString>

class QFile;

// Opens the file at `path` in `mode` (ReadOnly, or ReadWrite, which creates a
// missing file) without blocking: a named pipe, a device, a socket or a
// folder is refused before anything is read from it. Links are followed
// wherever they lead: this is for files the user chose and the program's own
// settings beside it. The planner's files in the data folder are opened
// through the folder held open (Folder::openFile), which follows no link out
// of it. False (and `file` closed) on any refusal or failure.
bool openRegularFile(QFile &file, const QString &path, QIODevice::OpenMode mode);
