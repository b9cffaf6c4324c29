#include "drive/folder.h"

#include "drive/unique_fd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

} // namespace

QByteArray newTemporaryName(const QByteArray &savedName)
{
    QByteArray name = savedName + kSavingMark.toLatin1();
    for (int i = 0; i < kRandomLength; ++i)
        name += kRandomChars[QRandomGenerator::global()->bounded(int(sizeof kRandomChars) - 1)];
    return name;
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

namespace {

constexpr int kMostLinksInName = 16; // more links in one name: a circle, refused

FileIdentity identityOf(const struct stat &st) { return fileStatusOf(st).identity; }

// The path of an open folder as the system knows it now.
QString pathOfDescriptor(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0 || path[0] != '/')
        return {};
    return QFile::decodeName(QByteArray(path, n));
}

// The text of the link `name` in `dir`; false when it is no link (errno
// EINVAL), missing (ENOENT) or cannot be read.
bool readLink(int dir, const QByteArray &name, QString &text)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlinkat(dir, name.constData(), buffer, sizeof buffer);
    if (n < 0 || n == ssize_t(sizeof buffer)) {
        if (n >= 0)
            errno = ENAMETOOLONG;
        return false;
    }
    text = QFile::decodeName(QByteArray(buffer, n));
    return true;
}

enum class Found { Name, Missing, Refused };

// Where a name leads inside the folder `root`: the folder that holds the
// file it names (root itself, or one below, held open) and the file's name
// there, no link left on the way. A link is read as text and what it names
// is looked up again from the root, a step at a time, each step opened with
// O_NOFOLLOW: nothing is ever opened through a link, so a link that changes
// meanwhile can lead nowhere but to a name checked here.
struct Place
{
    int dir = -1;        // the root, or owned.get()
    UniqueFd owned;      // a folder below the root
    QByteArray name;     // the last step
    bool linked = false; // a link was followed

    // The name itself, when it holds no '/': whether it is a link shows
    // when it is opened (ELOOP), and only then is resolve() needed.
    Found start(int root, const QString &start)
    {
        if (start.contains(QLatin1Char('/')))
            return resolve(root, start);
        dir = root;
        owned.reset();
        name = QFile::encodeName(start);
        linked = false;
        return Found::Name;
    }

    Found resolve(int root, const QString &start)
    {
        dir = root;
        owned.reset();
        linked = false;
        QStringList steps = start.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QStringList walked; // the steps from the root to `dir`
        QString rootPath;   // read when the first link is met
        int links = 0;
        while (!steps.isEmpty()) {
            const QString step = steps.takeFirst();
            if (step == QLatin1String("."))
                continue;
            if (step == QLatin1String(".."))
                return Found::Refused; // names the planner passes never climb
            const QByteArray bytes = QFile::encodeName(step);
            QString text;
            if (!steps.isEmpty()) {
                const int fd = ::openat(dir, bytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (fd >= 0) {
                    owned = UniqueFd(fd);
                    dir = fd;
                    walked << step;
                    continue;
                }
                if ((errno != ELOOP && errno != ENOTDIR) || !readLink(dir, bytes, text))
                    return Found::Refused;
            } else if (!readLink(dir, bytes, text)) {
                const int error = errno;
                if (error != EINVAL && error != ENOENT)
                    return Found::Refused;
                name = bytes;
                return error == EINVAL ? Found::Name : Found::Missing;
            }
            // A link: where its text leads, read against the folder's path,
            // must lie below the root; from there the walk starts again.
            if (++links > kMostLinksInName)
                return Found::Refused;
            if (rootPath.isEmpty() && (rootPath = pathOfDescriptor(root)).isEmpty())
                return Found::Refused;
            const QString from = walked.isEmpty() ? rootPath : rootPath + QLatin1Char('/') + walked.join(QLatin1Char('/'));
            const QString target = QDir::cleanPath(QDir::isAbsolutePath(text) ? text : from + QLatin1Char('/') + text);
            QStringList below;
            if (target != rootPath) {
                const QString prefix = rootPath == QLatin1String("/") ? rootPath : rootPath + QLatin1Char('/');
                if (!target.startsWith(prefix))
                    return Found::Refused;
                below = target.mid(prefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
            }
            if (below.isEmpty() && steps.isEmpty())
                return Found::Refused; // the folder itself is no file
            steps = below + steps;
            walked.clear();
            owned.reset();
            dir = root;
            linked = true;
        }
        return Found::Refused; // an empty name
    }
};

// A descriptor of a regular file, made blocking again: reads may wait for the
// disk once it is known to be a file. False (and closed) otherwise.
bool keepRegular(int fd, struct stat &st)
{
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    return true;
}

// The process's umask as the system reports it ("Umask:\t0022"), read
// without changing it; nothing where the system does not report it.
std::optional<mode_t> reportedUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    static constexpr char kKey[] = "Umask:";
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (!line.startsWith(kKey))
            continue;
        bool ok = false;
        const uint mask = line.mid(sizeof kKey - 1).trimmed().toUInt(&ok, 8);
        return ok && mask <= 0777 ? std::optional(mode_t(mask)) : std::nullopt;
    }
    return std::nullopt;
}

