/*
 * Runs the event editor for a new or an existing event and carries its outcome into the record
 * store. Both flows build a parameter block, wait for the dialog and stop without touching the
 * store when it gives no result. Otherwise the result becomes one EventFields value, which is used
 * twice: as items for the parallel event lists and as the CurrentEvent buffer for the writer. The
 * buffer is filled inside the callback handed to the storing helper, directly before the save.
 */
#include "event_flows.h"

#include "event_edit.h"
#include "record_items.h"
#include "values/date_text.h"

namespace {

// The number and ID come as separate arguments because EventFields holds just what the dialog can
// change. Dates go in as QDate here, while listItems turns the same dates into text.
void fillBuffer(EventBuffer &b, const QString &recordNo, const QString &id, const EventFields &f)
{
    b.CurrentEventRecordNo = recordNo;
    b.CurrentEventID = id;
    b.CurrentEventDate = f.Date;
    b.CurrentEventDescription = f.Description;
    b.CurrentEventType = f.Type;
    b.CurrentEventTime = f.Time;
    b.CurrentEventReminder = f.Reminder;
    b.CurrentEventRecurrence = f.recurrence.Recurrence;
    b.CurrentEventSameDate = f.recurrence.SameDate;
    b.CurrentEventRepeatNumber = f.recurrence.RepeatNumber;
    b.CurrentEventRepeatDay = f.recurrence.RepeatDay;
    b.CurrentEventRepeatDaily = f.recurrence.RepeatDaily;
    b.CurrentEventEnd = f.recurrence.End;
    b.CurrentEventEndDate = f.recurrence.EndDate;
    b.CurrentEventNotes = f.Notes;
}

// The lists of one event after its number and ID, with the item each takes
// from the fields.
RecordItems<EventLists> listItems(const EventFields &f)
{
    using L = EventLists;
    // The two date lists hold text, so dates pass through datetext::format here and come back
    // through datetext::parse in EditEvent.
    return {{&L::EventDate, datetext::format(f.Date)},
            {&L::EventDescription, f.Description},
            {&L::EventType, f.Type},
            {&L::EventTime, f.Time},
            {&L::EventReminder, f.Reminder},
            {&L::EventRecurrence, f.recurrence.Recurrence},
            {&L::EventSameDate, f.recurrence.SameDate},
            {&L::EventRepeatNumber, f.recurrence.RepeatNumber},
            {&L::EventRepeatDay, f.recurrence.RepeatDay},
            {&L::EventRepeatDaily, f.recurrence.RepeatDaily},
            {&L::EventEnd, f.recurrence.End},
            {&L::EventEndDate, datetext::format(f.recurrence.EndDate)},
            {&L::EventNotes, f.Notes}};
}

} // namespace

bool NewEvent(RecordStore &store, PlannerForms &forms, QDate ClickedDate)
{
    EventParams params;
    params.EditMode = DialogMode::New;
    params.FormSmall = true;
    params.ClickedDate = ClickedDate;
    const std::optional<EventResult> result = forms.editEvent(params);
    if (!result)
        return false;

    const EventFields f = eventFieldsOf(*result);
    // The number is taken after the dialog was accepted, and the same text serves as record number
    // and ID.
    const QString number = QString::number(store.NextEventRecord());
    storeNewRecord(store, store.events,
                   numberedItems(&EventLists::EventRecordNo, &EventLists::EventID, number, listItems(f)), [&] {
                       fillBuffer(store.CurrentEvent, number, number, f);
                       // Zero stands for a new record to append; EditEvent passes the number of
                       // the record to rewrite instead.
                       return store.SaveEventRecord(0);
                   });
    // True says that the dialog was accepted; the outcome of the save is not part of it.
    return true;
}

bool EditEvent(RecordStore &store, PlannerForms &forms, int index)
{
    EventLists &e = store.events;
    // With three events, 1 to 3 pass, while 0 and 4 return before an item is read or the dialog
    // opens.
    if (index < 1 || index > e.count())
        return false;

    EventParams params;
    params.EditMode = DialogMode::Edit;
    // The list holds text. If no valid date comes out of it, the editor shows today instead.
    params.tempEventDate = datetext::parse(e.EventDate.at(index));
    params.tempEventDescription = e.EventDescription.at(index);
    params.tempEventType = e.EventType.at(index);
    params.tempEventTime = e.EventTime.at(index);
    params.tempEventReminder = e.EventReminder.at(index);
    // A reference, so the assignments below fill the parameter block itself.
    StoredRecurrence &r = params.tempEventRecurrence;
    r.Recurrence = e.EventRecurrence.at(index);
    r.SameDate = e.EventSameDate.at(index);
    r.RepeatNumber = e.EventRepeatNumber.at(index);
    r.RepeatDay = e.EventRepeatDay.at(index);
    r.RepeatDaily = e.EventRepeatDaily.at(index);
    r.End = e.EventEnd.at(index);
    r.EndDate = datetext::parse(e.EventEndDate.at(index));
    params.tempEventNotes = e.EventNotes.at(index);
    // A recurring event opens with its recurrence shown.
    params.FormSmall = r.Recurrence == eventtext::recurrence(Recurrence::None);
    const std::optional<EventResult> result = forms.editEvent(params);
    if (!result)
        return false;

    const EventFields f = eventFieldsOf(*result);
    storeEditedRecord(store, e, index, listItems(f), [&] {
        fillBuffer(store.CurrentEvent, e.EventRecordNo.at(index), e.EventID.at(index), f);
        // The number to rewrite is read from CurrentEvent, so fillBuffer has to run first.
        return store.SaveEventRecord(encoding::recordNumberToRewrite(store.CurrentEvent.CurrentEventRecordNo));
    });
    return true;
}
