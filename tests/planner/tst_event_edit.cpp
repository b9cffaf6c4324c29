/*
 * Checks the logic behind the event editor without opening a form: the choices its lists offer,
 * the rules ValidateEvent applies to an EventResult, and the text fields eventFieldsOf makes of
 * one. Small builders produce events from a date and a repeat setting, and single rows then alter
 * them. A row of okRulesInOrder pairs an event with the message and field expected, two empty
 * strings meaning that it is accepted. Several rows break more than one rule at once and so fix
 * the order of reporting: the name first, then the recurrence, then the notes. The last test fixes
 * which repeat choice is stored for each kind of recurrence.
 */
#include "event_edit.h"
#include "test_main.h"
#include "test_support.h"

#include <QTest>

namespace tst_event_edit {

namespace {

// A monthly event named "Club" with "The" `number` `repeatDay` chosen.
EventResult monthly(QDate date, const QString &number, const QString &repeatDay)
{
    EventResult e;
    e.TextBoxEvent = QStringLiteral("Club");
    e.StoreEventDate = date;
    e.recurrence.Recurrence = Recurrence::Monthly;
    e.recurrence.Monthly = RepeatChoice{false, number, repeatDay};
    // Equal to the event date, so the end-date rule accepts the event whether EndOn is set or not.
    // A monthly row then shows only the rule on repeat days, unless it changes this date.
    e.recurrence.StoreEndDate = date;
    return e;
}

// The monthly choice left in the event is "First" "Day", which fits only the 1st of a month. It
// would be refused for a monthly event on 25 February, so a yearly row on that date that expects
// no problem also shows that the monthly choice is not consulted.
EventResult yearly(QDate date, const QString &number, const QString &repeatDay)
{
    EventResult e = monthly(date, QStringLiteral("First"), QStringLiteral("Day"));
    e.recurrence.Recurrence = Recurrence::Yearly;
    e.recurrence.Yearly = RepeatChoice{false, number, repeatDay};
    return e;
}

// The mask has one letter per weekday from Monday on, T for a ticked day: "FTFFFFF" ticks Tuesday
// alone, the weekday of 5 March 2024. The end date is filled in even when endOn is false, because
// an event keeps it either way.
EventResult weekly(QDate date, const QString &mask, bool endOn, QDate endDate)
{
    EventResult e;
    e.TextBoxEvent = QStringLiteral("Practice");
    e.StoreEventDate = date;
    e.recurrence.Recurrence = Recurrence::Weekly;
    e.recurrence.Weekdays = weekdaysOfMask(mask);
    e.recurrence.EndOn = endOn;
    e.recurrence.StoreEndDate = endDate;
    return e;
}

} // namespace

// Qt Test pairs a test with the slot of the same name plus "_data" and runs it once per row, so
// the two must be renamed together. initTestCase runs before all of them, so the locale is set
// before any text is compared. Q_OBJECT in a .cpp file needs the .moc include at the end.
class TestEventEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void valueLists();
    void okRulesInOrder_data();
    void okRulesInOrder();
    void fieldsOfTheShownEvent_data();
    void fieldsOfTheShownEvent();
};

void TestEventEdit::valueLists()
{
    const QStringList &times = eventTimes();
    // "None" plus 24 * 12 steps of five minutes makes 289. The index of a time is its minutes
    // since midnight divided by 5, plus 1 for "None": 1:00 pm is 780 / 5 + 1 = 157.
    QCOMPARE(times.size(), 289);
    QCOMPARE(times.first(), QStringLiteral("None"));
    QCOMPARE(times.at(1), QStringLiteral("12:00 am"));
    QCOMPARE(times.at(2), QStringLiteral("12:05 am"));
    QCOMPARE(times.at(13), QStringLiteral("1:00 am"));
    QCOMPARE(times.at(144), QStringLiteral("11:55 am"));
    QCOMPARE(times.at(145), QStringLiteral("12:00 pm"));
    QCOMPARE(times.at(157), QStringLiteral("1:00 pm"));
    QCOMPARE(times.last(), QStringLiteral("11:55 pm"));

    QCOMPARE(eventTypes(), QStringList({"None", "Class", "School", "Home", "Birthday", "Holiday", "Personal",
                                        "Friends", "Family", "Recreation", "Work"}));
    const QStringList &reminders = eventReminders();
    // "None" and then 1 to 30 days, so the index is also the number of days. Only the first of
    // them is in the singular.
    QCOMPARE(reminders.size(), 31);
    QCOMPARE(reminders.mid(0, 3), QStringList({"None", "1 Day", "2 Days"}));
    QCOMPARE(reminders.last(), QStringLiteral("30 Days"));
    QCOMPARE(repeatNumberList(), QStringList({"First", "Second", "Third", "Fourth", "Last"}));
    QCOMPARE(repeatDayList(), QStringList({"Day", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                           "Saturday", "Sunday"}));
}

