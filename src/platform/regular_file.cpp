/*
 * Opens a file by descriptor first and hands it to QFile only once fstat shows a regular file.
 * Under StayInFolder the link check comes before the open, and the open then works on the resolved
 * name.
 */
#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString resolvedLinkTarget(const QString &path)
{
    char resolved[PATH_MAX];
    if (!::realpath(QFile::encodeName(path).constData(), resolved))
        return {};
    return QFile::decodeName(resolved);
}

bool linkLeavesFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return false;
    // Both sides are resolved so that their prefixes compare. The added slash keeps a sibling out:
    // for folder /a/b, the target /a/bc/x does not match /a/b/.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString target = resolvedLinkTarget(info.absoluteFilePath());
    return folder.isEmpty() || target.isEmpty() || !target.startsWith(folder + QLatin1Char('/'));
}

bool openRegularFile(QFile &file, const QString &path, QIODevice::OpenMode mode, LinkRule links)
{
    file.close();
    file.setFileName(path);
    const bool writing = mode & QIODevice::WriteOnly;
    // Without O_NONBLOCK, opening a named pipe to read would wait for a writer before its type
    // could be checked.
    int flags = (writing ? O_RDWR | O_CREAT : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    QString name = path;
    if (links == LinkRule::StayInFolder) {
        if (linkLeavesFolder(path))
            return false;
        // An allowed link is replaced by its target here, since O_NOFOLLOW makes the open fail on
        // a link in the last part of the name.
        if (QFileInfo(path).isSymLink())
            name = resolvedLinkTarget(path);
        // Nothing may put a link in the name's place between the check and
        // the open.
        flags |= O_NOFOLLOW;
    }
    const int fd = ::open(QFile::encodeName(name).constData(), flags, 0666);
    if (fd < 0)
        return false;
    struct stat st;
    // Once it is known to be a regular file, reads may wait for the disk.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
