/*
 * Starts programs and opens addresses through Qt, behind a replaceable pointer that falls back to
 * the static desktop launcher.
 */
#include "program_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

class DesktopLauncher : public ProgramLauncher
{
public:
    std::optional<qint64> startDetached(const QString &program, const QStringList &arguments) override
    {
        qint64 pid = 0;
        // The id is written only through the pointer; a start that leaves it at 0 or below counts
        // as failed, so callers never get an unusable id.
        if (!QProcess::startDetached(program, arguments, QString(), &pid) || pid <= 0)
            return std::nullopt;
        return pid;
    }

    void openWebAddress(const QString &address) override
    {
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
    }
};

DesktopLauncher g_desktopLauncher;
ProgramLauncher *g_launcher = &g_desktopLauncher;

} // namespace

ProgramLauncher &ProgramLauncher::instance() { return *g_launcher; }
void ProgramLauncher::install(ProgramLauncher *launcher) { g_launcher = launcher ? launcher : &g_desktopLauncher; }
