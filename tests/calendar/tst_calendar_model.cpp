// The month grid, the dates of the cells and shortcuts, the cell looks and the
// weekday header.

#include "calendar_model.h"
#include "test_main.h"
#include "test_support.h"

#include <QTest>

namespace tst_calendar_model {

// The tests call the model's functions directly and compare the values they return, with no widget
// involved. Today is passed in as an argument, so no fixed clock is needed and the tests share no
// state beyond the locale.
class TestCalendarModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The month titles are compared as English text, such as "October 2006", which depends on the
    // locale.
    void initTestCase() { useTestLocale(); }

    void gridBounds_data();
    void gridBounds();
    void gridInvariantsHoldForEveryMonth();
    void cellOfAndShownMonth();

    void clamp_data();
    void clamp();
    void arrowTargets_data();
    void arrowTargets();
    void heldNextMonthKeepsTheShortenedDay();
    void keyTargets_data();
    void keyTargets();
    void shortcutTargetsFollowToday();

    void selectedCellLook_data();
    void selectedCellLook();
    void otherMonthDaysAreGreyAndMarkedDaysTinted();
    void todayFrameOnlyInTheShownMonth();
    void shortcutButtons_data();
    void shortcutButtons();
    void monthTitle();

    void header_data();
    void header();
    void headerClick_data();
    void headerClick();
};

namespace {

// Builds the look with the default colours, so the tests can name the expected colours as text.
// Without marks no day is tinted, as for the picker. The marks go in by pointer and have to live
// until the call returns.
CalendarLook lookFor(QDate selected, WeekStart start, QDate today, const DayMarks *marks = nullptr,
                     bool reminders = false)
{
    return buildCalendarLook({selected, start, today, marks, reminders}, CalendarColours{});
}

} // namespace

void TestCalendarModel::gridBounds_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("start");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // The start day is stored as an int and cast back to WeekStart in the test.
    const auto row = [](const char *name, QDate day, WeekStart start, QDate first, QDate last) {
        QTest::newRow(name) << day << int(start) << first << last;
    };
    // 1 February 2026 is a Sunday. The Monday before it is 26 January, and 41 days after that
    // comes 8 March, the last of the 42 cells.
    row("Feb 2026 Monday", QDate(2026, 2, 14), WeekStart::Monday, QDate(2026, 1, 26), QDate(2026, 3, 8));
    // The 1st falls on the start day, so the grid does not begin with it but a week earlier, on 25
    // January.
    row("Feb 2026 Sunday", QDate(2026, 2, 14), WeekStart::Sunday, QDate(2026, 1, 25), QDate(2026, 3, 7));
    // From Saturday, 31 January, just one day comes before the 1st. The day asked for is the 1st
    // here, and the 14th in the two rows above: the bounds depend on the month and not on the day.
    row("Feb 2026 Saturday", QDate(2026, 2, 1), WeekStart::Saturday, QDate(2026, 1, 31), QDate(2026, 3, 13));
    // The 1st on the start day: a whole week of the month before comes first.
    row("Jun 2026 Monday (1st a Monday)", QDate(2026, 6, 30), WeekStart::Monday, QDate(2026, 5, 25),
        QDate(2026, 7, 5));
    // The month has exactly 28 days and starts on the start day, so it would fill four rows by
    // itself. It still gets a week before it and a week after it.
    row("Feb 2015 Sunday (1st a Sunday)", QDate(2015, 2, 10), WeekStart::Sunday, QDate(2015, 1, 25),
        QDate(2015, 3, 7));
    row("Feb 2015 Monday", QDate(2015, 2, 10), WeekStart::Monday, QDate(2015, 1, 26), QDate(2015, 3, 8));
    row("Feb 2015 Saturday", QDate(2015, 2, 10), WeekStart::Saturday, QDate(2015, 1, 31), QDate(2015, 3, 13));
    // The grid may show days outside the dates that can be selected: here the end of 1599, and in
    // the next row the first days of 3101.
    row("Jan 1600 Sunday", QDate(1600, 1, 1), WeekStart::Sunday, QDate(1599, 12, 26), QDate(1600, 2, 5));
    row("Dec 3100 Saturday", QDate(3100, 12, 31), WeekStart::Saturday, QDate(3100, 11, 24),
        QDate(3101, 1, 4));
}

