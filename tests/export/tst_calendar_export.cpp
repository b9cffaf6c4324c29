/*
 * Tests the calendar page in its two steps: FillCalendarCells turns records and a 42-day grid into
 * 303 numbered cells, and RenderCalendarExport puts them into the ~ lines of a template in the
 * order given by a cell map. Cells 0 to 8 are the heading and 9 to 50 the day numbers. From 51 on,
 * homework has 42 study times and then, from 93, five cells a day, while tasks and events have six
 * cells a day. The tests fill a RecordStore and compare cells or page lines by number. The maps
 * are shared state that is set up once, before the first test.
 */
#include "calendar_export.h"
#include "export_fixtures.h"
#include "test_main.h"
#include "test_support.h"

#include <QSet>
#include <QTest>

namespace tst_calendar_export {

namespace {

// The grid of March 2024 starting on Sunday: February 25 to April 6.
CalendarExportInput march2024()
{
    // The grid is six weeks of seven days, so index 41 is April 6. The clicked day and today
    // differ, which lets the "Created on" check show that its date comes from today.
    CalendarExportInput in;
    const QDate first(2024, 2, 25);
    for (int g = 0; g < 42; ++g)
        in.CalDates[size_t(g)] = first.addDays(g);
    in.dayHeaders = QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    in.ClickedDate = QDate(2024, 3, 12);
    in.today = QDate(2024, 3, 10);
    return in;
}

// Grid day of a date in March 2024.
int gridDay(int day)
{
    // Counts from 0, as the cell formulas need: February 25 to 29 take 0 to 4, so March 5 gives 5
    // + 4 = 9. It holds for days of March only.
    return day + 4 - 1 + 1;
} // March 1 is grid day 5

// A template of `count` placeholder lines, each "<td class=xredbg xwhite1>~</td>".
QString placeholderTemplate(int count, const QString &line)
{
    // The last line ends in a newline too, so splitting a rendered page gives one empty piece
    // after the last line.
    QString t;
    for (int i = 0; i < count; ++i)
        t += line + QLatin1Char('\n');
    return t;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data first to supply the rows
// of its partner. A new test therefore has to be declared among these slots.
class TestCalendarExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useTestLocale();
        // Has to come before the first use of either cell map. Qt Test calls initTestCase once,
        // ahead of the other slots.
        InitCalendarExportMaps();
    }

    void mapsFollowTheirRule();
    void headerAndDayNumbers();
    void timeTexts_data();
    void timeTexts();
    void homeworkDays();
    void taskDays();
    void eventDays();
    void otherMonthsTurnGray();
    void classSwitchesTouchTheTemplateOnly();
    void linesPastTheLastPlaceholderKeepTheirText();
    void proposedNames();
};

// A map gives, for the k-th placeholder line of a template, the number of the cell that belongs
// there. After nine heading lines each week takes 49 lines: seven pairs of marker and day number,
// then five rows of seven cells. 9 + 6 * 49 = 303.
void TestCalendarExport::mapsFollowTheirRule()
{
    const CalendarCellMap &hw = HomeworkCalendarCellMap();
    const CalendarCellMap &te = TaskEventCalendarCellMap();
    // The pairs begin at index 9. For homework the marker of grid day 0 is its last cell, 93 + 4 =
    // 97, followed by day number cell 9; the next marker is 93 + 5 + 4 = 102.
    const QList<int> hwFirst = {0, 1, 2, 3, 4, 5, 6, 7, 8, 97, 9, 102, 10, 107};
    // The same pairs with six cells a day from 51: the markers are 51 + 5 = 56, then 62 and 68.
    const QList<int> teFirst = {0, 1, 2, 3, 4, 5, 6, 7, 8, 56, 9, 62, 10, 68};
    for (int k = 0; k < 14; ++k) {
        QCOMPARE(hw[size_t(k)], hwFirst[k]);
        QCOMPARE(te[size_t(k)], teFirst[k]);
    }
    for (const CalendarCellMap *map : {&hw, &te}) {
        QSet<int> cells;
        for (int k = 0; k < kCalendarPlaceholders; ++k)
            cells.insert((*map)[size_t(k)]);
        // 303 different values between 0 and 302 mean that no cell is left out of the page.
        QCOMPARE(cells.size(), 303);
        QCOMPARE(*std::min_element(cells.begin(), cells.end()), 0);
        QCOMPARE(*std::max_element(cells.begin(), cells.end()), 302);
        // The entry after the last placeholder stays 0.
        QCOMPARE((*map)[303], 0);
    }
    // The study time of the last day of the grid, and the fifth item of it.
    QCOMPARE(hw[size_t(51 + 49 * 5 + 6)], 51 + 41);
    QCOMPARE(te[size_t(23 + 49 * 5 + 7 * 4 + 6)], 51 + 6 * 41 + 4);
}

// With an empty store just the heading and the day numbers carry text. The index ends at 303, one
// past the last cell.
void TestCalendarExport::headerAndDayNumbers()
{
    RecordStore store;
    const ExportCells cells = FillCalendarCells(CalendarExport::Tasks, march2024(), store);
    QCOMPARE(cells.ExportCellIndex, 303);
    QCOMPARE(cells.ExportCellText[0], QStringLiteral("March 2024 Task Calendar"));
    QCOMPARE(cells.ExportCellText[1], QStringLiteral("Created on Sunday, March 10, 2024"));
    QCOMPARE(cells.ExportCellText[2], QStringLiteral("Sunday"));
    QCOMPARE(cells.ExportCellText[8], QStringLiteral("Saturday"));
    QCOMPARE(cells.ExportCellText[9], QStringLiteral("25"));
    // Day number cells are 9 plus the grid day, so March 1 is in cell 14 and April 6 in cell 50.
    QCOMPARE(cells.ExportCellText[9 + 5], QStringLiteral("1"));
    QCOMPARE(cells.ExportCellText[50], QStringLiteral("6"));
    // The marker of February 25. A single "&nbsp;" stands for a day with no open task, and the
    // renderer depends on this exact text.
    QCOMPARE(cells.ExportCellText[56], QStringLiteral("&nbsp;"));
}

void TestCalendarExport::timeTexts_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("45") << 45 << "0:45";
    QTest::newRow("125") << 125 << "2:05";
    QTest::newRow("750") << 750 << "12:30";
}

