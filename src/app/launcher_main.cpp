// The launcher: plays the smart drive's launchpad, then becomes the program.
// Every U3 folder that is not set gets a folder (launchpad.h), the ways to
// them and to the data folder are checked before anything is made, the four
// are made, the program's own files are copied into the exec folder, and the
// program runs in this process with the four variables set.
// A folder that cannot be made or reached stops the start before any folder
// is made: the reason goes to standard error and, shown by the program
// (`PROGRAM --directory-error TEXT`), into a window; the launcher then ends
// with status 1. A copy of the program's files that fails is told the same
// way, and the start goes on with the copies there before.
// Usage: launcher PROGRAM [OWN-FILES-FOLDER]

#include "drive/launchpad.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void toStandardError(const QString &message)
{
    const QByteArray line = "brindlecove: " + message.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// Tells `message` on standard error and has the program show it in its
// "Brindlecove - Directory Error" box; returns when the box is answered.
void tell(const QString &program, const QString &message)
{
    toStandardError(message);
    QProcess::execute(program, {QStringLiteral("--directory-error"), message});
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: launcher PROGRAM [OWN-FILES-FOLDER]\n", stderr);
        return 2;
    }
    const QCoreApplication app(argc, argv);
    const QString program = QFile::decodeName(argv[1]);
    const QString ownFiles = argc > 2 ? QFile::decodeName(argv[2]) : QString();
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    auto set = [&env](const char *name) { return !env.value(QString::fromLatin1(name)).isEmpty(); };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM")) {
        std::fputs("brindlecove: no display: Brindlecove needs a graphical session "
                   "(or start it under xvfb-run: xvfb-run -a brindlecove)\n",
                   stderr);
        return 1;
    }
    if (!set("HOME")) {
        tell(program, QStringLiteral("Brindlecove cannot find your home folder: the variable HOME is not set."));
        return 1;
    }

    const U3Environment folders = launchpadFolders(env);
    if (const std::optional<QString> failure = prepareDriveFolders(folders)) {
        tell(program, *failure);
        return 1;
    }
    if (!ownFiles.isEmpty()) {
        if (const std::optional<QString> failure = copyOwnFiles(ownFiles, folders.deviceExecPath))
            tell(program, *failure);
    }

    qputenv(kU3HostExecPath, QFile::encodeName(folders.hostExecPath));
    qputenv(kU3DevicePath, QFile::encodeName(folders.devicePath));
    qputenv(kU3DeviceExecPath, QFile::encodeName(folders.deviceExecPath));
    qputenv(kU3DeviceDocumentPath, QFile::encodeName(folders.deviceDocumentPath));
    char *const arguments[] = {argv[1], nullptr};
    ::execvp(argv[1], arguments); // a name without a "/" is looked up on PATH, as a shell does
    std::fprintf(stderr, "brindlecove: %s: %s\n", argv[1], std::strerror(errno));
    return errno == ENOENT ? 127 : 126;
}
