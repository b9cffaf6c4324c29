#pragma once

#include <QString>

#include <optional>

// The names of the planner's files on the drive: the seven record files in
// the data folder, their backup generations in its Backup folder, and the
// help page in the program folder.

enum class RecordFile { Terms, Classes, Assignments, StudySessions, Notes, Tasks, Events };
inline constexpr int kRecordFileCount = 7;

// "Terms.txt" ... "Events.txt"
QString recordFileName(RecordFile file);
// The record file of that name; nothing for any other name.
std::optional<RecordFile> recordFileNamed(const QString &name);

// The save journal in the data folder: the old bytes of what a save of
// several records is writing, kept until the save has landed whole
// (RecordStore::saveTogether, drive/save_journal.h). Never backed up: it
// belongs to one save.
inline const QString kSaveJournalFileName = QStringLiteral("Saving.journal");

// The backup folder's name in the data folder.
inline const QString kBackupFolderName = QStringLiteral("Backup");

// Backup generation `generation` (1 the newest, to 3) of a record file, in the
// backup folder: "Tasks_backup1.txt".
QString backupGenerationName(RecordFile file, int generation);
inline constexpr int kBackupGenerations = 3;

// The help page, in the program folder beside the templates.
inline const QString kHelpFileName = QStringLiteral("BrindlecoveHelp.html");
