#include "accessibility.h"
#include "dialogs/desktop_services.h"
#include "frm_main.h"
#include "input/focus_style.h"
#include "input/presses.h"
#include "look/drawing_surface.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brindlecove"));
    // The menu entry's id, so that the desktop puts the windows with it.
    QGuiApplication::setDesktopFileName(QStringLiteral(BRINDLECOVE_APP_ID));
    installDesktopServices();
    // Qt has chosen the desktop's style by now: our focus frames go over it.
    FocusRingStyle::install();
    installFontSubstitutions();
    installAccessibility();
    pressButtonsOnReturn();

    // A message of the launcher, which could not make the planner's folders.
    if (const std::optional<QString> text = launcherMessage(QCoreApplication::arguments())) {
        showLauncherMessage(*text);
        return 1;
    }

    StartupInputs inputs;
    inputs.env = U3Environment::fromProcessEnvironment();
    Startup startup;
    switch (startup.run(inputs)) {
    case Startup::Outcome::Running:
        return app.exec();
    case Startup::Outcome::LoadFailed:
        return 1;
    case Startup::Outcome::EndedDuringLoad:
    case Startup::Outcome::AlreadyRunning:
    case Startup::Outcome::NotLaunchedFromDrive:
        break;
    }
    return 0;
}