void TestCalendarModel::gridBounds()
{
    QFETCH(QDate, day);
    QFETCH(int, start);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const MonthGrid grid(day, WeekStart(start));
    QCOMPARE(grid.firstCell(), first);
    QCOMPARE(grid.lastCell(), last);
    // The cells count from 0 to 41, so the last date is that of index 41.
    QCOMPARE(grid.cellDate(41), last);
    const CalendarLook look = lookFor(day, WeekStart(start), QDate(2026, 3, 10));
    // The look's list of dates begins with the 42 cells in grid order, so it must agree with the
    // grid at both ends.
    QCOMPARE(look.dates[0], first);
    QCOMPARE(look.dates[41], last);
}

void TestCalendarModel::gridInvariantsHoldForEveryMonth()
{
    // Every month of 28 years (all weekday and leap-year cases) for each start.
    for (WeekStart start : {WeekStart::Sunday, WeekStart::Monday, WeekStart::Saturday}) {
        // Qt numbers the weekdays from Monday as 1 to Sunday as 7, which makes Saturday 6.
        const int startWeekday = start == WeekStart::Sunday ? 7 : start == WeekStart::Monday ? 1 : 6;
        for (int year = 2000; year < 2028; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const MonthGrid grid(QDate(year, month, 15), start);
                const int firstIndex = grid.cellOf(QDate(year, month, 1));
                // The 1st is never in cell 0. If it falls on the start day it is in cell 7,
                // otherwise in cells 1 to 6, so at least one day of the month before is shown.
                QVERIFY2(firstIndex >= 1 && firstIndex <= 7, qPrintable(QDate(year, month, 1).toString()));
                QCOMPARE(grid.firstCell().dayOfWeek(), startWeekday);
                QVERIFY(!grid.inShownMonth(0));
                // These cells belong to the month whatever its length. The 1st comes at cell 7 at
                // the latest, and a month of 28 days that begins at cell 1 ends at cell 28.
                for (int i = 7; i <= 28; ++i)
                    QVERIFY(grid.inShownMonth(i));
                // A month of 31 days that begins at cell 7 ends at cell 37, so the last four cells
                // always show the next month.
                for (int i = 38; i <= 41; ++i)
                    QVERIFY(!grid.inShownMonth(i));
            }
        }
    }
}

void TestCalendarModel::cellOfAndShownMonth()
{
    const MonthGrid grid(QDate(2026, 2, 14), WeekStart::Monday); // 2026-01-26 .. 2026-03-08
    // One day before the grid and one day after it both give -1, as does an invalid date. A caller
    // has to check for that before it uses the result as an index.
    QCOMPARE(grid.cellOf(QDate(2026, 1, 25)), -1);
    QCOMPARE(grid.cellOf(QDate(2026, 1, 26)), 0);
    QCOMPARE(grid.cellOf(QDate(2026, 3, 8)), 41);
    QCOMPARE(grid.cellOf(QDate(2026, 3, 9)), -1);
    QCOMPARE(grid.cellOf(QDate()), -1);
    QVERIFY(!grid.inShownMonth(5));
    // 1 February is 6 days after 26 January, so the month covers cells 6 to 33.
    QVERIFY(grid.inShownMonth(6));
    QVERIFY(grid.inShownMonth(33));  // Feb 28
    QVERIFY(!grid.inShownMonth(34)); // Mar 1
}

