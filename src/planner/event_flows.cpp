#include "event_flows.h"

#include "event_edit.h"
#include "values/date_text.h"

namespace {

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

// The lists of one event after its number and ID, with the value each
// takes from the fields, in the order the flows change them.
struct ListValue
{
    FieldList EventLists::*list;
    QString value;
};

std::array<ListValue, 13> listValues(const EventFields &f)
{
    return {{{&EventLists::EventDate, datetext::format(f.Date)},
             {&EventLists::EventDescription, f.Description},
             {&EventLists::EventType, f.Type},
             {&EventLists::EventTime, f.Time},
             {&EventLists::EventReminder, f.Reminder},
             {&EventLists::EventRecurrence, f.recurrence.Recurrence},
             {&EventLists::EventSameDate, f.recurrence.SameDate},
             {&EventLists::EventRepeatNumber, f.recurrence.RepeatNumber},
             {&EventLists::EventRepeatDay, f.recurrence.RepeatDay},
             {&EventLists::EventRepeatDaily, f.recurrence.RepeatDaily},
             {&EventLists::EventEnd, f.recurrence.End},
             {&EventLists::EventEndDate, datetext::format(f.recurrence.EndDate)},
             {&EventLists::EventNotes, f.Notes}}};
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
    const QString number = QString::number(store.NextEventRecord());
    EventLists &e = store.events;
    e.EventRecordNo.append(number);
    e.EventID.append(number);
    for (const ListValue &item : listValues(f))
        (e.*item.list).append(item.value);

    fillBuffer(store.CurrentEvent, number, number, f);
    if (!store.SaveEventRecord(0))
        e.truncate(e.count() - 1); // the writer has told the user; the counter stays
    return true;
}

bool EditEvent(RecordStore &store, PlannerForms &forms, int index)
{
    EventLists &e = store.events;
    if (index < 1 || index > e.count())
        return false;

    EventParams params;
    params.EditMode = DialogMode::Edit;
    params.tempEventDate = datetext::parse(e.EventDate.at(index));
    params.tempEventDescription = e.EventDescription.at(index);
    params.tempEventType = e.EventType.at(index);
    params.tempEventTime = e.EventTime.at(index);
    params.tempEventReminder = e.EventReminder.at(index);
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
    for (const ListValue &item : listValues(f))
        (e.*item.list).replace(index, item.value);

    fillBuffer(store.CurrentEvent, e.EventRecordNo.at(index), e.EventID.at(index), f);
    store.SaveEventRecord(encoding::recordNumberToRewrite(store.CurrentEvent.CurrentEventRecordNo));
    return true;
}
