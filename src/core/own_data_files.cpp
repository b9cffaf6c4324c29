#include "own_data_files.h"

#include "data_file_names.h"
#include "drive/entry_facts.h"
#include "drive/folder.h"
#include "drive/whole_file.h"
#include "preferences.h"
#include "program_files.h"
#include "program_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

// How many links in a row are followed before a path counts as leading
// nowhere (the kernel's own limit).
constexpr int kLinkDepth = 40;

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
    names << kPreferencesFileName << kSaveJournalFileName;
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

QStringList ownProgramFolderNames()
{
    return {kHomeworkListTemplate,
            kStudyListTemplate,
            kTaskListTemplate,
            kReminderListTemplate,
            kEventListTemplate,
            kHomeworkCalendarTemplate,
            kTasksEventsCalendarTemplate,
            kHelpFileName,
            kProgramSettingsFileName};
}

OwnDataFiles::OwnDataFiles(std::shared_ptr<const Folder> data, std::shared_ptr<const Folder> backup,
                           const QString &helpFile)
    : m_folders{{std::move(data), ownDataFolderNames()},
                {std::move(backup), ownBackupFolderNames()},
                {std::make_shared<const Folder>(helpFile.isEmpty() ? Folder()
                                                                   : Folder::open(QFileInfo(helpFile).absolutePath())),
                 ownProgramFolderNames()}}
{
}

std::optional<QString> OwnDataFiles::ownFileAt(const QString &path, int depth) const
{
    if (depth > kLinkDepth || path.isEmpty())
        return std::nullopt;
    for (const QString &reading : readings(path)) {
        const qsizetype slash = reading.lastIndexOf(QLatin1Char('/'));
        const QString folderPath = slash < 0 ? QDir::currentPath() : reading.left(slash + 1);
        const Folder folder = Folder::open(folderPath);
        if (const std::optional<QString> found = ownFileIn(folder, reading.mid(slash + 1), depth))
            return found;
    }
    return std::nullopt;
}

std::optional<QString> OwnDataFiles::ownFileIn(const Folder &folder, const QString &name) const
{
    return ownFileIn(folder, name, 0);
}

std::optional<QString> OwnDataFiles::ownFileIn(const Folder &folder, const QString &name, int depth) const
{
    if (!folder.isOpen() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    std::vector<const OwnFolder *> own;
    for (const OwnFolder &o : m_folders) {
        if (o.folder && o.folder->isOpen())
            own.push_back(&o);
    }

    // In an own folder: the name decides, whether the file exists or not.
    if (const std::optional<FileIdentity> folderId = folder.identity()) {
        for (const OwnFolder *o : own) {
            if (o->folder->identity() != folderId)
                continue;
            for (const QString &ownName : o->names) {
                if (name.compare(ownName, Qt::CaseInsensitive) == 0)
                    return ownName;
                if (isLeftoverSaveFile(name, ownName))
                    return name;
            }
        }
    }

    // Elsewhere: the same file under another name (a hard link, or a link to
    // the file).
    for (const bool follow : {true, false}) {
        const std::optional<FileIdentity> id = entryIdentity(folder, name, follow);
        if (!id)
            continue;
        for (const OwnFolder *o : own) {
            for (const QString &ownName : o->names) {
                if (entryIdentity(*o->folder, ownName, true) == id || entryIdentity(*o->folder, ownName, false) == id)
                    return ownName;
            }
        }
    }

    // A link that leads to a file not made yet is followed by its text; a
    // relative one from the folder held open.
    if (const std::optional<QByteArray> target = linkText(folder, name)) {
        const QString text = QFile::decodeName(*target);
        const QString next = QDir::isAbsolutePath(text)
                                 ? text
                                 : QStringLiteral("/proc/self/fd/%1/").arg(folder.descriptor()) + text;
        if (const std::optional<QString> found = ownFileAt(next, depth + 1))
            return found;
    }
    return std::nullopt;
}

void setOwnDataFiles(std::shared_ptr<const Folder> data, std::shared_ptr<const Folder> backup,
                     const QString &helpFile)
{
    g_ownFiles = std::make_unique<OwnDataFiles>(std::move(data), std::move(backup), helpFile);
}

std::optional<QString> ownDataFileIn(const Folder &folder, const QString &name)
{
    return g_ownFiles ? g_ownFiles->ownFileIn(folder, name) : std::nullopt;
}