void TestEventEdit::okRulesInOrder_data()
{
    QTest::addColumn<EventResult>("event");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");

    const QString notOwn = QStringLiteral("This Event does not recur on the same days that it starts on.");
    const QString endBefore = QStringLiteral("The 'End on' Date occurs before the Event Date.");
    const QDate sunday(2024, 2, 25); // the fourth and last Sunday of February 2024
    // The Sundays are the 4th, 11th, 18th and 25th, so both "Fourth" and "Last" fit this date.
    // "Third" means the 18th, and the fourth Monday is the 26th, so those two rows are refused.
    QTest::newRow("Fourth Sunday") << monthly(sunday, "Fourth", "Sunday") << "" << "";
    QTest::newRow("Last Sunday") << monthly(sunday, "Last", "Sunday") << "" << "";
    QTest::newRow("Third Sunday") << monthly(sunday, "Third", "Sunday") << notOwn << "ComboMonthlyNumber";
    QTest::newRow("Fourth Monday") << monthly(sunday, "Fourth", "Monday") << notOwn << "ComboMonthlyNumber";
    // With "Day" the number counts days of the month instead of weekdays. "Last" is the 29th in
    // this leap-year February, which makes the 28th wrong, and "Fourth" is simply the 4th.
    QTest::newRow("Last Day on 29 Feb 2024") << monthly(QDate(2024, 2, 29), "Last", "Day") << "" << "";
    QTest::newRow("Last Day on 28 Feb 2024") << monthly(QDate(2024, 2, 28), "Last", "Day") << notOwn
                                             << "ComboMonthlyNumber";
    QTest::newRow("First Day on the 1st") << monthly(QDate(2024, 5, 1), "First", "Day") << "" << "";
    QTest::newRow("First Day on the 2nd") << monthly(QDate(2024, 5, 2), "First", "Day") << notOwn
                                          << "ComboMonthlyNumber";
    QTest::newRow("Fourth Day on the 4th") << monthly(QDate(2024, 5, 4), "Fourth", "Day") << "" << "";
    // January 2024 has five Mondays: 1, 8, 15, 22 and 29. The 29th is the last one but not the
    // fourth, so the two words must not be treated as the same.
    QTest::newRow("Last Monday on 29 Jan 2024") << monthly(QDate(2024, 1, 29), "Last", "Monday") << "" << "";
    QTest::newRow("Fourth Monday on 29 Jan 2024") << monthly(QDate(2024, 1, 29), "Fourth", "Monday") << notOwn
                                                  << "ComboMonthlyNumber";
    // 1 March 2024 is itself a Friday, so the 8th is the earliest date a second Friday can have:
    // (8 - 1) / 7 + 1 = 2.
    QTest::newRow("Second Friday on the 8th") << monthly(QDate(2024, 3, 8), "Second", "Friday") << "" << "";
    QTest::newRow("First Friday on the 8th") << monthly(QDate(2024, 3, 8), "First", "Friday") << notOwn
                                             << "ComboMonthlyNumber";
    // The third Monday is 19 February, so this choice would be refused for the 25th if ThisDate
    // did not switch the lists off.
    EventResult thisDate = monthly(sunday, "Third", "Monday");
    thisDate.recurrence.Monthly.ThisDate = true;
    QTest::newRow("This Date Every Month checks nothing") << thisDate << "" << "";
    QTest::newRow("yearly Third Sunday") << yearly(sunday, "Third", "Sunday") << notOwn << "ComboYearlyNumber";
    QTest::newRow("yearly Last Sunday") << yearly(sunday, "Last", "Sunday") << "" << "";
    // The monthly lists count only for a monthly event.
    EventResult yearlyWithOddMonthly = yearly(sunday, "Fourth", "Sunday");
    yearlyWithOddMonthly.recurrence.Monthly = RepeatChoice{false, "First", "Monday"};
    QTest::newRow("yearly ignores the monthly lists") << yearlyWithOddMonthly << "" << "";

    // Three rules are broken here: no name, no ticked day, and an end before the event date.
    // ValidateEvent returns a single problem, so the row shows that the name is looked at first.
    EventResult unnamed = weekly(QDate(2024, 3, 5), "FFFFFFF", true, QDate(2024, 3, 1));
    unnamed.TextBoxEvent.clear();
    QTest::newRow("no name and no days: only the name")
        << unnamed << "This Event has no name." << "TextBoxEvent";
    // Only an empty name counts as missing; blanks are not trimmed away before that check.
    EventResult blanks = weekly(QDate(2024, 3, 5), "FTFFFFF", true, QDate(2024, 3, 19));
    blanks.TextBoxEvent = QStringLiteral("   ");
    QTest::newRow("a name of blanks") << blanks << "" << "";
    QTest::newRow("weekly without days")
        << weekly(QDate(2024, 3, 5), "FFFFFFF", true, QDate(2024, 3, 19))
        << "This Event is set to recur Daily, but no days have been selected." << "CheckBoxMonday";
    // The end date is inclusive: the event date itself is accepted and one day earlier is refused.
    // The row without an end uses that same earlier date and passes, because the date counts only
    // when EndOn is set.
    QTest::newRow("end on the event date") << weekly(QDate(2024, 3, 5), "FTFFFFF", true, QDate(2024, 3, 5)) << ""
                                           << "";
    QTest::newRow("end the day before") << weekly(QDate(2024, 3, 5), "FTFFFFF", true, QDate(2024, 3, 4))
                                        << endBefore << "TextboxEndDate";
    QTest::newRow("no end: an earlier date is only a suggestion")
        << weekly(QDate(2024, 3, 5), "FTFFFFF", false, QDate(2024, 3, 4)) << "" << "";
    // A weekly event would be refused for its empty mask and for an end date in 2020. With
    // Recurrence::None neither is checked.
    EventResult once = weekly(QDate(2024, 3, 5), "FFFFFFF", true, QDate(2020, 1, 1));
    once.recurrence.Recurrence = Recurrence::None;
    QTest::newRow("one-off event with any end date") << once << "" << "";
    EventResult both = monthly(sunday, "Third", "Sunday");
    both.recurrence.EndOn = true;
    both.recurrence.StoreEndDate = QDate(2024, 2, 1);
    QTest::newRow("end before the start is reported first") << both << endBefore << "TextboxEndDate";

    // What would not come back from Events.txt as typed.
    const QString deleted = QStringLiteral("There is already an Event with this name.");
    // A record with this name is skipped when the file is loaded, so an event called that would
    // disappear at the next start.
    EventResult marked = weekly(QDate(2024, 3, 5), "FFFFFFF", true, QDate(2024, 3, 1));
    marked.TextBoxEvent = QStringLiteral("DELETED RECORD");
    QTest::newRow("the deleted mark, before the days") << marked << deleted << "TextBoxEvent";
    // Trailing blanks are lost in the padding of the record, so this name would read back as the
    // bare mark.
    marked.TextBoxEvent = QStringLiteral("DELETED RECORD ");
    QTest::newRow("the deleted mark with a trailing blank") << marked << deleted << "TextBoxEvent";
    EventResult foreign = weekly(QDate(2024, 3, 5), "FFFFFFF", true, QDate(2024, 3, 1));
    // The message lists the characters separately, with a blank between them. The blank inside the
    // name can be saved, so it is not listed.
    foreign.TextBoxEvent = QStringLiteral("\u65E5\u672C \u2615");
    QTest::newRow("a name the file cannot hold, before the days")
        << foreign << "These characters can't be saved: \u65E5 \u672C \u2615" << "TextBoxEvent";
    // A carriage return with its line feed is reported as one line break, and DEL, which has no
    // visible form, by its code point. In the notes the same line break is accepted.
    foreign.TextBoxEvent = QStringLiteral("Club\r\n\x7f");
    QTest::newRow("a name with a line break and DEL, from a record, before the days")
        << foreign << "These characters can't be saved: [line break] [U+007F]" << "TextBoxEvent";
    EventResult foreignNotes = weekly(QDate(2024, 3, 5), "FTFFFFF", true, QDate(2024, 3, 19));
    // The character occurs twice but is listed once. It takes two UTF-16 units in a QString and
    // must still come out whole in the message.
    foreignNotes.TextBoxNotes = QStringLiteral("Bring \U0001F382\r\nand \U0001F382");
    QTest::newRow("notes the file cannot hold") << foreignNotes << "These characters can't be saved: \U0001F382"
                                                << "TextBoxNotes";
    EventResult longNotes = weekly(QDate(2024, 3, 5), "FTFFFFF", true, QDate(2024, 3, 19));
    // 795 is the size of the notes field in the record, so this is the longest text that fits and
    // one more character is refused.
    longNotes.TextBoxNotes = QString(795, QLatin1Char('n'));
    QTest::newRow("notes that fill the record") << longNotes << "" << "";
    longNotes.TextBoxNotes += QLatin1Char('n');
    QTest::newRow("notes one past the record")
        << longNotes
        << "These notes are too long to be saved: they take 796 characters, and at most 795 can be saved (a line "
           "break takes two). Please shorten them."
        << "TextBoxNotes";
    // These notes still hold the character that cannot be saved, so the event now breaks two rules
    // and the end date must win.
    foreignNotes.recurrence.StoreEndDate = QDate(2024, 3, 1);
    QTest::newRow("the recurrence before the notes") << foreignNotes << endBefore << "TextboxEndDate";
}

