#include "data_paths.h"

#include "message_service.h"
#include "own_data_files.h"
#include "preferences.h"
#include "record_store.h"
#include "regular_file.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <iterator>
#include <span>

namespace {

const QString kDirectoryErrorTitle = QStringLiteral("Brindlecove - Directory Error");

// Creates `path` as a folder when nothing of that name exists. A file of that
// name is left alone (the folder check that follows then fails).
bool ensureFolder(const QString &path)
{
    if (QFileInfo::exists(path))
        return true;
    return QDir().mkdir(path);
}

// Removes from `folder` the temporary files that an interrupted whole-file
// save of one of `savedNames` left behind; nothing else is touched.
int removeLeftovers(const QString &folder, std::span<const QString> savedNames)
{
    int removed = 0;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.isFile() || entry.isSymLink())
            continue;
        for (const QString &name : savedNames) {
            if (isLeftoverSaveFile(entry.fileName(), name)) {
                removed += QFile::remove(entry.filePath()) ? 1 : 0;
                break;
            }
        }
    }
    return removed;
}

// Writes the whole of the file at `source` into `out`.
bool copyInto(const QString &source, QIODevice &out)
{
    QFile in;
    if (!openRegularFile(in, source, QIODevice::ReadOnly, LinkRule::StayInFolder))
        return false;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n <= 0)
            return n == 0;
        if (out.write(block.constData(), n) != n)
            return false;
    }
}

// Moves a backup generation to the next one's name, in place of the file
// there (also when that is a link: the link goes, not what it points to). A
// generation that does not exist yet is no failure.
bool shiftGeneration(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
           || errno == ENOENT;
}

} // namespace

QString backupGenerationName(RecordFile file, int generation)
{
    return recordFileName(file).chopped(4) // without ".txt"
           + QStringLiteral("_backup%1.txt").arg(generation);
}

QString DataPaths::dataFile(const QString &name) const { return QDir(DataPath).filePath(name); }
QString DataPaths::backupFile(const QString &name) const { return QDir(BackupPath).filePath(name); }

bool InitDataPaths(const U3Environment &env, DataPaths &paths)
{
    paths.helpFile = QDir(env.deviceExecPath).filePath(kHelpFileName);

    bool ok = !env.deviceDocumentPath.isEmpty() && QDir::isAbsolutePath(env.deviceDocumentPath);
    if (ok) {
        paths.BaseDataPath = QDir::cleanPath(QDir(env.deviceDocumentPath).filePath(QStringLiteral("Brindlecove")));
        paths.DataPath = QDir(paths.BaseDataPath).filePath(QStringLiteral("Data"));
        paths.BackupPath = QDir(paths.DataPath).filePath(QStringLiteral("Backup"));
        ok = ensureFolder(paths.BaseDataPath) && ensureFolder(paths.DataPath) && ensureFolder(paths.BackupPath)
             && dataFolderReady(paths);
    }
    if (!ok) {
        showMessage(kDirectoryErrorTitle,
                    QStringLiteral("Error creating Brindlecove Data Directory\r\n\r\n"
                                   "Please restart Brindlecove. If the error continues, please contact "
                                   "Brindlecove Software."),
                    MessageIcon::Exclamation);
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
    return removeLeftovers(paths.DataPath, saved);
}

bool dataFolderReady(const DataPaths &paths)
{
    if (paths.DataPath.isEmpty())
        return false;
    const QFileInfo info(paths.DataPath);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

void DirectoryErrorMessage()
{
    showMessage(kDirectoryErrorTitle,
                QStringLiteral("Error creating or changing the File Directory.\r\n\r\n"
                               "Do not continue working. Exit and restart Brindlecove. If the error continues, "
                               "see the Help for more information."),
                MessageIcon::Exclamation);
}

bool RotateBackups(const DataPaths &paths, const RecordStore &store)
{
    const QFileInfo backupInfo(paths.BackupPath);
    if (!dataFolderReady(paths) || !backupInfo.isDir())
        return false;

    static constexpr RecordFile kOrder[] = {RecordFile::Terms,         RecordFile::Classes, RecordFile::Assignments,
                                            RecordFile::Notes,         RecordFile::StudySessions,
                                            RecordFile::Tasks,         RecordFile::Events};
    // What a rotation cut off by a crash left behind.
    QString names[std::size(kOrder)];
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
        names[i] = recordFileName(kOrder[i]);
    removeLeftovers(paths.BackupPath, names);

    for (RecordFile file : kOrder) {
        if (!store.changed(file))
            continue;
        const QString name = recordFileName(file);
        const QString source = paths.dataFile(name);
        const QString copy = paths.backupFile(name);
        auto generation = [&](int n) { return paths.backupFile(backupGenerationName(file, n)); };

        // The new copy is complete and on the disk before the generations
        // shift: a failed copy leaves all three as they were.
        QFile::remove(copy);
        if (!QFileInfo::exists(source)
            || !saveWholeFile(copy, [&source](QIODevice &out) { return copyInto(source, out); })
            || QFileInfo(copy).size() != QFileInfo(source).size()) {
            QFile::remove(copy);
            continue;
        }
        // Each shift is one rename(2), which puts a generation in the next
        // one's place in one step: no generation goes before another has
        // taken its place, and a failed step moves nothing. The shift stops
        // at a failed step, so that no generation is moved onto one not yet
        // moved on; the copy then goes again.
        const bool shifted = shiftGeneration(generation(2), generation(3))
                             && shiftGeneration(generation(1), generation(2))
                             && shiftGeneration(copy, generation(1));
        if (!shifted)
            QFile::remove(copy);
        syncFolder(paths.BackupPath);
    }
    return true;
}
