/*
 * Checks the recurrence code in two ways: against hand-worked tables of dates, and against itself
 * on generated events. A case is built as event texts, added to an EventLists, and then put to the
 * one-day test, the range builder or both, which must give the same days. Table-driven tests come
 * in pairs, where the _data function fills rows that the function of the same name fetches one at
 * a time. Event indexes start at 1, and ranges include both their first and last day. The date
 * arithmetic is tested first, since range ends depend on the same clamping of short months.
 */
#include "date_helpers.h"
#include "event_fixtures.h"
#include "event_rows.h"
#include "event_rule.h"
#include "test_main.h"
#include "test_support.h"

#include <QMap>
#include <QTest>

// addColumn and QFETCH carry values through Qt's meta-type system, so these types are declared to
// it before a table uses them as columns. The macro has to stand at global scope, outside the
// namespaces below.
Q_DECLARE_METATYPE(EventRange)
Q_DECLARE_METATYPE(EventListFilter)

namespace tst_event_rule {

namespace {

// Texts are written year/month/day, as in "2026/03/10", and go through the same parser that is
// used on stored event dates.
QDate day(const char *text)
{
    return datetext::parse(QString::fromLatin1(text));
}

// Keeps the order given. Comparisons with rowDates are by position, so the order of the texts is
// part of what a test expects.
QList<QDate> days(std::initializer_list<const char *> texts)
{
    QList<QDate> list;
    for (const char *t : texts)
        list.append(day(t));
    return list;
}

// Dates come out in the order the rows were built, neither sorted nor stripped of repeats, so
// comparing this list also catches a wrong order or a date listed twice.
QList<QDate> rowDates(const EventRowBuild &build)
{
    QList<QDate> dates;
    for (const EventRow &row : build.rows)
        dates.append(row.EventRowDate());
    return dates;
}

// The lists hold just this one event, so any row found belongs to it, and the filter All keeps its
// type from hiding rows.
EventRowBuild buildOne(const EventTexts &event, QDate start, EventRange range)
{
    EventLists events;
    addEvent(events, event);
    return BuildEventRowsForRange(events, start, range, EventListFilter::All);
}

} // namespace

// Qt Test finds the private slots by name: for a slot X it first runs X_data, if there is one,
// then X once per table row. The slots share no state, as each test makes its own EventLists, so
// one can be changed or run alone without affecting another.
class TestEventRule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the locale is already set when any date or
    // text is handled.
    void initTestCase() { useTestLocale(); }

    void daysInMonth_data();
    void daysInMonth();
    void dateAddMulti_data();
    void dateAddMulti();
    void rangeEnd_data();
    void rangeEnd();

    void oneDayTest_data();
    void oneDayTest();
    void damagedEventNeverOccurs_data();
    void damagedEventNeverOccurs();
    void weekdayRuleUsesWeekdayOfDate();

    void expansion_data();
    void expansion();
    void weeklyRowsComeWeekdayByWeekday();
    void listAndRangeTexts();
    void countsAndFilter_data();
    void countsAndFilter();
    void rowColoursFollowEventType();
    void noEventsGivesZeroCounts();

    void crossCheckAgainstDayByDayWalk_data();
    void crossCheckAgainstDayByDayWalk();
};

// Covers the leap year rule, including centuries: 2100 divides by 100 but not by 400 and has 28
// days in February, while 2000 divides by 400 and has 29. Month numbers outside 1 to 12 are valid
// input too.
void TestEventRule::daysInMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("expected");
    QTest::newRow("leap February") << 2024 << 2 << 29;
    QTest::newRow("2100 is not a leap year") << 2100 << 2 << 28;
    QTest::newRow("2000 is a leap year") << 2000 << 2 << 29;
    QTest::newRow("December") << 2026 << 12 << 31;
    QTest::newRow("April") << 2026 << 4 << 30;
    // Months past either end carry into the neighbouring year, and the leap year test must use the
    // carried year. Month 14 of 2027 is February 2028, so the answer is 29, where February 2027
    // itself would give 28. Month 0 of 2026 is December 2025.
    QTest::newRow("month 13 is January of the next year") << 2026 << 13 << 31;
    QTest::newRow("month 14 is February of the next year") << 2027 << 14 << 29;
    QTest::newRow("month 0 is December of the year before") << 2026 << 0 << 31;
}

void TestEventRule::daysInMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, expected);
    QCOMPARE(DaysInMonth(year, month), expected);
}