void TestCalendarModel::clamp_data()
{
    QTest::addColumn<QDate>("asked");
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QDate>("prevMonth");
    QTest::addColumn<QDate>("nextMonth");
    // The date asked for is pulled up to 1 January 1600, and the arrows are then worked out from
    // that day. Their targets are not limited themselves: the previous month is 1 December 1599,
    // outside the range.
    QTest::newRow("before the range")
        << QDate(1599, 12, 1) << QDate(1600, 1, 1) << QDate(1599, 12, 1) << QDate(1600, 2, 1);
    QTest::newRow("first day") << QDate(1600, 1, 1) << QDate(1600, 1, 1) << QDate(1599, 12, 1)
                               << QDate(1600, 2, 1);
    // From 31 December 3100, the previous month is cut to 30 November, while the next gives 31
    // January 3101, past the last date.
    QTest::newRow("after the range") << QDate(3101, 1, 1) << QDate(3100, 12, 31) << QDate(3100, 11, 30)
                                     << QDate(3101, 1, 31);
    // A year before the common era is still a valid QDate, so it is pulled up to the first day
    // like any other early date.
    QTest::newRow("far before") << QDate(-400, 3, 1) << QDate(1600, 1, 1) << QDate(1599, 12, 1)
                                << QDate(1600, 2, 1);
}

void TestCalendarModel::clamp()
{
    QFETCH(QDate, asked);
    QFETCH(QDate, selected);
    QFETCH(QDate, prevMonth);
    QFETCH(QDate, nextMonth);
    const CalendarLook look = lookFor(asked, WeekStart::Sunday, QDate(2026, 3, 10));
    QCOMPARE(look.selected, selected);
    // The year and month must come from the limited date. Taken from the date asked for, they
    // would name a month other than the one selected.
    QCOMPARE(look.year, selected.year());
    QCOMPARE(look.month, selected.month());
    QCOMPARE(look.dates[caldates::kPrevMonth], prevMonth);
    QCOMPARE(look.dates[caldates::kNextMonth], nextMonth);
    // An invalid date stays invalid and does not turn into the first or last day of the range.
    QVERIFY(!clampCalendarDate(QDate()).isValid());
}

void TestCalendarModel::arrowTargets_data()
{
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QDate>("prevMonth");
    QTest::addColumn<QDate>("nextMonth");
    QTest::addColumn<QDate>("prevDay");
    QTest::addColumn<QDate>("nextDay");
    // Neither neighbouring month has a 31st. The day is cut to 29 February, as 2024 is a leap
    // year, and to 30 April.
    QTest::newRow("31 March leap year") << QDate(2024, 3, 31) << QDate(2024, 2, 29) << QDate(2024, 4, 30)
                                        << QDate(2024, 3, 30) << QDate(2024, 4, 1);
    // 1900 can be divided by 100 but not by 400, so it is no leap year and February ends on the
    // 28th.
    QTest::newRow("31 March 1900, no leap day")
        << QDate(1900, 3, 31) << QDate(1900, 2, 28) << QDate(1900, 4, 30) << QDate(1900, 3, 30)
        << QDate(1900, 4, 1);
    // The previous month lies in the year before, where December keeps the 31st.
    QTest::newRow("31 January") << QDate(2024, 1, 31) << QDate(2023, 12, 31) << QDate(2024, 2, 29)
                                << QDate(2024, 1, 30) << QDate(2024, 2, 1);
    QTest::newRow("1st of a month") << QDate(2026, 3, 1) << QDate(2026, 2, 1) << QDate(2026, 4, 1)
                                    << QDate(2026, 2, 28) << QDate(2026, 3, 2);
}

void TestCalendarModel::arrowTargets()
{
    QFETCH(QDate, selected);
    QFETCH(QDate, prevMonth);
    QFETCH(QDate, nextMonth);
    QFETCH(QDate, prevDay);
    QFETCH(QDate, nextDay);
    const CalendarLook look = lookFor(selected, WeekStart::Monday, QDate(2026, 3, 10));
    QCOMPARE(look.dates[caldates::kPrevMonth], prevMonth);
    QCOMPARE(look.dates[caldates::kNextMonth], nextMonth);
    QCOMPARE(look.dates[caldates::kPrevDay], prevDay);
    QCOMPARE(look.dates[caldates::kNextDay], nextDay);
}

