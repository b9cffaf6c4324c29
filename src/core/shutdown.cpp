#include "shutdown.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    }

    steps.restoreWindowProcedure();
    steps.unloadForms();
    return outcome;
}

QString processMarkerPath(const QString &hostExecPath, qint64 pid)
{
    return QDir(hostExecPath).filePath(QString::number(pid) + QStringLiteral(".PID"));
}

bool createProcessMarker(const QString &hostExecPath, qint64 pid)
{
    QFile marker(processMarkerPath(hostExecPath, pid));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    marker.close();
    return true;
}

bool deleteProcessMarker(const QString &hostExecPath, qint64 pid)
{
    const QString path = processMarkerPath(hostExecPath, pid);
    if (!QFileInfo::exists(path))
        return true;
    return QFile::remove(path);
}