// The order of the steps matters: years and months are added first, with the day cut back to the
// end of a shorter month, and days are added last to that result.
void TestEventRule::dateAddMulti_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("daysToAdd");
    QTest::addColumn<QDate>("expected");
    // Adding the year gives 2025/02/28, as 2025 has no Feb 29, and taking off a day gives the
    // 27th. Taking the day off first would give 2024/02/28 and then 2025/02/28.
    QTest::newRow("Feb 29 plus a year less a day") << day("2024/02/29") << 1 << 0 << -1 << day("2025/02/27");
    // The year leads to 2024/02/28 and the day to Feb 29. With the day added first, the path would
    // be 2023/03/01 and then 2024/03/01.
    QTest::newRow("years before days") << day("2023/02/28") << 1 << 0 << 1 << day("2024/02/29");
    QTest::newRow("a year less a day") << day("2026/03/15") << 1 << 0 << -1 << day("2027/03/14");
    // A month step never spills into the month after: day 31 becomes 28 in February 2026, whether
    // reached forwards from January or backwards from March, and 29 in 2024.
    QTest::newRow("Jan 31 plus a month") << day("2026/01/31") << 0 << 1 << 0 << day("2026/02/28");
    QTest::newRow("Mar 31 less a month") << day("2026/03/31") << 0 << -1 << 0 << day("2026/02/28");
    QTest::newRow("Jan 31 plus a month in a leap year")
        << day("2024/01/31") << 0 << 1 << 0 << day("2024/02/29");
}

void TestEventRule::dateAddMulti()
{
    QFETCH(QDate, from);
    QFETCH(int, years);
    QFETCH(int, months);
    QFETCH(int, daysToAdd);
    QFETCH(QDate, expected);
    QCOMPARE(DateAddMulti(from, years, months, daysToAdd), expected);
}

// The expected date is the last day still inside the range. A week ends seven days after its
// start, so the starting weekday occurs twice; a month ends on the same day of the next month;
// only the year has a day taken off, so that an anniversary is not met twice.
void TestEventRule::rangeEnd_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<EventRange>("range");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("a week is eight days") << day("2026/03/02") << EventRange::Week << day("2026/03/09");
    // One month on from Jan 31 is cut back to Feb 28, and no further day is taken off.
    QTest::newRow("a month from Jan 31") << day("2026/01/31") << EventRange::Month << day("2026/02/28");
    QTest::newRow("a year") << day("2026/03/15") << EventRange::Year << day("2027/03/14");
    QTest::newRow("a year from Feb 29") << day("2024/02/29") << EventRange::Year << day("2025/02/27");
}

// Checks the computed end twice: directly, and through the rows that the builder returns for
// events placed around it.
void TestEventRule::rangeEnd()
{
    QFETCH(QDate, start);
    QFETCH(EventRange, range);
    QFETCH(QDate, expected);
    QCOMPARE(eventRangeEnd(start, range), expected);

    // Events on the last day are listed, those the day after are not.
    EventLists events;
    addEvent(events, onceOn(datetext::format(expected)));
    addEvent(events, onceOn(datetext::format(expected.addDays(1))));
    addEvent(events, onceOn(datetext::format(start)));
    const EventRowBuild build = BuildEventRowsForRange(events, start, range, EventListFilter::All);
    // Rows follow the order in which events were added, not their dates, so the event on the last
    // day comes before the one on the first. The middle event, one day past the end, gives no row.
    QCOMPARE(rowDates(build), (QList<QDate>{expected, start}));
}

