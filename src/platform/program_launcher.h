#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Starts other programs (the help viewer, the video player) and opens web
// addresses in the desktop's browser. Programs get an argument list, never a
// command line to be split by a shell. Tests install their own launcher, so
// that no real program is started.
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

    // The launcher in use; the default starts real programs.
    static ProgramLauncher &instance();
    // Replaces the launcher; nullptr restores the default. Not owned.
    static void install(ProgramLauncher *launcher);
};
