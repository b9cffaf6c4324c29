#pragma once

#include "drive/instance_lock.h"
#include "drive/u3_environment.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class frmMain;
class QuitSignals;

inline const QString kAlreadyRunningText = QStringLiteral("Brindlecove is already running.");
inline const QString kLaunchFromDriveText = QStringLiteral("Launch Brindlecove from your u3 Smart Drive.");

struct StartupInputs
{
    U3Environment env;
    QString lockFilePath; // empty: the per-user default
    qint64 processId = QCoreApplication::applicationPid();
    bool showSplash = true;
};

// The program's start: refuses a second instance and a start outside the
// launcher, shows the splash window while the main window loads, then shows
// the main window. From the load on, a signal asking the program to end
// (SIGTERM, SIGINT, SIGHUP) shuts it down in order, as File > Exit does; one
// that comes during the load ends it as soon as the load is done, without
// showing the window.
class Startup
{
public:
    enum class Outcome { Running, AlreadyRunning, NotLaunchedFromDrive, LoadFailed, EndedDuringLoad };

    Startup();
    ~Startup();

    Outcome run(const StartupInputs &inputs);

    // The main window once the start succeeded.
    frmMain *window() const { return m_window.get(); }
    const InstanceLock *lock() const { return m_lock.get(); }

private:
    void quit();

    std::unique_ptr<InstanceLock> m_lock;
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<QuitSignals> m_quitSignals;
    bool m_running = false;
    bool m_quitAsked = false;
};

enum class StartupRefusal { None, AlreadyRunning, NotLaunchedFromDrive };

// The two refusals, checked in this order before anything else is created:
// another running planner (the lock is held elsewhere), and no host folder
// from the launcher. A refusal shows its message (title "Brindlecove", OK,
// no icon) and leaves the lock free.
StartupRefusal checkStartup(InstanceLock &lock, const U3Environment &env);

// The launcher (launcher_main.cpp) that cannot make a folder the planner
// needs starts the program as `brindlecove --directory-error TEXT`: the
// program shows TEXT as it shows its own folder messages, does nothing else,
// and ends.
inline const QString kDirectoryErrorOption = QStringLiteral("--directory-error");

// The TEXT of such a start: the argument after kDirectoryErrorOption, when
// that is the first and the only other; nothing for any other start.
std::optional<QString> launcherMessage(const QStringList &arguments);

// Shows the launcher's message in the "Brindlecove - Directory Error" box,
// with the program's icon.
void showLauncherMessage(const QString &text);
