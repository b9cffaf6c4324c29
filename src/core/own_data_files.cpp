#include "own_data_files.h"

#include "data_paths.h"
#include "preferences.h"
#include "record_store.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>

#include <climits>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// How many links in a row are followed before a path counts as leading
// nowhere (the kernel's own limit).
constexpr int kLinkDepth = 40;

struct FileId
{
    dev_t dev;
    ino_t ino;
    bool operator==(const FileId &) const = default;
};

class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd &&other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The folder at `path`, links and ".." resolved by the kernel.
int openFolder(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

std::optional<FileId> idOf(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

std::optional<FileId> idAt(int folder, const QByteArray &name, bool followLink)
{
    struct stat st;
    if (::fstatat(folder, name.constData(), &st, followLink ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

// `path` as given, and with its "." and ".." taken away by name (as a
// program that cleans the path before it opens it would see it).
QStringList readings(const QString &path)
{
    QStringList out{path};
    const QString cleaned = QDir::cleanPath(path);
    if (cleaned != path)
        out << cleaned;
    return out;
}

std::unique_ptr<OwnDataFiles> g_ownFiles;

} // namespace

QStringList ownDataFolderNames()
{
    QStringList names;
    for (int i = 0; i < kRecordFileCount; ++i)
        names << recordFileName(RecordFile(i));
    names << kPreferencesFileName;
    return names;
}

QStringList ownBackupFolderNames()
{
    QStringList names;
    for (int i = 0; i < kRecordFileCount; ++i) {
        names << recordFileName(RecordFile(i)); // the new copy, before the generations shift
        for (int g = 1; g <= kBackupGenerations; ++g)
            names << backupGenerationName(RecordFile(i), g);
    }
    return names;
}

OwnDataFiles::OwnDataFiles(const DataPaths &paths)
    : m_folders{{paths.DataPath, openFolder(paths.DataPath), ownDataFolderNames()},
                {paths.BackupPath, openFolder(paths.BackupPath), ownBackupFolderNames()}}
{
}

OwnDataFiles::~OwnDataFiles()
{
    for (const Folder &f : m_folders) {
        if (f.fd >= 0)
            ::close(f.fd);
    }
}

std::optional<QString> OwnDataFiles::ownFileAt(const QString &path) const
{
    return ownFileAt(path, 0);
}

std::optional<QString> OwnDataFiles::ownFileAt(const QString &path, int depth) const
{
    if (depth > kLinkDepth || path.isEmpty())
        return std::nullopt;
    // Each own folder as opened at the start, and as its path names it now
    // (should the folder have been made again since).
    struct OwnFolder
    {
        const Folder *folder;
        int fd;
    };
    std::vector<Fd> reopened;
    std::vector<OwnFolder> own;
    for (const Folder &f : m_folders) {
        if (f.fd >= 0)
            own.push_back({&f, f.fd});
        reopened.emplace_back(openFolder(f.path));
        if (reopened.back().get() >= 0)
            own.push_back({&f, reopened.back().get()});
    }

    for (const QString &reading : readings(path)) {
        const qsizetype slash = reading.lastIndexOf(QLatin1Char('/'));
        const QString folderPath = slash < 0 ? QDir::currentPath() : reading.left(slash + 1);
        const QString name = reading.mid(slash + 1);
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const Fd folder(openFolder(folderPath));
        if (folder.get() < 0)
            continue;
        const QByteArray encodedName = QFile::encodeName(name);

        // In an own folder: the name decides, whether the file exists or not.
        if (const std::optional<FileId> folderId = idOf(folder.get())) {
            for (const OwnFolder &o : own) {
                if (idOf(o.fd) != folderId)
                    continue;
                for (const QString &ownName : o.folder->names) {
                    if (name.compare(ownName, Qt::CaseInsensitive) == 0)
                        return ownName;
                    if (isLeftoverSaveFile(name, ownName))
                        return name;
                }
            }
        }

        // Elsewhere: the same file under another name (a hard link, or a
        // link to the file).
        for (const bool follow : {true, false}) {
            const std::optional<FileId> id = idAt(folder.get(), encodedName, follow);
            if (!id)
                continue;
            for (const OwnFolder &o : own) {
                for (const QString &ownName : o.folder->names) {
                    const QByteArray encodedOwn = QFile::encodeName(ownName);
                    if (idAt(o.fd, encodedOwn, true) == id || idAt(o.fd, encodedOwn, false) == id)
                        return ownName;
                }
            }
        }

        // A link that leads to a file not made yet is followed by its text.
        char target[PATH_MAX];
        const ssize_t n = ::readlinkat(folder.get(), encodedName.constData(), target, sizeof target);
        if (n > 0 && n < ssize_t(sizeof target)) {
            const QString text = QFile::decodeName(QByteArray(target, n));
            const QString next = QDir::isAbsolutePath(text) ? text : folderPath + QLatin1Char('/') + text;
            if (const std::optional<QString> found = ownFileAt(next, depth + 1))
                return found;
        }
    }
    return std::nullopt;
}

void setOwnDataFiles(const DataPaths &paths)
{
    g_ownFiles = std::make_unique<OwnDataFiles>(paths);
}

std::optional<QString> ownDataFileAt(const QString &path)
{
    return g_ownFiles ? g_ownFiles->ownFileAt(path) : std::nullopt;
}
