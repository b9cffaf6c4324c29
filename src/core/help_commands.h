#pragma once

#include "program_settings.h"

#include <QString>
#include <QStringList>
#include <optional>

// The Help menu's outside programs: the help viewer on the help page, the
// video player on a tutorial video, and the online homework-help page.
// Every program started here leaves an empty process marker "<pid>.PID" in
// the host folder, which the planner never deletes.

inline const QString kVideoClassSchedule = QStringLiteral("ClassSchedule.wmv");
inline const QString kVideoAddAssignment = QStringLiteral("AddAssignment.wmv");
inline const QString kVideoFinishAssignment = QStringLiteral("FinishAssignment.wmv");

inline const QString kFileErrorTitle = QStringLiteral("File Error");
inline const QString kVideoNotFoundText = QStringLiteral("Sorry, could not find the video file.");

struct StartedProgram
{
    qint64 pid = 0;
    bool markerWritten = false;
};

// Starts `program` with `arguments` through the installed launcher, then
// writes its process marker in `hostExecPath`. Nothing when the program could
// not be started; a marker that could not be written does not stop it.
std::optional<StartedProgram> startWithMarker(const QString &program, const QStringList &arguments,
                                              const QString &hostExecPath);

// The help page's address at a topic: its file address with the fragment
// "topic<number>", which names the topic's section of the page.
QString helpTopicAddress(const QString &helpFile, int topic);

// The folder, inside the host folder, that keeps one small page per help
// topic ("topic<number>.html"), each forwarding to the help page at the
// topic's section. A viewer is handed such a page as a plain file: xdg-open
// and the desktop's browser drop the "#topic" part of a file address, and
// would open the help page at its top.
inline const QString kHelpTopicFolderName = QStringLiteral("HelpTopics");

// The forwarding page's text for `topic`.
QByteArray helpTopicPage(const QString &helpFile, int topic);

// Writes the forwarding page for `topic` into the topic folder of
// `hostExecPath` (made when missing) and returns its path; nothing when the
// folder is not a folder of its own (a link, a file) or the page could not be
// written.
std::optional<QString> writeHelpTopicPage(const QString &helpFile, const QString &hostExecPath, int topic);

// `OpenHelpFile`: the help viewer on the help page. A viewer that does not
// start is not reported.
std::optional<StartedProgram> OpenHelpFile(const ProgramSettings &settings, const QString &helpFile,
                                           const QString &hostExecPath);

// What's This: the help viewer on the help page at `topic`, through the
// topic's forwarding page (its address with the topic when the page could not
// be written).
std::optional<StartedProgram> OpenHelpTopic(const ProgramSettings &settings, const QString &helpFile,
                                            const QString &hostExecPath, int topic);

// A tutorial video: `videoFileName` in the host folder is looked for first;
// then the player is started with the video's path as its one argument. A
// missing video, or a player that does not start, shows "Sorry, could not
// find the video file." (title "File Error", exclamation icon).
std::optional<StartedProgram> PlayVideo(const ProgramSettings &settings, const QString &hostExecPath,
                                        const QString &videoFileName);

// `OpenHomeworkHelpPage`: the online homework-help page in the browser;
// the address is opened unchanged and the result is not checked.
void OpenHomeworkHelpPage(const ProgramSettings &settings);
