#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Saving a file whole at a path (exports, share files, pages the program
// hands to other programs): the path's folder is opened once and the file
// saved in it with Folder::saveWhole (folder.h), which says what a save
// guarantees and how it treats links. The planner's own files in the data
// folder are saved through the data folder held open (DataPaths), not by path.
bool saveWholeFile(const QString &path, const QByteArray &bytes);

// The same, with the bytes written into the temporary file by `write`, which
// returns false when it could not write them all.
bool saveWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write);