// Rows pair an event with one date and the answer expected. Most rules have near misses beside the
// hits, so that a rule matching too much fails as surely as one matching too little.
void TestEventRule::oneDayTest_data()
{
    QTest::addColumn<EventTexts>("event");
    QTest::addColumn<QDate>("when");
    QTest::addColumn<bool>("expected");

    EventTexts deleted = onceOn(QStringLiteral("2026/03/10"));
    // The mark in the description alone switches the event off; its date and recurrence stay
    // readable and would otherwise match.
    deleted.description = kDeletedRecordMark;
    QTest::newRow("deleted, not even on its date") << deleted << day("2026/03/10") << false;

    const EventTexts once = onceOn(QStringLiteral("2026/03/10"));
    QTest::newRow("once: on its date") << once << day("2026/03/10") << true;
    QTest::newRow("once: not the day after") << once << day("2026/03/11") << false;

    // Sunday 2026-03-01, Monday and Thursday ticked.
    const EventTexts monThu = weeklyFrom(QStringLiteral("2026/03/01"), QStringLiteral("TFFTFFF"));
    // The mask has seven letters starting at Monday, so TFFTFFF ticks Monday and Thursday. The
    // event's own date counts even though its weekday is not ticked, but that does not make
    // Sundays recur: March 8 is no occurrence.
    QTest::newRow("weekly: own unticked Sunday") << monThu << day("2026/03/01") << true;
    QTest::newRow("weekly: later Monday") << monThu << day("2026/03/02") << true;
    QTest::newRow("weekly: later Thursday") << monThu << day("2026/03/26") << true;
    QTest::newRow("weekly: never another Sunday") << monThu << day("2026/03/08") << false;
    QTest::newRow("weekly: not a Tuesday") << monThu << day("2026/03/03") << false;
    QTest::newRow("weekly: not a Monday before its date") << monThu << day("2026/02/23") << false;

    // With all seven weekdays ticked, the end date alone decides the answer. The end date itself
    // is still an occurrence.
    EventTexts ending = weeklyFrom(QStringLiteral("2026/03/02"), QStringLiteral("TTTTTTT"));
    ending.ending(QStringLiteral("2026/03/20"));
    QTest::newRow("end: on the end date") << ending << day("2026/03/20") << true;
    QTest::newRow("end: not the day after") << ending << day("2026/03/21") << false;
    // An end date earlier than the event's date leaves exactly one occurrence, the event's own
    // date, rather than none.
    EventTexts endsBefore = weeklyFrom(QStringLiteral("2026/03/02"), QStringLiteral("TTTTTTT"));
    endsBefore.ending(QStringLiteral("2026/02/20"));
    QTest::newRow("end before date: still on its date") << endsBefore << day("2026/03/02") << true;
    QTest::newRow("end before date: nowhere else") << endsBefore << day("2026/03/03") << false;

    // The day is worked out afresh for each month from the original 31, not from the occurrence
    // before. February gives the 28th, yet March returns to the 31st instead of staying on the
    // 28th.
    const EventTexts jan31 = sameDateFrom(QStringLiteral("Month"), QStringLiteral("2026/01/31"));
    QTest::newRow("monthly 31st: Feb 28") << jan31 << day("2026/02/28") << true;
    QTest::newRow("monthly 31st: not Feb 27") << jan31 << day("2026/02/27") << false;
    QTest::newRow("monthly 31st: Mar 31") << jan31 << day("2026/03/31") << true;
    QTest::newRow("monthly 31st: Apr 30") << jan31 << day("2026/04/30") << true;
    QTest::newRow("monthly 31st: not Apr 29") << jan31 << day("2026/04/29") << false;
    QTest::newRow("monthly 31st: Feb 29 in a leap year") << jan31 << day("2028/02/29") << true;
    QTest::newRow("monthly 31st: not Feb 28 in a leap year") << jan31 << day("2028/02/28") << false;
    QTest::newRow("monthly 31st: not before its date") << jan31 << day("2025/12/31") << false;

    // The substitute day is used only when the year lacks Feb 29. 2025 therefore gives Feb 28,
    // while in 2028 the 29th exists and the 28th must not match as well.
    const EventTexts feb29 = sameDateFrom(QStringLiteral("Year"), QStringLiteral("2024/02/29"));
    QTest::newRow("yearly Feb 29: Feb 28, 2025") << feb29 << day("2025/02/28") << true;
    QTest::newRow("yearly Feb 29: Feb 29, 2028") << feb29 << day("2028/02/29") << true;
    QTest::newRow("yearly Feb 29: not Feb 28, 2028") << feb29 << day("2028/02/28") << false;
    QTest::newRow("yearly Feb 29: never in March") << feb29 << day("2025/03/29") << false;

    // "Day" as the repeat day means a day of the month and not a weekday: "Last" follows the
    // length of the month, and "Third" is simply the 3rd.
    const EventTexts lastDay = nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/31"),
                                       QStringLiteral("Last"), QStringLiteral("Day"));
    QTest::newRow("last day: Feb 28") << lastDay << day("2026/02/28") << true;
    QTest::newRow("last day: Apr 30") << lastDay << day("2026/04/30") << true;
    QTest::newRow("last day: May 31") << lastDay << day("2026/05/31") << true;
    QTest::newRow("last day: not May 30") << lastDay << day("2026/05/30") << false;
    const EventTexts thirdDay = nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/03"),
                                        QStringLiteral("Third"), QStringLiteral("Day"));
    QTest::newRow("third day: the 3rd") << thirdDay << day("2026/06/03") << true;
    QTest::newRow("third day: not the 4th") << thirdDay << day("2026/06/04") << false;

    // The last weekday of a month falls within its final seven days. In a 28-day February those
    // begin on the 22nd, so Friday 2030/02/22 is the earliest date a last Friday can have. May
    // 2026 has five Fridays, and there the 22nd is only the fourth.
    const EventTexts lastFriday = nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/30"),
                                          QStringLiteral("Last"), QStringLiteral("Friday"));
    QTest::newRow("last Friday: Feb 27") << lastFriday << day("2026/02/27") << true;
    QTest::newRow("last Friday: not Feb 20") << lastFriday << day("2026/02/20") << false;
    QTest::newRow("last Friday: Feb 22 of a 28-day February") << lastFriday << day("2030/02/22") << true;
    QTest::newRow("last Friday: May 29, not May 22") << lastFriday << day("2026/05/29") << true;
    QTest::newRow("last Friday: not May 22") << lastFriday << day("2026/05/22") << false;

    // January 26 is both the fourth and the last Monday of its month, so both rules can start from
    // the same date. Only a month with five Mondays tells them apart.
    const EventTexts fourthMonday = nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/26"),
                                            QStringLiteral("Fourth"), QStringLiteral("Monday"));
    const EventTexts lastMonday = nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/26"),
                                          QStringLiteral("Last"), QStringLiteral("Monday"));
    // March 2026 has five Mondays: 2, 9, 16, 23, 30.
    QTest::newRow("fourth Monday: day 23") << fourthMonday << day("2026/03/23") << true;
    QTest::newRow("fourth Monday: never a fifth") << fourthMonday << day("2026/03/30") << false;
    QTest::newRow("last Monday: the fifth") << lastMonday << day("2026/03/30") << true;
    QTest::newRow("last Monday: not the fourth of five") << lastMonday << day("2026/03/23") << false;
    QTest::newRow("last Monday: the fourth of four") << lastMonday << day("2026/02/23") << true;

    // December 8, 2026 is also a second Tuesday, so that row fails if a yearly rule forgets to
    // compare the month.
    const EventTexts novTuesday = nthFrom(QStringLiteral("Year"), QStringLiteral("2025/11/11"),
                                          QStringLiteral("Second"), QStringLiteral("Tuesday"));
    QTest::newRow("yearly second Tuesday of November") << novTuesday << day("2026/11/10") << true;
    QTest::newRow("yearly second Tuesday: not in December") << novTuesday << day("2026/12/08") << false;
}

