#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Starts other programs (the help viewer, the video player) and opens web
// addresses in the desktop's browser. Programs get an argument list, never a
// command line to be split by a shell. Tests install their own launcher, so
// that no real program is started.
//
// Starting a program needs Qt Core only; opening a web address needs the
// desktop (dialogs/desktop_services.h).
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;

    // Starts `program` with `arguments` without waiting for it. The process
    // id of the started program, or nothing when it could not be started.
    virtual std::optional<qint64> startDetached(const QString &program, const QStringList &arguments) = 0;

    // Opens a web address with the desktop's default program for it. Whether
    // that worked is not reported.
    virtual void openWebAddress(const QString &address) = 0;

    // The launcher in use: the one installed last, else the default.
    static ProgramLauncher &instance();
    // Replaces the launcher; nullptr restores the default. Not owned.
    static void install(ProgramLauncher *launcher);
    // Makes `launcher` the default (the desktop's, installed at start by
    // installDesktopServices). Before one is set, programs are started with
    // QProcess and a web address is not opened. Not owned.
    static void setDefault(ProgramLauncher *launcher);
};

// Starts `program` with `arguments` without waiting for it, as the default
// launcher does: the process id, or nothing when it could not be started.
std::optional<qint64> startProgram(const QString &program, const QStringList &arguments);
