#pragma once

#include "drive/u3_environment.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// The smart drive's launchpad, played on the desktop: before the program
// starts, every one of the four U3 folders that is not set gets a folder
// (the documents folder, where Brindlecove/Data and the exports go, is the
// user's documents folder; the others lie in one per-user tree), the ways to
// them and to the data folder are checked before anything is made, the four
// are made, and the program's own files (help page, HTML templates) are
// copied into the exec folder. The `brindlecove` command runs this through
// the launcher program (src/app/launcher_main.cpp).

// The user's documents folder as the desktop names it: XDG_DOCUMENTS_DIR in
// user-dirs.dirs (read, never run), else in the environment; "~/Documents"
// when none is named, or when the name is the home folder itself (the
// desktop's way of saying there is none) or not an absolute path.
// The file is read line by line as the desktop's own libraries read it:
// blanks (spaces, tabs) may stand before the name and around "="; the value
// is what stands between the first and the last double quote, so that what
// follows the closing quote (blanks, the CR of a CR LF ending, a remark) is
// no part of it; "$HOME" alone or before a "/" is the home folder, a
// backslash keeps the character after it, and trailing slashes go. A value
// without quotes, which earlier versions of the launcher took (and so may
// hold a student's records), is still taken: the rest of the line without
// its trailing blanks and CR. A relative path is passed over. A
// user-dirs.dirs that is no regular file one may read (a folder, a named
// pipe) is passed over whole. Bytes are compared as bytes.
QString documentsFolder(const QProcessEnvironment &env);

// The record files of the planner, by name: the per-user tree is kept as the
// documents folder where its Data folder holds one of them.
inline const QStringList kRecordFileNames = {
    QStringLiteral("Terms.txt"),         QStringLiteral("Classes.txt"), QStringLiteral("Assignments.txt"),
    QStringLiteral("StudySessions.txt"), QStringLiteral("Notes.txt"),   QStringLiteral("Tasks.txt"),
    QStringLiteral("Events.txt")};

// The four folders for `env`: those set (not empty) as they are; the others
// in the per-user tree (BRINDLECOVE_DRIVE, else brindlecove/drive in the XDG
// data folder), the documents folder the user's, unless the drive is one of
// its own or the per-user tree already holds records (the earlier place).
U3Environment launchpadFolders(const QProcessEnvironment &env);

// Checks the ways to the four folders and inside the documents folder down to
// Brindlecove/Data (and its Backup folder when there is none yet, which the
// program makes), then makes the four. The message of the first failure, or
// nothing; on a failure nothing is made (what was made is taken away again).
// A Backup folder that cannot be made in a Data folder that cannot be written
// is no failure: the program names that Data folder itself.
std::optional<QString> prepareDriveFolders(const U3Environment &folders);

// Copies the program's own files (the regular files in `ownFolder`) into
// `execFolder`, each whole or not at all: written under a temporary name in
// the exec folder, synced, then renamed over the copy there, and given the
// time of the program's file. A copy is made where there is none and where
// the copy there differs from the program's file in its bytes (older, cut
// short by an interrupted copy, or changed on the drive: the files are the
// program's, not the student's); a copy with the same bytes is left as it
// is, nothing written. A folder, a named pipe or a device in a copy's place
// is not the program's: it is named, and left as it is (a link in its place
// is replaced itself). The message naming the files not copied, why, and
// what is left in their places (an earlier copy, kept as it was, or
// nothing), or nothing.
std::optional<QString> copyOwnFiles(const QString &ownFolder, const QString &execFolder);
