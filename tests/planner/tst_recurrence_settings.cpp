/*
 * Checks how the recurrence part of an event is proposed, changed, loaded and read from a shared
 * event, without opening an editor window. The functions under test work on one RecurrenceSettings
 * passed by reference: a showing function fills it, then choosing a recurrence, picking a date or
 * ticking the end date changes it in place. The order of those calls matters, because a later
 * choice can replace an end date or weekday ticks set before. Most tests compare the outcome with
 * table rows. One instead walks through three years of dates and feeds the proposals to the
 * recurrence rules, so that both sides agree on what a proposal means.
 */
#include "event_edit.h"
#include "event_rule.h"
#include "record_store.h"
#include "recurrence_settings.h"
#include "test_main.h"
#include "test_support.h"

#include <QTest>

namespace tst_recurrence_settings {

namespace {

// Text that is not an ISO date gives an invalid QDate instead of an error, so a typing mistake in
// a step shows up later as a wrong date.
QDate day(const QString &iso) { return QDate::fromString(iso, Qt::ISODate); }

// The settings after a series of the editor's steps, starting from a new
// event. Steps: "new <date>", "none", "daily", "monthly", "yearly",
// "pick <date>" (the event date), "end <date>" (the end date), "tick",
// "untick", "day <1-7>" (the user toggles a weekday box, Monday 1).
struct Steps
{
    // Kept between calls of run(), so a test can run steps, change the settings by hand and go on.
    RecurrenceSettings s;
    // Remembered here because choosing a recurrence needs the event date as an argument. It is
    // invalid until a "new" or "pick" step sets it, so a series should start with "new".
    QDate eventDate;

    // Carries out the steps strictly in order, each one on the settings left by the one before.
    void run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            // Splits at the first space: "end 2024-04-01" gives the verb "end" and the argument
            // "2024-04-01", while "daily" gives an empty argument.
            const QString verb = step.section(QLatin1Char(' '), 0, 0);
            const QString arg = step.section(QLatin1Char(' '), 1);
            if (verb == QLatin1String("new")) {
                eventDate = day(arg);
                showNewEventRecurrence(s, eventDate);
            } else if (verb == QLatin1String("none")) {
                chooseRecurrence(s, Recurrence::None, eventDate);
            } else if (verb == QLatin1String("daily")) {
                // The editor's Daily choice is Recurrence::Weekly: it repeats on the ticked
                // weekdays.
                chooseRecurrence(s, Recurrence::Weekly, eventDate);
            } else if (verb == QLatin1String("monthly")) {
                chooseRecurrence(s, Recurrence::Monthly, eventDate);
            } else if (verb == QLatin1String("yearly")) {
                chooseRecurrence(s, Recurrence::Yearly, eventDate);
            } else if (verb == QLatin1String("pick")) {
                eventDate = day(arg);
                eventDatePicked(s, eventDate);
            } else if (verb == QLatin1String("end")) {
                endDatePicked(s, day(arg));
            } else if (verb == QLatin1String("tick") || verb == QLatin1String("untick")) {
                endDateTicked(s, verb == QLatin1String("tick"));
            } else if (verb == QLatin1String("day")) {
                // Flips the box directly, as no function of the settings is involved. "day 4"
                // changes index 3, Thursday. The number must be 1 to 7, since the index is not
                // checked.
                bool &box = s.Weekdays[size_t(arg.toInt() - 1)];
                box = !box;
            } else {
                // QFAIL marks the test as failed and leaves run() only; the calling test continues
                // with its own comparisons.
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
    }
};

// The arguments follow the field order of StoredRecurrence, since the braces fill it by position.
// Five of them in a row are strings that mean different things, so swapped ones would still
// compile.
StoredRecurrence stored(const QString &recurrence, const QString &sameDate, const QString &number,
                        const QString &repeatDay, const QString &mask, const QString &end, QDate endDate)
{
    return StoredRecurrence{recurrence, sameDate, number, repeatDay, mask, end, endDate};
}

} // namespace

// There is no shared member: each test, and each row, starts from fresh settings.
class TestRecurrenceSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sets the locale before the first caption with a month name, such as "of Every March", is
    // compared.
    void initTestCase() { useTestLocale(); }