// Puts the same question to the one-day test and to the range builder, so a row that only one of
// them gets right still fails.
void TestEventRule::oneDayTest()
{
    QFETCH(EventTexts, event);
    QFETCH(QDate, when);
    QFETCH(bool, expected);
    EventLists events;
    // addEvent returns the index of the new event, which the one-day test needs to find its fields
    // in the lists.
    const int i = addEvent(events, event);
    QCOMPARE(EventOccursOnDate(events, when, i), expected);

    // The range and the reminders find the same day, each in its own way.
    const EventRowBuild build = BuildEventRowsForRange(events, when, EventRange::Week, EventListFilter::All);
    // The range starts on the date asked about. Later days of that week may hold occurrences too,
    // hence contains rather than a comparison of the whole list.
    QCOMPARE(rowDates(build).contains(when), expected);
}

// Each row spoils one field and leaves the others readable, so the event must be rejected for that
// field alone. Words are matched exactly, including case: "month" is as unknown as "Week".
void TestEventRule::damagedEventNeverOccurs_data()
{
    QTest::addColumn<EventTexts>("event");
    const QString date = QStringLiteral("2026/03/10");
    QTest::newRow("date does not read") << onceOn(QStringLiteral("2026/13/10"));
    QTest::newRow("empty date") << onceOn(QString());
    QTest::newRow("unknown recurrence") << EventTexts{.date = date, .recurrence = QStringLiteral("Week")};
    QTest::newRow("recurrence in the wrong case")
        << EventTexts{.date = date, .recurrence = QStringLiteral("month")};
    QTest::newRow("mask shorter than seven") << weeklyFrom(date, QStringLiteral("TTTT"));
    QTest::newRow("empty mask") << weeklyFrom(date, QString());
    QTest::newRow("unknown repeat number")
        << nthFrom(QStringLiteral("Month"), date, QStringLiteral("Fifth"), QStringLiteral("Tuesday"));
    QTest::newRow("unknown repeat day")
        << nthFrom(QStringLiteral("Year"), date, QStringLiteral("Second"), QStringLiteral("Funday"));
    QTest::newRow("same date not a flag") << EventTexts{
        .date = date, .recurrence = QStringLiteral("Month"), .sameDate = QStringLiteral("Maybe")};
    // An unreadable end date rejects the whole event; it is not treated as an event without an
    // end.
    QTest::newRow("end date does not read")
        << sameDateFrom(QStringLiteral("Month"), date).ending(QStringLiteral("soon"));
    QTest::newRow("end not a flag") << EventTexts{.date = date,
                                                  .recurrence = QStringLiteral("Day"),
                                                  .repeatDaily = QStringLiteral("TTTTTTT"),
                                                  .end = QStringLiteral("Perhaps")};
}

// A damaged event is invalid as a whole. It has no occurrence even on its own date, unlike a
// readable event whose end lies before its date.
void TestEventRule::damagedEventNeverOccurs()
{
    QFETCH(EventTexts, event);
    EventLists events;
    const int i = addEvent(events, event);
    QVERIFY(!parseEventRule(events, i).valid);
    // The event's date, then a week, a month and a year later: the days on which a rule would be
    // likely to match if its damaged part were ignored.
    for (const QDate d : days({"2026/03/10", "2026/03/17", "2026/04/10", "2027/03/10"}))
        QVERIFY(!EventOccursOnDate(events, d, i));
    // Every range ends, without rows, whatever the damage.
    for (const EventRange range : {EventRange::Week, EventRange::Month, EventRange::Year}) {
        // From January 1 the week and the month end before March 10, so only the year spans the
        // event's date. The counts must stay at zero as well, which shows that a damaged event is
        // not counted while being left out of the rows.
        const EventRowBuild build =
            BuildEventRowsForRange(events, day("2026/01/01"), range, EventListFilter::All);
        QVERIFY(build.rows.isEmpty());
        QCOMPARE(build.ClassEventCount + build.OtherEventCount, 0);
    }
    // A null start builds nothing, however the events read.
    QVERIFY(BuildEventRowsForRange(events, QDate(), EventRange::Year, EventListFilter::All).rows.isEmpty());
}