void TestEventEdit::okRulesInOrder()
{
    QFETCH(EventResult, event);
    QFETCH(QString, message);
    QFETCH(QString, field);
    const std::optional<FieldProblem> problem = ValidateEvent(event);
    // An accepted event gives an empty optional. QString() stands in for it and compares equal to
    // the empty strings of the rows.
    QCOMPARE(problem ? problem->message : QString(), message);
    QCOMPARE(problem ? problem->field : QString(), field);
}

void TestEventEdit::fieldsOfTheShownEvent_data()
{
    QTest::addColumn<int>("recurrence");
    QTest::addColumn<QString>("sameDate");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("repeatDay");

    // The monthly setting is "The Second Friday", the yearly one "This Date
    // Every Year" with "Last" "Day" in its lists.
    QTest::newRow("monthly") << int(Recurrence::Monthly) << "False" << "Second" << "Friday";
    // Weekly and one-off events have no repeat choice of their own, but the stored fields still
    // need one. They take the yearly choice, and only a monthly event takes the monthly one.
    QTest::newRow("yearly") << int(Recurrence::Yearly) << "True" << "Last" << "Day";
    QTest::newRow("weekly") << int(Recurrence::Weekly) << "True" << "Last" << "Day";
    QTest::newRow("one-off") << int(Recurrence::None) << "True" << "Last" << "Day";
}