    void proposalsFollowTheEventDate_data();
    void proposalsFollowTheEventDate();
    void endFollowsTheEditorsSteps_data();
    void endFollowsTheEditorsSteps();
    void proposalsNameTheEventsOwnDate();
    void storedEventIsShown_data();
    void storedEventIsShown();
    void sharedEventIsRead_data();
    void sharedEventIsRead();
    void weekdayMasks();
};

// The suggested end is 14 days after the event for Daily, six months for Monthly and five years
// for Yearly. Yearly alone leaves the end switched off while still filling in the date.
void TestRecurrenceSettings::proposalsFollowTheEventDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("recurrence");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("repeatDay");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("endOn");
    QTest::addColumn<QDate>("endDate");
    QTest::addColumn<QString>("caption");

    // The enum values travel through the table as int and are cast back in the test.
    const int daily = int(Recurrence::Weekly), monthly = int(Recurrence::Monthly), yearly = int(Recurrence::Yearly);
    const QString unchanged = QStringLiteral("of Every Month");
    // 5 March 2024 is a Tuesday.
    QTest::newRow("5 Mar 2024 daily") << QDate(2024, 3, 5) << daily << "First" << "Day" << "FTFFFFF" << true
                                      << QDate(2024, 3, 19) << unchanged;
    // Day 5 falls in the first seven days, so the proposal is the First Tuesday. Daily alone ticks
    // a weekday; here the mask stays empty.
    QTest::newRow("5 Mar 2024 monthly") << QDate(2024, 3, 5) << monthly << "First" << "Tuesday" << "FFFFFFF" << true
                                        << QDate(2024, 9, 5) << unchanged;
    QTest::newRow("5 Mar 2024 yearly") << QDate(2024, 3, 5) << yearly << "First" << "Tuesday" << "FFFFFFF" << false
                                       << QDate(2029, 3, 5) << "of Every March";
    // The last day of a month is proposed as "Last Day", which comes before any count of weekdays.
    QTest::newRow("29 Feb 2024 monthly") << QDate(2024, 2, 29) << monthly << "Last" << "Day" << "FFFFFFF" << true
                                         << QDate(2024, 8, 29) << unchanged;
    // Five years after February 29, 2024 there is no such day, so the end becomes February 28,
    // 2029.
    QTest::newRow("29 Feb 2024 yearly") << QDate(2024, 2, 29) << yearly << "Last" << "Day" << "FFFFFFF" << false
                                        << QDate(2029, 2, 28) << "of Every February";
    QTest::newRow("28 Feb 2023, the month's last day") << QDate(2023, 2, 28) << monthly << "Last" << "Day"
                                                       << "FFFFFFF" << true << QDate(2023, 8, 28) << unchanged;
    // In a leap year the 28th is not the last day. As the fourth Wednesday it is proposed by
    // weekday, unlike the same day in 2023 above.
    QTest::newRow("28 Feb 2024, not the last day") << QDate(2024, 2, 28) << monthly << "Fourth" << "Wednesday"
                                                   << "FFFFFFF" << true << QDate(2024, 8, 28) << unchanged;
    // The 29th is the fifth Monday. It is proposed as "Last", because not every month has a fifth
    // one.
    QTest::newRow("29 Jan 2024, a Monday") << QDate(2024, 1, 29) << monthly << "Last" << "Monday" << "FFFFFFF"
                                           << true << QDate(2024, 7, 29) << unchanged;
    // Six months after August 31 would be February 31; the date is cut back to the 28th.
    QTest::newRow("31 Aug 2024 monthly") << QDate(2024, 8, 31) << monthly << "Last" << "Day" << "FFFFFFF" << true
                                         << QDate(2025, 2, 28) << unchanged;
    QTest::newRow("14 Nov 2024 yearly") << QDate(2024, 11, 14) << yearly << "Second" << "Thursday" << "FFFFFFF"
                                        << false << QDate(2029, 11, 14) << "of Every November";
    // Saturday is the sixth letter of the mask, which starts on Monday. The end 14 days later
    // crosses into the next year.
    QTest::newRow("21 Dec 2024 daily, a Saturday") << QDate(2024, 12, 21) << daily << "First" << "Day" << "FFFFFTF"
                                                   << true << QDate(2025, 1, 4) << unchanged;
}