void TestCalendarModel::heldNextMonthKeepsTheShortenedDay()
{
    QDate day(2024, 1, 31);
    QList<QDate> steps;
    for (int i = 0; i < 3; ++i) {
        // Each result is the starting day of the next step, as when the arrow is held down. The
        // look knows only the day it is given, so the 31st is forgotten after February: 29
        // February, 29 March, 29 April.
        day = lookFor(day, WeekStart::Sunday, QDate(2026, 3, 10)).dates[caldates::kNextMonth];
        steps << day;
    }
    QCOMPARE(steps, QList<QDate>({QDate(2024, 2, 29), QDate(2024, 3, 29), QDate(2024, 4, 29)}));
}

void TestCalendarModel::keyTargets_data()
{
    // The keys go where a click on that day, a month arrow or Today would.
    QTest::addColumn<QDate>("selected");
    // Stored as an int and cast back to CalendarKey in the test.
    QTest::addColumn<int>("key");
    QTest::addColumn<QDate>("target");
    // A day in the middle of a month, so that a day or a week either way stays in March and these
    // rows test the plain steps.
    const QDate mid(2026, 3, 18);
    QTest::newRow("Left") << mid << int(CalendarKey::PreviousDay) << QDate(2026, 3, 17);
    QTest::newRow("Right") << mid << int(CalendarKey::NextDay) << QDate(2026, 3, 19);
    QTest::newRow("Up") << mid << int(CalendarKey::PreviousWeek) << QDate(2026, 3, 11);
    QTest::newRow("Down") << mid << int(CalendarKey::NextWeek) << QDate(2026, 3, 25);
    QTest::newRow("Left over the 1st") << QDate(2026, 3, 1) << int(CalendarKey::PreviousDay) << QDate(2026, 2, 28);
    QTest::newRow("Down past the grid") << QDate(2026, 3, 31) << int(CalendarKey::NextWeek) << QDate(2026, 4, 7);
    // The name speaks of a short month's day: 31 March becomes 29 February.
    QTest::newRow("Page Up keeps a short month's day")
        << QDate(2024, 3, 31) << int(CalendarKey::PreviousMonth) << QDate(2024, 2, 29);
    QTest::newRow("Page Down over a year") << QDate(2026, 12, 14) << int(CalendarKey::NextMonth) << QDate(2027, 1, 14);
    QTest::newRow("Home") << QDate(1999, 1, 1) << int(CalendarKey::Today) << QDate(2026, 3, 10);
    // Here the keys differ from the arrow dates in the look: a key's target is kept within the
    // range, so Left on the first day stays there.
    QTest::newRow("Left at the first day") << firstCalendarDate() << int(CalendarKey::PreviousDay)
                                           << firstCalendarDate();
    // A month back from 20 January 1600 is 20 December 1599. That is before the range, so the
    // target becomes 1 January 1600.
    QTest::newRow("Page Up at the first month") << QDate(1600, 1, 20) << int(CalendarKey::PreviousMonth)
                                                << firstCalendarDate();
    // 29 December 3100 plus 7 days is 5 January 3101, so the target becomes the last date, 31
    // December.
    QTest::newRow("Down at the last week") << QDate(3100, 12, 29) << int(CalendarKey::NextWeek)
                                           << lastCalendarDate();
}

void TestCalendarModel::keyTargets()
{
    QFETCH(QDate, selected);
    QFETCH(int, key);
    QFETCH(QDate, target);
    const CalendarLook look = lookFor(selected, WeekStart::Sunday, QDate(2026, 3, 10));
    QCOMPARE(calendarKeyTarget(look, CalendarKey(key)), target);
    // Nothing drawn yet: nowhere to go.
    QVERIFY(!calendarKeyTarget(CalendarLook{}, CalendarKey(key)).isValid());
}