// Hours are not padded but minutes always have two digits: 125 is 2 * 60 + 5 and gives "2:05".
void TestCalendarExport::timeTexts()
{
    QFETCH(int, minutes);
    QTEST(calendarTimeText(minutes), "text");
}

// Homework shows at most four assignments a day, in cells 0 to 3 of the day; cell 4 holds the time
// left, which counts the assignments that found no room as well.
void TestCalendarExport::homeworkDays()
{
    RecordStore store;
    addClass(store, QStringLiteral("1"), QStringLiteral("Mathematics & Science"));
    // March 5: six open assignments of one hour; the first studied 30 minutes
    // (on another day), the second 90 (more than its estimate).
    for (int i = 1; i <= 6; ++i)
        addAssignment(
            store, {.date = QStringLiteral("2024/03/05"), .description = QStringLiteral("Open %1").arg(i)});
    // Sessions refer to assignments by id, here the first two of March 5. This one lowers the time
    // left of its assignment but adds nothing to the study time of March 5.
    addStudySession(store, QStringLiteral("101"), QStringLiteral("00 : 30"), QStringLiteral("2024/03/01"));
    addStudySession(store, QStringLiteral("102"), QStringLiteral("01 : 30"), QStringLiteral("2024/03/05"));
    // Left out of the study time: March 5 shows 1:30, not 6:30.
    addStudySession(store, QStringLiteral("-1"), QStringLiteral("05 : 00"), QStringLiteral("2024/03/05"));
    // March 6: four done and one open, after them in the lists.
    for (int i = 1; i <= 4; ++i)
        addAssignment(store, {.date = QStringLiteral("2024/03/06"),
                              .description = QStringLiteral("Done %1").arg(i),
                              .done = QStringLiteral("True")});
    addAssignment(store, {.date = QStringLiteral("2024/03/06"),
                          .type = QStringLiteral("Quiz"),
                          .description = QStringLiteral("\"Late\" <one>")});
    // March 7: all done.
    addAssignment(store, {.date = QStringLiteral("2024/03/07"), .done = QStringLiteral("True")});
    // Deleted ones never show.
    addAssignment(store, {.date = QStringLiteral("2024/03/08"), .description = kDeletedRecordMark});
    // 750 minutes of study on March 9.
    addStudySession(store, QStringLiteral("999"), QStringLiteral("12 : 30"), QStringLiteral("2024/03/09"));

    const ExportCells cells = FillCalendarCells(CalendarExport::Homework, march2024(), store);
    QCOMPARE(cells.ExportCellIndex, 303);
    // k runs from 0 to 4 within the day. March 5 is grid day 9, so its first item is cell 93 + 45
    // = 138.
    auto item = [&cells](int day, int k) { return cells.ExportCellText[size_t(93 + 5 * gridDay(day) + k)]; };
    auto study = [&cells](int day) { return cells.ExportCellText[size_t(51 + gridDay(day))]; };

    // 60 - 30 minutes are left. The class name is cut to 14 characters before it is escaped, so
    // "&" counts as one character and its entity is not split.
    QCOMPARE(item(5, 0), QStringLiteral("&nbsp;0:30&nbsp;<a title=\"Test: Open 1 (Hard)\" href=\"#top\">"
                                        "Mathematics &amp; </a>"));
    // 60 - 90 is below zero and shows as 0:00. The day's total still subtracts the full 90
    // minutes: 360 - 120 = 240, although the separate remainders add up to 4:30.
    QCOMPARE(item(5, 1), QStringLiteral("&nbsp;0:00&nbsp;<a title=\"Test: Open 2 (Hard)\" href=\"#top\">"
                                        "Mathematics &amp; </a>"));
    QVERIFY(item(5, 3).contains(QStringLiteral("Open 4")));
    // 360 estimated, 120 studied: all six count.
    QCOMPARE(item(5, 4), QStringLiteral("&nbsp;4:00&nbsp;Time Left"));
    QCOMPARE(study(5), QStringLiteral("&nbsp;1:30 Study Time"));

    // The open quiz was added last but is listed ahead of the done ones. Quotes and angle brackets
    // are escaped because the description stands inside a title attribute.
    QCOMPARE(item(6, 0),
             QStringLiteral("&nbsp;1:00&nbsp;<a title=\"Quiz: &quot;Late&quot; &lt;one&gt; (Hard)\" "
                            "href=\"#top\">Mathematics &amp; </a>"));
    QCOMPARE(item(6, 1),
             QStringLiteral("&nbsp;<font color=\"Silver\">0:00</font>&nbsp;<a title=\"Test: Done 1 "
                            "(Done)\" href=\"#top\">Mathematics &amp; </a>"));
    // The open quiz takes one of the four places, so "Done 4" does not show.
    QVERIFY(item(6, 3).contains(QStringLiteral("Done 3")));
    QCOMPARE(item(6, 4), QStringLiteral("&nbsp;1:00&nbsp;Time Left"));
    // With nothing open the cell is blank rather than "0:00 Time Left".
    QCOMPARE(item(7, 4), QStringLiteral("&nbsp;"));
    QCOMPARE(item(8, 0), QStringLiteral("&nbsp;"));
    // Study time counts for the day of the session, even with no assignment on that day.
    QCOMPARE(study(9), QStringLiteral("&nbsp;12:30 Study Time"));
    QCOMPARE(study(10), QStringLiteral("&nbsp;"));
}

