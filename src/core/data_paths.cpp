#include "data_paths.h"

#include "folder_way.h"
#include "message_service.h"
#include "own_data_files.h"
#include "preferences.h"
#include "record_store.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Whether `path` names something other than a folder (links followed).
bool isFileNotFolder(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Why a call on the folder `path` failed, from its errno `error`, in the
// words of the launcher's messages (folder_way.h); those the planner has no
// words of its own for in the system's words.
QString failureReason(const QString &path, int error)
{
    if (error == ENOTDIR && !isFileNotFolder(path))
        return QStringLiteral("a part of its path is a file, not a folder");
    return errorReason(FolderCall::Open, error, QStringLiteral("it"));
}

// What went wrong making the folder `path` (errno `error`): the folder and
// the reason, for the directory error message. A failure that lies in the
// folder it is made in names that folder.
QString notMade(const QString &path, int error)
{
    const QString parent = QFileInfo(path).path();
    const bool inParent = error == EACCES || error == EPERM || error == EROFS || error == ENOENT
                          || (error == ENOTDIR && isFileNotFolder(parent));
    const QString reason =
        inParent ? errorReason(FolderCall::Make, error, shownPath(parent))
                 : failureReason(error == ENOTDIR ? parent : path, error);
    return QStringLiteral("Could not make the folder %1: %2.").arg(shownPath(path), reason);
}

// What went wrong opening the folder `path` (errno `error`).
QString notOpened(const QString &path, int error)
{
    return QStringLiteral("Could not open the folder %1: %2.").arg(shownPath(path), failureReason(path, error));
}

// Creates `path` as a folder when nothing of that name exists. A file of that
// name is left alone (opening the folder that follows then fails). What went
// wrong, or nothing.
std::optional<QString> ensureFolder(const QString &path)
{
    if (QFileInfo::exists(path) || ::mkdir(QFile::encodeName(path).constData(), 0777) == 0 || errno == EEXIST)
        return std::nullopt;
    return notMade(path, errno);
}

// Removes from `folder` the temporary files that an interrupted whole-file
// save of one of `savedNames` left behind, and, when `copies`, files of those
// very names (the copy an interrupted rotation of an older run left in the
// backup folder); nothing else is touched.
int removeLeftovers(const Folder &folder, std::span<const QString> savedNames, bool copies)
{
    int removed = 0;
    for (const QString &file : folder.fileNames()) {
        for (const QString &name : savedNames) {
            if (isLeftoverSaveFile(file, name) || (copies && file == name)) {
                removed += folder.remove(file) ? 1 : 0;
                break;
            }
        }
    }
    return removed;
}

// The record files in the order they are rotated.
constexpr RecordFile kRotationOrder[] = {RecordFile::Terms, RecordFile::Classes, RecordFile::Assignments,
                                         RecordFile::Notes, RecordFile::StudySessions, RecordFile::Tasks,
                                         RecordFile::Events};

// What an interrupted rotation left in the backup folder.
int removeRotationLeftovers(const Folder &backup)
{
    QString names[std::size(kRotationOrder)];
    for (std::size_t i = 0; i < std::size(kRotationOrder); ++i)
        names[i] = recordFileName(kRotationOrder[i]);
    return removeLeftovers(backup, names, true);
}

// Writes the whole of `in` into `out`: every byte the file held when it was
// opened.
bool copyInto(QFile &in, QIODevice &out)
{
    const qint64 size = in.size();
    qint64 copied = 0;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n <= 0)
            return n == 0 && copied == size;
        if (out.write(block.constData(), n) != n)
            return false;
        copied += n;
    }
}

// Moves a backup generation to the next one's name, in place of the file
// there (also when that is a link: the link goes, not what it points to). A
// generation that does not exist yet is no failure.
bool shiftGeneration(const Folder &backup, const QString &from, const QString &to)
{
    return backup.rename(from, to) || errno == ENOENT;
}

const Folder kNoFolder;