// Stores "Monday" against a date that is a Thursday, so that the two possible readings give
// different days.
void TestEventRule::weekdayRuleUsesWeekdayOfDate()
{
    // The stored weekday name always names the weekday of Date; should it
    // ever differ, the weekday of Date decides, in every view alike.
    // 2026-01-15 is the third Thursday of January.
    EventLists events;
    const int i = addEvent(events, nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/15"),
                                           QStringLiteral("Third"), QStringLiteral("Monday")));
    QVERIFY(EventOccursOnDate(events, day("2026/02/19"), i));  // third Thursday
    QVERIFY(!EventOccursOnDate(events, day("2026/02/16"), i)); // third Monday
    // A month from January 1 runs to February 1. Had the stored name been used, the third Monday,
    // January 19, would appear here too.
    const EventRowBuild build =
        BuildEventRowsForRange(events, day("2026/01/01"), EventRange::Month, EventListFilter::All);
    QCOMPARE(rowDates(build), days({"2026/01/15"}));
    const EventRowBuild next =
        BuildEventRowsForRange(events, day("2026/02/01"), EventRange::Month, EventListFilter::All);
    QCOMPARE(rowDates(next), days({"2026/02/19"}));
}

// Lists the full expected rows of one event over one range, in the order the builder must return
// them. A missing, extra or misplaced date makes the row fail.
void TestEventRule::expansion_data()
{
    QTest::addColumn<EventTexts>("event");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<EventRange>("range");
    QTest::addColumn<QList<QDate>>("expected");

    // A year from January 1 ends on December 31, giving one date per month. Months with five
    // Fridays, such as July with the 31st, show that "Last" is not a disguised "Fourth".
    QTest::newRow("monthly last Friday over a year")
        << nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/30"), QStringLiteral("Last"),
                   QStringLiteral("Friday"))
        << day("2026/01/01") << EventRange::Year
        << days({"2026/01/30", "2026/02/27", "2026/03/27", "2026/04/24", "2026/05/29", "2026/06/26",
                 "2026/07/31", "2026/08/28", "2026/09/25", "2026/10/30", "2026/11/27", "2026/12/25"});
    QTest::newRow("monthly same date from the 31st")
        << sameDateFrom(QStringLiteral("Month"), QStringLiteral("2026/01/31")) << day("2026/02/01")
        << EventRange::Month << days({"2026/02/28"});
    // The range runs on to December, so it is the end date that stops the rows, with April 30
    // itself included. March 31 after February 28 shows that the original day is kept.
    QTest::newRow("monthly same date from the 31st, three months")
        << sameDateFrom(QStringLiteral("Month"), QStringLiteral("2026/01/31"))
               .ending(QStringLiteral("2026/04/30"))
        << day("2026/01/01") << EventRange::Year
        << days({"2026/01/31", "2026/02/28", "2026/03/31", "2026/04/30"});
    QTest::newRow("yearly Feb 29 in 2025")
        << sameDateFrom(QStringLiteral("Year"), QStringLiteral("2024/02/29")) << day("2025/01/01")
        << EventRange::Year << days({"2025/02/28"});
    QTest::newRow("yearly Feb 29 in 2028")
        << sameDateFrom(QStringLiteral("Year"), QStringLiteral("2024/02/29")) << day("2028/01/01")
        << EventRange::Year << days({"2028/02/29"});
    // The range runs from Saturday February 28 to March 7. It takes in the event's own Sunday and
    // the first ticked Monday and Thursday, and stops before the next Monday, March 9.
    QTest::newRow("weekly Monday and Thursday from a Sunday")
        << weeklyFrom(QStringLiteral("2026/03/01"), QStringLiteral("TFFTFFF")) << day("2026/02/28")
        << EventRange::Week << days({"2026/03/01", "2026/03/02", "2026/03/05"});
    // Both Mondays are listed because the range includes the day a full week after its start.
    QTest::newRow("weekly Monday over a week from a Monday")
        << weeklyFrom(QStringLiteral("2026/01/05"), QStringLiteral("TFFFFFF")) << day("2026/03/02")
        << EventRange::Week << days({"2026/03/02", "2026/03/09"});
    // The range covers Tuesday March 3, but that lies before the event's date and is left out. The
    // own date, an unticked Sunday, comes ahead of the Tuesdays.
    QTest::newRow("weekly Tuesday dated a Sunday in the range: its date first")
        << weeklyFrom(QStringLiteral("2026/03/08"), QStringLiteral("FTFFFFF")) << day("2026/03/02")
        << EventRange::Month << days({"2026/03/08", "2026/03/10", "2026/03/17", "2026/03/24", "2026/03/31"});
    // The range ends on 2027/03/14, one day short of the next anniversary, so a yearly event
    // cannot be listed twice.
    QTest::newRow("yearly same date: once in a year")
        << sameDateFrom(QStringLiteral("Year"), QStringLiteral("2025/03/15")) << day("2026/03/15")
        << EventRange::Year << days({"2026/03/15"});
    QTest::newRow("monthly up to its end date")
        << sameDateFrom(QStringLiteral("Month"), QStringLiteral("2025/11/10"))
               .ending(QStringLiteral("2026/03/10"))
        << day("2026/01/01") << EventRange::Year << days({"2026/01/10", "2026/02/10", "2026/03/10"});
    QTest::newRow("ended before the range")
        << sameDateFrom(QStringLiteral("Month"), QStringLiteral("2025/11/10"))
               .ending(QStringLiteral("2025/12/31"))
        << day("2026/01/01") << EventRange::Year << QList<QDate>{};
    // The week ends on March 9, one day before the event's first occurrence.
    QTest::newRow("dated after the range")
        << sameDateFrom(QStringLiteral("Month"), QStringLiteral("2026/03/10")) << day("2026/03/02")
        << EventRange::Week << QList<QDate>{};
    QTest::newRow("monthly last day from Jan 31")
        << nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/31"), QStringLiteral("Last"),
                   QStringLiteral("Day"))
        << day("2026/02/01") << EventRange::Month << days({"2026/02/28"});
    QTest::newRow("monthly last day over a spring")
        << nthFrom(QStringLiteral("Month"), QStringLiteral("2024/01/31"), QStringLiteral("Last"),
                   QStringLiteral("Day"))
        << day("2024/02/01") << EventRange::Month << days({"2024/02/29"});
    QTest::newRow("monthly second Tuesday begun years before")
        << nthFrom(QStringLiteral("Month"), QStringLiteral("2019/06/11"), QStringLiteral("Second"),
                   QStringLiteral("Tuesday"))
        << day("2026/01/01") << EventRange::Month << days({"2026/01/13"});
    // The event and the range lie 1380 years apart, and the distance must not change the answer.
    QTest::newRow("yearly begun centuries before")
        << nthFrom(QStringLiteral("Year"), QStringLiteral("1620/11/09"), QStringLiteral("Second"),
                   QStringLiteral("Monday"))
        << day("3000/01/01") << EventRange::Year << days({"3000/11/10"});
    // Dated Friday 2026-01-23, January 2026's fourth Friday; its last Friday is
    // the 30th. The event's own date is an occurrence like any other.
    QTest::newRow("last Friday dated on a fourth Friday: its date and the last")
        << nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/23"), QStringLiteral("Last"),
                   QStringLiteral("Friday"))
        << day("2026/01/01") << EventRange::Month << days({"2026/01/23", "2026/01/30"});
}

