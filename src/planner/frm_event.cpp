// The event editor's showing, its result and its buttons.

#include "frm_event.h"

#include "access/accessible_controls.h"
#include "date_box.h"
#include "input/input_modality.h"
#include "input/typing_limits.h"
#include "look/drawing_surface.h"
#include "popup_date_picker.h"
#include "record_store.h"
#include "values/clock.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Fills the controls from the parameter block. The event date is set before the recurrence is
// worked out, because both recurrence helpers take StoreEventDate, and the changed flag is cleared
// after the filling.
void FrmEvent::Form_Activate(const EventParams &params)
{
    FormSmall = params.FormSmall;
    applyLayoutRule();

    EditMode = params.EditMode;
    // Starts from the frame's present settings with the recurrence put back to None. The branch
    // below adjusts this copy, and the frame receives it in one load afterwards.
    RecurrenceSettings settings = recurrence->settings();
    settings.Recurrence = ::Recurrence::None;
    if (EditMode == DialogMode::New) {
        setWindowTitle(QStringLiteral("Brindlecove - New Event"));
        TextBoxEvent->clear();
        TextBoxNotes->clear();
        ComboTime->setCurrentIndex(0);
        ComboRemindMe->setCurrentIndex(0);
        ComboType->setCurrentIndex(0);
        showEventDate(params.ClickedDate.isValid() ? params.ClickedDate : Clock::instance().today());
        showNewEventRecurrence(settings, StoreEventDate);
        ButtonDelete->setEnabled(false);
    } else if (EditMode == DialogMode::Edit) {
        setWindowTitle(QStringLiteral("Brindlecove - Edit Event"));
        TextBoxEvent->setText(lineForBox(params.tempEventDescription));
        TextBoxNotes->setPlainText(notesForBox(params.tempEventNotes));
        // A stored value outside a list (a damaged record) shows the list's
        // first entry, "None".
        ComboTime->setCurrentText(listEntryOrFirst(eventTimes(), params.tempEventTime));
        ComboType->setCurrentText(listEntryOrFirst(eventTypes(), params.tempEventType));
        ComboRemindMe->setCurrentText(listEntryOrFirst(eventReminders(), params.tempEventReminder));
        // A stored date that does not read as one shows today.
        showEventDate(params.tempEventDate.isValid() ? params.tempEventDate : Clock::instance().today());
        showStoredRecurrence(settings, params.tempEventRecurrence, StoreEventDate);
        ButtonDelete->setEnabled(true);
    }
    recurrence->load(settings);
    LabelDate->setText(dateCaption(settings.Recurrence));
    // Repeated after the caption is set, as in the recurrenceChanged handler, so that the spoken
    // name matches the caption shown.
    nameByLabel(TextboxEventDate, LabelDate);
    ButtonShare->setText(QStringLiteral("Share"));

    TextBoxEvent->setFocus(Qt::OtherFocusReason);
    // The fills above ran the change handlers. Without this, Cancel would treat an untouched
    // dialog as edited.
    clearFlags();
    datePicker->SetCalendarDayHeaders();
    datePicker->HideCalendar();
}

// Keeps the stored date and the date box in step; shownEvent reads the stored one, so a new date
// has to come through here.
void FrmEvent::showEventDate(QDate date)
{
    StoreEventDate = date;
    TextboxEventDate->setDate(date);
}

EventResult FrmEvent::shownEvent() const
{
    EventResult r;
    r.TextBoxEvent = TextBoxEvent->text();
    r.ComboType = ComboType->currentText();
    r.ComboTime = ComboTime->currentText();
    r.ComboRemindMe = ComboRemindMe->currentText();
    // The way back from notesForBox, which prepared the stored notes for the box.
    r.TextBoxNotes = notesForRecord(typedNotes(TextBoxNotes));
    r.StoreEventDate = StoreEventDate;
    r.recurrence = recurrence->settings();
    return r;
}

// ---------------------------------------------------------------------------
// Layout, dates and share files

void FrmEvent::applyLayoutRule()
{
    // FormSmall is read first and flipped afterwards. Opened with true, the dialog shows compact
    // and keeps false; the next press on the link then shows it expanded and keeps true.
    showLayout(!FormSmall);
    FormSmall = !FormSmall;
}

void FrmEvent::LabelViewRecurring_Click() { applyLayoutRule(); }

bool FrmEvent::eventFilter(QObject *watched, QEvent *event)
{
    // A QLabel has no clicked signal, so the release of the mouse over the link is caught here.
    // The event still goes on to the base class.
    if (watched == LabelViewRecurring && event->type() == QEvent::MouseButtonRelease)
        LabelViewRecurring_Click();
    return QDialog::eventFilter(watched, event);
}

void FrmEvent::EventDatePicked(QDate picked)
{
    // The date box has no change handler besides this one, so the edit is marked by hand.
    markChanged();
    showEventDate(picked);
    // This call is given no date, so the new one must already be in StoreEventDate.
    recurrence->eventDatePicked();
}

void FrmEvent::fillShared(const EventFields &fields)
{
    TextBoxEvent->setText(lineForBox(fields.Description));
    // Without a valid date in the shared fields, the editor keeps the date it has.
    if (fields.Date.isValid())
        showEventDate(fields.Date);
    ComboType->setCurrentText(listEntryOrFirst(eventTypes(), fields.Type));
    ComboTime->setCurrentText(listEntryOrFirst(eventTimes(), fields.Time));

    RecurrenceSettings settings = recurrence->settings();
    readSharedRecurrence(settings, fields.recurrence, StoreEventDate);
    // Settings equal to the present ones are neither loaded again nor counted as an edit.
    if (!(settings == recurrence->settings())) {
        recurrence->load(settings);
        markChanged();
    }
    TextBoxNotes->setPlainText(notesForBox(fields.Notes));

    // A share file's dates show in the short form, until a pick or a
    // proposal writes them again.
    TextboxEventDate->setDate(StoreEventDate, DateBox::Form::Short);
    recurrence->TextboxEndDate->setDate(recurrence->settings().StoreEndDate, DateBox::Form::Short);
}

void FrmEvent::picHelp_Click() { askWhatsThis(picHelp); }

// ---------------------------------------------------------------------------
// OK, Cancel, Delete and the close box

void FrmEvent::ButtonOK_Click()
{
    // Taken once, so that the values checked are the very ones handed on.
    const EventResult shown = shownEvent();
    // A problem is reported and the dialog stays open with its entries as they are.
    if (const std::optional<FieldProblem> problem = ValidateEvent(shown)) {
        reportProblem(this, *problem, MessageIcon::None);
        return;
    }
    DeleteFlag = false;
    acceptWith(shown);
}

QString FrmEvent::cancelQuestion() const
{
    return EditMode == DialogMode::New ? eventmsg::kCancelNew : eventmsg::kCancelEdit;
}

// Calls showLayout directly because applyLayoutRule toggles: in a compact dialog FormSmall is
// false, and the rule would expand it.
void FrmEvent::hideStep() { showLayout(false); }

void FrmEvent::ButtonDelete_Click()
{
    // Cleared before the question, so an answer of No leaves the flag false.
    DeleteFlag = false;
    askYesNo(kProgramTitle, eventmsg::kConfirmDelete, [this] {
        DeleteFlag = true;
        // The mark goes into the name box first because shownEvent reads the name from there. This
        // path does not run ValidateEvent, so the other fields pass as they stand.
        TextBoxEvent->setText(kDeletedRecordMark);
        acceptWith(shownEvent());
    });
}
