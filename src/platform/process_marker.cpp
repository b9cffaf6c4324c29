/*
 * Keeps a process marker as a file on disk, its path fixed at construction; a default-made marker
 * has no path, so create() fails and removeIfPresent() succeeds.
 */
#include "process_marker.h"

#include <QFile>
#include <QFileInfo>

ProcessMarker::ProcessMarker(const QString &hostExecPath, qint64 processId)
    : m_path(pathFor(hostExecPath, processId))
{
}

QString ProcessMarker::pathFor(const QString &hostExecPath, qint64 processId)
{
    return hostExecPath + QLatin1Char('/') + QString::number(processId) + QStringLiteral(".PID");
}

bool ProcessMarker::create() const
{
    if (m_path.isEmpty())
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.close();
    return true;
}

bool ProcessMarker::removeIfPresent() const
{
    if (m_path.isEmpty())
        return true;
    // exists() follows links and is false for a dangling one, which isSymLink() still catches for
    // removal.
    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(m_path);
}
