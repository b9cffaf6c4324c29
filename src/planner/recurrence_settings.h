#pragma once

#include "event_rule.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

// The recurrence settings of the event editor as plain values, and what the
// editor proposes when a recurrence is chosen or the event date is picked.
// No widget code: the editor's lower part (RecurrenceFrame) shows these
// values and hands every choice to the functions below.

// The lists of the monthly and yearly number and day boxes.
const QStringList &repeatNumberList(); // "First" ... "Fourth", "Last"
const QStringList &repeatDayList();    // "Day", "Monday" ... "Sunday"

// A monthly or a yearly setting.
struct RepeatChoice
{
    bool ThisDate = true; // "This Date Every Month/Year"; otherwise "The" Number Day
    QString Number = QStringLiteral("First");
    QString Day = QStringLiteral("Day");

    bool operator==(const RepeatChoice &) const = default;
};

struct RecurrenceSettings
{
    ::Recurrence Recurrence = ::Recurrence::None;
    std::array<bool, 7> Weekdays{}; // CheckBoxMonday ... CheckBoxSunday
    RepeatChoice Monthly;
    RepeatChoice Yearly;
    QString LabelRepeatMonth = QStringLiteral("of Every Month");
    // The end of the series: RadioEndOn selected, CheckboxEndDate ticked,
    // "End Date" and black text; or RadioEndNone, unticked, "No End Date" and
    // grey text.
    bool EndOn = false;
    // The date the end-date box shows. While the end is off it is the
    // suggestion that ticking the box would turn into the end date.
    QDate StoreEndDate;
    // The next weekly default ticks the event date's weekday alone.
    bool ResetDays = false;

    bool operator==(const RecurrenceSettings &) const = default;
};

// "Date" for a one-off event, "Start Date" for a series.
QString dateCaption(::Recurrence recurrence);
// "End Date" or "No End Date".
QString endDateCaption(bool endOn);

// The Nth day or weekday that the event date is: its weekday among days 1-7,
// 8-14, 15-21, 22-28 or 29-31 of its month; the last day of a month is
// "Last" "Day".
RepeatChoice proposedRepeat(QDate eventDate);
// The end date the editor suggests: 14 days later for weekly, 6 months later
// for monthly, 5 years later for yearly (kept within a shorter month), the
// event date itself for a one-off event.
QDate suggestedEndDate(::Recurrence recurrence, QDate eventDate);

// Proposes settings under which the event date is an occurrence, from the
// chosen recurrence: a weekly series ticks the event date's weekday alone
// when ResetDays is set (and clears it) and ends in 14 days; a monthly one
// takes the proposed Nth day and ends in 6 months; a yearly one takes the
// proposed Nth day and the month's name and has no end, suggesting 5 years;
// a one-off event has no end and keeps the date shown. The ThisDate choices
// never change.
void RefreshRecurrenceDefaults(RecurrenceSettings &s, QDate StoreEventDate);

// The steps of choosing a recurrence option (not the one chosen already).
void chooseRecurrence(RecurrenceSettings &s, ::Recurrence chosen, QDate StoreEventDate);
// A pick of the event date: the proposals of the current recurrence again,
// re-ticking the weekday.
void eventDatePicked(RecurrenceSettings &s, QDate StoreEventDate);
// A pick of the end date: the series ends on that day.
void endDatePicked(RecurrenceSettings &s, QDate picked);
// CheckboxEndDate ticked or unticked: the series ends, or not, on the date
// shown.
void endDateTicked(RecurrenceSettings &s, bool ticked);

// A new event dated `date`: one-off, no end, nothing ticked, both ThisDate
// choices, the end date shown is the event date.
void showNewEventRecurrence(RecurrenceSettings &s, QDate date);

// The stored recurrence texts of an event: what the editor shows for them.
struct StoredRecurrence
{
    QString Recurrence, SameDate, RepeatNumber, RepeatDay, RepeatDaily, End;
    QDate EndDate; // invalid when the stored text is not a date
};

// A stored event dated `date`: the proposals of its recurrence first, then
// its own settings over them. Texts outside their lists show the list's
// first entry; an unknown recurrence shows a one-off event. With no end the
// end date shown, and kept, is the suggestion for the recurrence.
void showStoredRecurrence(RecurrenceSettings &s, const StoredRecurrence &stored, QDate date);

// A share file's settings read into the editor: as for a stored event, but
// with a recurrence text outside the four the recurrence choice stays, and
// the settings of the recurrences not read stay as they were.
void readSharedRecurrence(RecurrenceSettings &s, const StoredRecurrence &shared, QDate date);

// The WeekdayMask of the ticks, and the ticks of a mask (a "T" ticks).
QString weekdayMask(const std::array<bool, 7> &weekdays);
std::array<bool, 7> weekdaysOfMask(const QString &mask);