// A day has five task cells and then the marker, cell 5. Tasks 6 and 7 of March 5 have no cell.
void TestCalendarExport::taskDays()
{
    RecordStore store;
    for (int i = 1; i <= 7; ++i)
        addTask(store, {.date = QStringLiteral("2024/03/05"),
                        .description = QStringLiteral("Task number %1 with a long name").arg(i)});
    addTask(store, {.date = QStringLiteral("2024/03/06"),
                    .description = QStringLiteral("No date"),
                    .dateExists = QStringLiteral("False")});
    addTask(store, {.date = QStringLiteral("2024/03/07"),
                    .description = QStringLiteral("A&B"),
                    .priority = QStringLiteral("High"),
                    .done = QStringLiteral("True")});
    const ExportCells cells = FillCalendarCells(CalendarExport::Tasks, march2024(), store);
    auto item = [&cells](int day, int k) { return cells.ExportCellText[size_t(51 + 6 * gridDay(day) + k)]; };
    // The link text is cut to 18 characters while the title keeps the whole description. "0:"
    // marks an open task and "X:" a done one.
    QCOMPARE(item(5, 0),
             QStringLiteral("&nbsp;0:&nbsp;<a title=\"Task number 1 with a long name - Not Done\" "
                            "href=\"#top\">Task number 1 with</a>"));
    QVERIFY(item(5, 4).contains(QStringLiteral("Task number 5")));
    // Two spaces mark a day with open tasks. They keep the day number red when the page is
    // rendered.
    QCOMPARE(item(5, 5), QStringLiteral("&nbsp;&nbsp;"));
    // The task still has a date stored, but dateExists "False" keeps it off the calendar.
    QCOMPARE(item(6, 0), QStringLiteral("&nbsp;"));
    QCOMPARE(item(7, 0),
             QStringLiteral("&nbsp;X:&nbsp;<a title=\"High Priority: A&amp;B - Done\" href=\"#top\">"
                            "A&amp;B</a>"));
    // The one task of March 7 is done, so the marker is that of a day without open tasks.
    QCOMPARE(item(7, 5), QStringLiteral("&nbsp;"));
}

