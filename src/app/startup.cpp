#include "startup.h"

#include "frm_main.h"
#include "frm_splash.h"
#include "message_service.h"

Startup::Startup() = default;
Startup::~Startup() = default;

StartupRefusal checkStartup(InstanceLock &lock, const U3Environment &env)
{
    if (!lock.tryAcquire()) {
        showMessage(kProgramTitle, kAlreadyRunningText, MessageIcon::None, MessageButtons::Ok);
        return StartupRefusal::AlreadyRunning;
    }
    if (env.hostExecPath.isEmpty()) {
        lock.release();
        showMessage(kProgramTitle, kLaunchFromDriveText, MessageIcon::None, MessageButtons::Ok);
        return StartupRefusal::NotLaunchedFromDrive;
    }
    return StartupRefusal::None;
}

Startup::Outcome Startup::run(const StartupInputs &inputs)
{
    m_lock = std::make_unique<InstanceLock>(inputs.lockFilePath);
    switch (checkStartup(*m_lock, inputs.env)) {
    case StartupRefusal::AlreadyRunning:
        return Outcome::AlreadyRunning;
    case StartupRefusal::NotLaunchedFromDrive:
        return Outcome::NotLaunchedFromDrive;
    case StartupRefusal::None:
        break;
    }

    std::unique_ptr<frmSplash> splash;
    if (inputs.showSplash) {
        splash = std::make_unique<frmSplash>();
        splash->showNow();
    }
    m_window = std::make_unique<frmMain>(inputs.env, inputs.processId);
    const bool loaded = m_window->Form_Load();
    splash.reset();
    if (!loaded) {
        m_window.reset();
        m_lock->release();
        return Outcome::LoadFailed;
    }
    m_window->show();
    return Outcome::Running;
}
