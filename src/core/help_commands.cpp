#include "help_commands.h"

#include "message_service.h"
#include "program_launcher.h"
#include "shutdown.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

std::optional<StartedProgram> startWithMarker(const QString &program, const QStringList &arguments,
                                              const QString &hostExecPath)
{
    const std::optional<qint64> pid = ProgramLauncher::instance().startDetached(program, arguments);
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
    return address.toString(QUrl::FullyEncoded);
}

std::optional<StartedProgram> OpenHelpFile(const ProgramSettings &settings, const QString &helpFile,
                                           const QString &hostExecPath)
{
    return startWithMarker(settings.HelpViewer, {helpFile}, hostExecPath);
}

std::optional<StartedProgram> OpenHelpTopic(const ProgramSettings &settings, const QString &helpFile,
                                            const QString &hostExecPath, int topic)
{
    return startWithMarker(settings.HelpViewer, {helpTopicAddress(helpFile, topic)}, hostExecPath);
}

std::optional<StartedProgram> PlayVideo(const ProgramSettings &settings, const QString &hostExecPath,
                                        const QString &videoFileName)
{
    const QString video = QDir(hostExecPath).filePath(videoFileName);
    std::optional<StartedProgram> started;
    if (QFileInfo(video).isFile())
        started = startWithMarker(settings.MediaPlayer, {video}, hostExecPath);
    if (!started)
        showMessage(kFileErrorTitle, kVideoNotFoundText, MessageIcon::Exclamation, MessageButtons::Ok);
    return started;
}

void OpenHomeworkHelpPage(const ProgramSettings &settings)
{
    ProgramLauncher::instance().openWebAddress(settings.HomeworkHelpPageAddress);
}