void TestCalendarModel::shortcutTargetsFollowToday()
{
    // The selected day is in June and today is 31 December. The shortcuts must follow today, and
    // Tomorrow has to cross into the new year.
    const CalendarLook look = lookFor(QDate(2026, 6, 1), WeekStart::Sunday, QDate(2026, 12, 31));
    QCOMPARE(look.dates[caldates::kToday], QDate(2026, 12, 31));
    QCOMPARE(look.dates[caldates::kTomorrow], QDate(2027, 1, 1));
}

void TestCalendarModel::selectedCellLook_data()
{
    QTest::addColumn<QString>("tint");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("back");
    const CalendarColours c;
    // A tint is set, but the day has no mark, so the ordinary colour of a selected day is
    // expected.
    QTest::newRow("unmarked") << c.ColorPaleBlue << false << c.CalSelectedBackColor;
    // A marked day takes the dark colour that goes with the pale tint of the marks, so the
    // selection still tells which tint is in use.
    QTest::newRow("blue") << c.ColorPaleBlue << true << c.ColorDarkBlue;
    QTest::newRow("green") << c.ColorPaleGreen << true << c.ColorDarkGreen;
    QTest::newRow("red") << c.ColorPaleRed << true << c.ColorDarkRed;
    QTest::newRow("gold") << c.ColorPaleGold << true << c.ColorDarkGold;
    // A tint that is none of the four pale colours has no dark partner, and the ordinary selected
    // colour is used even though the day is marked.
    QTest::newRow("unknown tint") << QStringLiteral("&H123456") << true << c.CalSelectedBackColor;
}

void TestCalendarModel::selectedCellLook()
{
    QFETCH(QString, tint);
    QFETCH(bool, marked);
    QFETCH(QString, back);
    const QDate selected(2026, 2, 14);
    // The grid starts on 25 January, so 14 February is cell 20.
    const int cell = MonthGrid(selected, WeekStart::Sunday).cellOf(selected);
    DayMarks marks;
    marks.CalMarkBackColor = tint;
    marks.CalCellHasItems[size_t(cell)] = marked;
    const CalendarLook look = lookFor(selected, WeekStart::Sunday, QDate(2026, 3, 10), &marks);
    const CalendarCell &c = look.cells[size_t(cell)];
    QCOMPARE(c.CalCellBackColor, back);
    QCOMPARE(c.CalCellForeColor, QStringLiteral("&HFFFFFF"));
    QVERIFY(c.CalCellBold);
    QCOMPARE(c.CalCellText, QStringLiteral("14"));
    // Bold belongs to the selected day alone, so each of the other 41 cells must be without it.
    for (int i = 0; i < MonthGrid::kCellCount; ++i)
        QCOMPARE(look.cells[size_t(i)].CalCellBold, i == cell);
}

void TestCalendarModel::otherMonthDaysAreGreyAndMarkedDaysTinted()
{
    DayMarks marks;
    marks.CalMarkBackColor = CalendarColours{}.ColorPaleRed;
    marks.CalCellHasItems[0] = true;  // 2026-01-25, the month before
    marks.CalCellHasItems[10] = true; // 2026-02-04
    const CalendarLook look = lookFor(QDate(2026, 2, 14), WeekStart::Sunday, QDate(2026, 3, 10), &marks);
    QCOMPARE(look.cells[0].CalCellText, QStringLiteral("25"));
    // The text colour and the tint are chosen separately. A marked day of another month keeps its
    // grey text and still gets the tint.
    QCOMPARE(look.cells[0].CalCellForeColor, QStringLiteral("&HA9A9A9"));
    QCOMPARE(look.cells[0].CalCellBackColor, QStringLiteral("&HE5E5FF"));
    QCOMPARE(look.cells[10].CalCellForeColor, QStringLiteral("&H000000"));
    QCOMPARE(look.cells[10].CalCellBackColor, QStringLiteral("&HE5E5FF"));
    // The cell next to a marked one stays white, so the tint follows the mark of its own cell.
    QCOMPARE(look.cells[11].CalCellBackColor, QStringLiteral("&HFFFFFF"));
    // Cell 41 is 7 March, a day after the shown month, and its text is grey like that of the days
    // before it.
    QCOMPARE(look.cells[41].CalCellForeColor, QStringLiteral("&HA9A9A9"));
    // Without marks (the picker) nothing is tinted.
    const CalendarLook plain = lookFor(QDate(2026, 2, 14), WeekStart::Sunday, QDate(2026, 3, 10));
    QCOMPARE(plain.cells[10].CalCellBackColor, QStringLiteral("&HFFFFFF"));
}

