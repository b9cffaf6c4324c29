/*
 * Splits a path into absolute folder and file name for Folder::saveWhole; the byte form wraps its
 * bytes in a callback that fails on a short write.
 */
#include "drive/whole_file.h"

#include "drive/folder.h"

#include <QFileInfo>

bool saveWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    const QFileInfo info(path);
    return Folder::open(info.absolutePath()).saveWhole(info.fileName(), write);
}

bool saveWholeFile(const QString &path, const QByteArray &bytes)
{
    return saveWholeFile(path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}
