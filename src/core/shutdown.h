#pragma once

#include <QString>

// The main window's unload (`Form_Unload` of `frmMain`): the order of the
// steps and which failure skips which, over an interface the window
// implements.

class ShutdownSteps
{
public:
    virtual ~ShutdownSteps() = default;

    virtual void stopTimers() = 0;               // Timer1 and TimerButton off
    virtual bool deleteProcessMarker() = 0;      // true when gone (a missing marker is no failure)
    virtual bool dataFolderReady() = 0;          // the data folder held is still there, at its path
    virtual bool writePreferences() = 0;         // WritePreferences
    virtual bool rotateBackups() = 0;            // RotateBackups
    virtual void nameFailedWrites() = 0;         // what the two could not write, in one message
    virtual void restoreWindowProcedure() = 0;   // drop the minimum-size rule
    virtual void unloadForms() = 0;              // the other windows, most recently loaded first
};

struct ShutdownOutcome
{
    bool ran = false; // false when shut-down had already run
    bool markerDeleted = false;
    bool dataFolderReady = false;
    bool preferencesWritten = false;
    bool backupsRotated = false;
};

// Runs the unload once: stop the timers, delete the process marker, then,
// when the data folder is still there, write Preferences.ini and rotate the
// backups and name what they could not write, then restore the window
// procedure and unload the other forms. A marker that cannot be deleted and
// a Preferences.ini that cannot be written skip nothing else; only a data
// folder that is gone, or no longer the one its path names, skips the
// writing and the rotation. The last two steps run in every case. Only the
// naming step shows anything.
class Shutdown
{
public:
    // File > Exit and the close box both call this; a second call does nothing.
    ShutdownOutcome run(ShutdownSteps &steps);
    bool hasRun() const { return m_ran; }

private:
    bool m_ran = false;
};

// The program's own process marker: "<hostExecPath>/<pid>.PID".
QString processMarkerPath(const QString &hostExecPath, qint64 pid);
// Creates the marker empty (an old file of that name is emptied).
bool createProcessMarker(const QString &hostExecPath, qint64 pid);
// Deletes the marker when it exists; true when it is gone afterwards.
bool deleteProcessMarker(const QString &hostExecPath, qint64 pid);