void TestEventRule::expansion()
{
    QFETCH(EventTexts, event);
    QFETCH(QDate, start);
    QFETCH(EventRange, range);
    QFETCH(QList<QDate>, expected);
    const EventRowBuild build = buildOne(event, start, range);
    QCOMPARE(rowDates(build), expected);
    // None of the events in this table has the type "Class", so every row is expected in the other
    // count.
    QCOMPARE(build.OtherEventCount, int(expected.size()));
}

// Rows of a weekly event are grouped by weekday and are not in date order overall. Code that uses
// them must not take the list as sorted by date.
void TestEventRule::weeklyRowsComeWeekdayByWeekday()
{
    // Monday and Thursday from a Monday: all Mondays, then all Thursdays.
    const EventRowBuild build = buildOne(weeklyFrom(QStringLiteral("2026/01/05"), QStringLiteral("TFFTFFF")),
                                         day("2026/03/02"), EventRange::Month);
    // The range ends on April 2, inclusive, which is why the Thursdays run one date past March.
    QCOMPARE(rowDates(build), days({"2026/03/02", "2026/03/09", "2026/03/16", "2026/03/23", "2026/03/30",
                                    "2026/03/05", "2026/03/12", "2026/03/19", "2026/03/26", "2026/04/02"}));
    // From a Thursday, both Thursdays come before the Monday between them.
    const EventRowBuild fromThursday =
        buildOne(weeklyFrom(QStringLiteral("2026/01/05"), QStringLiteral("TFFTFFF")), day("2026/03/05"),
                 EventRange::Week);
    // The weekday groups follow the first day of the range, not a fixed Monday start. The eight
    // days from March 5 hold two Thursdays, the 5th and the 12th, and the Monday between them, the
    // 9th, comes last.
    QCOMPARE(rowDates(fromThursday), days({"2026/03/05", "2026/03/12", "2026/03/09"}));
}

// Matching is exact, including case. The fallbacks differ: an unknown filter text gives None,
// which lists nothing, while an unknown range text gives Year. "Day" gives no range at all, so a
// caller has to handle an empty optional.
void TestEventRule::listAndRangeTexts()
{
    QCOMPARE(eventListFilterFromText(QStringLiteral("All")), EventListFilter::All);
    QCOMPARE(eventListFilterFromText(QStringLiteral("Classes")), EventListFilter::Classes);
    QCOMPARE(eventListFilterFromText(QStringLiteral("Other Events")), EventListFilter::OtherEvents);
    QCOMPARE(eventListFilterFromText(QStringLiteral("other events")), EventListFilter::None);
    QCOMPARE(eventRangeFromText(QStringLiteral("Day")), std::nullopt);
    QCOMPARE(eventRangeFromText(QStringLiteral("Week")), EventRange::Week);
    QCOMPARE(eventRangeFromText(QStringLiteral("Month")), EventRange::Month);
    QCOMPARE(eventRangeFromText(QStringLiteral("Year")), EventRange::Year);
    QCOMPARE(eventRangeFromText(QStringLiteral("Term")), EventRange::Year); // any other text
}