// The permissions of a new file under the process's umask. The umask is
// read without being changed where the system reports it: setting it to
// read it would give every thread a umask of 0 meanwhile.
mode_t newFilePermissions()
{
    std::optional<mode_t> mask = reportedUmask();
    if (!mask) {
        mask = ::umask(0);
        ::umask(*mask);
    }
    return 0666 & ~*mask;
}

// Writes a new temporary file for `savedName` in the folder `dir` with the
// permissions `mode`, synced to the disk; its name, or nothing (and nothing
// left behind).
std::optional<QByteArray> writeTemporaryIn(int dir, const QByteArray &savedName, mode_t mode,
                                           const std::function<bool(QIODevice &)> &write)
{
    QByteArray name;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = newTemporaryName(savedName);
        fd = ::openat(dir, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return std::nullopt; // not a clash of names: the folder refuses
    }
    if (fd < 0)
        return std::nullopt;
    // What failed is told by errno, as the call that failed left it.
    auto fail = [&](int error) {
        ::unlinkat(dir, name.constData(), 0);
        errno = error ? error : EIO;
        return std::nullopt;
    };
    QFile file;
    if (::fchmod(fd, mode) != 0 || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    errno = 0;
    const bool written = write(file) && file.flush() && ::fsync(fd) == 0;
    const int error = errno;
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        return fail(error ? error : errno);
    return name;
}

} // namespace

Folder::~Folder() { reset(); }