// The timed event comes first although it was added last. The others follow from the latest added
// to the earliest, so of six events "Event 1" is the one that drops out.
void TestCalendarExport::eventDays()
{
    RecordStore store;
    for (int i = 1; i <= 6; ++i)
        addOneOffEvent(store, QStringLiteral("2024/03/05"), QStringLiteral("Event %1").arg(i),
                       i == 6 ? QStringLiteral("9:00 am") : QStringLiteral("None"));
    const ExportCells cells = FillCalendarCells(CalendarExport::Events, march2024(), store);
    auto item = [&cells](int day, int k) { return cells.ExportCellText[size_t(51 + 6 * gridDay(day) + k)]; };
    QCOMPARE(item(5, 0), QStringLiteral("&nbsp;<a title=\"9:00 am - Event 6\" href=\"#top\">Event 6</a>"));
    QCOMPARE(item(5, 1), QStringLiteral("&nbsp;<a title=\"Event 5\" href=\"#top\">Event 5</a>"));
    QVERIFY(item(5, 4).contains(QStringLiteral("Event 2")));
    // The marker stays single even on a full day, so event pages do not get red day numbers.
    QCOMPARE(item(5, 5), QStringLiteral("&nbsp;"));
    QCOMPARE(cells.ExportCellText[0], QStringLiteral("March 2024 Event Calendar"));
}

// The store is empty, so the gray comes from the date alone. Heading and day number cells, 0 to
// 50, carry no colour, not even for February days.
void TestCalendarExport::otherMonthsTurnGray()
{
    RecordStore store;
    const ExportCells cells = FillCalendarCells(CalendarExport::Homework, march2024(), store);
    for (int c = 0; c <= 50; ++c)
        QCOMPARE(cells.ExportCellColor[size_t(c)], QString());
    QCOMPARE(cells.ExportCellColor[51], QStringLiteral("gray"));              // study time of February 25
    QCOMPARE(cells.ExportCellColor[51 + 5], QString());                       // March 1
    QCOMPARE(cells.ExportCellColor[93 + 5 * 41 + 4], QStringLiteral("gray")); // time left of April 6
    // Grid day 20 is March 16.
    QCOMPARE(cells.ExportCellColor[93 + 5 * 20], QString());
}