void TestRecurrenceSettings::proposalsFollowTheEventDate()
{
    QFETCH(QDate, date);
    QFETCH(int, recurrence);
    QFETCH(QString, number);
    QFETCH(QString, repeatDay);
    QFETCH(QString, mask);
    QFETCH(bool, endOn);
    QFETCH(QDate, endDate);
    QFETCH(QString, caption);

    RecurrenceSettings s;
    showNewEventRecurrence(s, date);
    // Must come after showNewEventRecurrence(), which puts the settings into the state of an
    // untouched new event.
    chooseRecurrence(s, Recurrence(recurrence), date);

    QCOMPARE(int(s.Recurrence), recurrence);
    // Daily rows look at the monthly choice too: it must still hold its starting values "First"
    // and "Day", as Daily proposes nothing there.
    const RepeatChoice &choice = recurrence == int(Recurrence::Yearly) ? s.Yearly : s.Monthly;
    QCOMPARE(choice.Number, number);
    QCOMPARE(choice.Day, repeatDay);
    // The same-date choices stay: the proposals count once "The" is chosen.
    QVERIFY(s.Monthly.ThisDate);
    QVERIFY(s.Yearly.ThisDate);
    QCOMPARE(weekdayMask(s.Weekdays), mask);
    QCOMPARE(s.EndOn, endOn);
    QCOMPARE(s.StoreEndDate, endDate);
    QCOMPARE(s.LabelRepeatMonth, caption);
    // The function that suggests the end must agree with what choosing the recurrence stored in
    // the settings.
    QCOMPARE(suggestedEndDate(Recurrence(recurrence), date), endDate);
}

// The rows cover two things that carry over between steps: the end date with its tick, and the
// weekday ticks. Unless a row says otherwise, the event is on Tuesday, March 5, 2024.
void TestRecurrenceSettings::endFollowsTheEditorsSteps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("endOn");
    QTest::addColumn<QDate>("endDate");
    QTest::addColumn<QString>("mask");

    const QString start = QStringLiteral("new 2024-03-05");
    // Before any choice the end date is the event date itself and is switched off.
    QTest::newRow("new event") << QStringList{start} << false << QDate(2024, 3, 5) << "FFFFFFF";
    QTest::newRow("daily") << QStringList{start, "daily"} << true << QDate(2024, 3, 19) << "FTFFFFF";
    QTest::newRow("None keeps the date shown") << QStringList{start, "daily", "none"} << false << QDate(2024, 3, 19)
                                               << "FTFFFFF";
    // Picking an end date also ticks the end box; no separate "tick" is needed.
    QTest::newRow("end picked") << QStringList{start, "end 2024-04-01"} << true << QDate(2024, 4, 1) << "FFFFFFF";
    QTest::newRow("None after an end pick") << QStringList{start, "daily", "end 2024-04-01", "none"} << false
                                            << QDate(2024, 4, 1) << "FTFFFFF";
    QTest::newRow("unticked keeps the date") << QStringList{start, "end 2024-04-01", "untick"} << false
                                             << QDate(2024, 4, 1) << "FFFFFFF";
    QTest::newRow("ticked again ends there") << QStringList{start, "end 2024-04-01", "untick", "tick"} << true
                                             << QDate(2024, 4, 1) << "FFFFFFF";
    QTest::newRow("ticked without a pick ends on the date shown")
        << QStringList{start, "yearly", "tick"} << true << QDate(2029, 3, 5) << "FFFFFFF";
    // Choosing Daily puts its own suggestion in place of an end the user picked earlier.
    QTest::newRow("daily replaces a picked end") << QStringList{start, "end 2024-04-01", "daily"} << true
                                                 << QDate(2024, 3, 19) << "FTFFFFF";
    // The pick of Thursday, March 7 starts over: the ticks for Tuesday and Friday give way to
    // Thursday alone, and the end of June 1 becomes March 21.
    QTest::newRow("event date picked while daily")
        << QStringList{start, "daily", "day 5", "end 2024-06-01", "pick 2024-03-07"} << true << QDate(2024, 3, 21)
        << "FFFTFFF";
    QTest::newRow("event date picked while monthly") << QStringList{start, "monthly", "pick 2024-08-31"} << true
                                                     << QDate(2025, 2, 28) << "FFFFFFF";
    // The tick set by the user is taken back, because a new event date brings the yearly proposal
    // with its end switched off.
    QTest::newRow("event date picked while yearly") << QStringList{start, "yearly", "tick", "pick 2024-02-29"}
                                                    << false << QDate(2029, 2, 28) << "FFFFFFF";
    // A one-off event has no suggestion of its own, so picking another event date leaves the end
    // date at April 1.
    QTest::newRow("event date picked while one-off") << QStringList{start, "end 2024-04-01", "none",
                                                                    "pick 2024-03-07"}
                                                     << false << QDate(2024, 4, 1) << "FFFFFFF";
    // Later choices of Daily keep the user's ticks...
    QTest::newRow("daily again keeps the ticks") << QStringList{start, "daily", "day 4", "monthly", "daily"} << true
                                                 << QDate(2024, 3, 19) << "FTFTFFF";
    // ... until the event date is picked: the next Daily ticks its weekday alone.
    QTest::newRow("a pick under Monthly re-ticks at the next Daily")
        << QStringList{start, "daily", "day 4", "monthly", "pick 2024-03-07", "daily"} << true << QDate(2024, 3, 21)
        << "FFFTFFF";
}