// The expected values are event indexes, one per row, so an event that occurs three times appears
// three times.
void TestEventRule::countsAndFilter_data()
{
    QTest::addColumn<EventListFilter>("filter");
    QTest::addColumn<QList<int>>("rowIndexes");
    // Event 1 "Class" on three days of the week, event 2 "Work" on one,
    // event 3 "None" on one.
    QTest::newRow("All") << EventListFilter::All << QList<int>{1, 1, 1, 2, 3};
    QTest::newRow("Classes") << EventListFilter::Classes << QList<int>{1, 1, 1};
    QTest::newRow("Other Events") << EventListFilter::OtherEvents << QList<int>{2, 3};
    QTest::newRow("unknown List text") << EventListFilter::None << QList<int>{};
}

// Uses one set of events under each filter, to show that the filter chooses the rows but leaves
// the counts alone.
void TestEventRule::countsAndFilter()
{
    QFETCH(EventListFilter, filter);
    QFETCH(QList<int>, rowIndexes);
    EventLists events;
    addEvent(
        events,
        weeklyFrom(QStringLiteral("2026/03/02"), QStringLiteral("TFTFFFF")).ofType(QStringLiteral("Class")));
    addEvent(events, onceOn(QStringLiteral("2026/03/05")).ofType(QStringLiteral("Work")));
    // No type is set here, and such an event counts among the other events.
    addEvent(events, onceOn(QStringLiteral("2026/03/06")));
    addEvent(events,
             onceOn(QStringLiteral("2026/03/20")).ofType(QStringLiteral("Class"))); // outside the week
    const EventRowBuild build = BuildEventRowsForRange(events, day("2026/03/02"), EventRange::Week, filter);
    QList<int> indexes;
    for (const EventRow &row : build.rows)
        indexes.append(row.EventRowIndex);
    QCOMPARE(indexes, rowIndexes);
    // Monday 2, Wednesday 4 and Monday 9 of the class; the counts ignore the filter.
    QCOMPARE(build.ClassEventCount, 3);
    // The "Work" event and the untyped one. The class on March 20 is past the end of the range,
    // March 9, so it adds neither a row nor a count.
    QCOMPARE(build.OtherEventCount, 2);
    QCOMPARE(EventRowBuild::countBoxBackColor(), QStringLiteral("&HFFFFFF"));
}

// Colours depend on an exact match of the type. "birthday" in lower case and the unknown "Project"
// both fall back to White, the same colour as "None".
void TestEventRule::rowColoursFollowEventType()
{
    const QList<std::pair<QString, QString>> table = {
        {QStringLiteral("Birthday"), QStringLiteral("Gold")},
        {QStringLiteral("Class"), QStringLiteral("LightYellow")},
        {QStringLiteral("Holiday"), QStringLiteral("LightPink")},
        {QStringLiteral("School"), QStringLiteral("NavajoWhite")},
        {QStringLiteral("Home"), QStringLiteral("MistyRose")},
        {QStringLiteral("Personal"), QStringLiteral("Lavender")},
        {QStringLiteral("Friends"), QStringLiteral("PaleGoldenrod")},
        {QStringLiteral("Family"), QStringLiteral("Honeydew")},
        {QStringLiteral("Recreation"), QStringLiteral("PaleGreen")},
        {QStringLiteral("Work"), QStringLiteral("PaleTurquoise")},
        {QStringLiteral("None"), QStringLiteral("White")},
        {QStringLiteral("birthday"), QStringLiteral("White")},
        {QStringLiteral("Project"), QStringLiteral("White")},
    };
    EventLists events;
    for (const auto &entry : table)
        addEvent(events, onceOn(QStringLiteral("2026/03/02")).ofType(entry.first));
    const EventRowBuild build =
        BuildEventRowsForRange(events, day("2026/03/02"), EventRange::Week, EventListFilter::All);
    // QCOMPARE leaves the test function when it fails, so this check also keeps the loop below
    // from indexing past the end of the rows.
    QCOMPARE(build.rows.size(), table.size());
    for (qsizetype r = 0; r < table.size(); ++r) {
        QCOMPARE(eventRowForeColor(), QStringLiteral("Black"));
        // The events share one date and each yields one row in list order, so row r belongs to
        // table entry r. The colour is looked up with the lists as well as the row, so the lists
        // must be the ones the row was built from.
        QCOMPARE(eventRowBackColor(events, build.rows[r]), table[r].second);
    }
}

// Empty lists are valid input: the result has no rows and both counts are zero, even over the
// longest range.
void TestEventRule::noEventsGivesZeroCounts()
{
    const EventRowBuild build =
        BuildEventRowsForRange(EventLists{}, day("2026/03/02"), EventRange::Year, EventListFilter::All);
    QVERIFY(build.rows.isEmpty());
    QCOMPARE(build.ClassEventCount, 0);
    QCOMPARE(build.OtherEventCount, 0);
}

// The same check runs on two populations: events as the editor writes them, and a wider mix that
// includes damaged ones.
void TestEventRule::crossCheckAgainstDayByDayWalk_data()
{
    QTest::addColumn<bool>("editorOnly");
    QTest::newRow("events the editor stores") << true;
    QTest::newRow("any readable or damaged event") << false;
}

