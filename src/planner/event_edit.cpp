/*
 * Holds the choices of the event editor, checks what was entered and turns it into record fields.
 * ValidateEvent stops at the first rule that fails and uses recursOnItsOwnDate for monthly and
 * yearly events. eventFieldsOf checks nothing itself, so a result should have passed ValidateEvent
 * before it is converted.
 */
#include "event_edit.h"

#include "date_helpers.h"
#include "record_store.h"

#include <algorithm>

const QStringList &eventTypes()
{
    static const QStringList list = {
        QStringLiteral("None"),     QStringLiteral("Class"),   QStringLiteral("School"),
        QStringLiteral("Home"),     QStringLiteral("Birthday"), QStringLiteral("Holiday"),
        QStringLiteral("Personal"), QStringLiteral("Friends"), QStringLiteral("Family"),
        QStringLiteral("Recreation"), QStringLiteral("Work")};
    return list;
}

const QStringList &eventTimes()
{
    // Built at the first call and shared from then on. It has 1 + 24 * 12 = 289 entries, and a
    // time stands at 1 + hour * 12 + minute / 5: 13:05 is entry 158.
    static const QStringList list = [] {
        QStringList l = {QStringLiteral("None")};
        for (int hour = 0; hour < 24; ++hour) {
            for (int minute = 0; minute < 60; minute += 5)
                l.append(encoding::eventTimeText(hour, minute));
        }
        return l;
    }();
    return list;
}

const QStringList &eventReminders()
{
    // The same lead times as a task's.
    return taskReminders();
}

bool recursOnItsOwnDate(const RepeatChoice &choice, QDate date)
{
    const int d = date.day();
    // A text that is not in the list gives -1, which matches no date in any of the branches below.
    const int number = int(repeatNumberList().indexOf(choice.Number)); // 0 First ... 4 Last
    const int last = int(RepeatNumber::Last);
    if (choice.Day == eventtext::kRepeatDayDay) {
        // The last day depends on the month and, for February, on the year: 30 in April, 29 in
        // February 2024.
        if (number == last)
            return d == DaysInMonth(date.year(), date.month());
        return number >= 0 && d == number + 1;
    }
    // The place in the list is compared directly with Qt's weekday number, so the order of
    // repeatDayList must stay in step with QDate::dayOfWeek.
    const int weekday = int(repeatDayList().indexOf(choice.Day)); // 1 Monday ... 7 Sunday
    if (weekday != date.dayOfWeek())
        return false;
    // Days 1-7 First ... 15-21 Third; 22-28 Fourth or Last; 29-31 Last.
    const int week = (d - 1) / 7;
    if (week == 3)
        return number == 3 || number == last;
    // The 7th gives week 0 (First) and the 8th week 1 (Second); the 30th gives week 4, which only
    // Last matches.
    return number == std::min(week, last);
}

std::optional<FieldProblem> ValidateEvent(const EventResult &event)
{
    const RecurrenceSettings &s = event.recurrence;
    // Blanks count as a name: only the empty text is refused.
    const QString name = QStringLiteral("TextBoxEvent");
    if (event.TextBoxEvent.isEmpty())
        return FieldProblem{name, eventmsg::kNoName};
    if (readsAsDeletedMark(event.TextBoxEvent))
        return FieldProblem{name, eventmsg::kDeletedMark};
    if (auto problem = unstorableLine(name, event.TextBoxEvent))
        return problem;
    // One ticked weekday is enough. The ticks matter only for a weekly event; other events pass
    // with none.
    if (s.Recurrence == Recurrence::Weekly && !std::ranges::any_of(s.Weekdays, [](bool b) { return b; }))
        return FieldProblem{QStringLiteral("CheckBoxMonday"), eventmsg::kNoDays};
    // An end on the event's own date is accepted. An end date that is switched off, or belongs to
    // an event that does not recur, is not looked at, so a leftover one cannot block OK.
    if (s.Recurrence != Recurrence::None && s.EndOn && s.StoreEndDate < event.StoreEventDate)
        return FieldProblem{QStringLiteral("TextboxEndDate"), eventmsg::kEndBeforeStart};
    // An event that repeats on its own date fits that date by definition; only a choice such as
    // the second Tuesday can miss the day it starts on.
    if (s.Recurrence == Recurrence::Monthly && !s.Monthly.ThisDate
        && !recursOnItsOwnDate(s.Monthly, event.StoreEventDate))
        return FieldProblem{QStringLiteral("ComboMonthlyNumber"), eventmsg::kNotOnItsOwnDate};
    if (s.Recurrence == Recurrence::Yearly && !s.Yearly.ThisDate
        && !recursOnItsOwnDate(s.Yearly, event.StoreEventDate))
        return FieldProblem{QStringLiteral("ComboYearlyNumber"), eventmsg::kNotOnItsOwnDate};
    const QString notes = QStringLiteral("TextBoxNotes");
    if (auto problem = unstorableText(notes, event.TextBoxNotes))
        return problem;
    // The last rule, so its answer is the final one: an empty result here means that the whole
    // event is accepted.
    return notesBeyondWidth(notes, event.TextBoxNotes, kEventNotesWidth);
}

EventFields eventFieldsOf(const EventResult &event)
{
    const RecurrenceSettings &s = event.recurrence;
    // The record has a single set of SameDate, RepeatNumber and RepeatDay for both kinds, so only
    // one of the two settings is kept: a monthly event loses its yearly choice here.
    const RepeatChoice &choice = s.Recurrence == Recurrence::Monthly ? s.Monthly : s.Yearly;
    EventFields f;
    f.Date = event.StoreEventDate;
    f.Description = event.TextBoxEvent;
    f.Type = event.ComboType;
    f.Time = event.ComboTime;
    f.Reminder = event.ComboRemindMe;
    f.recurrence.Recurrence = eventtext::recurrence(s.Recurrence);
    f.recurrence.SameDate = encoding::booleanText(choice.ThisDate);
    f.recurrence.RepeatNumber = choice.Number;
    f.recurrence.RepeatDay = choice.Day;
    f.recurrence.RepeatDaily = weekdayMask(s.Weekdays);
    f.recurrence.End = encoding::booleanText(s.EndOn);
    f.recurrence.EndDate = s.StoreEndDate;
    f.Notes = event.TextBoxNotes;
    return f;
}
