/*
 * Carries a term from the chooser through the editor into the store. The chosen row is turned into
 * a term ID, the term's rows are copied into a parameter block for the editor, and its answer is
 * written back to the lists inside one joint save. Terms and classes are rows spread over parallel
 * lists, counted from 1, so a change must touch all lists of a row or leave their lengths alone;
 * the chooser's and editor's arrays count from 0.
 */
#include "term_flows.h"

#include "record_store.h"
#include "values/clock.h"
#include "values/date_text.h"

namespace {

// An entry that does not read as a number counts as 0, while the IDs handed out here start at 1,
// so the two are not confused.
int numberAt(const FieldList &list, int i)
{
    int value = 0;
    if (!list.recordNumberAt(i, value))
        return 0;
    return value;
}

// Starting from 0 lets an empty list give 1; IDs 3, 7 and 5 give 8. Gaps are not filled, so a
// number below the highest is not handed out again.
int highestPlusOne(const FieldList &ids)
{
    int highest = 0;
    for (int i = 1; i <= ids.count(); ++i)
        highest = qMax(highest, numberAt(ids, i));
    return highest + 1;
}

QDate dateOr(const QString &text, QDate fallback)
{
    const QDate date = datetext::parse(text);
    return date.isValid() ? date : fallback;
}

bool validRow(const TermChooserParams &chooser, int row)
{
    return row >= 0 && row < chooser.tempTermIDArray.size();
}

} // namespace

TermChooserParams FillTermChooser(const TermLists &terms, const QString &ActiveTermName)
{
    TermChooserParams params;
    for (int i = terms.count(); i >= 1; --i) {
        if (terms.TermName.at(i) == kDeletedRecordMark)
            continue;
        // Both lists grow together, so one row number finds the ID and the name. With terms A, a
        // deleted one and C, row 0 is C and row 1 is A.
        params.tempTermIDArray.append(numberAt(terms.TermID, i));
        params.ComboTermList.append(terms.TermName.at(i));
    }
    const bool any = !params.tempTermIDArray.isEmpty();
    params.ButtonEditEnabled = any;
    params.ButtonActiveEnabled = any;
    // A name that no live term bears gives row -1, which validRow refuses; of two equal names the
    // one stored last is selected.
    if (any && !ActiveTermName.isEmpty())
        params.selectedRow = int(params.ComboTermList.indexOf(ActiveTermName));
    return params;
}

int NextTermID(const TermLists &terms)
{
    return highestPlusOne(terms.TermID);
}
int NextClassIDOf(const ClassLists &classes)
{
    return highestPlusOne(classes.ClassID);
}

CourseScheduleParams PrepareCourseSchedule(const RecordStore &store, int termID, QDate today)
{
    CourseScheduleParams params;
    params.tempTermStart = today;
    params.tempTermEnd = today;
    const TermLists &terms = store.terms;
    for (int i = 1; i <= terms.count(); ++i) {
        if (numberAt(terms.TermID, i) != termID)
            continue;
        params.tempTermName = terms.TermName.at(i);
        params.tempTermStart = dateOr(terms.TermStart.at(i), today);
        params.tempTermEnd = dateOr(terms.TermEnd.at(i), today);
    }
    const ClassLists &classes = store.classes;
    params.NextClassID = NextClassIDOf(classes);
    for (int i = 1; i <= classes.count(); ++i) {
        if (numberAt(classes.ClassTermLink, i) != termID)
            continue;
        // Deleted classes are passed on too. Saving an edit removes all the term's class rows and
        // adds back just those the editor returns, so a class left out here would be lost from the
        // store.
        params.classes.append(numberAt(classes.ClassID, i), classes.ClassName.at(i),
                              classes.ClassForeColor.at(i), classes.ClassBackColor.at(i),
                              classes.ClassNotes.at(i));
    }
    return params;
}

CourseScheduleParams PrepareCourseScheduleBasedOn(const RecordStore &store, int baseTermID, QDate today)
{
    CourseScheduleParams params;
    params.EditMode = TermEditMode::NewBasedOn;
    params.tempTermStart = today;
    params.tempTermEnd = today;
    const TermLists &terms = store.terms;
    for (int i = 1; i <= terms.count(); ++i) {
        if (numberAt(terms.TermID, i) != baseTermID)
            continue;
        params.tempTermName = terms.TermName.at(i);
        params.tempTermEnd = today.addDays(kNewTermDays);
    }
    const ClassLists &classes = store.classes;
    params.NextClassID = NextClassIDOf(classes);
    for (int i = 1; i <= classes.count(); ++i) {
        if (numberAt(classes.ClassTermLink, i) != baseTermID || classes.ClassName.at(i) == kDeletedRecordMark)
            continue;
        // Each copy takes the next free ID, which then moves on: with 9 free and two live classes
        // the copies get 9 and 10, and 11 is handed to the editor.
        params.classes.append(params.NextClassID, classes.ClassName.at(i), classes.ClassForeColor.at(i),
                              classes.ClassBackColor.at(i), classes.ClassNotes.at(i));
        ++params.NextClassID;
    }
    return params;
}

