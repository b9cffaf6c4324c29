#pragma once

#include "dialogs/dialog_support.h"
#include "recurrence_settings.h"
#include "record_layout.h"
#include "task_edit.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What the event editor is opened with and what it gives back, its OK rules,
// and how its result becomes the fields of an event record. No widget code:
// the flows and their tests use these without a window.

// The typing limit of the name box; the record field holds 60.
inline constexpr int kEventDescriptionTyped = 50;
// The width of the notes field as stored: a line break takes two.
inline constexpr int kEventNotesWidth = kEventRecord.field(&EventLists::EventNotes).width;

// The lists of the Type, Time and Advance Notice boxes, in their order.
const QStringList &eventTypes();     // "None", "Class", ... "Work"
const QStringList &eventTimes();     // "None", "12:00 am", "12:05 am", ... "11:55 pm"
const QStringList &eventReminders(); // "None", "1 Day", "2 Days" ... "30 Days"

// The dialog's parameter block: how it is opened and, for a stored event, the
// event's fields as the lists hold them.
struct EventParams
{
    DialogMode EditMode = DialogMode::New;
    // True opens the dialog compact (recurrence hidden), false expanded.
    bool FormSmall = true;
    QDate ClickedDate; // the main window's selected day: a new event's date

    // For "Edit".
    QDate tempEventDate; // invalid when the stored text is not a date (today is shown)
    QString tempEventDescription;
    QString tempEventType;
    QString tempEventTime;
    QString tempEventReminder;
    StoredRecurrence tempEventRecurrence; // Recurrence, SameDate, RepeatNumber, RepeatDay, RepeatDaily, End, EndDate
    QString tempEventNotes; // line breaks as stored: CR LF
};

// What the caller reads after OK (or a confirmed Delete).
struct EventResult
{
    QString TextBoxEvent; // the name as typed, not trimmed; "DELETED RECORD" after Delete
    QString ComboType = QStringLiteral("None");
    QString ComboTime = QStringLiteral("None");
    QString ComboRemindMe = QStringLiteral("None");
    QString TextBoxNotes; // line breaks as stored: CR LF
    QDate StoreEventDate;
    RecurrenceSettings recurrence;
};

// The OK rules in their order; the first that fails. A name that would read
// back as the deleted mark and any text the record cannot hold are refused
// too: the name after the empty check, the notes last.
std::optional<FieldProblem> ValidateEvent(const EventResult &event);

// Whether the Nth day or weekday `choice` names days that `date` is one of.
bool recursOnItsOwnDate(const RepeatChoice &choice, QDate date);

// One event's fields as a record stores them (and a share line carries them,
// but for the reminder).
struct EventFields
{
    QDate Date;
    QString Description, Type, Time, Reminder;
    StoredRecurrence recurrence; // every field, whatever the recurrence
    QString Notes;               // CR LF
};

// The fields of an event as the editor leaves it: a monthly event stores
// its monthly setting, every other event its yearly one; the weekday ticks
// and the end date are stored whatever the recurrence.
EventFields eventFieldsOf(const EventResult &event);

// The messages and questions of the event editor.
namespace eventmsg {
inline const QString kNoName = QStringLiteral("This Event has no name.");
// The name that marks deleted events.
inline const QString kDeletedMark = QStringLiteral("There is already an Event with this name.");
inline const QString kNoDays = QStringLiteral("This Event is set to recur Daily, but no days have been selected.");
inline const QString kEndBeforeStart = QStringLiteral("The 'End on' Date occurs before the Event Date.");
inline const QString kNotOnItsOwnDate = QStringLiteral("This Event does not recur on the same days that it starts on.");
inline const QString kCancelNew = QStringLiteral("Cancel this Event?");
inline const QString kCancelEdit = QStringLiteral("Cancel all changes to this Event?");
inline const QString kConfirmDelete = QStringLiteral("Are you sure you want to Delete this Event?");
} // namespace eventmsg
