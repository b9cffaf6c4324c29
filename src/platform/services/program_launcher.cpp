/*
 * Starts programs as detached processes and decides which launcher the program uses. An installed
 * launcher goes before the default, and the default falls back to one built on QProcess, so
 * instance() has an object to return even before anything is set.
 */
#include "services/program_launcher.h"

#include <QProcess>

namespace {

class ProcessLauncher : public ProgramLauncher
{
public:
    std::optional<qint64> startDetached(const QString &program, const QStringList &arguments) override
    {
        return startProgram(program, arguments);
    }

    void openWebAddress(const QString &) override {}
};

ProcessLauncher g_processLauncher;
ProgramLauncher *g_defaultLauncher = &g_processLauncher;
ProgramLauncher *g_launcher = nullptr;

} // namespace

std::optional<qint64> startProgram(const QString &program, const QStringList &arguments)
{
    qint64 pid = 0;
    // A start without a positive process id counts as failed too, so callers never receive 0 as an
    // id.
    if (!QProcess::startDetached(program, arguments, QString(), &pid) || pid <= 0)
        return std::nullopt;
    return pid;
}

ProgramLauncher &ProgramLauncher::instance() { return g_launcher ? *g_launcher : *g_defaultLauncher; }
void ProgramLauncher::install(ProgramLauncher *launcher) { g_launcher = launcher; }
void ProgramLauncher::setDefault(ProgramLauncher *launcher) { g_defaultLauncher = launcher ? launcher : &g_processLauncher; }
