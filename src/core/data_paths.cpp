#include "data_paths.h"

#include "drive/entry_facts.h"
#include "drive/folder_way.h"
#include "drive/whole_file.h"
#include "own_data_files.h"
#include "preferences.h"
#include "services/message_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>

namespace {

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

// Whether `backup` holds a generation of `file`, as its listing read
// through the folder held says.
bool holdsBackupCopies(const Folder &backup, RecordFile file)
{
    const QStringList names = backup.fileNames();
    for (int n = 1; n <= kBackupGenerations; ++n) {
        if (names.contains(backupGenerationName(file, n)))
            return true;
    }
    return false;
}

const Folder kNoFolder;

// The title of the folder messages.
const QString kDirectoryErrorTitle = QStringLiteral("Brindlecove - Directory Error");

// The Backup folder of `data`, to hold for the run.
std::shared_ptr<const Folder> heldBackupFolder(const Folder &data)
{
    return std::make_shared<const Folder>(data.subFolder(kBackupFolderName));
}

// The folder `folder` of ours (base, data or backup folder) that a message
// names for a failure on the way to it, and why, as the planner has always
// told it: "Could not make the folder ..." with the reason in the folder it
// is made in, or "Could not open the folder ...: it ..." where the way ends
// at the folder itself; a folder that is there, also as a link, is one that
// could not be opened. `written` of the failure is the path as written.
QString notReady(const DataPaths &paths, const QString &folder, const WayFailure &f)
{
    const QString ours[] = {paths.BaseDataPath, paths.DataPath, paths.BackupPath};
    // The first of ours at least (or more than) as deep as `path`: the one the
    // planner was making when the way ended there.
    auto oursFrom = [&](const QString &path, bool below) {
        for (const QString &folderOfOurs : ours) {
            if (folderOfOurs.size() > path.size() || (!below && folderOfOurs.size() == path.size()))
                return folderOfOurs;
        }
        return folder;
    };
    auto notMade = [](const QString &made, const QString &reason) {
        return QStringLiteral("Could not make the folder %1: %2.").arg(shownPath(made), reason);
    };
    const QString in = shownPath(QFileInfo(f.written).path());
    switch (f.kind) {
    case WayFailure::Kind::PathTooLong:
        for (const QString &folderOfOurs : ours) {
            if (QFile::encodeName(folderOfOurs).size() >= f.limit)
                return notMade(folderOfOurs, errorReason(FolderCall::Make, ENAMETOOLONG, in));
        }
        return notMade(folder, errorReason(FolderCall::Make, ENAMETOOLONG, in));
    case WayFailure::Kind::CannotLook:
        // A folder on the way that cannot be looked into is the folder that
        // failed, as the folder itself says when it is opened.
        if (!f.lookedIn.isEmpty())
            return QStringLiteral("Could not open the folder %1: %2.")
                .arg(shownPath(f.lookedIn), errorReason(FolderCall::Open, f.error, QStringLiteral("it")));
        // Else the way ended inside what a link leads to: the link, as
        // written, is there, and it is the folder that could not be opened.
        return QStringLiteral("Could not open the folder %1: %2.")
            .arg(shownPath(f.written),
                 errorReason(FolderCall::Open, f.error, QStringLiteral("the folder ") + shownPath(f.at)));
    case WayFailure::Kind::CannotMake:
    case WayFailure::Kind::NameTooLong:
        // The way ends in the folder where `written` is looked up or made.
        return notMade(oursFrom(f.written, false), errorReason(FolderCall::Make, f.error, in));
    case WayFailure::Kind::NotThere:
        return notMade(oursFrom(f.written, false),
                       errorReason(FolderCall::Open, f.error, shownPath(f.written)));
    default:
        // The way ends at `written`: a file, a link to nothing or into a loop.
        if (f.written == folder)
            return QStringLiteral("Could not open the folder %1: %2.")
                .arg(shownPath(folder), errorReason(FolderCall::Open, f.error, QStringLiteral("it")));
        return notMade(oursFrom(f.written, true),
                       errorReason(FolderCall::Make, f.error, shownPath(f.written)));
    }
}

// Holds `data` as the data folder for the run, with its Backup folder.
void holdDataFolder(DataPaths &paths, Folder data)
{
    auto folder = std::make_shared<Folder>(std::move(data));
    paths.backupFolder = heldBackupFolder(*folder);
    paths.dataFolder = std::move(folder);
    paths.dataFolderLost = std::make_shared<bool>(false);
    paths.failedWrites = std::make_shared<FailedWrites>();
}

// Keeps a Backup folder that `call` failed on with `error`. A link that
// leads out of the data folder is refused without a word, as ever.
void noteUnusableBackup(const DataPaths &paths, int error, FolderCall call)
{
    if (error != ELOOP)
        paths.noteFailedWrite(FailedWrites::What::BackupFolder, QString(), error, call);
}

// Makes the Backup folder of a data folder that can be written, and holds it.
// One that cannot be made, opened or written in is kept to be named: the
// records open and save without it.
void readyBackupFolder(DataPaths &paths)
{
    const Folder &data = paths.data();
    if (!data.makeSubFolder(kBackupFolderName)) {
        noteUnusableBackup(paths, errno, FolderCall::Make);
        return;
    }
    // The Backup folder just made (or found) is the one held.
    if (!paths.backup().isOpen()) {
        Folder backup = data.subFolder(kBackupFolderName);
        if (!backup.isOpen()) {
            noteUnusableBackup(paths, errno, FolderCall::Open);
            return;
        }
        paths.backupFolder = std::make_shared<const Folder>(std::move(backup));
    }
    if (const int error = folderWriteError(paths.backup()))
        noteUnusableBackup(paths, error, FolderCall::Write);
}

// Makes the data folders ready (base, data, backup), the data folder and its
// Backup folder opened and held. What went wrong, or nothing: the folder and
// the reason from the very call that failed on it. The way to the data folder
// is walked as the launcher walks it (folder_way.h), the documents folder
// there already: nothing is made unless the whole way can be, and the data
// folder held is the one the walk reached. A Backup folder that cannot be
// made in a data folder that cannot be written is no failure: the start goes
// on, nothing is made in the folder, and warnIfDataFolderNotWritable names
// it; the rotation at exit makes the Backup folder should the data folder
// have become writable.
std::optional<QString> readyDataFolders(const QString &documents, DataPaths &paths)
{
    FolderWalk walk;
    if (const std::optional<WayFailure> failure = walk.check(paths.DataPath, true, documents))
        return notReady(paths, paths.DataPath, *failure);
    if (const std::optional<FolderWalk::MakeFailure> failure = walk.make())
        return notReady(paths, paths.DataPath, failure->failure);
    Folder data = walk.reached(paths.DataPath);
    if (!data.isOpen())
        return QStringLiteral("Could not open the folder %1: %2.")
            .arg(shownPath(paths.DataPath), errorReason(FolderCall::Open, errno, QStringLiteral("it")));
    holdDataFolder(paths, std::move(data));
    if (!dataFolderReady(paths))
        return QStringLiteral("Could not open the folder %1: it was moved or replaced while it was opened.")
            .arg(shownPath(paths.DataPath));
    if (!dataFolderNotWritable(paths))
        readyBackupFolder(paths);
    return std::nullopt;
}

} // namespace

