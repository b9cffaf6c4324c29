/*
 * Switches the store to another term's homework. The former term's lists are emptied first, then a
 * term is chosen by name or by fallback, and only a live choice runs the store's loader. The
 * chosen term, the loader's outcome and the label texts go back to the caller in one result.
 */
#include "active_term.h"

#include "record_store.h"
#include "values/clock.h"
#include "values/date_text.h"

QString daysLeftText(QDate today, QDate end)
{
    if (!end.isValid() || !today.isValid())
        return {};
    // The count is signed: from 1 May to 25 May it is 24, while a past end gives a negative number
    // and falls through to the last return.
    const qint64 days = today.daysTo(end);
    if (days == 1)
        return QStringLiteral("1 Day Left in Term");
    if (days > 1)
        return QString::number(days) + QStringLiteral(" Days Left in Term");
    return QStringLiteral("0 Days Left in Term");
}

namespace {

// Sets the ID, name and both dates together, so a later match replaces an earlier one completely.
// `i` counts from 1, as in the loops below.
void takeTerm(const RecordStore &store, int i, ActiveTermResult &result)
{
    int id = 0;
    encoding::toRecordNumber(store.terms.TermID.at(i), id);
    result.ActiveTermID = id;
    result.ActiveTermName = store.terms.TermName.at(i);
    result.ActiveTermStart = datetext::parse(store.terms.TermStart.at(i));
    result.ActiveTermEnd = datetext::parse(store.terms.TermEnd.at(i));
}

} // namespace

ActiveTermResult SetActiveTerm(RecordStore &store, const QString &termName, NoteIndex notes)
{
    ActiveTermResult result;
    store.ActiveTermID = 0;
    store.assignments.clear();
    store.studySessions.clear();
    if (notes == NoteIndex::Read)
        store.notes.clear();

    // Exact match over all terms, deleted ones included; the last one wins.
    const int count = store.terms.count();
    for (int i = 1; i <= count; ++i) {
        if (store.terms.TermName.at(i) == termName)
            takeTerm(store, i, result);
    }
    // Otherwise the last term that is not deleted.
    if (result.ActiveTermName.isEmpty()) {
        for (int i = count; i >= 1; --i) {
            if (store.terms.TermName.at(i) != kDeletedRecordMark) {
                takeTerm(store, i, result);
                break;
            }
        }
    }
    store.ActiveTermID = result.ActiveTermID;

    // The search by name can settle on a deleted term. Its ID is then set, but no homework is
    // loaded and the label reads as if no term were chosen.
    const bool live = !result.ActiveTermName.isEmpty() && result.ActiveTermName != kDeletedRecordMark;
    if (live) {
        result.loadOk = notes == NoteIndex::KeepLoaded ? store.ReloadAssignmentsAndStudySessionsKeepingNotes()
                                                       : store.LoadAssignmentsNotesAndStudySessions();
        result.homeworkLoaded = true;
        result.LabelTerm = result.ActiveTermName;
        result.LabelDaysLeft = daysLeftText(Clock::instance().today(), result.ActiveTermEnd);
    } else {
        // With KeepLoaded the notes were not emptied above, so this keeps them from outlasting the
        // term they belong to.
        store.notes.clear();
        result.LabelTerm = kNoTermSelected;
    }
    return result;
}