// The rows go at the end, one entry in each list per row so that the lists stay aligned. The ID is
// not checked here: for an edit the old rows must be removed first, or the ID would stand twice.
void AddTermFromCourseSchedule(RecordStore &store, int termID, const CourseScheduleResult &result)
{
    using termschedule::withoutTrailingBlanks;
    const QString id = QString::number(termID);
    TermLists &terms = store.terms;
    terms.TermID.append(id);
    terms.TermName.append(withoutTrailingBlanks(result.TermName));
    terms.TermStart.append(datetext::format(result.tempTermStart));
    terms.TermEnd.append(datetext::format(result.tempTermEnd));

    const ClassSchedule &schedule = result.classes;
    ClassLists &classes = store.classes;
    for (int i = 0; i < schedule.count(); ++i) {
        classes.ClassID.append(QString::number(schedule.tempClassIDArray.at(i)));
        classes.ClassTermLink.append(id);
        classes.ClassName.append(withoutTrailingBlanks(schedule.tempClassNameArray.at(i)));
        classes.ClassForeColor.append(withoutTrailingBlanks(schedule.tempClassForeColorArray.at(i)));
        classes.ClassBackColor.append(withoutTrailingBlanks(schedule.tempClassBackColorArray.at(i)));
        classes.ClassNotes.append(withoutTrailingBlanks(schedule.tempClassNotesArray.at(i)));
    }
}

void RemoveTermFromCollections(RecordStore &store, int termID)
{
    TermLists &terms = store.terms;
    // Going from the last row down, a removal shifts only rows already looked at; counting up, the
    // row after a removed one would be skipped.
    for (int i = terms.count(); i >= 1; --i) {
        if (numberAt(terms.TermID, i) != termID)
            continue;
        for (FieldList *list : {&terms.TermID, &terms.TermName, &terms.TermStart, &terms.TermEnd})
            list->removeAt(i);
    }
    ClassLists &classes = store.classes;
    for (int i = classes.count(); i >= 1; --i) {
        if (numberAt(classes.ClassTermLink, i) != termID)
            continue;
        for (FieldList *list : {&classes.ClassID, &classes.ClassTermLink, &classes.ClassName,
                                &classes.ClassForeColor, &classes.ClassBackColor, &classes.ClassNotes})
            list->removeAt(i);
    }
}

// Only the names are overwritten. The rows keep their IDs, so NextTermID and NextClassIDOf still
// count them and a new term cannot take over the deleted term's classes.
void MarkTermDeleted(RecordStore &store, int termID)
{
    for (int i = store.terms.count(); i >= 1; --i) {
        if (numberAt(store.terms.TermID, i) == termID)
            store.terms.TermName.replace(i, kDeletedRecordMark);
    }
    for (int i = store.classes.count(); i >= 1; --i) {
        if (numberAt(store.classes.ClassTermLink, i) == termID)
            store.classes.ClassName.replace(i, kDeletedRecordMark);
    }
}

std::optional<QString> ShowClassSchedule(RecordStore &store, HomeworkForms &forms,
                                         const QString &ActiveTermName)
{
    const TermChooserParams chooser = FillTermChooser(store.terms, ActiveTermName);
    const std::optional<TermChooserResult> choice = forms.SelectCourseSchedule(chooser);
    if (!choice)
        return std::nullopt;
    const bool rowChosen = validRow(chooser, choice->selectedRow);
    if (choice->MakeActive) {
        if (!rowChosen)
            return std::nullopt;
        return chooser.ComboTermList.at(choice->selectedRow);
    }

    const QDate today = Clock::instance().today();
    CourseScheduleParams params;
    int termID = 0;
    QString chosenName;
    if (choice->NewCourse) {
        termID = NextTermID(store.terms);
        if (rowChosen && choice->CheckBoxBasedOnTerm) {
            params =
                PrepareCourseScheduleBasedOn(store, chooser.tempTermIDArray.at(choice->selectedRow), today);
            chosenName = chooser.ComboTermList.at(choice->selectedRow);
        } else {
            params = PrepareCourseSchedule(store, termID, today);
            params.EditMode = TermEditMode::New;
        }
    } else {
        if (!rowChosen)
            return std::nullopt;
        termID = chooser.tempTermIDArray.at(choice->selectedRow);
        params = PrepareCourseSchedule(store, termID, today);
        params.EditMode = TermEditMode::Edit;
        chosenName = chooser.ComboTermList.at(choice->selectedRow);
    }
    for (int i = 1; i <= store.terms.count(); ++i) {
        // An edited term's own name is in this list too; chosenName tells the editor which one it
        // is, and stays empty for a new term without a base.
        if (store.terms.TermName.at(i) != kDeletedRecordMark)
            params.tempPreviousTermNamesArray.append(store.terms.TermName.at(i));
    }
    params.ThisTermsPreviousName = chosenName;

    const std::optional<CourseScheduleResult> result = forms.CourseSchedule(params);
    if (!result)
        return std::nullopt;

    // Trimmed the same way as the name that AddTermFromCourseSchedule stores, so that the two
    // match when the caller activates the term by name.
    const QString newName = termschedule::withoutTrailingBlanks(result->TermName);
    const bool wasActive = !chosenName.isEmpty() && chosenName == ActiveTermName;
    std::optional<QString> activate;
    // The term and its classes: one save, both files stored whole or neither.
    const bool saved = store.saveTogether([&] {
        if (params.EditMode != TermEditMode::Edit) {
            AddTermFromCourseSchedule(store, termID, *result);
            activate = newName; // a new term always becomes the active term
        } else if (result->DeleteFlag) {
            MarkTermDeleted(store, termID);
            if (wasActive)
                activate = ActiveTermName; // matches nothing now: the last live term takes over
        } else {
            // The edited term keeps its ID but moves to the end of the lists, and so to the top of
            // the chooser next time.
            RemoveTermFromCollections(store, termID);
            AddTermFromCourseSchedule(store, termID, *result);
            if (wasActive)
                activate = newName;
        }
        return store.SaveTermsAndClasses();
    });
    // The name to activate was set before the files were written, so a failed save has to drop it
    // here.
    if (!saved)
        return std::nullopt;
    return activate;
}