QString DataPaths::dataFile(const QString &name) const { return QDir(DataPath).filePath(name); }
QString DataPaths::backupFile(const QString &name) const { return QDir(BackupPath).filePath(name); }

const Folder &DataPaths::data() const { return dataFolder ? *dataFolder : kNoFolder; }
const Folder &DataPaths::backup() const { return backupFolder ? *backupFolder : kNoFolder; }

void DataPaths::noteFailedWrite(FailedWrites::What what, const QString &name, int error, FolderCall call) const
{
    if (failedWrites)
        failedWrites->add(what, name, error, call);
}

bool DataPaths::openDataFolder()
{
    Folder opened = Folder::open(DataPath);
    if (!opened.isOpen())
        return false;
    holdDataFolder(*this, std::move(opened));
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
        failure = readyDataFolders(QDir::cleanPath(env.deviceDocumentPath), paths);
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
    // The Backup folder held, or the one the rotation would make.
    setOwnDataFiles(paths.dataFolder,
                    paths.backupFolder ? paths.backupFolder
                                       : std::make_shared<const Folder>(paths.data().subFolder(kBackupFolderName)),
                    paths.helpFile);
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
    showMessage(kDirectoryErrorTitle, text, MessageIcon::Exclamation);
}

void showDirectoryError(const QString &text)
{
    MessageRequest request{kDirectoryErrorTitle, text, MessageIcon::Exclamation};
    request.alsoOnStandardError = true;
    showMessage(request);
}

std::optional<QString> dataFolderNotWritable(const DataPaths &paths)
{
    const int error = dataFolderWriteError(paths);
    if (!error)
        return std::nullopt;
    return errorReason(FolderCall::Write, error, QStringLiteral("it"));
}

int dataFolderWriteError(const DataPaths &paths)
{
    const Folder &data = paths.data();
    if (!data.isOpen())
        return 0;
    if (const int error = folderWriteError(data))
        return error;
    if (folderDriveFull(data))
        return ENOSPC; // not a block left for a record, or no room for a new file
    return 0;
}

