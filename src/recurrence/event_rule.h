#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

struct EventLists;

// When an event occurs. An event is stored once, with its first date and its
// recurrence settings; its occurrences are never stored. EventRule is the
// typed form of one event's recurrence fields, read once from the field lists;
// every question about occurrences is answered from it, so the one-day test,
// the Events list's ranges, the reminders and the calendar's day marks agree.
//
// The rule: an event occurs on its own Date (whatever else it says), and,
// when it recurs, on every later day up to its EndDate (when it ends) that
//  - weekly: falls on a ticked weekday of its mask;
//  - monthly: matches its day of the month (see below);
//  - yearly: lies in the month of Date and matches as a monthly event would.
// A day of the month matches
//  - same date: the day of the month of Date, or the last day of a month too
//    short for it;
//  - Nth day: day 1..4 for First..Fourth, the last day for Last;
//  - Nth weekday: the weekday of Date among days 1-7, 8-14, 15-21 or 22-28 for
//    First..Fourth, among the last seven days of the month for Last.
// A deleted event, and one whose fields cannot be read, never occurs.

enum class Recurrence
{
    None,
    Weekly,
    Monthly,
    Yearly
};
enum class RepeatNumber
{
    First,
    Second,
    Third,
    Fourth,
    Last
};
// Weekday: the Nth weekday of Date in the month (the stored weekday name
// always names the weekday of Date and is not consulted further).
enum class RepeatDay
{
    Day,
    Weekday
};

// The stored texts of the recurrence fields, compared exactly.
namespace eventtext {
// "None", "Day" (weekly), "Month", "Year".
const QString &recurrence(Recurrence r);
std::optional<Recurrence> readRecurrence(const QString &text);
// RepeatNumber: "First" ... "Fourth", "Last", in the order of the enum.
const std::array<QString, 5> &repeatNumbers();
// RepeatDay: "Day", or a weekday name from "Monday" to "Sunday".
inline const QString kRepeatDayDay = QStringLiteral("Day");
const std::array<QString, 7> &weekdayNames();
// One letter of a WeekdayMask: "T" ticked, "F" not.
inline constexpr QChar kTicked = QLatin1Char('T');
inline constexpr QChar kUnticked = QLatin1Char('F');
} // namespace eventtext

struct EventRule
{
    // False for a deleted event and for one whose fields do not read: the
    // event then occurs on no day at all.
    bool valid = false;
    QDate date;
    Recurrence recurrence = Recurrence::None;
    bool sameDate = false;
    RepeatNumber repeatNumber = RepeatNumber::First;
    RepeatDay repeatDay = RepeatDay::Day;
    std::array<bool, 7> weekdays{}; // Monday first, as the stored mask
    QDate endDate;                  // the last day of the series; null when it does not end

    bool ticked(QDate d) const { return weekdays[size_t(d.dayOfWeek() - 1)]; }
};

// Reads event i (1-based RecordIndex) of the field lists.
EventRule parseEventRule(const EventLists &events, int i);
// Every event of the lists, position i-1 for RecordIndex i.
QList<EventRule> parseEventRules(const EventLists &events);

// True when the event occurs on day d. A fixed amount of work, however far d
// lies from the event's Date.
bool occursOn(const EventRule &rule, QDate d);

// Event i of the field lists occurs on day d. Reads the event's fields on
// every call: a caller testing many days parses once with parseEventRule and
// asks occursOn.
bool EventOccursOnDate(const EventLists &events, QDate d, int i);

namespace detail {
// The one day of month (year, month) that matches a monthly or yearly rule.
QDate monthCandidate(const EventRule &rule, int year, int month);
} // namespace detail

// Calls f(QDate) for every day from `from` to `to` (both included) on which
// the event occurs, each day once, in this order:
//  - weekly: the event's own Date first when the scan below does not reach it
//    (its weekday is not ticked); then, weekday by weekday in the order they
//    follow each other from the later of `from` and Date, each ticked
//    weekday's days in ascending order;
//  - otherwise ascending by date.
// Monthly and yearly events start at the first candidate month of the window:
// the work is bounded by the window, not by the age of the event.
template <typename F> void forEachOccurrence(const EventRule &rule, QDate from, QDate to, F &&f)
{
    if (!rule.valid || !from.isValid() || !to.isValid() || to < from)
        return;
    const QDate date = rule.date;
    const bool ownInWindow = from <= date && date <= to;
    if (rule.recurrence == Recurrence::None) {
        if (ownInWindow)
            f(date);
        return;
    }
    QDate last = to;
    if (rule.endDate.isValid() && rule.endDate < last)
        last = rule.endDate;

    if (rule.recurrence == Recurrence::Weekly) {
        const QDate scanStart = from < date ? date : from;
        if (ownInWindow && !(rule.ticked(date) && date <= last))
            f(date);
        if (last < scanStart)
            return;
        const qint64 lastDay = last.toJulianDay();
        for (int j = 0; j < 7; ++j) {
            const QDate first = scanStart.addDays(j);
            if (last < first)
                break;
            if (!rule.ticked(first))
                continue;
            for (qint64 day = first.toJulianDay(); day <= lastDay; day += 7)
                f(QDate::fromJulianDay(day));
        }
        return;
    }

    // Monthly and yearly: the own date, then one candidate a month (a year)
    // after it.
    if (ownInWindow)
        f(date);
    const QDate after = date.addDays(1);
    const QDate first = from < after ? after : from;
    if (last < first)
        return;
    if (rule.recurrence == Recurrence::Monthly) {
        int year = first.year();
        int month = first.month();
        for (;;) {
            const QDate c = detail::monthCandidate(rule, year, month);
            if (!c.isValid() || last < c)
                return;
            if (!(c < first))
                f(c);
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    if (rule.recurrence == Recurrence::Yearly) {
        for (int year = first.year();; ++year) {
            const QDate c = detail::monthCandidate(rule, year, date.month());
            if (!c.isValid() || last < c)
                return;
            if (!(c < first))
                f(c);
        }
    }
}