void TestRecurrenceSettings::endFollowsTheEditorsSteps()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, endOn);
    QFETCH(QDate, endDate);
    QFETCH(QString, mask);
    Steps run;
    // Starts from default settings, so the first step of a row has to be "new".
    run.run(steps);
    QCOMPARE(run.s.EndOn, endOn);
    QCOMPARE(run.s.StoreEndDate, endDate);
    QCOMPARE(weekdayMask(run.s.Weekdays), mask);
}

// Settings left as proposed pass the OK rules, and stored as the flows store
// them the recurrence rules find the event on its own date and once a month
// (a year) after it.
void TestRecurrenceSettings::proposalsNameTheEventsOwnDate()
{
    // The range has 1096 days with one leap year, so month ends of 28, 29, 30 and 31 days all
    // occur. Three recurrences a day make 3288 cases.
    for (QDate date(2023, 1, 1); date <= QDate(2025, 12, 31); date = date.addDays(1)) {
        for (Recurrence r : {Recurrence::Weekly, Recurrence::Monthly, Recurrence::Yearly}) {
            EventResult event;
            event.TextBoxEvent = QStringLiteral("Club");
            event.StoreEventDate = date;
            showNewEventRecurrence(event.recurrence, date);
            chooseRecurrence(event.recurrence, r, date);
            // With the same-date choices off, the stored event relies on the proposed number and
            // day, which is what this test is about.
            event.recurrence.Monthly.ThisDate = false;
            event.recurrence.Yearly.ThisDate = false;
            // Names the date and the recurrence in a failure message; without it a failure could
            // not be placed in the loop.
            const QString where = date.toString(Qt::ISODate) + QLatin1Char(' ') + eventtext::recurrence(r);
            // ValidateEvent() returns something only when it objects, so an empty answer means the
            // settings pass.
            QVERIFY2(!ValidateEvent(event), qPrintable(where));

            const EventFields f = eventFieldsOf(event);
            // The lists run in parallel and describe one event by position, so each of them needs
            // exactly one entry here.
            EventLists lists;
            lists.EventDate.append(date.toString(QStringLiteral("yyyy/MM/dd")));
            lists.EventDescription.append(f.Description);
            lists.EventRecurrence.append(f.recurrence.Recurrence);
            lists.EventSameDate.append(f.recurrence.SameDate);
            lists.EventRepeatNumber.append(f.recurrence.RepeatNumber);
            lists.EventRepeatDay.append(f.recurrence.RepeatDay);
            lists.EventRepeatDaily.append(f.recurrence.RepeatDaily);
            // The event is stored without an end, so the suggested end date cannot hide a later
            // occurrence.
            lists.EventEnd.append(QStringLiteral("False"));
            lists.EventEndDate.append(QString());
            // The 1 selects the single event appended above.
            const EventRule rule = parseEventRule(lists, 1);
            QVERIFY2(rule.valid, qPrintable(where));
            QVERIFY2(occursOn(rule, date), qPrintable(where));
            if (r == Recurrence::Weekly) {
                // The event's own weekday is the ticked one, so seven days later must be a hit as
                // well.
                QVERIFY2(occursOn(rule, date.addDays(7)), qPrintable(where));
            } else {
                // The series names this very day within the event's month.
                QCOMPARE(detail::monthCandidate(rule, date.year(), date.month()), date);
                // Only year and month of this date are used, so it does not matter that
                // addMonths() turns January 31 into the end of February. The day itself may
                // differ: the First Tuesday is March 5 but April 2 in 2024.
                const QDate next = r == Recurrence::Monthly ? date.addMonths(1) : date.addYears(1);
                QVERIFY2(detail::monthCandidate(rule, next.year(), next.month()).isValid(), qPrintable(where));
            }
        }
    }
}