bool warnIfDataFolderNotWritable(const DataPaths &paths)
{
    const std::optional<QString> reason = dataFolderNotWritable(paths);
    if (!reason)
        return false;
    if (paths.failedWrites)
        paths.failedWrites->dataFolderNamed();
    // What the folder holds decides the last words: the records there, or
    // none yet (a first start on a full drive), which nothing makes.
    const bool records = std::any_of(std::begin(kRotationOrder), std::end(kRotationOrder), [&](RecordFile file) {
        return entryError(paths.data(), recordFileName(file)) == 0;
    });
    showDirectoryError(QStringLiteral("Brindlecove cannot save in its data folder\r\n\r\n"
                                      "The folder %1 can be read but not written: %2.\r\n\r\n")
                           .arg(shownPath(paths.DataPath), *reason)
                       + (records ? QStringLiteral("Your records are opened as they are, but changes may fail to "
                                                   "save until Brindlecove can write in the folder.")
                                  : QStringLiteral("It holds no records yet. Brindlecove opens without any, and "
                                                   "what you add may fail to save until Brindlecove can write in "
                                                   "the folder.")));
    return true;
}

// Shows the text of failed writes, when there is one.
static bool showFailedWrites(const QString &text)
{
    if (!text.isEmpty())
        showDirectoryError(text);
    return !text.isEmpty();
}

bool warnOfFailedStartWrites(const DataPaths &paths)
{
    return paths.failedWrites
           && showFailedWrites(paths.failedWrites->takeStartText(paths.DataPath, paths.BackupPath));
}

bool warnOfFailedExitWrites(const DataPaths &paths)
{
    return paths.failedWrites && showFailedWrites(paths.failedWrites->takeExitText(paths.DataPath, paths.BackupPath));
}

bool savePreferences(const DataPaths &paths, const Preferences &prefs)
{
    const int unwritable = dataFolderWriteError(paths);
    if (!unwritable && WritePreferences(paths.data(), prefs))
        return true;
    paths.noteFailedWrite(FailedWrites::What::Preferences, QString(), unwritable ? unwritable : errno);
    return false;
}

bool RotateBackups(const DataPaths &paths, const ChangedRecordFiles &records)
{
    // A Backup folder that could not be made at start (the data folder could
    // not be written then) is made now, in the data folder held, when there
    // is a file to back up.
    const bool toBackUp = std::any_of(std::begin(kRotationOrder), std::end(kRotationOrder),
                                      [&records](RecordFile file) { return records.changed(file); });
    Folder madeNow;
    if (toBackUp && dataFolderReady(paths) && !paths.backup().isOpen()) {
        if (!paths.data().makeSubFolder(kBackupFolderName)) {
            noteUnusableBackup(paths, errno, FolderCall::Make);
        } else {
            madeNow = paths.data().subFolder(kBackupFolderName);
            if (!madeNow.isOpen())
                noteUnusableBackup(paths, errno, FolderCall::Open);
        }
    }
    if (!madeNow.isOpen() && !backupFolderReady(paths))
        return false;
    const Folder &data = paths.data();
    const Folder &backup = madeNow.isOpen() ? madeNow : paths.backup();
    removeRotationLeftovers(backup);
    // A copy that could not be made, kept with whether the folder holds
    // earlier copies of the file, as it stands after the failure.
    auto copyFailed = [&](RecordFile file, int error) {
        if (paths.failedWrites)
            paths.failedWrites->addCopy(recordFileName(file), error, holdsBackupCopies(backup, file));
    };

    for (RecordFile file : kRotationOrder) {
        if (!records.changed(file))
            continue;
        const QString name = recordFileName(file);
        auto generation = [&](int n) { return backupGenerationName(file, n); };

        // The new copy is complete and on the disk, under a name start-up
        // removes, before the generations shift: a failed copy leaves all
        // three as they were. The copy is as private as the file: it takes
        // the file's permission bits, not those of a new file.
        QFile in;
        if (!data.openFile(in, name, QIODevice::ReadOnly))
            continue;
        const std::optional<FileStatus> st = openFileStatus(in);
        if (!st)
            continue;
        const std::optional<QString> copy =
            backup.writeTemporary(name, [&in](QIODevice &out) { return copyInto(in, out); }, st->permissions);
        const int copyError = errno;
        in.close();
        if (!copy) {
            copyFailed(file, copyError);
            continue;
        }
        // Each shift is one rename, which puts a generation in the next
        // one's place in one step: no generation goes before another has
        // taken its place, and a failed step moves nothing. The shift stops
        // at a failed step, so that no generation is moved onto one not yet
        // moved on; the copy then goes again.
        const bool shifted = shiftGeneration(backup, generation(2), generation(3))
                             && shiftGeneration(backup, generation(1), generation(2))
                             && backup.rename(*copy, generation(1));
        if (!shifted) {
            const int shiftError = errno;
            backup.remove(*copy);
            copyFailed(file, shiftError);
        }
        backup.sync();
    }
    return true;
}