Folder::Folder(Folder &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

Folder &Folder::operator=(Folder &&other) noexcept
{
    if (this != &other) {
        reset();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

void Folder::reset()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

Folder Folder::open(const QString &path)
{
    if (path.isEmpty()) {
        errno = ENOENT;
        return {};
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? Folder() : Folder(fd, QDir::cleanPath(path));
}

Folder Folder::openAt(int at, const QString &path)
{
    const int fd = ::openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? Folder() : Folder(fd, QDir::cleanPath(path));
}

QString Folder::filePath(const QString &name) const { return QDir(m_path).filePath(name); }

bool Folder::isReady() const
{
    struct stat st;
    // A folder removed since it was opened has no links left.
    return isOpen() && ::fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_nlink > 0;
}

bool Folder::isAtPath() const
{
    // stat() follows links as open() did; what it finds must be what is held.
    struct stat named;
    return isReady() && ::stat(QFile::encodeName(m_path).constData(), &named) == 0
           && identity() == identityOf(named);
}

std::optional<FileIdentity> Folder::identity() const
{
    struct stat st;
    if (!isOpen() || ::fstat(m_fd, &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

Folder Folder::subFolder(const QString &name) const
{
    if (!isOpen())
        return {};
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    Place place;
    if (place.start(m_fd, name) != Found::Name)
        return {};
    int fd = ::openat(place.dir, place.name.constData(), flags);
    if (fd < 0 && (errno == ELOOP || errno == ENOTDIR)) {
        // A link is followed by the rule above; anything else (a file) keeps
        // the reason the open gave.
        const int error = errno;
        if (place.resolve(m_fd, name) == Found::Name)
            fd = ::openat(place.dir, place.name.constData(), flags);
        else
            errno = error;
    }
    return fd < 0 ? Folder() : Folder(fd, filePath(name));
}

bool Folder::makeSubFolder(const QString &name) const
{
    if (!isOpen()) {
        errno = EBADF;
        return false;
    }
    const QByteArray bytes = QFile::encodeName(name);
    struct stat st;
    if (::fstatat(m_fd, bytes.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    return errno == ENOENT && (::mkdirat(m_fd, bytes.constData(), 0777) == 0 || errno == EEXIST);
}

bool Folder::openFile(QFile &file, const QString &name, QIODevice::OpenMode mode, bool createMissing) const
{
    file.close();
    file.setFileName(filePath(name));
    if (!isOpen())
        return false;
    const bool writing = mode & QIODevice::WriteOnly;
    const int flags = (writing ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;
    Place place;
    const Found found = place.start(m_fd, name);
    if (found == Found::Refused || (found == Found::Missing && (place.linked || !createMissing)))
        return false;
    int fd = ::openat(place.dir, place.name.constData(), flags);
    // A missing file is made new (never one a link names): O_EXCL never opens
    // what appeared meanwhile.
    if (fd < 0 && errno == ENOENT && createMissing && !place.linked)
        fd = ::openat(place.dir, place.name.constData(), flags | O_RDWR | O_CREAT | O_EXCL, 0666);
    struct stat st;
    if (fd < 0 && errno == ELOOP) {
        // A link: followed only to a file in the folder, which is checked to
        // be a regular file, and must be what is then opened.
        struct stat checked;
        if (place.resolve(m_fd, name) != Found::Name
            || ::fstatat(place.dir, place.name.constData(), &checked, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(checked.st_mode))
            return false;
        fd = ::openat(place.dir, place.name.constData(), flags);
        if (fd < 0 || !keepRegular(fd, st))
            return false;
        if (identityOf(st) != identityOf(checked)) {
            ::close(fd);
            return false;
        }
    } else if (fd < 0 || !keepRegular(fd, st)) {
        return false;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool Folder::openOwnFile(QFile &file, const QString &name, QIODevice::OpenMode mode, bool createMissing) const
{
    file.close();
    file.setFileName(filePath(name));
    if (!isOpen() || name.isEmpty() || name.contains(QLatin1Char('/'))) {
        errno = isOpen() ? EINVAL : EBADF;
        return false;
    }
    const bool writing = mode & QIODevice::WriteOnly;
    const int flags = (writing ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW
                      | (writing && createMissing ? O_CREAT : 0);
    const int fd = ::openat(m_fd, QFile::encodeName(name).constData(), flags, 0600);
    struct stat st;
    if (fd < 0)
        return false;
    if (!keepRegular(fd, st)) {
        errno = EINVAL;
        return false;
    }
    if (!file.open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool Folder::rename(const QString &from, const QString &to) const
{
    return isOpen()
           && ::renameat(m_fd, QFile::encodeName(from).constData(), m_fd, QFile::encodeName(to).constData()) == 0;
}

bool Folder::remove(const QString &name) const
{
    return isOpen() && ::unlinkat(m_fd, QFile::encodeName(name).constData(), 0) == 0;
}

// A file system that cannot sync a folder says so with EINVAL.
bool Folder::sync() const { return isOpen() && (::fsync(m_fd) == 0 || errno == EINVAL); }

QStringList Folder::fileNames() const
{
    QStringList names;
    if (!isOpen())
        return names;
    // The listing reads through the folder held (a copy of its descriptor,
    // rewound), not through the folder opened again: one whose mode changed
    // since (made 000) still shows what it holds to the one who opened it.
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    DIR *dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st;
            regular = ::fstatat(m_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
        }
        if (regular)
            names << QFile::decodeName(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

FileStatus fileStatusOf(const struct stat &st)
{
    FileStatus status;
    status.identity = {quint64(st.st_dev), quint64(st.st_ino)};
    status.size = st.st_size;
    status.regular = S_ISREG(st.st_mode);
    status.ownerCanWrite = st.st_mode & S_IWUSR;
    status.permissions = st.st_mode & 0777;
    return status;
}

std::optional<FileStatus> Folder::status(const QString &name) const
{
    if (!isOpen())
        return std::nullopt;
    struct stat st;
    Place place;
    if (place.start(m_fd, name) != Found::Name
        || ::fstatat(place.dir, place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    if (S_ISLNK(st.st_mode)) {
        if (place.resolve(m_fd, name) != Found::Name
            || ::fstatat(place.dir, place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
    }
    return fileStatusOf(st);
}

std::optional<FileIdentity> Folder::identity(const QString &name) const
{
    const std::optional<FileStatus> s = status(name);
    return s ? std::optional(s->identity) : std::nullopt;
}

std::optional<QString> Folder::writeTemporary(const QString &savedName,
                                              const std::function<bool(QIODevice &)> &write) const
{
    return writeTemporary(savedName, write, newFilePermissions());
}

std::optional<QString> Folder::writeTemporary(const QString &savedName, const std::function<bool(QIODevice &)> &write,
                                              unsigned permissions) const
{
    if (!isOpen())
        return std::nullopt;
    const std::optional<QByteArray> name =
        writeTemporaryIn(m_fd, QFile::encodeName(savedName), mode_t(permissions & 0777), write);
    return name ? std::optional(QFile::decodeName(*name)) : std::nullopt;
}

bool Folder::saveWhole(const QString &name, const std::function<bool(QIODevice &)> &write) const
{
    // Where the file goes: the name itself, or the file in this folder that
    // a link of that name leads to. A link that leads anywhere else is
    // replaced itself, and what it leads to is never opened.
    Place place;
    if (!isOpen() || name.contains(QLatin1Char('/')) || place.start(m_fd, name) != Found::Name)
        return false;
    mode_t mode = newFilePermissions();
    struct stat st;
    if (::fstatat(place.dir, place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        bool keep = true; // the file there stays the file saved
        if (S_ISLNK(st.st_mode)) {
            Place led;
            keep = led.resolve(m_fd, name) == Found::Name
                   && ::fstatat(led.dir, led.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            if (keep)
                place = std::move(led);
        }
        if (keep) {
            if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) {
                errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES; // a folder, or a file marked read-only
                return false;
            }
            mode = st.st_mode & 07777;
        }
    } else if (errno != ENOENT) {
        return false;
    }
    const std::optional<QByteArray> temporary = writeTemporaryIn(place.dir, place.name, mode, write);
    if (!temporary)
        return false;
    // renameat() puts the new file in the old one's place in one step; it
    // replaces the name, whatever it holds by then, and follows nothing.
    if (::renameat(place.dir, temporary->constData(), place.dir, place.name.constData()) != 0) {
        const int error = errno;
        ::unlinkat(place.dir, temporary->constData(), 0);
        errno = error;
        return false;
    }
    return ::fsync(place.dir) == 0 || errno == EINVAL;
}

bool Folder::saveWhole(const QString &name, const QByteArray &bytes) const
{
    return saveWhole(name, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}