// The stored words are not the enum names: "Day" stands for Recurrence::Weekly, "Month" for
// Monthly and "Year" for Yearly.
void TestRecurrenceSettings::storedEventIsShown_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<StoredRecurrence>("stored");
    QTest::addColumn<int>("recurrence");
    QTest::addColumn<RepeatChoice>("choice"); // the monthly or yearly one shown
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("endOn");
    QTest::addColumn<QDate>("endDate");
    QTest::addColumn<QString>("caption");

    // An end date saved while the end was off. It must not appear in the editor; the suggestion or
    // the event date is shown instead.
    const QDate old(2008, 12, 31);
    // Default values are the same-date choice with "First" and "Day", which is also what an
    // untouched choice compares equal to.
    const RepeatChoice thisDate;
    const QString unchanged = QStringLiteral("of Every Month");
    // The ticks for Monday, Wednesday and Friday come from the mask. The event's own Tuesday is
    // not added, as it would be for a new event.
    QTest::newRow("weekly, ticks as stored") << QDate(2024, 3, 5)
                                             << stored("Day", "True", "First", "Day", "TFTFTFF", "False", old)
                                             << int(Recurrence::Weekly) << thisDate << "TFTFTFF" << false
                                             << QDate(2024, 3, 19) << unchanged;
    QTest::newRow("monthly without end: the suggestion is kept")
        << QDate(2024, 8, 31) << stored("Month", "True", "First", "Day", "FFFFFFF", "False", old)
        << int(Recurrence::Monthly) << thisDate << "FFFFFFF" << false << QDate(2025, 2, 28) << unchanged;
    QTest::newRow("monthly Fourth Sunday with end")
        << QDate(2024, 2, 25) << stored("Month", "False", "Fourth", "Sunday", "FFFFFFF", "True", QDate(2024, 6, 30))
        << int(Recurrence::Monthly) << RepeatChoice{false, "Fourth", "Sunday"} << "FFFFFFF" << true
        << QDate(2024, 6, 30) << unchanged;
    QTest::newRow("yearly Last Day") << QDate(2024, 2, 29)
                                     << stored("Year", "False", "Last", "Day", "FFFFFFF", "False", old)
                                     << int(Recurrence::Yearly) << RepeatChoice{false, "Last", "Day"} << "FFFFFFF"
                                     << false << QDate(2029, 2, 28) << "of Every February";
    QTest::newRow("yearly with end") << QDate(2024, 7, 4)
                                     << stored("Year", "True", "First", "Thursday", "FFFFFFF", "True", QDate(2030, 1, 1))
                                     << int(Recurrence::Yearly) << RepeatChoice{true, "First", "Thursday"}
                                     << "FFFFFFF" << true << QDate(2030, 1, 1) << "of Every July";
    // A one-off event without end shows its own date, and keeps it.
    QTest::newRow("one-off") << QDate(2024, 3, 5) << stored("None", "True", "First", "Day", "FFFFFFF", "False", old)
                             << int(Recurrence::None) << thisDate << "FFFFFFF" << false << QDate(2024, 3, 5)
                             << unchanged;
    // "Weekly" is not a stored word, so the event is treated as a one-off and its mask is ignored.
    QTest::newRow("unknown recurrence shows a one-off event")
        << QDate(2024, 3, 5) << stored("Weekly", "True", "First", "Day", "TTTTTTT", "False", old)
        << int(Recurrence::None) << thisDate << "FFFFFFF" << false << QDate(2024, 3, 5) << unchanged;
    // Number and day fall back to "First" and "Day" separately from the rest: the same-date flag
    // and the end date are still taken as stored.
    QTest::newRow("list values outside the lists")
        << QDate(2024, 3, 5) << stored("Month", "False", "Fifth", "Funday", "FFFFFFF", "True", QDate(2024, 5, 1))
        << int(Recurrence::Monthly) << RepeatChoice{false, "First", "Day"} << "FFFFFFF" << true << QDate(2024, 5, 1)
        << unchanged;
    // The end stays switched on, but its unreadable date is replaced by the suggestion, March 19.
    // The three-letter mask leaves the last four days unticked.
    QTest::newRow("an end date that did not read")
        << QDate(2024, 3, 5) << stored("Day", "True", "First", "Day", "FTF", "True", QDate())
        << int(Recurrence::Weekly) << thisDate << "FTFFFFF" << true << QDate(2024, 3, 19) << unchanged;
}

