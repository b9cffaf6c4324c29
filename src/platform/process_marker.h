#pragma once

#include <QString>

// A process marker is an empty file named after a process id ("1234.PID")
// in the host folder that the launcher names; the launchpad reads them to
// know which of its programs still run.
class ProcessMarker
{
public:
    ProcessMarker() = default;
    ProcessMarker(const QString &hostExecPath, qint64 processId);

    // The folder, a path separator, the id in decimal, ".PID". The folder
    // text is used as given.
    static QString pathFor(const QString &hostExecPath, qint64 processId);

    const QString &path() const { return m_path; }
    bool isSet() const { return !m_path.isEmpty(); }

    // Creates the file empty; an old file of that name is emptied.
    bool create() const;
    // Deletes the file when it exists. True when it is gone afterwards
    // (a missing file is no failure).
    bool removeIfPresent() const;

private:
    QString m_path;
};
