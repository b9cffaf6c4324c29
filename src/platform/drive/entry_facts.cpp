/*
 * Answers questions about entries in an open folder, its drive and open files by asking the system
 * directly. The entry questions go through the folder's descriptor, so they still concern the same
 * folder if its path is renamed. Failures come back as an errno value, an empty optional or false.
 */
#include "drive/entry_facts.h"

#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

int entryError(const Folder &folder, const QString &name)
{
    struct stat st;
    return ::fstatat(folder.descriptor(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
               ? 0
               : errno;
}

std::optional<FileIdentity> entryIdentity(const Folder &folder, const QString &name, bool followLink)
{
    struct stat st;
    if (::fstatat(folder.descriptor(), QFile::encodeName(name).constData(), &st,
                  followLink ? 0 : AT_SYMLINK_NOFOLLOW)
        != 0)
        return std::nullopt;
    return fileStatusOf(st).identity;
}

std::optional<QByteArray> linkText(const Folder &folder, const QString &name)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlinkat(folder.descriptor(), QFile::encodeName(name).constData(), target, sizeof target);
    // readlinkat() cuts a long text without saying so, so a filled buffer counts as too long.
    if (n > 0 && n < ssize_t(sizeof target))
        return QByteArray(target, n);
    return std::nullopt;
}

int folderWriteError(const Folder &folder)
{
    // With flags 0 the check is made for the real user, not the effective one.
    return ::faccessat(folder.descriptor(), ".", W_OK, 0) == 0 ? 0 : errno;
}

bool folderDriveFull(const Folder &folder)
{
    struct statvfs space;
    // A total of 0 means the drive reports no such limit, so 0 free of 0 files is not full. A
    // failed call also gives false.
    return ::fstatvfs(folder.descriptor(), &space) == 0
           && ((space.f_blocks > 0 && space.f_bavail == 0) || (space.f_files > 0 && space.f_favail == 0));
}

std::optional<FileStatus> openFileStatus(const QFileDevice &file)
{
    struct stat st;
    if (::fstat(file.handle(), &st) != 0)
        return std::nullopt;
    return fileStatusOf(st);
}

// flush() must come first: fsync() reaches only what the program has already handed to the system.
bool syncFile(QFileDevice &file) { return file.flush() && ::fsync(file.handle()) == 0; }
