/*
 * Moves a task, an assignment or an event between its edit form and a share file. The form's mode
 * gives the direction: in Edit mode the fields are checked by shareable and written, in any other
 * mode the file is read and the form filled from it. Nothing is stored as a record here; reading
 * only changes what the form shows. Notes have a box form and a record form, and each path
 * converts them to the one its receiver takes.
 */
#include "share_buttons.h"

#include "dialogs/dialog_support.h"
#include "event_edit.h"
#include "frm_assignment.h"
#include "frm_event.h"
#include "frm_task.h"
#include "input/typing_limits.h"
#include "record_store.h"
#include "recurrence_settings.h"
#include "values/clock.h"
#include "values/codec1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// An entry the list does not have gives index -1, which clears the choice instead of leaving the
// earlier one standing.
void selectEntry(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

// A share line holds what a record holds: a name with a character it cannot
// hold (a control character among them, which would break the line), notes
// with such a character (a control character but a line break or a tab among
// them), and notes longer than the record's `notesWidth`,
// are refused as the editor's OK refuses them, and nothing is written. An
// assignment's line carries its class by name: `className` is checked as a
// name too.
bool shareable(QWidget *form, const QLineEdit *name, const QPlainTextEdit *notes, int notesWidth,
               const QComboBox *className = nullptr)
{
    // The same text that the task and assignment shares write, so what is checked is what goes
    // out.
    const QString typed = typedNotes(notes);
    std::optional<FieldProblem> problem;
    // The checks run in the order class, name, characters in the notes, length of the notes. The
    // first problem found is kept and is the one reported.
    if (className)
        problem = unstorableLine(className->objectName(), className->currentText());
    if (!problem)
        problem = unstorableLine(name->objectName(), name->text());
    // A null message means the notes can be stored. The message is worked out even when a problem
    // is already known, but it does not replace that one.
    if (const QString message = codec1252::unstorableSharedNotesMessage(typed); !problem && !message.isNull())
        problem = FieldProblem{notes->objectName(), message};
    // Measured in the record's form, since the width is a limit on the record and the conversion
    // may change the length.
    if (!problem)
        problem = notesBeyondWidth(notes->objectName(), notesForRecord(typed), notesWidth);
    if (problem)
        reportProblem(form, *problem, MessageIcon::Information);
    return !problem;
}

} // namespace

// Reads and writes the form's widgets directly, apart from the date, which is kept in tempTaskDate
// and set through setTaskDate.
void ShareTask(FrmTask &f, const ShareContext &context)
{
    if (f.EditMode == DialogMode::Edit) {
        if (!shareable(&f, f.TextBoxDescription, f.TextBoxNotes, kTaskNotesWidth))
            return;
        TaskShare s;
        s.Description = f.TextBoxDescription->text();
        s.DateExists = f.CheckBoxDeadline->isChecked();
        // A task without a deadline still carries a date in its share, today's; DateExists tells
        // the reader whether it counts.
        s.Date = s.DateExists ? f.tempTaskDate : Clock::instance().today();
        s.Type = f.ComboType->currentText();
        s.Priority = f.ComboPriority->currentText();
        s.Notes = typedNotes(f.TextBoxNotes);
        WriteTaskShareFile(context, s);
        return;
    }
    // Without a share to read, the form stays as it is.
    const std::optional<TaskShare> s = ReadTaskShareFile(context);
    if (!s)
        return;
    f.TextBoxDescription->setText(lineForBox(s->Description));
    f.CheckBoxDeadline->setChecked(s->DateExists); // its click handler shows the label and the date's colour
    f.setTaskDate(s->Date);
    selectEntry(f.ComboType, s->Type);
    selectEntry(f.ComboPriority, s->Priority);
    f.TextBoxNotes->setPlainText(notesForBox(s->Notes));
}

