#pragma once

#include "data_file_names.h"
#include "drive/folder.h"
#include "drive/u3_environment.h"
#include "failed_writes.h"

#include <QString>
#include <memory>
#include <optional>

struct Preferences;

// The data folders on the drive. All paths are absolute.
struct DataPaths
{
    QString helpFile;     // <U3_DEVICE_EXEC_PATH>/BrindlecoveHelp.html (kHelpFileName)
    QString BaseDataPath; // <U3_DEVICE_DOCUMENT_PATH>/Brindlecove
    QString DataPath;     // BaseDataPath/Data: record files, Preferences.ini
    QString BackupPath;   // DataPath/Backup: three generations of each file

    // The data folder, opened once by InitDataPaths (or openDataFolder) and
    // held open for the run, shared by every copy of these paths: every file
    // of the planner's in it, and the backup folder, is reached through it.
    // A data folder that is a link was resolved then, once.
    std::shared_ptr<const Folder> dataFolder;
    // Its Backup folder, opened through it at the same time and held likewise;
    // not open when there was none, or it is a link that leads out of the
    // data folder. The rotation writes only into this folder.
    std::shared_ptr<const Folder> backupFolder;
    // Set, for the rest of the run, once dataFolderReady() found that
    // DataPath no longer names the data folder held: shared like the folder.
    std::shared_ptr<bool> dataFolderLost;
    // The writes of the start and the exit that failed, kept from the moment
    // the data folder is held and shared likewise, each named once.
    std::shared_ptr<FailedWrites> failedWrites;

    // For messages and tests: the paths of files in the folders.
    QString dataFile(const QString &name) const;
    QString backupFile(const QString &name) const;

    // The data folder held open; not open when it was never opened.
    const Folder &data() const;
    // The Backup folder held open; not open when it was never opened.
    const Folder &backup() const;
    // Opens DataPath as the data folder, and its Backup folder when there is
    // one (InitDataPaths does this); false when there is no folder there,
    // errno then telling why.
    bool openDataFolder();
    // Keeps a failed write for warnOfFailedStartWrites or
    // warnOfFailedExitWrites to name (FailedWrites::add).
    void noteFailedWrite(FailedWrites::What what, const QString &name, int error,
                         FolderCall call = FolderCall::Write) const;
};

// Works out the paths and creates the missing folders (base, data, backup):
// the way to the data folder is walked and made as the launcher walks it
// (folder_way.h), below the documents folder, which must be there; the data
// folder held is the one the walk reached. In a data folder that cannot be
// written (dataFolderNotWritable) nothing is made: a missing Backup folder
// stays missing, the start goes on, and warnIfDataFolderNotWritable names
// the data folder. In one that can be written, a Backup folder that cannot
// be made, opened or written in stops nothing either: it is kept for
// warnOfFailedStartWrites to name.
// On failure shows "Error creating Brindlecove Data Directory" with the
// folder that failed and the reason the failing call gave, and returns
// false; the caller then ends the program. On success the planner's own files
// in the folders opened are those no save dialog may choose (own_data_files.h).
bool InitDataPaths(const U3Environment &env, DataPaths &paths);

// Removes what an interrupted save left behind: the temporary files of a
// whole-file save of Terms.txt, Classes.txt or Preferences.ini in the data
// folder ("Terms.txt.saving-AbCdEf"), and in the backup folder the copies of
// an interrupted rotation ("Tasks.txt.saving-AbCdEf", or "Tasks.txt" from
// older runs); nothing else is touched. Called once at start-up, after
// InitDataPaths. Returns how many were removed.
int RemoveLeftoverSaveFiles(const DataPaths &paths);

// The data folder is open, still there, and still the folder that DataPath
// names: the path (its links followed) leads to the very folder held, by
// device and inode. Every routine that reads or writes a file of the data
// folder checks this first, and then acts through the folder held, never by
// the path. Once the check fails it keeps failing for the rest of the run,
// also should the folder come back: the counters and lists in memory belong
// to the folder loaded, and are never written into another folder's files.
bool dataFolderReady(const DataPaths &paths);
// The same for the Backup folder held, below a data folder that is ready:
// BackupPath still names it.
bool backupFolderReady(const DataPaths &paths);

// "Error creating or changing the File Directory." ...
void DirectoryErrorMessage();
// Shows `text` in the box of the folder messages: title "Brindlecove -
// Directory Error", the exclamation icon, OK; and tells it on standard error
// ("brindlecove: " and the text, a line break for each CR LF), as the
// launcher tells its own.
void showDirectoryError(const QString &text);
// The box alone, for a message the launcher already told on standard error.
void showDirectoryErrorBox(const QString &text);

// Whether the planner can save in the data folder held: nothing when it can,
// else why not, in the system's words for the folder: its mode, a drive that
// can only be read, or a drive with no room left for a record. Nothing is
// written to find out.
std::optional<QString> dataFolderNotWritable(const DataPaths &paths);
// The same as the errno that stands for the reason; 0 when it can.
int dataFolderWriteError(const DataPaths &paths);

// Names a data folder that can be read but not written, once, at start:
// "Brindlecove cannot save in its data folder" with the folder and the
// reason, and what it holds: records, opened as they are, or none yet.
// False when the folder can be written (nothing shown). Once it is named, no
// write in it that fails is named again (FailedWrites::dataFolderNamed).
bool warnIfDataFolderNotWritable(const DataPaths &paths);

// Names, once, what the start could not write in a data folder that can be
// written: the record files that could not be made empty (the loads read
// them as empty) and a Backup folder that cannot be used, with the reason
// the failing call gave and what it means, in one message. Called after the
// loads. False when there was nothing to name.
bool warnOfFailedStartWrites(const DataPaths &paths);
// The same at exit, after the rotation: Preferences.ini not saved, backup
// copies not made, a Backup folder not named at start that could not be used.
bool warnOfFailedExitWrites(const DataPaths &paths);

// WritePreferences in the data folder held, kept for warnOfFailedExitWrites
// when it fails. A data folder that cannot be written is not tried (a try
// that fails halfway, on a full drive, would still touch it): the file is
// not saved, for the folder's reason.
bool savePreferences(const DataPaths &paths, const Preferences &prefs);

// What a rotation asks of the records (RecordStore): whether a file was
// written in this run.
class ChangedRecordFiles
{
public:
    virtual ~ChangedRecordFiles() = default;
    virtual bool changed(RecordFile file) const = 0;
};

// Keeps three generations of every record file whose changed flag is set
// ("Tasks_backup1.txt" the newest). The new copy is written under a
// temporary name ("Tasks.txt.saving-AbCdEf", which start-up removes) and
// synced to the disk before the generations shift; each shift is one rename
// that replaces its target, the last one giving the copy its name, and the
// folder is synced after the shift: a failed copy leaves all three as they
// were, and a crash or a failed rename at any point leaves each generation
// in its old place or its new one, losing none but the oldest; after a
// failed rename the copy goes again. What an interrupted rotation left in
// the backup folder is removed first.
// The copy keeps the permission bits of the file it copies.
// A Backup folder missing since the start (the data folder could not be
// written then) is made first, in the data folder held.
// A copy that could not be made (with whether the Backup folder, read
// through the folder held, holds earlier copies of the file), and a Backup
// folder that could not be made or opened, are kept for
// warnOfFailedExitWrites.
// Returns false when the backup folder cannot be entered (nothing rotated):
// also when "Backup" is a link that leads out of the data folder, and when
// the data folder or the Backup folder held is no longer the one its path
// names (backupFolderReady).
bool RotateBackups(const DataPaths &paths, const ChangedRecordFiles &records);