void TestEventEdit::fieldsOfTheShownEvent()
{
    QFETCH(int, recurrence);
    QFETCH(QString, sameDate);
    QFETCH(QString, number);
    QFETCH(QString, repeatDay);

    EventResult e = weekly(QDate(2024, 3, 8), "TFFFTFF", false, QDate(2024, 3, 22));
    e.recurrence.Recurrence = Recurrence(recurrence);
    // The two choices differ in all three parts, so taking the wrong one fails on SameDate,
    // RepeatNumber and RepeatDay alike.
    e.recurrence.Monthly = RepeatChoice{false, "Second", "Friday"};
    e.recurrence.Yearly = RepeatChoice{true, "Last", "Day"};
    e.ComboType = QStringLiteral("Recreation");
    e.ComboTime = QStringLiteral("4:15 pm");
    e.ComboRemindMe = QStringLiteral("2 Days");
    e.TextBoxNotes = QStringLiteral("Gym\r\nBring shoes");

    const EventFields f = eventFieldsOf(e);
    QCOMPARE(f.Date, QDate(2024, 3, 8));
    QCOMPARE(f.Description, QStringLiteral("Practice"));
    QCOMPARE(f.Type, QStringLiteral("Recreation"));
    QCOMPARE(f.Time, QStringLiteral("4:15 pm"));
    QCOMPARE(f.Reminder, QStringLiteral("2 Days"));
    // The expected text comes from the conversion function itself, so this checks which value is
    // stored and not how it is spelled.
    QCOMPARE(f.recurrence.Recurrence, eventtext::recurrence(Recurrence(recurrence)));
    QCOMPARE(f.recurrence.SameDate, sameDate);
    QCOMPARE(f.recurrence.RepeatNumber, number);
    QCOMPARE(f.recurrence.RepeatDay, repeatDay);
    // Every event stores the ticks, and the end date also without an end.
    QCOMPARE(f.recurrence.RepeatDaily, QStringLiteral("TFFFTFF"));
    QCOMPARE(f.recurrence.End, QStringLiteral("False"));
    QCOMPARE(f.recurrence.EndDate, QDate(2024, 3, 22));
    QCOMPARE(f.Notes, QStringLiteral("Gym\r\nBring shoes"));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestEventEdit)

} // namespace tst_event_edit
#include "tst_event_edit.moc"
