/*
 * Reads an event's stored texts into an EventRule and decides from it on which days the event
 * occurs. parseEventRule leaves the rule invalid until each field its recurrence needs has been
 * read. occursOn then tests a single day, while detail::monthCandidate works the other way and
 * computes the matching day of a month for forEachOccurrence in the header. The two directions
 * must stay in agreement, or the one-day list and the ranges would show different occurrences.
 */
#include "event_rule.h"

#include "date_helpers.h"
#include "record_store.h"
#include "values/date_text.h"
#include "values/trimmed_view.h"

#include <optional>

namespace {

// The readers below take a field's text as a QStringView or, for a loaded
// field not decoded yet, as its bytes (FieldList::visit).

// A BooleanText as the record store reads flags; nothing for any other text.
template<class View>
std::optional<bool> readBoolean(View text)
{
    // False has to be recognised as well, ignoring case and surrounding blanks, so that a damaged
    // flag is told from an unset one and makes the rule invalid.
    if (encoding::isTrue(text))
        return true;
    if (trimmedView(text).compare(kFalseText, Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

template<class View>
std::optional<RepeatNumber> readRepeatNumber(View text)
{
    const std::array<QString, 5> &numbers = eventtext::repeatNumbers();
    // The position in the table is the enum value: "Third" is found at 2, which is
    // RepeatNumber::Third. Both orders have to change together.
    for (size_t k = 0; k < numbers.size(); ++k) {
        if (text == numbers[k])
            return RepeatNumber(k);
    }
    return std::nullopt;
}

template<class View>
std::optional<RepeatDay> readRepeatDay(View text)
{
    if (text == eventtext::kRepeatDayDay)
        return RepeatDay::Day;
    for (const QString &name : eventtext::weekdayNames()) {
        if (text == name)
            return RepeatDay::Weekday;
    }
    return std::nullopt;
}

// The first day of the seven-day window of an Nth-weekday rule.
int weekdayWindowStart(RepeatNumber n, int daysInMonth)
{
    // First gives 1, Second 8 and Fourth 22. Last gives 24 in a month of 30 days, so its window is
    // 24 to 30; in a February of 28 days it is 22, the same window as Fourth.
    return n == RepeatNumber::Last ? daysInMonth - 6 : 7 * int(n) + 1;
}

// Whether day d, not before the event's date, matches the day-of-month part of
// a monthly or yearly rule.
bool matchesDayOfMonth(const EventRule &rule, QDate d)
{
    const int day = d.day();
    const int dim = d.daysInMonth();
    // For an event dated the 31st, April 30 matches because 30 is the last day and less than 31.
    // For one dated the 30th, May 31 does not match, since May is long enough.
    if (rule.sameDate)
        return day == rule.date.day() || (day == dim && dim < rule.date.day());
    if (rule.repeatDay == RepeatDay::Day)
        return rule.repeatNumber == RepeatNumber::Last ? day == dim : day == int(rule.repeatNumber) + 1;
    if (d.dayOfWeek() != rule.date.dayOfWeek())
        return false;
    // Seven days in a row hold each weekday once, so just one day of the month passes both tests.
    const int low = weekdayWindowStart(rule.repeatNumber, dim);
    return low <= day && day <= low + 6;
}

} // namespace

namespace eventtext {

const QString &recurrence(Recurrence r)
{
    static const std::array<QString, 4> texts = {QStringLiteral("None"), QStringLiteral("Day"),
                                                 QStringLiteral("Month"), QStringLiteral("Year")};
    // Indexed by the enum value, so the texts must stay in the order of Recurrence.
    return texts[size_t(r)];
}

template<class View>
std::optional<Recurrence> readRecurrenceView(View text)
{
    for (Recurrence r : {Recurrence::None, Recurrence::Weekly, Recurrence::Monthly, Recurrence::Yearly}) {
        if (text == recurrence(r))
            return r;
    }
    return std::nullopt;
}

std::optional<Recurrence> readRecurrence(const QString &text)
{
    return readRecurrenceView(QStringView(text));
}

const std::array<QString, 5> &repeatNumbers()
{
    static const std::array<QString, 5> texts = {QStringLiteral("First"), QStringLiteral("Second"),
                                                 QStringLiteral("Third"), QStringLiteral("Fourth"),
                                                 QStringLiteral("Last")};
    return texts;
}

const std::array<QString, 7> &weekdayNames()
{
    static const std::array<QString, 7> texts = {QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                                                 QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                                 QStringLiteral("Friday"),   QStringLiteral("Saturday"),
                                                 QStringLiteral("Sunday")};
    return texts;
}

} // namespace eventtext

EventRule parseEventRule(const EventLists &events, int i)
{
    EventRule rule;
    // Each early return hands back a rule with valid still false, though some of its fields may be
    // filled; callers have to look at valid first.
    if (fieldread::isDeletedAt(events.EventDescription, i))
        return rule;
    rule.date = fieldread::dateAt(events.EventDate, i);
    const std::optional<Recurrence> recurrence =
        events.EventRecurrence.visit(i, [](auto text) { return eventtext::readRecurrenceView(text); });
    if (!rule.date.isValid() || !recurrence)
        return rule;
    rule.recurrence = *recurrence;
    // An event that does not recur needs no more than its date; the other fields may hold
    // anything.
    if (rule.recurrence == Recurrence::None) {
        rule.valid = true;
        return rule;
    }

    const std::optional<bool> ends = events.EventEnd.visit(i, [](auto text) { return readBoolean(text); });
    if (!ends)
        return rule;
    // The end date is read only when the event ends. One that ends on an unreadable date becomes
    // invalid, because a null endDate would make the series endless.
    if (*ends) {
        rule.endDate = fieldread::dateAt(events.EventEndDate, i);
        if (!rule.endDate.isValid())
            return rule;
    }

    if (rule.recurrence == Recurrence::Weekly) {
        // A mask shorter than seven letters is refused, and letters after the seventh are ignored.
        // "TFTFFFF" ticks Monday and Wednesday; any letter but T leaves its day unticked.
        return events.EventRepeatDaily.visit(i, [&rule](auto mask) {
            if (mask.size() < 7)
                return rule;
            for (size_t k = 0; k < 7; ++k)
                rule.weekdays[k] = QChar(mask[qsizetype(k)]) == eventtext::kTicked;
            rule.valid = true;
            return rule;
        });
    }

    const std::optional<bool> sameDate = events.EventSameDate.visit(i, [](auto text) { return readBoolean(text); });
    if (!sameDate)
        return rule;
    rule.sameDate = *sameDate;
    if (!rule.sameDate) {
        const std::optional<RepeatNumber> number =
            events.EventRepeatNumber.visit(i, [](auto text) { return readRepeatNumber(text); });
        const std::optional<RepeatDay> day =
            events.EventRepeatDay.visit(i, [](auto text) { return readRepeatDay(text); });
        if (!number || !day)
            return rule;
        rule.repeatNumber = *number;
        rule.repeatDay = *day;
    }
    rule.valid = true;
    return rule;
}

QList<EventRule> parseEventRules(const EventLists &events)
{
    QList<EventRule> rules;
    const int n = events.count();
    rules.reserve(n);
    for (int i = 1; i <= n; ++i)
        rules.append(parseEventRule(events, i));
    return rules;
}

bool occursOn(const EventRule &rule, QDate d)
{
    if (!rule.valid || !d.isValid())
        return false;
    // Tested before the end date and the weekdays, so a Tuesday event whose mask ticks only Monday
    // still occurs on its own Date.
    if (d == rule.date)
        return true;
    if (rule.recurrence == Recurrence::None || d < rule.date)
        return false;
    if (rule.endDate.isValid() && rule.endDate < d)
        return false;
    switch (rule.recurrence) {
    case Recurrence::Weekly:
        return rule.ticked(d);
    case Recurrence::Monthly:
        return matchesDayOfMonth(rule, d);
    case Recurrence::Yearly:
        return d.month() == rule.date.month() && matchesDayOfMonth(rule, d);
    case Recurrence::None:
        break;
    }
    return false;
}

bool EventOccursOnDate(const EventLists &events, QDate d, int i)
{
    return occursOn(parseEventRule(events, i), d);
}

namespace detail {

QDate monthCandidate(const EventRule &rule, int year, int month)
{
    const int dim = DaysInMonth(year, month);
    // The null date also ends the open loops of forEachOccurrence when they run past the last year
    // QDate can hold.
    if (dim == 0)
        return {};
    if (rule.sameDate)
        return QDate(year, month, std::min(rule.date.day(), dim));
    if (rule.repeatDay == RepeatDay::Day)
        return QDate(year, month, rule.repeatNumber == RepeatNumber::Last ? dim : int(rule.repeatNumber) + 1);
    const int low = weekdayWindowStart(rule.repeatNumber, dim);
    const int lowWeekday = QDate(year, month, low).dayOfWeek();
    // Steps forward from the window's first day to the weekday of Date. For the second Friday (5)
    // in a month whose 8th is a Wednesday (3), (5 - 3 + 7) % 7 is 2, which gives the 10th. If the
    // 8th is a Saturday (6), the step is 6 and gives the 14th. Adding 7 keeps the dividend from
    // going negative.
    return QDate(year, month, low + (rule.date.dayOfWeek() - lowWeekday + 7) % 7);
}

} // namespace detail