void TestRecurrenceSettings::storedEventIsShown()
{
    QFETCH(QDate, date);
    QFETCH(StoredRecurrence, stored);
    QFETCH(int, recurrence);
    QFETCH(RepeatChoice, choice);
    QFETCH(QString, mask);
    QFETCH(bool, endOn);
    QFETCH(QDate, endDate);
    QFETCH(QString, caption);

    // What an earlier showing left behind does not leak into the weekly ticks.
    RecurrenceSettings s;
    // Simulates a reused editor: the settings first go through a new event on another date, which
    // leaves ResetDays set.
    showNewEventRecurrence(s, QDate(2024, 1, 1));
    QVERIFY(s.ResetDays);
    showStoredRecurrence(s, stored, date);

    QCOMPARE(int(s.Recurrence), recurrence);
    // One-off and weekly rows compare the monthly choice, which has to be the default one.
    const RepeatChoice &shown = recurrence == int(Recurrence::Yearly) ? s.Yearly : s.Monthly;
    QCOMPARE(shown, choice);
    QCOMPARE(weekdayMask(s.Weekdays), mask);
    QCOMPARE(s.EndOn, endOn);
    QCOMPARE(s.StoreEndDate, endDate);
    QCOMPARE(s.LabelRepeatMonth, caption);
    // Showing a stored event clears the flag that a new event had set.
    QVERIFY(!s.ResetDays);
}