// The Backup folder of `data`, to hold for the run.
std::shared_ptr<const Folder> heldBackupFolder(const Folder &data)
{
    return std::make_shared<const Folder>(data.subFolder(kBackupFolderName));
}

// Makes the data folders ready (base, data, backup), the data folder and its
// Backup folder opened and held. What went wrong, or nothing: the folder and
// the reason from the very call that failed on it.
std::optional<QString> readyDataFolders(DataPaths &paths)
{
    if (auto failure = ensureFolder(paths.BaseDataPath))
        return failure;
    if (auto failure = ensureFolder(paths.DataPath))
        return failure;
    if (!paths.openDataFolder())
        return notOpened(paths.DataPath, errno);
    if (!paths.data().makeSubFolder(kBackupFolderName))
        return notMade(paths.BackupPath, errno);
    if (!dataFolderReady(paths))
        return QStringLiteral("Could not open the folder %1: it was moved or replaced while it was opened.")
            .arg(shownPath(paths.DataPath));
    // The Backup folder just made (or found) is the one held.
    if (!paths.backup().isOpen())
        paths.backupFolder = heldBackupFolder(paths.data());
    return std::nullopt;
}

} // namespace

QString DataPaths::dataFile(const QString &name) const { return QDir(DataPath).filePath(name); }
QString DataPaths::backupFile(const QString &name) const { return QDir(BackupPath).filePath(name); }

QString backupGenerationName(RecordFile file, int generation)
{
    return recordFileName(file).chopped(4) // without ".txt"
           + QStringLiteral("_backup%1.txt").arg(generation);
}

const Folder &DataPaths::data() const { return dataFolder ? *dataFolder : kNoFolder; }
const Folder &DataPaths::backup() const { return backupFolder ? *backupFolder : kNoFolder; }

bool DataPaths::openDataFolder()
{
    Folder opened = Folder::open(DataPath);
    if (!opened.isOpen())
        return false;
    auto folder = std::make_shared<Folder>(std::move(opened));
    backupFolder = heldBackupFolder(*folder);
    dataFolder = std::move(folder);
    dataFolderLost = std::make_shared<bool>(false);
    return true;
}

bool InitDataPaths(const U3Environment &env, DataPaths &paths)
{
    paths.helpFile = QDir(env.deviceExecPath).filePath(kHelpFileName);

    std::optional<QString> failure;
    if (env.deviceDocumentPath.isEmpty()) {
        failure = QStringLiteral("No documents folder was given (U3_DEVICE_DOCUMENT_PATH is empty).");
    } else if (!QDir::isAbsolutePath(env.deviceDocumentPath)) {
        failure = QStringLiteral("The documents folder %1 is not an absolute path.")
                      .arg(shownPath(env.deviceDocumentPath));
    } else {
        paths.BaseDataPath =
            QDir::cleanPath(QDir(env.deviceDocumentPath).filePath(QStringLiteral("Brindlecove")));
        paths.DataPath = QDir(paths.BaseDataPath).filePath(QStringLiteral("Data"));
        paths.BackupPath = QDir(paths.DataPath).filePath(kBackupFolderName);
        failure = readyDataFolders(paths);
    }
    if (failure) {
        // The message the planner has always shown, then which folder failed and why.
        showDirectoryError(
            QStringLiteral("Error creating Brindlecove Data Directory\r\n\r\n"
                           "Please restart Brindlecove. If the error continues, please contact "
                           "Brindlecove Software.\r\n\r\n") +
            *failure);
        return false;
    }
    // From here on no save dialog may choose one of the files in these folders.
    setOwnDataFiles(paths);
    return true;
}

int RemoveLeftoverSaveFiles(const DataPaths &paths)
{
    if (!dataFolderReady(paths))
        return 0;
    const QString saved[] = {recordFileName(RecordFile::Terms), recordFileName(RecordFile::Classes),
                             kPreferencesFileName};
    return removeLeftovers(paths.data(), saved, false)
           + (backupFolderReady(paths) ? removeRotationLeftovers(paths.backup()) : 0);
}

