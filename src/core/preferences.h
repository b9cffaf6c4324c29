#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class Folder;

// Preferences.ini in the data folder: the main window's placement, the active
// term's name, the first day of the week and the tip-of-the-day settings.
// Twelve lines, each ended by CR LF; the reader takes the keys wherever they
// stand, without regard to sections.

inline const QString kPreferencesFileName = QStringLiteral("Preferences.ini");
// The reader looks at no more than this many bytes of the file (a written
// file has a few hundred); lines past the bound are ignored.
inline constexpr qint64 kPreferencesReadLimit = 64 * 1024;

inline const QString kStartSunday = QStringLiteral("Sunday");
inline const QString kStartMonday = QStringLiteral("Monday");
inline const QString kStartSaturday = QStringLiteral("Saturday");
inline const QString kYes = QStringLiteral("Yes");
inline const QString kNo = QStringLiteral("No");

// FormMainState values.
inline constexpr int kWindowNormal = 0;
inline constexpr int kWindowMinimised = 1;
inline constexpr int kWindowMaximised = 2;

struct Preferences
{
    int FormMainState = kWindowNormal;
    // Placement of the main window in pixels.
    int FormMainLocationX = 0;
    int FormMainLocationY = 0;
    int FormMainSizeX = 0;
    int FormMainSizeY = 0;
    // Read: `PreferredTermName`; written: `ActiveTermName`.
    QString ActiveTerm;
    QString StartDayofWeek = kStartSunday;
    QString ShowTipsAtStartup = kYes;
    int CurrentTip = 0;

    bool operator==(const Preferences &) const = default;
};

enum class PreferencesReadResult {
    Missing,  // no file (or unreadable): the defaults stand
    Complete, // read to the end
    Stopped,  // a value could not be taken: lines before it applied, the rest not
};

// `ReadPreferences`. `prefs` comes in with the window's default placement
// (centred, normal); the reader first sets the start day "Sunday" and tips
// "Yes", then applies the file line by line. Numbers are read in the C
// locale ("80", also "80.5" rounded half to even) and must fit in 16 bits.
// A placement value is applied only when 1 <= v < the screen's width (X, SizeX)
// or height (Y, SizeY) in pixels; otherwise it is ignored. FormMainState 2
// gives 2, any other number 0. A start day other than "Saturday", "Monday" or
// "Sunday" gives "Monday"; a tips value other than "No" or "Yes" gives "Yes".
// The term name is taken as it stands, blanks included. The file is
// kPreferencesFileName in `dataFolder` (DataPaths::data()).
PreferencesReadResult ReadPreferences(const Folder &dataFolder, QSize screenPixels, Preferences &prefs);

// The twelve lines, CR LF each, in the system's single-byte code page. When
// FormMainState is not 0 the four placement lines carry 0.
QByteArray preferencesText(const Preferences &prefs);

// `WritePreferences`: saves preferencesText() whole in `dataFolder`
// (Folder::saveWhole), so an old file stays whole until the new one is
// complete and synced. Returns false on any failure (a full disk, a failed
// write or sync, a read-only file).
bool WritePreferences(const Folder &dataFolder, const Preferences &prefs);
