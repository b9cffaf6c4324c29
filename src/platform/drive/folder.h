#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFile;
struct stat;

// A file's identity on the disk: two names of one file have the same one.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// What a name in a folder is.
struct FileStatus
{
    FileIdentity identity;
    qint64 size = 0;
    bool regular = false;   // a regular file (not a folder, pipe, device or socket)
    bool ownerCanWrite = false;
    unsigned permissions = 0; // the permission bits, as 0640
};

// What a file is, from what the system said of it.
FileStatus fileStatusOf(const struct stat &st);

// A folder opened once and held open: every file of it is opened, created,
// renamed and removed relative to the open folder, so that what happens to
// the folder's path afterwards (a link put in its place, a folder renamed)
// changes nothing. The path is resolved when the folder is opened, links on
// the way followed, and never again.
//
// Inside the folder no link is followed blindly. A name that is a symbolic
// link is followed only to a file in this folder or a folder below it: the
// link's text is read, and what it names is opened step by step from the
// open folder, each step refusing a link of its own (O_NOFOLLOW), so a link
// swapped while the planner works can never lead it outside. A link that
// leads out of the folder, to nothing, or in a circle is refused (a save
// puts its file in the link's place instead, see saveWhole).
//
//     Folder folder = Folder::open(QFileInfo(chosen).absolutePath());
//     const QString name = QFileInfo(chosen).fileName();
//     if (folder.identity(name) == data.identity(QStringLiteral("Tasks.txt"))) ...
//     folder.saveWhole(name, bytes);
class Folder
{
public:
    Folder() = default;
    ~Folder();
    Folder(Folder &&other) noexcept;
    Folder &operator=(Folder &&other) noexcept;
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // Opens the folder at `path` (absolute), following links on the way.
    // Not open (isOpen() false) when there is no folder there; errno then
    // tells why.
    static Folder open(const QString &path);
    // Opens the folder that the descriptor `at` stands for (one opened with
    // O_PATH will do), for reading, as the folder at `path`: nothing is
    // looked up by the path. Not open when it may not be read; errno then
    // tells why.
    static Folder openAt(int at, const QString &path);

    bool isOpen() const { return m_fd >= 0; }
    // The path the folder was opened by, for messages; nothing is opened by it.
    const QString &path() const { return m_path; }
    QString filePath(const QString &name) const;
    int descriptor() const { return m_fd; }

    // The folder is open and still there (not removed since it was opened).
    bool isReady() const;
    // The folder is ready and its path still names it: the path, links on
    // the way followed as open() followed them, leads to this very folder.
    // False once the folder was moved or renamed away, its path given to
    // another folder (a restored copy) or to nothing, or it was removed.
    bool isAtPath() const;
    // The identity of the folder itself.
    std::optional<FileIdentity> identity() const;

    // The folder `name` in this one, by the rule for links above: a link to
    // a folder outside is refused. Not open when there is no such folder;
    // errno then tells why (ENOTDIR for a file, ELOOP for a link refused).
    Folder subFolder(const QString &name) const;
    // Creates the folder `name` when nothing of that name exists (not even a
    // link). False when it cannot be created; errno then tells why.
    bool makeSubFolder(const QString &name) const;

    // Opens the regular file `name`, ReadOnly or ReadWrite (for writing in
    // place), never waiting on a pipe or a device: anything but a regular
    // file is refused before a byte is read, as is a link that the rule
    // above refuses. `createMissing` creates a missing file (never one that a
    // link names). False, and `file` closed, on any refusal or failure.
    bool openFile(QFile &file, const QString &name, QIODevice::OpenMode mode, bool createMissing = false) const;
    // Opens the file `name` of the program's own that no link may stand for,
    // in `mode` (unbuffered): a link of that name is refused, never followed,
    // and so is anything but a regular file. `createMissing` makes a missing
    // file, readable and writable by its owner alone. False, and `file`
    // closed, on any refusal or failure; errno then tells why.
    bool openOwnFile(QFile &file, const QString &name, QIODevice::OpenMode mode, bool createMissing) const;

    // Saves the file `name` whole: afterwards it is either as it was or
    // complete, also after a crash. The bytes go to a new temporary file
    // beside it ("Terms.txt.saving-AbC123", see isLeftoverSaveFile), written
    // by `write` (false when it could not write them all), flushed and synced,
    // then renamed over the file; last the folder is synced. The saved file
    // keeps the old file's permissions. A file marked read-only (no write
    // permission for its owner) is never replaced, nor a folder. A link that
    // the rule above follows has the file it leads to replaced; any other
    // link is itself replaced, and what it leads to is never touched.
    // `name` is a name in this folder (no '/'). On failure errno tells why:
    // the failing call's, EACCES for a file marked read-only, EISDIR for a
    // folder.
    bool saveWhole(const QString &name, const std::function<bool(QIODevice &)> &write) const;
    bool saveWhole(const QString &name, const QByteArray &bytes) const;

    // The first half of a save: a new temporary file for `savedName`
    // written by `write`, flushed and synced. Its name, or nothing on failure
    // (nothing is then left behind). The caller renames it into place.
    std::optional<QString> writeTemporary(const QString &savedName,
                                          const std::function<bool(QIODevice &)> &write) const;
    // The same with the permission bits `permissions` (as 0640) in place of
    // those of a new file: a copy keeps the bits of the file it copies.
    std::optional<QString> writeTemporary(const QString &savedName, const std::function<bool(QIODevice &)> &write,
                                          unsigned permissions) const;

    // Renames `from` to `to` in this folder, replacing what `to` names (a
    // link included: the link goes, not what it leads to). One step: either
    // name holds a whole file at every moment.
    bool rename(const QString &from, const QString &to) const;
    // Removes the name `name` (a link itself, never what it leads to).
    bool remove(const QString &name) const;
    // Syncs the folder's entries to the disk. A file system that cannot sync
    // a folder is no failure.
    bool sync() const;
    // The names of the regular files in the folder (no links), read through
    // the folder held: also when its mode has changed since it was opened.
    QStringList fileNames() const;

    // What `name` is, the rule for links above applied: for a link that it
    // follows, the file the link leads to. Nothing when the name is missing
    // or the link refused.
    std::optional<FileStatus> status(const QString &name) const;
    std::optional<FileIdentity> identity(const QString &name) const;

private:
    Folder(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
    void reset();

    int m_fd = -1;
    QString m_path;
};

// A name for a new temporary file while `savedName` is saved:
// "<savedName>.saving-" and six random letters or digits.
QByteArray newTemporaryName(const QByteArray &savedName);

// The temporary file that saving `savedName` leaves behind when the program
// is killed before the rename: "<savedName>.saving-" and six letters or digits.
bool isLeftoverSaveFile(const QString &fileName, const QString &savedName);
