/*
 * Turns stored class and assignment fields into the texts that list rows and captions show. The
 * three class readers share one range-checked lookup, and the caption and the day filter both
 * follow the Range choice. Nothing is changed here, so results reflect the store and choices at
 * the call.
 */
#include "assignment_rows.h"

#include "record_store.h"
#include "values/date_text.h"

namespace {

template<class Lists>
const QString &classText(const RecordStore &store, int c, FieldList Lists::*field)
{
    // Callers get a reference, so the empty text is static: a local one would be gone on return.
    static const QString none;
    // With 3 classes, 1 to 3 are read; 0 and 4 give the empty text.
    return c >= 1 && c <= store.classes.count() ? (store.classes.*field).at(c) : none;
}

} // namespace

const QString &className(const RecordStore &store, int c) { return classText(store, c, &ClassLists::ClassName); }
const QString &classForeColor(const RecordStore &store, int c)
{
    return classText(store, c, &ClassLists::ClassForeColor);
}
const QString &classBackColor(const RecordStore &store, int c)
{
    return classText(store, c, &ClassLists::ClassBackColor);
}

std::optional<QDate> rangeDay(const ListChoices &choices)
{
    if (choices.range == kRangeDay)
        return choices.ClickedDate;
    return std::nullopt;
}

QString listTitle(const ListChoices &choices, const QString &dayPrefix, const QString &termPrefix)
{
    // Tested before the range, so Range "Day" has no caption either without an active term.
    if (!hasActiveTerm(choices.ActiveTermName))
        return {};
    if (choices.range == kRangeDay)
        return dayPrefix + datetext::longDate(choices.ClickedDate);
    return termPrefix + choices.ActiveTermName;
}

// `assignment` is not range-checked here, so the caller must pass a valid one.
ListCell assignmentCell(const AssignmentLists &a, int assignment, const QString &className, ListColumnName column)
{
    switch (column) {
    case ListColumnName::Class:
        return ListCell::fitted(className);
    case ListColumnName::Type:
        return ListCell::plain(a.AssignmentType.at(assignment).trimmed());
    case ListColumnName::Description:
        return ListCell::fitted(a.AssignmentDescription.at(assignment));
    case ListColumnName::Difficulty:
        return ListCell::plain(a.AssignmentDifficulty.at(assignment).trimmed());
    default:
        return {};
    }
}

QString mediumDateCell(const QString &dateText)
{
    const QDate date = datetext::parse(dateText);
    return date.isValid() ? datetext::mediumDate(date) : QString();
}