// Works like ShareTask, but the class name is checked as well, and filling the form is left to
// fillShared.
void ShareAssignment(frmAssignment &f, const ShareContext &context)
{
    if (f.EditMode == DialogMode::Edit) {
        if (!shareable(&f, f.TextBoxDescription, f.TextBoxNotes, kAssignmentNotesWidth, f.ComboClassNameList))
            return;
        AssignmentShare s;
        s.ClassName = f.ComboClassNameList->currentText();
        s.Description = f.TextBoxDescription->text();
        s.Date = f.tempAssignmentDate;
        s.Type = f.ComboTypeList->currentText();
        s.Difficulty = f.ComboDifficulty->currentText();
        s.EstTime = f.ComboEstTime->currentText();
        s.Weight = f.ComboWeight->currentText();
        s.Notes = typedNotes(f.TextBoxNotes);
        WriteAssignmentShareFile(context, s);
        return;
    }
    const std::optional<AssignmentShare> s = ReadAssignmentShareFile(context);
    if (!s)
        return;
    // The shared class may not be in this form's list. The choice is then cleared before the form
    // is filled, and the form is marked as changed. If nothing was chosen, clearing would change
    // nothing, so the flag is left alone.
    if (f.ComboClassNameList->findText(s->ClassName) < 0 && f.ComboClassNameList->currentIndex() >= 0) {
        f.ComboClassNameList->setCurrentIndex(-1);
        f.ChangeFlag = true;
    }
    // fillShared is given the notes in record form, unlike the task's notes box above, which is
    // filled with notesForBox.
    f.fillShared(s->ClassName, s->Description, s->Date, s->Type, s->Difficulty, s->EstTime, s->Weight,
                 notesForRecord(s->Notes));
}

void ShareEvent(FrmEvent &f, const ShareContext &context)
{
    if (f.EditMode == DialogMode::Edit) {
        if (!shareable(&f, f.TextBoxEvent, f.TextBoxNotes, kEventNotesWidth))
            return;
        // The event is taken from the form as a whole and turned into fields, so the recurrence
        // settings come along with the texts.
        const EventFields e = eventFieldsOf(f.shownEvent());
        EventShare s;
        s.Description = e.Description;
        s.Date = e.Date;
        s.Type = e.Type;
        s.Time = e.Time;
        s.Recurrence = e.recurrence.Recurrence;
        // The fields hold their yes or no values as text. Only kTrueText counts as true, and
        // anything else is shared as false.
        s.SameDate = e.recurrence.SameDate == kTrueText;
        s.RepeatNumber = e.recurrence.RepeatNumber;
        s.RepeatDay = e.recurrence.RepeatDay;
        // The fields keep the weekdays as one mask and the share keeps them separately;
        // weekdayMask makes the way back when a share is read.
        s.RepeatDaily = weekdaysOfMask(e.recurrence.RepeatDaily);
        s.End = e.recurrence.End == kTrueText;
        s.EndDate = e.recurrence.EndDate;
        // These notes come from the event's fields in record form, not from the box, so they are
        // converted before they are written.
        s.Notes = notesForBox(e.Notes);
        WriteEventShareFile(context, s);
        return;
    }
    const std::optional<EventShare> s = ReadEventShareFile(context);
    if (!s)
        return;
    // The reverse of the block above, field by field. A field added to the share must be carried
    // in both blocks, or it is lost in one direction.
    EventFields e;
    e.Description = s->Description;
    e.Date = s->Date;
    e.Type = s->Type;
    e.Time = s->Time;
    e.recurrence.Recurrence = s->Recurrence;
    e.recurrence.SameDate = encoding::booleanText(s->SameDate);
    e.recurrence.RepeatNumber = s->RepeatNumber;
    e.recurrence.RepeatDay = s->RepeatDay;
    e.recurrence.RepeatDaily = weekdayMask(s->RepeatDaily);
    e.recurrence.End = encoding::booleanText(s->End);
    e.recurrence.EndDate = s->EndDate;
    e.Notes = notesForRecord(s->Notes);
    f.fillShared(e);
}