// Reading a shared event changes an editor that is already filled. The rows therefore check what
// is replaced and also what has to survive.
void TestRecurrenceSettings::sharedEventIsRead_data()
{
    QTest::addColumn<StoredRecurrence>("shared");
    QTest::addColumn<int>("recurrence");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<RepeatChoice>("monthly");
    QTest::addColumn<bool>("endOn");
    QTest::addColumn<QDate>("endDate");

    const QDate fileEnd(2024, 12, 31);
    // A row that expects this value shows that reading left the monthly choice alone.
    const RepeatChoice before{false, "Second", "Friday"};
    // The editor before reading: monthly, Friday ticked, "The Second Friday".
    QTest::newRow("Day without end shows and keeps the suggestion")
        << stored("Day", "True", "Last", "Day", "TFTFTFF", "False", fileEnd) << int(Recurrence::Weekly) << "TFTFTFF"
        << before << false << QDate(2024, 3, 19);
    // Only "Day" takes over the ticks. Here the file's mask has all seven set, yet the editor's
    // Friday remains.
    QTest::newRow("Month without end") << stored("Month", "True", "Third", "Monday", "TTTTTTT", "False", fileEnd)
                                       << int(Recurrence::Monthly) << "FFFFTFF" << RepeatChoice{true, "Third", "Monday"}
                                       << false << QDate(2024, 9, 5);
    // A yearly event leaves the monthly choice as it was. Without an end in the file, the date
    // shown is the yearly suggestion counted from March 5, 2024.
    QTest::newRow("Year without end") << stored("Year", "False", "First", "Tuesday", "FFFFFFF", "False", fileEnd)
                                      << int(Recurrence::Yearly) << "FFFFTFF" << before << false << QDate(2029, 3, 5);
    QTest::newRow("Year with end") << stored("Year", "False", "First", "Tuesday", "FFFFFFF", "True", fileEnd)
                                   << int(Recurrence::Yearly) << "FFFFTFF" << before << true << fileEnd;
    // With no recurrence and no end, the end date becomes the event date and not the date in the
    // file.
    QTest::newRow("None without end") << stored("None", "False", "First", "Tuesday", "FFFFFFF", "False", fileEnd)
                                      << int(Recurrence::None) << "FFFFTFF" << before << false << QDate(2024, 3, 5);
    // Differs from a stored event, where an unknown word gives a one-off: here the editor stays on
    // Monthly. The file's end date is taken over although its end is off.
    QTest::newRow("unknown recurrence keeps the choice and the file's end date")
        << stored("Often", "True", "First", "Day", "TTTTTTT", "False", fileEnd) << int(Recurrence::Monthly)
        << "FFFFTFF" << before << false << fileEnd;
}

void TestRecurrenceSettings::sharedEventIsRead()
{
    QFETCH(StoredRecurrence, shared);
    QFETCH(int, recurrence);
    QFETCH(QString, mask);
    QFETCH(RepeatChoice, monthly);
    QFETCH(bool, endOn);
    QFETCH(QDate, endDate);

    Steps editor;
    // January 12, 2024 is a Friday, so "daily" ticks Friday, and "monthly" leaves that tick in
    // place.
    editor.run({"new 2024-01-12", "daily", "monthly"});
    editor.s.Monthly = RepeatChoice{false, "Second", "Friday"};
    // Passes a new event date, March 5; the suggested ends in the table count from it and not from
    // January 12.
    readSharedRecurrence(editor.s, shared, QDate(2024, 3, 5));
    QCOMPARE(int(editor.s.Recurrence), recurrence);
    QCOMPARE(weekdayMask(editor.s.Weekdays), mask);
    QCOMPARE(editor.s.Monthly, monthly);
    QCOMPARE(editor.s.EndOn, endOn);
    QCOMPARE(editor.s.StoreEndDate, endDate);
}

void TestRecurrenceSettings::weekdayMasks()
{
    // The empty braces set all seven to false; index 0 is Monday and index 4 is Friday.
    std::array<bool, 7> mondayFriday{};
    mondayFriday[0] = mondayFriday[4] = true;
    QCOMPARE(weekdayMask(mondayFriday), QStringLiteral("TFFFTFF"));
    QCOMPARE(weekdayMask({}), QStringLiteral("FFFFFFF"));
    // The reverse direction: reading the mask gives back the same array, so a stored mask survives
    // a round trip.
    QCOMPARE(weekdaysOfMask(QStringLiteral("TFFFTFF")), mondayFriday);
    // Only a capital T ticks; a short mask leaves the rest unticked.
    QCOMPARE(weekdayMask(weekdaysOfMask(QStringLiteral("tTxT"))), QStringLiteral("FTFTFFF"));
}

// These tests create no widget. A QWidget needs a QApplication, so a test that opens one belongs
// in a program with the other main macro.
BRINDLECOVE_TEST_GUILESS_MAIN(TestRecurrenceSettings)

} // namespace tst_recurrence_settings
#include "tst_recurrence_settings.moc"
