#include "startup.h"

#include "data_paths.h"
#include "frm_main.h"
#include "frm_splash.h"
#include "quit_signals.h"
#include "services/message_service.h"
#include "stash_images.h"

#include <QApplication>

namespace {

// The splash window stays above every other window. While the main window
// loads, a message (a folder that cannot be made, a file that cannot be read)
// hides it until the message is answered, so that the message is seen whole.
class MessagesOverSplash : public MessageService
{
public:
    MessagesOverSplash(frmSplash *splash) : m_inner(MessageService::instance()), m_splash(splash)
    {
        MessageService::install(this);
    }
    ~MessagesOverSplash() override { MessageService::install(&m_inner); }

    MessageAnswer show(const MessageRequest &request) override
    {
        const bool splashShown = m_splash && m_splash->isVisible();
        if (splashShown)
            m_splash->hide();
        const MessageAnswer answer = m_inner.show(request);
        if (splashShown)
            m_splash->showNow();
        return answer;
    }

private:
    MessageService &m_inner;
    frmSplash *m_splash;
};

} // namespace

Startup::Startup() = default;
Startup::~Startup() = default;

void Startup::quit()
{
    if (m_running)
        m_window->close();
    else
        m_quitAsked = true;
}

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

    // The load writes the process marker: from here on a quit signal ends the
    // program in order. One that comes while a message of the load is open
    // closes the message; the load then goes on to its end, without waiting
    // for any further message, and the program shuts down.
    m_quitSignals = std::make_unique<QuitSignals>([this] { quit(); });
    QApplication::setWindowIcon(stash::programIcon());

    std::unique_ptr<frmSplash> splash;
    if (inputs.showSplash) {
        splash = std::make_unique<frmSplash>();
        splash->showNow();
    }
    bool loaded = false;
    {
        const MessagesOverSplash messages(splash.get());
        m_window = std::make_unique<frmMain>(inputs.env, inputs.processId);
        loaded = m_window->Form_Load();
    }
    splash.reset();
    if (!loaded || m_quitAsked) {
        if (loaded)
            m_window->Form_Unload();
        m_window.reset();
        m_lock->release();
        return loaded ? Outcome::EndedDuringLoad : Outcome::LoadFailed;
    }
    m_window->show();
    m_running = true;
    return Outcome::Running;
}

std::optional<QString> launcherMessage(const QStringList &arguments)
{
    if (arguments.size() == 3 && arguments.at(1) == kDirectoryErrorOption)
        return arguments.at(2);
    return std::nullopt;
}

void showLauncherMessage(const QString &text)
{
    QApplication::setWindowIcon(stash::programIcon());
    showDirectoryErrorBox(text); // the launcher told it on standard error
}
