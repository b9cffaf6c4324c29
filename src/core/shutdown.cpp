#include "shutdown.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "drive/folder.h"

#include <cerrno>

ShutdownOutcome Shutdown::run(ShutdownSteps &steps)
{
    ShutdownOutcome outcome;
    if (m_ran)
        return outcome;
    m_ran = true;
    outcome.ran = true;

    steps.stopTimers();

    // The marker lives on the host; whether it goes has no bearing on the
    // data folder, so its failure skips nothing.
    outcome.markerDeleted = steps.deleteProcessMarker();

    outcome.dataFolderReady = steps.dataFolderReady();
    if (outcome.dataFolderReady) {
        outcome.preferencesWritten = steps.writePreferences();
        outcome.backupsRotated = steps.rotateBackups();
        steps.nameFailedWrites();
    }

    steps.restoreWindowProcedure();
    steps.unloadForms();
    return outcome;
}

// The marker's name in the host's folder.
static QString processMarkerName(qint64 pid) { return QString::number(pid) + QStringLiteral(".PID"); }

QString processMarkerPath(const QString &hostExecPath, qint64 pid)
{
    return QDir(hostExecPath).filePath(processMarkerName(pid));
}

// Made and removed in the host's folder opened once: a link put in the
// marker's place is never written through.
bool createProcessMarker(const QString &hostExecPath, qint64 pid)
{
    QFile marker;
    return Folder::open(hostExecPath).openFile(marker, processMarkerName(pid), QIODevice::ReadWrite, true)
           && marker.resize(0);
}

bool deleteProcessMarker(const QString &hostExecPath, qint64 pid)
{
    const Folder folder = Folder::open(hostExecPath);
    return folder.remove(processMarkerName(pid)) || (folder.isOpen() && errno == ENOENT);
}