void TestEventRule::crossCheckAgainstDayByDayWalk()
{
    // For many generated events and ranges, the rows of each event are exactly
    // the days of the range on which the one-day rule holds, each once, in
    // date order (weekly: own date, then weekday by weekday).
    QFETCH(bool, editorOnly);
    // The seeds are fixed and differ between the two table rows, so a failure can be reproduced by
    // running the test again.
    EventGenerator gen(editorOnly ? 20260301u : 19530812u);
    EventLists events;
    for (int n = 0; n < 300; ++n)
        addEvent(events, editorOnly ? gen.editorEvent() : gen.anyEvent());
    // The parsed rules are numbered from 0 and the event lists from 1, so event i has its rule at
    // rules[i - 1] throughout this test.
    const QList<EventRule> rules = parseEventRules(events);

    // The one-day test on the field lists agrees with the parsed rule.
    for (int i = 1; i <= events.count(); ++i) {
        // When the stored date does not read, own is invalid, and so are the dates derived from
        // it, since QDate arithmetic on an invalid date yields an invalid one. The two tests must
        // agree on those as well.
        const QDate own = datetext::parse(events.EventDate.at(i));
        for (const QDate d : {own, own.addDays(1), own.addDays(31), own.addYears(1), gen.date()})
            QCOMPARE(EventOccursOnDate(events, d, i), occursOn(rules[i - 1], d));
    }

    static const std::array<EventRange, 3> ranges = {EventRange::Week, EventRange::Month, EventRange::Year};
    // Counts the rows met over all ranges, so that the test cannot pass merely because nothing
    // ever occurred.
    int rowsSeen = 0;
    // 120 ranges anywhere or near some event's date, then one range a few
    // days before each event's own date.
    const int randomRanges = 120;
    // With 300 events this makes 420 rounds: r from 0 to 119 picks free ranges, and r from 120 to
    // 419 handles events 1 to 300 in turn.
    for (int r = 0; r < randomRanges + events.count(); ++r) {
        // In the first 120 rounds index 1 is only a valid placeholder, as own is not used there.
        const QDate own = datetext::parse(events.EventDate.at(r < randomRanges ? 1 : r - randomRanges + 1));
        // A targeted round steps back a few days from the event's own date, few enough for the
        // eight-day week to reach it. If that date is unreadable, the round falls back to the free
        // choice: any date for an even r, one near some event's date for an odd r.
        const QDate start = r >= randomRanges && own.isValid() ? own.addDays(-gen.below(8))
                            : r % 2 == 0                       ? gen.date()
                                                               : gen.dateNear(gen.ownDateOf(events), 40);
        const EventRange range = r >= randomRanges ? EventRange::Week : ranges[size_t(gen.below(3))];
        const QDate end = eventRangeEnd(start, range);
        const EventRowBuild build = BuildEventRowsForRange(events, start, range, EventListFilter::All);

        // The expected rows come from asking the one-day rule about each day from start to end
        // inclusive, with none of the builder's shortcuts. Walking events outside and days inside
        // leaves the pairs already sorted by event and then date.
        QList<std::pair<int, QDate>> expected;
        int classes = 0;
        for (int i = 1; i <= events.count(); ++i) {
            for (QDate d = start; d <= end; d = d.addDays(1)) {
                if (occursOn(rules[i - 1], d)) {
                    expected.append({i, d});
                    if (events.EventType.at(i) == QLatin1String("Class"))
                        ++classes;
                }
            }
        }
        QList<std::pair<int, QDate>> found;
        QMap<int, QList<QDate>> foundByEvent;
        for (const EventRow &row : build.rows) {
            // Checked here on the rows as built, because the sort further down would hide events
            // that came out of list order.
            QVERIFY2(found.isEmpty() || found.last().first <= row.EventRowIndex, "events out of list order");
            found.append({row.EventRowIndex, row.EventRowDate()});
            // Keeps the dates of each event in the order they were built, for the order check that
            // follows.
            foundByEvent[row.EventRowIndex].append(row.EventRowDate());
        }
        for (auto it = foundByEvent.cbegin(); it != foundByEvent.cend(); ++it) {
            // An empty text means that the order is right; otherwise the text says what is wrong
            // and becomes part of the failure message.
            const QString fault = enumerationOrderFault(rules[it.key() - 1], it.value());
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("event %1: %2").arg(it.key()).arg(fault)));
        }
        // Order has been checked by now, so sorting only brings the rows into the order of the
        // expected pairs. Repeats survive the sort, so a date listed twice for an event still
        // makes the comparison fail.
        std::sort(found.begin(), found.end());
        QCOMPARE(found, expected);
        QCOMPARE(build.ClassEventCount, classes);
        // An occurrence is counted either as a class or as other, so the two counts must add up to
        // the number of expected rows.
        QCOMPARE(build.OtherEventCount, int(expected.size()) - classes);
        rowsSeen += int(found.size());
    }
    QVERIFY2(rowsSeen > 1000, "the generated ranges should meet many occurrences");
}

// The class is declared in this source file, so the output of moc for it has to be included at the
// end, where TestEventRule is already complete.
BRINDLECOVE_TEST_GUILESS_MAIN(TestEventRule)

} // namespace tst_event_rule
#include "tst_event_rule.moc"
