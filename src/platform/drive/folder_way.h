#pragma once

#include "drive/folder.h"
#include "drive/unique_fd.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// The way to a folder, walked as the system walks it, one name at a time:
// each folder on the way is opened with openat() from the one before, a link
// on the way is read and its target walked in its turn (so that a failure
// names the very folder or link where the way ends), and a missing folder is
// made with mkdirat() in the folder opened. Every reason comes from the errno
// of the call that failed. The launcher walks the drive's folders with it;
// the messages of the data folders (data_paths.h) take their reasons from the
// same list (folderReason) and name paths the same way (shownPath).

// A path as a message shows it: every name of more than 40 characters by its
// first 40 and "...", since a whole one would not fit the window.
QString shownPath(const QString &path);

// Where a way ends, and why.
struct WayFailure
{
    enum class Kind {
        PathTooLong,  // the whole path is longer than the system allows (limit)
        NameTooLong,  // a name to be made is longer than the file system allows (limit)
        CannotLook,   // a folder on the way could not be looked into (error, at)
        NotAFolder,   // `at` is a file
        LinkToNothing,// `at` is a link to `linkText`, which is not there
        LinkLoop,     // `at` leads into a loop of links
        TooManyLinks, // `at` leads through more links than the system follows
        CannotMake,   // a folder could not be made in `at` (error)
        CannotOpen,   // a folder there could not be opened (error, at)
        NotThere,     // `written` is missing where it must be there already (error)
    };
    Kind kind = Kind::CannotLook;
    int error = 0;        // the errno of the call that failed
    QString at;           // the folder or link where the way ends, links resolved up to it
    QString linkText;     // LinkToNothing: the text of the link
    qint64 limit = 0;     // PathTooLong, NameTooLong: the limit in bytes
    QString shownFolder;  // NameTooLong: the folder with the long name cut short
    bool atFolder = false;// `at` is the folder walked to itself ("it" in a message)
    QString written;      // the path as written up to the name where the way ends (for
                          // CannotMake and NotThere, the folder that is not there)
    QString lookedIn;     // CannotLook, where a name as written was looked up: the
                          // folder as written that could not be looked into
    bool folderThere = false; // the folder walked to is there: its last name was found
                              // (a folder, a file, or a link in its place), or mkdirat()
                              // said it exists; what failed then was opening it
};

// The reason of a failure, as the launcher's messages give it after the
// folder: "you have no permission to make folders in /media/stick".
QString folderReason(const WayFailure &failure);

// The launcher's whole message for a failure on the way to `folder`:
// "Error creating the folder ...: <reason>." where it was to be made, "Error
// opening the folder ...: <reason>." where it is there (folderThere: also a
// link in its place, whatever stops the way beyond it) or the way ends at the
// folder itself (a file or a loop of links stands in its place), or, for a
// link to a folder that is not there, "The folder ... is not there: ...",
// with the advice to connect its drive.
QString wayFailureMessage(const QString &folder, const WayFailure &failure);

// The reasons for the errno of a call on a folder, in the words of the
// messages: every reason a walk, a copy or a check gives comes from here, so
// that one condition has one wording whichever call met it (a drive out of
// space and one out of room for new files are both "the drive is full"). The
// system's own words only for those the planner has none of its own for.
enum class FolderCall { Open, Make, Write };
QString errorReason(FolderCall call, int error, const QString &named);

// Walks the ways to several folders: first each is checked (nothing made),
// the folders still to make planned, each once; then those planned to be
// made here are made, in order. A failed make takes away again what this walk
// made, so that a failed start leaves nothing behind.
class FolderWalk
{
public:
    FolderWalk();
    ~FolderWalk();
    FolderWalk(const FolderWalk &) = delete;
    FolderWalk &operator=(const FolderWalk &) = delete;

    // Checks the way to `folder` (absolute, or relative to the current
    // folder) and plans the folders missing on it: made by make() when
    // `makeHere`, else only planned (someone else makes them; a later way
    // through one of them is checked as far as it goes). Makes nothing.
    // With `mustBeThere` (a folder on the way, as written), only folders
    // below it are made: it and every folder above it must be there already
    // (Kind::NotThere). A failed check plans nothing.
    std::optional<WayFailure> check(const QString &folder, bool makeHere,
                                    const QString &mustBeThere = QString());

    // Makes the ways to the folders checked with `makeHere`: each missing
    // folder made with mkdirat() in the folder opened before it. On a
    // failure, removes again every folder made and names where it failed:
    // the folder whose way it was, and the failure.
    struct MakeFailure
    {
        QString folder;
        WayFailure failure;
    };
    std::optional<MakeFailure> make();

    // The folders make() makes, as their paths were written, in order.
    const QStringList &planned() const { return m_toMake; }

    // The folder `folder`, checked with `makeHere`, opened from where make()
    // walked to, so that what is worked in is the very folder the walk
    // checked and made (its path is not looked up again). Not open when make()
    // did not reach it, or it may not be opened for reading; errno then
    // tells why.
    Folder reached(const QString &folder) const;

private:
    enum class Mode { Check, Make };
    struct Way
    {
        QString folder;
        QString mustBeThere;
    };
    std::optional<WayFailure> walk(const Way &way, Mode mode, bool makeHere);
    void takeBackMade();

    struct Made;
    std::vector<std::unique_ptr<Made>> m_made;
    std::map<QString, QString> m_plannedFor; // a path as written -> the folder whose way it is on
    QStringList m_toMake;
    std::vector<Way> m_makeHere; // the folders checked with makeHere, in order
    std::map<QString, UniqueFd> m_reached; // a folder make() walked to -> where it ended
};
