#pragma once

#include <QIODevice>
#include <QString>

class QFile;

// Opening the program's own files: never blocking on something that is not a
// regular file, and never led off the drive by a link the program did not
// make.

enum class LinkRule {
    Follow,       // a symbolic link is followed wherever it leads
    StayInFolder, // only a link that leads to a file in the folder holding it
};

// Opens `path` in `mode` (ReadOnly, or ReadWrite to write records in place,
// which creates a missing file) without blocking: a named pipe, a device, a
// socket or a folder is refused before anything is read from it. Under
// StayInFolder a link that leads out of the file's folder is refused, and so
// is a dangling one. False (and `file` closed) on any refusal or failure.
bool openRegularFile(QFile &file, const QString &path, QIODevice::OpenMode mode,
                     LinkRule links = LinkRule::Follow);

// `path` is a symbolic link that leads out of the folder that holds it, or
// to nothing (a dangling link may lead anywhere once something is made
// there). The folder itself may be reached through links.
bool linkLeavesFolder(const QString &path);

// What a symbolic link at `path` leads to, all links resolved; empty when it
// leads to nothing.
QString resolvedLinkTarget(const QString &path);
