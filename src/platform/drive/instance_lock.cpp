/*
 * Keeps one QLockFile on a path fixed at construction; tryAcquire() takes it, and release() or the
 * destructor gives it up.
 */
#include "drive/instance_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

InstanceLock::InstanceLock(const QString &lockFilePath)
    : m_path(lockFilePath.isEmpty() ? defaultLockFilePath() : lockFilePath), m_lock(m_path)
{
    // Never stale by age: a lock is given up only when its process is gone.
    m_lock.setStaleLockTime(0);
}

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::tryAcquire()
{
    // QLockFile must not be locked twice without an unlock between, so a repeated call ends here.
    if (m_lock.isLocked())
        return true;
    // QLockFile makes no folders itself; if this fails, tryLock() fails too and the caller gets
    // false.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return m_lock.tryLock(0);
}

void InstanceLock::release()
{
    if (m_lock.isLocked())
        m_lock.unlock();
}

QString InstanceLock::defaultLockFilePath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo info(runtime);
    if (!runtime.isEmpty() && info.isDir() && info.isWritable())
        return QDir(runtime).filePath(QStringLiteral("brindlecove.lock"));
    // The temporary folder is shared between users, so the id keeps their locks apart: user 1000
    // gets brindlecove-1000.lock.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("brindlecove-%1.lock").arg(::getuid()));
}
