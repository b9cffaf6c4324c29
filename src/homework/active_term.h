#pragma once

#include <QDate>
#include <QString>

class RecordStore;

// The active term: which term's homework is held in memory, and the two
// labels of the main window that show it.

inline const QString kNoTermSelected = QStringLiteral("No Term Selected");

// Start and end of the active term when none is active.
inline const QDate kNoTermDate = QDate(2000, 1, 1);

struct ActiveTermResult
{
    int ActiveTermID = 0;       // also set in the store
    QString ActiveTermName;     // "" when none
    QDate ActiveTermStart = kNoTermDate;
    QDate ActiveTermEnd = kNoTermDate;

    bool homeworkLoaded = false; // the term's assignments were reloaded
    bool loadOk = true;          // the loader reported no failure

    QString LabelTerm;           // the name, or "No Term Selected"
    QString LabelDaysLeft;       // "24 Days Left in Term", or ""
};

// The days-left text from `today` to `end`: "1 Day Left in Term",
// "<d> Days Left in Term", "0 Days Left in Term" when the end is today or
// past. An invalid end gives "".
QString daysLeftText(QDate today, QDate end);

// How SetActiveTerm comes by the note index: read again with the term's
// homework, or kept as a load of the same files just left it (see
// RecordStore::ReloadAssignmentsAndStudySessionsKeepingNotes).
enum class NoteIndex { Read, KeepLoaded };

// `SetActiveTerm`: empties the assignment, study-session and note-index lists,
// makes the last term named exactly `termName` active (deleted terms
// included), otherwise the last term that is not deleted, sets
// store.ActiveTermID, reloads the term's homework through the store's loader
// when a live term became active, and computes the labels with today's date
// from the Clock. The caller keeps ActiveTermName, start and end, sets the
// labels and asks for the "NewTerm" redraw.
ActiveTermResult SetActiveTerm(RecordStore &store, const QString &termName, NoteIndex notes = NoteIndex::Read);
