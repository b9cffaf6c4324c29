/*
 * Holds the rules that fill a RecurrenceSettings value, without touching any control. A choice of
 * recurrence or a new event date passes through RefreshRecurrenceDefaults(), which proposes days,
 * repeat texts and an end from the event date. Stored and shared events go through
 * applyRecurrence(), which makes the same proposals first and then lays the given values over
 * them. ResetDays links the calls: while it is set, the next weekly proposal replaces the ticked
 * weekdays with the event's own day.
 */
#include "recurrence_settings.h"

#include "date_helpers.h"
#include "record_store.h"

#include <QLocale>

#include <span>

namespace {

QStringList toList(std::span<const QString> texts)
{
    return QStringList(texts.begin(), texts.end());
}

// The entry of `list` equal to `text`, or the list's first entry.
QString entryOrFirst(const QStringList &list, const QString &text)
{
    // Guarantees a text the list can show; only an empty list gives an empty string.
    return list.contains(text) ? text : list.value(0);
}

void tickOnly(std::array<bool, 7> &weekdays, QDate date)
{
    // The date must be valid. Qt counts Monday as 1, so a Wednesday is 3 and ticks index 2.
    weekdays.fill(false);
    weekdays[size_t(date.dayOfWeek() - 1)] = true;
}

// The shown end: on, or off with the date shown kept as the suggestion.
void showEnd(RecurrenceSettings &s, bool on, QDate shown)
{
    s.EndOn = on;
    s.StoreEndDate = shown;
}

// What showing a stored event and reading a share file have in common: the
// recurrence's proposals, then the given settings over them, then the end.
void applyRecurrence(RecurrenceSettings &s, const StoredRecurrence &given, QDate date,
                     std::optional<::Recurrence> recurrence)
{
    // The recurrence must be set before the refresh, which switches on it, and the given values
    // must come after, or the proposals would overwrite them. With no recurrence given, the
    // current one and its settings stay.
    if (recurrence) {
        s.Recurrence = *recurrence;
        RefreshRecurrenceDefaults(s, date);
        RepeatChoice *choice = nullptr;
        switch (*recurrence) {
        case ::Recurrence::Weekly: s.Weekdays = weekdaysOfMask(given.RepeatDaily); break;
        case ::Recurrence::Monthly: choice = &s.Monthly; break;
        case ::Recurrence::Yearly: choice = &s.Yearly; break;
        case ::Recurrence::None: break;
        }
        if (choice) {
            choice->ThisDate = encoding::isTrue(given.SameDate);
            choice->Number = entryOrFirst(repeatNumberList(), given.RepeatNumber);
            choice->Day = entryOrFirst(repeatDayList(), given.RepeatDay);
        }
    }

    // The end is decided last because the refresh sets EndOn itself: a monthly proposal turns it
    // on even when the given event has no end. An end that is on but has no valid date gets the
    // suggested one.
    if (encoding::isTrue(given.End)) {
        showEnd(s, true, given.EndDate.isValid() ? given.EndDate : suggestedEndDate(s.Recurrence, date));
    } else if (recurrence) {
        // The box shows the suggestion, and the suggestion is what a tick
        // of the box would end the series on.
        showEnd(s, false, suggestedEndDate(s.Recurrence, date));
    } else {
        // No recurrence was given, so nothing new is suggested: a valid given date is shown,
        // otherwise the present one stays.
        showEnd(s, false, given.EndDate.isValid() ? given.EndDate : s.StoreEndDate);
    }
}

} // namespace

const QStringList &repeatNumberList()
{
    static const QStringList list = toList(eventtext::repeatNumbers());
    return list;
}

const QStringList &repeatDayList()
{
    static const QStringList list = [] {
        // The plain day entry comes first, which also makes it the fallback of entryOrFirst() for
        // an unknown day.
        QStringList l = {eventtext::kRepeatDayDay};
        l.append(toList(eventtext::weekdayNames()));
        return l;
    }();
    return list;
}

QString dateCaption(::Recurrence recurrence)
{
    return recurrence == ::Recurrence::None ? QStringLiteral("Date") : QStringLiteral("Start Date");
}

QString endDateCaption(bool endOn)
{
    return endOn ? QStringLiteral("End Date") : QStringLiteral("No End Date");
}

RepeatChoice proposedRepeat(QDate eventDate)
{
    // The last day of a month is tested first, so 30 April gives "Last" with the plain day entry,
    // not a weekday. For the 15th, (15 - 1) / 7 = 2 selects the third number, and the weekday
    // comes from the date. ThisDate is not set here, so callers copy only Number and Day.
    RepeatChoice c;
    const int d = eventDate.day();
    if (d == DaysInMonth(eventDate.year(), eventDate.month())) {
        c.Number = eventtext::repeatNumbers()[size_t(RepeatNumber::Last)];
        c.Day = eventtext::kRepeatDayDay;
        return c;
    }
    // Days 1-7 "First" ... 22-28 "Fourth", 29-31 "Last".
    c.Number = eventtext::repeatNumbers()[size_t(std::min((d - 1) / 7, 4))];
    c.Day = eventtext::weekdayNames()[size_t(eventDate.dayOfWeek() - 1)];
    return c;
}

