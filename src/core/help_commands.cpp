/*
 * Starts the outside programs of the Help menu. The help and video commands go through
 * startWithMarker, which launches the program and then records its process id as a marker in the
 * host folder. A help topic first gets a small forwarding page written below that folder, and the
 * viewer is handed the page. The homework page goes straight to the launcher, without a marker.
 */
#include "help_commands.h"

#include "drive/folder.h"
#include "services/message_service.h"
#include "services/program_launcher.h"
#include "shutdown.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

std::optional<StartedProgram> startWithMarker(const QString &program, const QStringList &arguments,
                                              const QString &hostExecPath)
{
    const std::optional<qint64> pid = ProgramLauncher::instance().startDetached(program, arguments);
    // The marker is named by the process id, so it can only follow a start that worked; its own
    // failure is kept in markerWritten.
    if (!pid)
        return std::nullopt;
    StartedProgram started;
    started.pid = *pid;
    started.markerWritten = createProcessMarker(hostExecPath, *pid);
    return started;
}

QString helpTopicAddress(const QString &helpFile, int topic)
{
    QUrl address = QUrl::fromLocalFile(helpFile);
    address.setFragment(QStringLiteral("topic%1").arg(topic));
    // Full encoding turns a space in the path into %20, and topic 12 ends the address in #topic12.
    return address.toString(QUrl::FullyEncoded);
}

QByteArray helpTopicPage(const QString &helpFile, int topic)
{
    // The address lands inside quoted attributes, so characters such as & and quotes must be
    // escaped. The script reads the link's href and needs no copy of its own.
    const QString target = helpTopicAddress(helpFile, topic).toHtmlEscaped();
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta http-equiv=\"refresh\" content=\"0; url=%1\">\n<title>Brindlecove Help</title>\n"
                       "</head>\n<body>\n<p><a id=\"help\" href=\"%1\">Brindlecove Help</a></p>\n"
                       "<script>location.replace(document.getElementById(\"help\").href);</script>\n"
                       "</body>\n</html>\n")
            .arg(target);
    return page.toUtf8();
}

std::optional<QString> writeHelpTopicPage(const QString &helpFile, const QString &hostExecPath, int topic)
{
    // No page without a host folder; OpenHelpTopic then passes the address itself.
    if (hostExecPath.isEmpty())
        return std::nullopt;
    // The folder is opened once and the page saved in it: a link in the
    // folder's place or the page's leads nowhere outside it.
    const Folder exec = Folder::open(hostExecPath);
    if (!exec.makeSubFolder(kHelpTopicFolderName))
        return std::nullopt;
    const Folder topics = exec.subFolder(kHelpTopicFolderName);
    const QString name = QStringLiteral("topic%1.html").arg(topic);
    if (!topics.saveWhole(name, helpTopicPage(helpFile, topic)))
        return std::nullopt;
    return topics.filePath(name);
}

std::optional<StartedProgram> OpenHelpFile(const ProgramSettings &settings, const QString &helpFile,
                                           const QString &hostExecPath)
{
    return startWithMarker(settings.HelpViewer, {helpFile}, hostExecPath);
}

std::optional<StartedProgram> OpenHelpTopic(const ProgramSettings &settings, const QString &helpFile,
                                            const QString &hostExecPath, int topic)
{
    const std::optional<QString> page = writeHelpTopicPage(helpFile, hostExecPath, topic);
    return startWithMarker(settings.HelpViewer, {page ? *page : helpTopicAddress(helpFile, topic)}, hostExecPath);
}

std::optional<StartedProgram> PlayVideo(const ProgramSettings &settings, const QString &hostExecPath,
                                        const QString &videoFileName)
{
    const QString video = QDir(hostExecPath).filePath(videoFileName);
    std::optional<StartedProgram> started;
    if (QFileInfo(video).isFile())
        started = startWithMarker(settings.MediaPlayer, {video}, hostExecPath);
    // Empty both when the file is missing and when the player did not start, so one message covers
    // both. A failed marker alone shows none.
    if (!started)
        showMessage(kFileErrorTitle, kVideoNotFoundText, MessageIcon::Exclamation, MessageButtons::Ok);
    return started;
}

void OpenHomeworkHelpPage(const ProgramSettings &settings)
{
    ProgramLauncher::instance().openWebAddress(settings.HomeworkHelpPageAddress);
}