bool dataFolderReady(const DataPaths &paths)
{
    if (!paths.dataFolder || !paths.dataFolderLost || *paths.dataFolderLost)
        return false;
    if (paths.data().isAtPath())
        return true;
    *paths.dataFolderLost = true;
    return false;
}

bool backupFolderReady(const DataPaths &paths) { return dataFolderReady(paths) && paths.backup().isAtPath(); }

void DirectoryErrorMessage()
{
    showDirectoryError(QStringLiteral("Error creating or changing the File Directory.\r\n\r\n"
                                      "Do not continue working. Exit and restart Brindlecove. If the error "
                                      "continues, see the Help for more information."));
}

void showDirectoryErrorBox(const QString &text)
{
    showMessage(QStringLiteral("Brindlecove - Directory Error"), text, MessageIcon::Exclamation);
}

void showDirectoryError(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray bytes = "brindlecove: " + line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    showDirectoryErrorBox(text);
}

std::optional<QString> dataFolderNotWritable(const DataPaths &paths)
{
    const Folder &data = paths.data();
    if (!data.isOpen())
        return std::nullopt;
    int error = 0;
    struct statvfs space;
    if (::faccessat(data.descriptor(), ".", W_OK, 0) != 0)
        error = errno;
    else if (::fstatvfs(data.descriptor(), &space) == 0 && ((space.f_blocks > 0 && space.f_bavail == 0) || (space.f_files > 0 && space.f_favail == 0)))
        error = ENOSPC; // not a block left for a record, or no room for a new file
    if (!error)
        return std::nullopt;
    return errorReason(FolderCall::Write, error, QStringLiteral("it"));
}

bool warnIfDataFolderNotWritable(const DataPaths &paths)
{
    const std::optional<QString> reason = dataFolderNotWritable(paths);
    if (!reason)
        return false;
    showDirectoryError(QStringLiteral("Brindlecove cannot save in its data folder\r\n\r\n"
                                      "The folder %1 can be read but not written: %2.\r\n\r\n"
                                      "Your records are opened as they are, but no change can be saved "
                                      "until Brindlecove can write in the folder.")
                           .arg(shownPath(paths.DataPath), *reason));
    return true;
}

bool RotateBackups(const DataPaths &paths, const RecordStore &store)
{
    if (!backupFolderReady(paths))
        return false;
    const Folder &data = paths.data();
    const Folder &backup = paths.backup();
    removeRotationLeftovers(backup);

    for (RecordFile file : kRotationOrder) {
        if (!store.changed(file))
            continue;
        const QString name = recordFileName(file);
        auto generation = [&](int n) { return backupGenerationName(file, n); };

        // The new copy is complete and on the disk, under a name start-up
        // removes, before the generations shift: a failed copy leaves all
        // three as they were. The copy is as private as the file: it takes
        // the file's permission bits, not those of a new file.
        QFile in;
        struct stat st;
        if (!data.openFile(in, name, QIODevice::ReadOnly) || ::fstat(in.handle(), &st) != 0)
            continue;
        const std::optional<QString> copy =
            backup.writeTemporary(name, [&in](QIODevice &out) { return copyInto(in, out); }, st.st_mode & 0777);
        in.close();
        if (!copy)
            continue;
        // Each shift is one rename, which puts a generation in the next
        // one's place in one step: no generation goes before another has
        // taken its place, and a failed step moves nothing. The shift stops
        // at a failed step, so that no generation is moved onto one not yet
        // moved on; the copy then goes again.
        const bool shifted = shiftGeneration(backup, generation(2), generation(3))
                             && shiftGeneration(backup, generation(1), generation(2))
                             && backup.rename(*copy, generation(1));
        if (!shifted)
            backup.remove(*copy);
        backup.sync();
    }
    return true;
}