QDate suggestedEndDate(::Recurrence recurrence, QDate eventDate)
{
    switch (recurrence) {
    case ::Recurrence::Weekly: return DateAddMulti(eventDate, 0, 0, 14);
    case ::Recurrence::Monthly: return DateAddMulti(eventDate, 0, 6, 0);
    case ::Recurrence::Yearly: return DateAddMulti(eventDate, 5, 0, 0);
    case ::Recurrence::None: break;
    }
    // Without recurrence the suggestion is the event date itself.
    return eventDate;
}

void RefreshRecurrenceDefaults(RecurrenceSettings &s, QDate StoreEventDate)
{
    const QDate date = StoreEventDate;
    switch (s.Recurrence) {
    case ::Recurrence::None:
        // StoreEndDate is left alone, so the box keeps its date while the end is off.
        s.EndOn = false;
        break;
    case ::Recurrence::Weekly:
        // The flag is used up here: choosing Weekly again keeps the user's ticks until a new event
        // date sets it once more.
        if (s.ResetDays) {
            tickOnly(s.Weekdays, date);
            s.ResetDays = false;
        }
        showEnd(s, true, suggestedEndDate(s.Recurrence, date));
        break;
    case ::Recurrence::Monthly: {
        // Only the texts are replaced; the user's choice between the same date and a numbered day
        // is kept.
        const RepeatChoice proposed = proposedRepeat(date);
        s.Monthly.Number = proposed.Number;
        s.Monthly.Day = proposed.Day;
        showEnd(s, true, suggestedEndDate(s.Recurrence, date));
        break;
    }
    case ::Recurrence::Yearly: {
        const RepeatChoice proposed = proposedRepeat(date);
        s.Yearly.Number = proposed.Number;
        s.Yearly.Day = proposed.Day;
        s.LabelRepeatMonth = QStringLiteral("of Every ") + QLocale().monthName(date.month(), QLocale::LongFormat);
        // Unlike the weekly and monthly proposals, the yearly one leaves the end off and keeps its
        // date as a suggestion.
        showEnd(s, false, suggestedEndDate(s.Recurrence, date));
        break;
    }
    }
}

void chooseRecurrence(RecurrenceSettings &s, ::Recurrence chosen, QDate StoreEventDate)
{
    s.Recurrence = chosen;
    if (chosen == ::Recurrence::None)
        s.EndOn = false; // the date shown stays
    else
        RefreshRecurrenceDefaults(s, StoreEventDate);
}

void eventDatePicked(RecurrenceSettings &s, QDate StoreEventDate)
{
    // Set before the refresh so that a weekly series moves to the new weekday at once. Under
    // another recurrence the flag stays set until Weekly is chosen.
    s.ResetDays = true;
    RefreshRecurrenceDefaults(s, StoreEventDate);
}

void endDatePicked(RecurrenceSettings &s, QDate picked)
{
    showEnd(s, true, picked);
}

void endDateTicked(RecurrenceSettings &s, bool ticked)
{
    s.EndOn = ticked;
}

void showNewEventRecurrence(RecurrenceSettings &s, QDate date)
{
    s.Recurrence = ::Recurrence::None;
    s.Weekdays.fill(false);
    s.Monthly.ThisDate = true;
    s.Yearly.ThisDate = true;
    showEnd(s, false, date);
    // The first choice of Weekly will then tick the weekday of the event date.
    s.ResetDays = true;
}

void showStoredRecurrence(RecurrenceSettings &s, const StoredRecurrence &stored, QDate date)
{
    s.Recurrence = ::Recurrence::None;
    s.Monthly.ThisDate = true;
    s.Yearly.ThisDate = true;
    // A recurrence that cannot be read counts as None here, so the optional passed on always has a
    // value.
    applyRecurrence(s, stored, date, eventtext::readRecurrence(stored.Recurrence).value_or(::Recurrence::None));
    // Cleared last, so that choosing Weekly later does not replace the ticks until an event date
    // is picked.
    s.ResetDays = false;
}

void readSharedRecurrence(RecurrenceSettings &s, const StoredRecurrence &shared, QDate date)
{
    // An unreadable recurrence is passed on empty, which leaves the current recurrence and its
    // settings in place; only the end is still applied.
    applyRecurrence(s, shared, date, eventtext::readRecurrence(shared.Recurrence));
}

QString weekdayMask(const std::array<bool, 7> &weekdays)
{
    // Monday and Wednesday ticked give kTicked, kUnticked, kTicked and then four times kUnticked.
    QString mask;
    for (bool ticked : weekdays)
        mask.append(ticked ? eventtext::kTicked : eventtext::kUnticked);
    return mask;
}

std::array<bool, 7> weekdaysOfMask(const QString &mask)
{
    // All days start unticked. A mask shorter than seven leaves the remaining days so, and
    // characters past the seventh are ignored.
    std::array<bool, 7> weekdays{};
    for (size_t k = 0; k < weekdays.size(); ++k)
        weekdays[k] = mask.size() > qsizetype(k) && mask.at(qsizetype(k)) == eventtext::kTicked;
    return weekdays;
}
