#include "whole_file.h"

#include "regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file of a save is the file's name and this, then six random
// letters and digits: a name of our own, so that what a killed save leaves
// behind can be told from anything else in the folder.
const QString kSavingMark = QStringLiteral(".saving-");
constexpr int kRandomLength = 6;
const char kRandomChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isRandomChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// Creates a new temporary file beside `target`, open for writing.
bool openTemporary(const QString &target, QFile &file)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = target + kSavingMark;
        for (int i = 0; i < kRandomLength; ++i)
            name += QLatin1Char(kRandomChars[QRandomGenerator::global()->bounded(int(sizeof kRandomChars) - 1)]);
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!QFileInfo::exists(name))
            return false; // not a clash of names: the folder refuses
    }
    return false;
}

// The permissions the saved file gets: the old file's, or (no target: none
// to keep) those of a new file under the process's umask.
mode_t permissionsFor(const QString &target)
{
    struct stat st;
    if (!target.isEmpty() && ::stat(QFile::encodeName(target).constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

// A file system that cannot sync a folder says so with EINVAL.
bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

bool saveWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    const QFileInfo info(path);
    // A link that leads to a file in its own folder is followed: that file is
    // replaced. One that leads out of the folder (or to nothing) is replaced
    // itself, and what it leads to is never touched.
    const bool followed = info.isSymLink() && !linkLeavesFolder(path);
    const QString target = followed ? resolvedLinkTarget(path) : info.absoluteFilePath();
    const bool replacesLink = info.isSymLink() && !followed;
    if (!replacesLink && (isReadOnlyFile(target) || QFileInfo(target).isDir()))
        return false;
    QFile file;
    if (!openTemporary(target, file))
        return false;
    const QByteArray temporary = QFile::encodeName(file.fileName());
    const bool written = ::fchmod(file.handle(), permissionsFor(replacesLink ? QString() : target)) == 0 && write(file) && file.flush()
                         && ::fsync(file.handle()) == 0;
    file.close();
    // rename() puts the new file in the old one's place in one step.
    if (!written || file.error() != QFileDevice::NoError
        || ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return syncFolder(QFileInfo(target).absolutePath());
}

bool saveWholeFile(const QString &path, const QByteArray &bytes)
{
    return saveWholeFile(path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir() && !(info.permissions() & QFileDevice::WriteOwner);
}

bool isLeftoverSaveFile(const QString &fileName, const QString &savedName)
{
    const qsizetype randomAt = savedName.size() + kSavingMark.size();
    if (fileName.size() != randomAt + kRandomLength || !fileName.startsWith(savedName)
        || QStringView(fileName).mid(savedName.size(), kSavingMark.size()) != kSavingMark)
        return false;
    for (qsizetype i = randomAt; i < fileName.size(); ++i) {
        if (!isRandomChar(fileName.at(i)))
            return false;
    }
    return true;
}
