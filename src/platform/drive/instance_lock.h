#pragma once

#include <QLockFile>
#include <QString>

// Only one planner runs at a time. The lock lives in a per-user runtime
// folder and names the process that holds it, so a lock left behind by a
// crashed run is recognised (its process is gone) and taken over.
class InstanceLock
{
public:
    // `lockFilePath` empty: the default place, defaultLockFilePath().
    explicit InstanceLock(const QString &lockFilePath = QString());
    ~InstanceLock();

    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock without waiting. False when another running process
    // holds it (or the lock file cannot be written at all).
    bool tryAcquire();
    bool isHeld() const { return m_lock.isLocked(); }
    void release();

    const QString &path() const { return m_path; }

    // <runtime folder of the user>/brindlecove.lock, falling back to the
    // temporary folder with the user's id in the name.
    static QString defaultLockFilePath();

private:
    QString m_path;
    QLockFile m_lock;
};
