#pragma once

#include "drive/folder_way.h"

#include <QString>
#include <vector>

// The writes of the planner's own files at start and at exit that failed: a
// missing record file that could not be made empty, a Backup folder that
// cannot be used, Preferences.ini, the backup copies. Each is kept with the
// errno of the call that failed, and named once in the run: the start names
// its own in one message, the exit its own in another (data_paths.h).
class FailedWrites
{
public:
    enum class What {
        RecordFile,   // a missing record file could not be made empty (its name)
        BackupFolder, // the Backup folder could not be made, opened or written in
        Preferences,  // Preferences.ini could not be saved
        BackupCopy,   // a backup copy of a record file could not be made (its name)
    };

    // Keeps a failure of `call` on `name` (a record file's name, or empty for
    // the Backup folder and Preferences.ini), unless one of that kind and
    // name is kept already: the first reason stands. An `error` of 0 reads
    // as an input/output error.
    void add(What what, const QString &name, int error, FolderCall call = FolderCall::Write);
    // The same for a backup copy of the record file `name` that could not be
    // made, with whether the Backup folder holds earlier copies of it.
    void addCopy(const QString &name, int error, bool earlierCopies);
    // The data folder was named as one that cannot be written: that covers
    // every write in it, and none is kept from now on.
    void dataFolderNamed() { m_dataFolderNamed = true; }

    // The paragraphs that name the failures of the start (record files not
    // made, the Backup folder) or of the exit (Preferences.ini, the Backup
    // folder, the backup copies) not named yet, each with what it means,
    // after a first line saying what happened; those are then named. Empty
    // when there is nothing to name. `data` and `backup` are the folders'
    // paths.
    QString takeStartText(const QString &data, const QString &backup);
    QString takeExitText(const QString &data, const QString &backup);

    struct Failure
    {
        What what;
        QString name;
        int error;
        FolderCall call;
        bool named = false;
        bool earlierCopies = false; // BackupCopy: the Backup folder holds earlier copies of the file
    };

private:
    void keep(const Failure &failure);
    // The failures of `what` not named yet, marked named.
    std::vector<Failure> take(What what);

    std::vector<Failure> m_failures;
    bool m_dataFolderNamed = false;
};