// The class names in a template line are switched before the cell text goes in; otherwise a
// description holding the same words would be changed too. The task here is named after the class
// names and the ~ to show this.
void TestCalendarExport::classSwitchesTouchTheTemplateOnly()
{
    RecordStore store;
    // March 5 has an open task: its day number line keeps xredbg.
    addTask(store, {.date = QStringLiteral("2024/03/05"), .description = QStringLiteral("xredbg xwhite1 ~")});
    ExportCells cells = FillCalendarCells(CalendarExport::Tasks, march2024(), store);
    const QString line = QStringLiteral("<td class=\"xredbg xwhite1 xwhite4\">~|~</td>");
    const QStringList out = RenderCalendarExport(placeholderTemplate(303, line), CalendarExport::Tasks, cells)
                                .split(QStringLiteral("\r\n"));
    const CalendarCellMap &map = TaskEventCalendarCellMap();
    // Line k shows cell map[k] twice; the first line has no previous cell.
    QCOMPARE(out[0],
             QStringLiteral("<td class=\"xredbg xwhite1 xwhite4\">March 2024 Task Calendar|March 2024 Task "
                            "Calendar</td>"));
    // Day number of February 25 (after its empty marker cell): black, gray.
    QCOMPARE(out[10], QStringLiteral("<td class=\"xblackbg xwhite1 xwhite4\">25|25</td>"));
    // Its marker line comes after the last weekday name: xredbg stays.
    QCOMPARE(out[9], QStringLiteral("<td class=\"xredbg xgray1 xwhite4\">&nbsp;|&nbsp;</td>"));
    // Day number of March 5 (grid day 9: week 1, column 2) after its marker "&nbsp;&nbsp;".
    const int dayLine = 10 + 49 * 1 + 2 * 2;
    QCOMPARE(map[size_t(dayLine)], 9 + 9);
    QCOMPARE(out[dayLine], QStringLiteral("<td class=\"xredbg xwhite1 xwhite4\">5|5</td>"));
    // The task's own text is written as typed, escaped, untouched by the switches.
    const int itemLine = 23 + 49 * 1 + 2;
    QCOMPARE(out[itemLine],
             QString(QStringLiteral("<td class=\"xblackbg xwhite1 xwhite4\">") +
                     cells.ExportCellText[size_t(map[size_t(itemLine)])] + QLatin1Char('|') +
                     cells.ExportCellText[size_t(map[size_t(itemLine)])] + QStringLiteral("</td>")));
    QVERIFY(out[itemLine].contains(QStringLiteral("title=\"xredbg xwhite1 ~ - Not Done\"")));

    // Homework: a study-time line keeps xgreenbg only with study time; the
    // event calendar always blackens the day numbers.
    addStudySession(store, QStringLiteral("1"), QStringLiteral("00 : 45"), QStringLiteral("2024/02/25"));
    cells = FillCalendarCells(CalendarExport::Homework, march2024(), store);
    const QString hwLine = QStringLiteral("<td class=xgreenbg>~</td>");
    const QStringList hw =
        RenderCalendarExport(placeholderTemplate(303, hwLine), CalendarExport::Homework, cells)
            .split(QStringLiteral("\r\n"));
    QCOMPARE(hw[51], QStringLiteral("<td class=xgreenbg>&nbsp;0:45 Study Time</td>"));
    QCOMPARE(hw[52], QStringLiteral("<td class=xwhitebg>&nbsp;</td>"));
    cells = FillCalendarCells(CalendarExport::Events, march2024(), store);
    const QStringList ev = RenderCalendarExport(placeholderTemplate(303, QStringLiteral("xredbg ~")),
                                                CalendarExport::Events, cells)
                               .split(QStringLiteral("\r\n"));
    QCOMPARE(ev[dayLine], QStringLiteral("xblackbg 5"));
}

// A line without ~ passes through and uses up no cell, so the title still lands in the first
// placeholder line. After 303 cells the two remaining lines keep their ~. Line ends become CR LF.
void TestCalendarExport::linesPastTheLastPlaceholderKeepTheirText()
{
    RecordStore store;
    const ExportCells cells = FillCalendarCells(CalendarExport::Events, march2024(), store);
    const QString page = RenderCalendarExport(QStringLiteral("<html>\n") +
                                                  placeholderTemplate(305, QStringLiteral("<i>~</i>")),
                                              CalendarExport::Events, cells);
    const QStringList out = page.split(QStringLiteral("\r\n"));
    QCOMPARE(out.size(), 1 + 305 + 1);
    QCOMPARE(out[0], QStringLiteral("<html>"));
    QCOMPARE(out[1], QStringLiteral("<i>March 2024 Event Calendar</i>"));
    QCOMPARE(out[304], QStringLiteral("<i>~</i>"));
    QCOMPARE(out[305], QStringLiteral("<i>~</i>"));
}

// The proposed name has the month but no year, so exports of the same month in two years propose
// the same file.
void TestCalendarExport::proposedNames()
{
    CalendarExportInput in = march2024();
    QCOMPARE(ProposedCalendarFileName(CalendarExport::Homework, in),
             QStringLiteral("March Homework Calendar.html"));
    QCOMPARE(ProposedCalendarFileName(CalendarExport::Tasks, in), QStringLiteral("March Task Calendar.html"));
    QCOMPARE(ProposedCalendarFileName(CalendarExport::Events, in),
             QStringLiteral("March Event Calendar.html"));
}

// No test here needs a widget or a screen, so the variant without a GUI is enough.
BRINDLECOVE_TEST_GUILESS_MAIN(TestCalendarExport)

} // namespace tst_calendar_export
#include "tst_calendar_export.moc"