void TestCalendarModel::todayFrameOnlyInTheShownMonth()
{
    // Today (2 June) among the trailing days while May is shown: no frame.
    const CalendarLook may = lookFor(QDate(2026, 5, 10), WeekStart::Sunday, QDate(2026, 6, 2));
    // Makes sure the case is a real one: 2 June is cell 37 of the May grid. Were it outside the
    // grid, the check for no frame would pass without testing the rule about the month.
    QVERIFY(MonthGrid(QDate(2026, 5, 10), WeekStart::Sunday).cellOf(QDate(2026, 6, 2)) > 0);
    QCOMPARE(may.todayCell(), -1);
    const CalendarLook june = lookFor(QDate(2026, 6, 20), WeekStart::Sunday, QDate(2026, 6, 2));
    // With June shown, the grid starts on 31 May, so today is cell 2 and has its frame.
    QCOMPARE(june.todayCell(), MonthGrid(QDate(2026, 6, 20), WeekStart::Sunday).cellOf(QDate(2026, 6, 2)));
}

void TestCalendarModel::shortcutButtons_data()
{
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<bool>("reminders");
    QTest::addColumn<QString>("todayColor");
    QTest::addColumn<bool>("todayPressed");
    QTest::addColumn<QString>("tomorrowColor");
    QTest::addColumn<bool>("tomorrowPressed");
    const QDate today(2026, 3, 10);
    QTest::newRow("today") << today << false << "&H0000C0" << true << "&H000000" << false;
    // In this mode the Tomorrow button turns grey, while Today looks the same as in the row above.
    QTest::newRow("today, Today's Reminders") << today << true << "&H0000C0" << true << "&HA9A9A9" << false;
    QTest::newRow("tomorrow") << today.addDays(1) << false << "&H000000" << false << "&H0000C0" << true;
    // Two days from today, neither shortcut matches the selected day, so both look unpressed.
    QTest::newRow("another day") << today.addDays(2) << false << "&H000000" << false << "&H000000" << false;
}

void TestCalendarModel::shortcutButtons()
{
    QFETCH(QDate, selected);
    QFETCH(bool, reminders);
    QFETCH(QString, todayColor);
    QFETCH(bool, todayPressed);
    QFETCH(QString, tomorrowColor);
    QFETCH(bool, tomorrowPressed);
    const CalendarLook look = lookFor(selected, WeekStart::Sunday, QDate(2026, 3, 10), nullptr, reminders);
    QCOMPARE(look.todayButton.foreColor, todayColor);
    QCOMPARE(look.todayButton.pressed, todayPressed);
    // Bold goes together with pressed, so the table has no column of its own for it.
    QCOMPARE(look.todayButton.bold, todayPressed);
    QCOMPARE(look.tomorrowButton.foreColor, tomorrowColor);
    QCOMPARE(look.tomorrowButton.pressed, tomorrowPressed);
    QCOMPARE(look.tomorrowButton.bold, tomorrowPressed);
}

