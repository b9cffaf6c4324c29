#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Folder;

// The planner's own files, which nothing the student saves (a share file, an
// exported page, a print to a file) may replace: the seven record files,
// Preferences.ini and the save journal in the data folder, the copies and backup generations in
// its Backup folder, the seven HTML templates, the help page and Settings.ini
// in the program folder, and the temporary files of a save of any of them.

// The names of the own files in the data folder, in the Backup folder and in
// the program folder.
QStringList ownDataFolderNames();
QStringList ownBackupFolderNames();
QStringList ownProgramFolderNames();

// The three folders, as the planner holds them open for the run (a folder
// reached through a link was resolved once, when it was opened), and the check
// of a path against the files in them.
class OwnDataFiles
{
public:
    // The data folder and its Backup folder as held for the run; the
    // program folder is the help page's folder.
    OwnDataFiles(std::shared_ptr<const Folder> data, std::shared_ptr<const Folder> backup,
                 const QString &helpFile);
    OwnDataFiles(const OwnDataFiles &) = delete;
    OwnDataFiles &operator=(const OwnDataFiles &) = delete;

    // The name of the own file that writing `name` in the open folder
    // `folder` would replace, however it reaches it: the folder being one of
    // the three (reached through ".." or a link), a link to the file, or a
    // hard link. A file that exists is compared by device and inode; one that
    // does not yet exist by its folder's device and inode and its name
    // (letter case aside, as on the drive's own file system). A link is
    // followed as far as it leads, also to nothing yet. Nothing when `name`
    // is none of them.
    std::optional<QString> ownFileIn(const Folder &folder, const QString &name) const;

private:
    struct OwnFolder
    {
        std::shared_ptr<const Folder> folder;
        QStringList names;
    };
    // The same for a path, as a link's text gives it.
    std::optional<QString> ownFileAt(const QString &path, int depth) const;
    std::optional<QString> ownFileIn(const Folder &folder, const QString &name, int depth) const;
    OwnFolder m_folders[3];
};

// The own files of this run: the folders of the last successful
// InitDataPaths. Every save dialog checks the chosen file here.
void setOwnDataFiles(std::shared_ptr<const Folder> data, std::shared_ptr<const Folder> backup,
                     const QString &helpFile);
std::optional<QString> ownDataFileIn(const Folder &folder, const QString &name);