void TestCalendarModel::monthTitle()
{
    QCOMPARE(lookFor(QDate(2006, 10, 5), WeekStart::Sunday, QDate(2026, 3, 10)).monthTitle,
             QStringLiteral("October 2006"));
    // The first date that can be selected, so the title is also checked at the lower end of the
    // range.
    QCOMPARE(lookFor(QDate(1600, 1, 1), WeekStart::Sunday, QDate(2026, 3, 10)).monthTitle,
             QStringLiteral("January 1600"));
}

void TestCalendarModel::header_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("captions");
    QTest::addColumn<QString>("firstTag");
    QTest::addColumn<QList<int>>("underlined");
    // The underlined columns are the other days the week can start on: with Sunday first, Monday
    // is column 1 and Saturday column 6.
    QTest::newRow("Sunday") << "Sunday"
                            << "SMTWTFS"
                            << "Sunday" << QList<int>{1, 6};
    // With Monday first, Saturday and Sunday are the last two columns, 5 and 6.
    QTest::newRow("Monday") << "Monday"
                            << "MTWTFSS"
                            << "Monday" << QList<int>{5, 6};
    // With Saturday first, Sunday and Monday come right after it, in columns 1 and 2.
    QTest::newRow("Saturday") << "Saturday"
                              << "SSMTWTF"
                              << "Saturday" << QList<int>{1, 2};
    // The name is compared with its case, so "monday" is not recognised and the header falls back
    // to Sunday.
    QTest::newRow("any other text") << "monday"
                                    << "SMTWTFS"
                                    << "Sunday" << QList<int>{1, 6};
}

void TestCalendarModel::header()
{
    QFETCH(QString, start);
    QFETCH(QString, captions);
    QFETCH(QString, firstTag);
    QFETCH(QList<int>, underlined);
    const WeekHeader h = weekHeader(start);
    QString letters;
    QList<int> lines;
    for (int i = 0; i < 7; ++i) {
        letters += h.captions[size_t(i)];
        // A caption is the first letter of its day's tag. Several days share a letter, so the tag
        // is what tells Saturday from Sunday.
        QCOMPARE(h.captions[size_t(i)], h.tags[size_t(i)].left(1));
        if (h.underlined[size_t(i)])
            lines << i;
    }
    QCOMPARE(letters, captions);
    // The captions can't show this by themselves: a first column "S" could be either Saturday or
    // Sunday.
    QCOMPARE(h.tags[0], firstTag);
    QCOMPARE(lines, underlined);
}

void TestCalendarModel::headerClick_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("result");
    QTest::newRow("Saturday from Sunday") << "Saturday"
                                          << "Sunday"
                                          << "Saturday";
    QTest::newRow("Monday from Saturday") << "Monday"
                                          << "Saturday"
                                          << "Monday";
    QTest::newRow("Sunday from Monday") << "Sunday"
                                        << "Monday"
                                        << "Sunday";
    // A click on the day that already starts the week changes nothing, so no new start day is
    // returned.
    QTest::newRow("the start day itself") << "Monday"
                                          << "Monday"
                                          << "";
    // The week can start on Saturday, Sunday or Monday; a click on another day gives no start day.
    QTest::newRow("Tuesday") << "Tuesday"
                             << "Sunday"
                             << "";
    QTest::newRow("letter case counts") << "monday"
                                        << "Sunday"
                                        << "";
}

void TestCalendarModel::headerClick()
{
    QFETCH(QString, tag);
    QFETCH(QString, start);
    QFETCH(QString, result);
    // No result is turned into an empty string, so the rows with "" expect that the click has no
    // effect.
    QCOMPARE(startDayForHeaderClick(tag, start).value_or(QString()), result);
}

// The model needs no widgets or window, so this test runs without a GUI application.
BRINDLECOVE_TEST_GUILESS_MAIN(TestCalendarModel)

} // namespace tst_calendar_model
#include "tst_calendar_model.moc"
