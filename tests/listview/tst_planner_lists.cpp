/*
 * Builds task, event and reminder lists from fixture records and checks them as plain data,
 * without a window. A test calls build with a day, a list and a range; this fills the rows and
 * returns the title and summary boxes. After that sort reorders the rows, and openRow turns a row
 * number into a call noted by RecordingFlows. Both work on the rows of the last build, so build
 * comes first. Row numbers count from 1 and are not the record indexes that the rows carry. Two
 * larger tests hold the event sort against separately computed results.
 */
#include "event_list.h"
#include "list_fixture.h"
#include "list_sort.h"
#include "reminder_list.h"
#include "task_list.h"
#include "test_main.h"
#include "test_support.h"
#include "type_colors.h"
#include "values/date_text.h"
#include "view_modes.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

// The Tasks, Events and Today's Reminders lists: rows, captions, summary
// boxes, cells and colours built from the field lists.

namespace tst_planner_lists {

namespace {

const QString white = kColorWhiteLiteral;

// The default day is a Tuesday, which matters to the events that recur on chosen weekdays. The
// list picks the kind of rows and the range picks the dates.
ListChoices choices(const QString &list, const QString &range, QDate day = QDate(2026, 3, 10))
{
    return {day, list, range, QStringLiteral("Spring 2026")};
}

// Asks the list by row number, from 1 to rowCount, so the result follows the current sort order.
// An empty list gives an empty result.
QStringList backColors(const ModeList &list)
{
    QStringList out;
    for (int n = 1; n <= list.rowCount(); ++n)
        out << list.backColor(n);
    return out;
}

// Gives the record index of each row in display order. Comparing these shows both which records
// were chosen and how they are ordered.
QList<int> taskIndexes(const TaskList &list)
{
    QList<int> out;
    for (const TaskRow &r : list.rows())
        out << r.TaskRowIndex;
    return out;
}

QList<int> eventIndexes(const EventList &list)
{
    QList<int> out;
    for (const EventRow &r : list.rows())
        out << r.EventRowIndex;
    return out;
}

// ISO dates, so that expected values do not depend on the locale.
QStringList eventDates(const EventList &list)
{
    QStringList out;
    for (const EventRow &r : list.rows())
        out << r.EventRowDate().toString(Qt::ISODate);
    return out;
}

// Three tasks of 2026-03-10, one done, a task without a deadline saved that
// day and a deleted one.
void addDayOfTasks(ListFixture &f)
{
    // The fourth field tells whether the task has a deadline and the sixth whether it is done.
    // "someday" carries a date but no deadline, so a day range must pass it over although the date
    // matches.
    f.addTask({"paper", "School", "High", "True", "2026/03/10", "False"});
    f.addTask({"call", "Home", "Low", "True", "2026/03/10", "True"});
    f.addTask({"plan", "Idea", "None", "True", "2026/03/10", "False"});
    f.addTask({"someday", "None", "None", "False", "2026/03/10", "False"});
    f.addTask({"DELETED RECORD", "None", "None", "True", "2026/03/10", "False"});
}

} // namespace

class TestPlannerLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Titles and sorting go through QLocale and QCollator, so the locale has to be fixed before
    // the first test.
    void initTestCase() { useTestLocale(); }

    // --- Tasks -------------------------------------------------------------

    void taskRangesAndLists_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("tint");
        // The boxes count the whole range before the list choice narrows it. Three tasks are due
        // that day and two of them are not done, so the boxes read 3 and 2 even where a single row
        // is listed.
        QTest::newRow("day, done") << "Day" << "Done" << QList<int>{2} << QStringList{"3", "2"} << kColorPaleRed;
        QTest::newRow("day, all") << "Day" << "All" << QList<int>{1, 2, 3} << QStringList{"3", "2"} << kColorPaleRed;
        QTest::newRow("day, not done") << "Day" << "Not Done" << QList<int>{1, 3} << QStringList{"3", "2"}
                                       << kColorPaleRed;
        // This range adds task 4, which has no deadline, but still not the deleted record 5: four
        // tasks, three of them open.
        QTest::newRow("all") << "All" << "All" << QList<int>{1, 2, 3, 4} << QStringList{"4", "3"} << kColorPaleRed;
        QTest::newRow("with date") << "With Date" << "All" << QList<int>{1, 2, 3} << QStringList{"3", "2"}
                                   << kColorPaleRed;
        QTest::newRow("without date") << "Without Date" << "All" << QList<int>{4} << QStringList{"1", "1"}
                                      << kColorPaleRed;
        // No row passes the filter, yet the boxes still count task 4, which has no deadline and is
        // not done.
        QTest::newRow("without date, done") << "Without Date" << "Done" << QList<int>{} << QStringList{"1", "1"}
                                            << kColorPaleRed;
        QTest::newRow("unknown list lists none") << "All" << "Some" << QList<int>{} << QStringList{"4", "3"}
                                                 << kColorPaleRed;
        // An unknown range differs from an unknown list: it selects no tasks at all, so the boxes
        // read 0 and the second one stays white.
        QTest::newRow("unknown range selects none") << "Week" << "All" << QList<int>{} << QStringList{"0", "0"}
                                                    << white;
    }
    void taskRangesAndLists()
    {
        QFETCH(QString, range);
        QFETCH(QString, list);
        ListFixture f;
        addDayOfTasks(f);
        TaskList tasks(f.store);
        const ListBuild built = tasks.build(choices(list, range));
        // QTEST compares with the column of that name in the current data row.
        QTEST(taskIndexes(tasks), "rows");
        QTEST(summaryTexts(built.summary), "boxes");
        QCOMPARE(built.summary.at(0).box, SummaryBox::TextBoxTotalTasks);
        QCOMPARE(built.summary.at(0).backColor, white);
        QCOMPARE(built.summary.at(1).box, SummaryBox::TextBoxFinishedTasks);
        QTEST(built.summary.at(1).backColor, "tint");
    }

    void taskBoxesWhenAllDoneOrNone()
    {
        ListFixture f;
        f.addTask({"a", "None", "None", "True", "2026/03/10", "True"});
        f.addTask({"b", "None", "None", "True", "2026/03/10", "True"});
        TaskList tasks(f.store);
        // Both tasks are done, so "Not Done" lists nothing. The boxes still show 2 tasks and 0
        // open ones, and a range with tasks but none open turns the second box green.
        ListBuild built = tasks.build(choices("Not Done", "Day"));
        QCOMPARE(tasks.rowCount(), 0);
        QCOMPARE(summaryTexts(built.summary), (QStringList{"2", "0"}));
        QCOMPARE(summaryTints(built.summary), (QStringList{white, kColorPaleGreen}));
        // A day without tasks.
        built = tasks.build(choices("All", "Day", QDate(2026, 3, 11)));
        QCOMPARE(tasks.rowCount(), 0);
        QCOMPARE(summaryTexts(built.summary), (QStringList{"0", "0"}));
        QCOMPARE(summaryTints(built.summary), (QStringList{white, white}));
    }

    void taskTitles_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("title");
        QTest::newRow("day") << "Day" << "Tasks for Tuesday, March 10, 2026";
        QTest::newRow("all") << "All" << "All Tasks";
        QTest::newRow("with date") << "With Date" << "All Tasks with Dates";
        QTest::newRow("without date") << "Without Date" << "All Tasks without Dates";
    }
    void taskTitles()
    {
        QFETCH(QString, range);
        ListFixture f;
        TaskList tasks(f.store);
        // No active term makes no difference to tasks.
        ListChoices c = choices("All", range);
        c.ActiveTermName.clear();
        QTEST(tasks.build(c).title, "title");
    }

    void taskCellsAndColours()
    {
        ListFixture f;
        // Each record brings one special case: "None" for type and priority shows as blank;
        // "school" in lower case is shown as stored but gets no colour; the third has no deadline,
        // and the fourth has a date that cannot be read, so both leave the date blank.
        f.addTask({"plain", "None", "None", "True", "2026/03/10", "False"});
        f.addTask({"lower case type", "school", "Low", "True", "2026/03/09", "True"});
        f.addTask({"idea", "Idea", "Medium", "False", "2026/03/10", "False"});
        f.addTask({"school", "School", "High", "True", "not a date", "False"});
        TaskList tasks(f.store);
        tasks.build(choices("All", "All"));
        QCOMPARE(columnTexts(tasks, ListColumnName::Type), (QStringList{"", "school", "Idea", "School"}));
        QCOMPARE(columnTexts(tasks, ListColumnName::Priority), (QStringList{"", "Low", "Medium", "High"}));
        QCOMPARE(columnTexts(tasks, ListColumnName::Date), (QStringList{"10-Mar-26", "09-Mar-26", "", ""}));
        QCOMPARE(backColors(tasks), (QStringList{"White", "White", "LightPink", "NavajoWhite"}));
        QCOMPARE(tasks.foreColor(3), QStringLiteral("Black"));
        QCOMPARE(cellOf(tasks, 1, ListColumnName::Name).kind, ListCell::Fitted);
        QCOMPARE(cellOf(tasks, 1, ListColumnName::Name).text, QStringLiteral("plain"));
        QCOMPARE(cellOf(tasks, 2, ListColumnName::Done).kind, ListCell::Check);
        QVERIFY(cellOf(tasks, 2, ListColumnName::Done).checked);
        QVERIFY(!cellOf(tasks, 1, ListColumnName::Done).checked);
    }

    void taskSortsOnRealRows_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("order");
        const int priority = headerOf(ViewMode::Tasks, ListColumnName::Priority);
        const int date = headerOf(ViewMode::Tasks, ListColumnName::Date);
        const int done = headerOf(ViewMode::Tasks, ListColumnName::Done);
        // Tasks: 1 High 03-12, 2 no date Low, 3 None 03-01, 4 Medium 03-05, 5 no date None.
        QTest::newRow("priority ascending") << priority << 1 << QList<int>{1, 2, 4, 3, 5};
        QTest::newRow("priority descending") << priority << 2 << QList<int>{4, 2, 1, 3, 5};
        QTest::newRow("date ascending, no date last") << date << 1 << QList<int>{3, 4, 1, 2, 5};
        QTest::newRow("date descending, no date last") << date << 2 << QList<int>{1, 4, 3, 2, 5};
        // Only the done flag is compared, so tasks 1, 3, 5 and then 2, 4 keep their built order
        // within each half.
        QTest::newRow("done, unfinished first") << done << 1 << QList<int>{1, 3, 5, 2, 4};
    }
    void taskSortsOnRealRows()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        ListFixture f;
        f.addTask({"a", "School", "High", "True", "2026/03/12", "False"});
        f.addTask({"b", "Home", "Low", "False", "2026/03/10", "True"});
        f.addTask({"c", "Work", "None", "True", "2026/03/01", "False"});
        f.addTask({"d", "Idea", "Medium", "True", "2026/03/05", "True"});
        f.addTask({"e", "Idea", "None", "False", "2026/03/10", "False"});
        TaskList tasks(f.store);
        tasks.build(choices("All", "All"));
        tasks.sort(column, direction);
        QTEST(taskIndexes(tasks), "order");
        // Rows travel whole: colours follow their task.
        for (int n = 1; n <= tasks.rowCount(); ++n)
            QCOMPARE(tasks.backColor(n), taskTypeBackColor(f.store.tasks.TaskType.at(tasks.rows().at(n - 1).TaskRowIndex)));
    }

    void taskClicks()
    {
        ListFixture f;
        addDayOfTasks(f);
        TaskList tasks(f.store);
        tasks.build(choices("All", "All"));
        tasks.sort(headerOf(ViewMode::Tasks, ListColumnName::Name), 2); // someday, plan, paper, call
        // The descending sort makes row and record numbers differ: row 2 is "plan", which is
        // record 3. A list that passed on the row number would report "EditTask 2".
        RecordingFlows flows;
        tasks.openRow(2, flows);
        tasks.openBelowRows(flows);
        QCOMPARE(flows.calls, (QStringList{"EditTask 3", "NewTask"}));
    }

    // --- Events ------------------------------------------------------------

    void eventTitles_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("title");
        QTest::newRow("day") << "Day" << QDate(2026, 3, 2) << "Events for Monday, March 2, 2026";
        // The last day is counted in: a week from March 2 ends on March 9, which makes eight days
        // and not seven.
        QTest::newRow("week") << "Week" << QDate(2026, 3, 2) << "Events until Monday, March 9, 2026";
        // February has no 31st, so the end moves back to the last day of the month, the 28th.
        QTest::newRow("month clamped") << "Month" << QDate(2026, 1, 31) << "Events until Saturday, February 28, 2026";
        // A year ends one day before the same date of the next year. February 29 first becomes
        // February 28, 2025, and the day before that is the 27th.
        QTest::newRow("year from a leap day") << "Year" << QDate(2024, 2, 29)
                                              << "Events until Thursday, February 27, 2025";
        // Any range text other than the known ones counts as a year: March 15, 2026 to March 14,
        // 2027.
        QTest::newRow("other text is a year") << "Decade" << QDate(2026, 3, 15)
                                              << "Events until Sunday, March 14, 2027";
    }
    void eventTitles()
    {
        QFETCH(QString, range);
        QFETCH(QDate, day);
        ListFixture f;
        EventList events(f.store);
        QTEST(events.build(choices("All", range, day)).title, "title");
    }

    void eventRangeEndsWhereTheTitleSays()
    {
        // A daily class from long ago: the last row is the title's day.
        ListFixture f;
        // An event on every weekday gives one row for each day of the range, so its first and last
        // rows mark the limits of the range itself.
        f.addEvent({"Lecture", "Class", "None", "Day", "2020/01/06", "TTTTTTT"});
        EventList events(f.store);
        for (const QString range : {"Week", "Month", "Year"}) {
            const ListBuild built = events.build(choices("All", range, QDate(2024, 2, 29)));
            // The latest date is searched for, so the check does not rely on the rows being in
            // date order.
            QDate last = events.rows().first().EventRowDate();
            for (const EventRow &r : events.rows())
                last = qMax(last, r.EventRowDate());
            QVERIFY(built.title.endsWith(QLocale().toString(last, QLocale::LongFormat)));
            QCOMPARE(events.rows().first().EventRowDate(), QDate(2024, 2, 29));
            // The box counts occurrences, not records: one daily class over the week from February
            // 29 to March 7 counts as 8.
            QCOMPARE(built.summary.at(0).text, QString::number(events.rowCount()));
        }
    }

    void weeklyEventOverAWeek()
    {
        ListFixture f;
        // The mask has one letter for each weekday and begins with Monday. The first and last days
        // of this range are both Mondays, so two rows show that both ends are included.
        f.addEvent({"Piano", "Personal", "4:00 pm", "Day", "2026/01/05", "TFFFFFF"});
        EventList events(f.store);
        events.build(choices("All", "Week", QDate(2026, 3, 2)));
        QCOMPARE(eventDates(events), (QStringList{"2026-03-02", "2026-03-09"}));
        QCOMPARE(columnTexts(events, ListColumnName::Date), (QStringList{"02-Mar-26", "09-Mar-26"}));
    }

    void eventListFilterAndCounts_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("boxes");
        // Events of 2026-03-10: 1 class, 2 work, 3 none, 4 deleted class.
        QTest::newRow("day, other events") << "Day" << "Other Events" << QList<int>{2, 3} << QStringList{"1", "2"};
        QTest::newRow("day, classes") << "Day" << "Classes" << QList<int>{1} << QStringList{"1", "2"};
        QTest::newRow("day, all") << "Day" << "All" << QList<int>{1, 2, 3} << QStringList{"1", "2"};
        // An unknown list name hides all rows but leaves the counts as they are.
        QTest::newRow("day, unknown list") << "Day" << "Tasks" << QList<int>{} << QStringList{"1", "2"};
        QTest::newRow("week, other events") << "Week" << "Other Events" << QList<int>{2, 3} << QStringList{"1", "2"};
    }
    void eventListFilterAndCounts()
    {
        QFETCH(QString, range);
        QFETCH(QString, list);
        ListFixture f;
        f.addEvent({"Chemistry", "Class"});
        f.addEvent({"Shift", "Work"});
        f.addEvent({"Concert", "None"});
        f.addEvent({"DELETED RECORD", "Class"});
        EventList events(f.store);
        const ListBuild built = events.build(choices(list, range));
        QTEST(eventIndexes(events), "rows");
        QTEST(summaryTexts(built.summary), "boxes");
        QCOMPARE(built.summary.at(0).box, SummaryBox::TextBoxClasses);
        QCOMPARE(built.summary.at(1).box, SummaryBox::TextBoxOtherEvents);
        QCOMPARE(summaryTints(built.summary), (QStringList{white, white}));
    }

    void emptyDayCountsZeroOnWhite()
    {
        ListFixture f;
        f.addEvent({"Concert"});
        EventList events(f.store);
        // The concert falls on March 10, the fixture's default day, so the 11th has nothing to
        // show.
        const ListBuild built = events.build(choices("All", "Day", QDate(2026, 3, 11)));
        QCOMPARE(events.rowCount(), 0);
        QCOMPARE(summaryTexts(built.summary), (QStringList{"0", "0"}));
        QCOMPARE(summaryTints(built.summary), (QStringList{white, white}));
    }

    void dayRangeShowsTheSelectedDay()
    {
        ListFixture f;
        f.addEvent({"Lab", "Class", "9:15 am", "Day", "2026/02/02", "FFTFFFF"}); // Wednesdays
        f.addEvent({"Rent", "Home", "None", "Month", "2026/01/01"}); // the 1st of every month
        f.addEvent({"Fair", "School", "None", "None", "2026/03/11"});
        EventList events(f.store);
        events.build(choices("All", "Day", QDate(2026, 3, 11)));
        // March 11 is a Wednesday: the weekly lab falls on it, and so does the fair, which happens
        // once. The rent is left out because it is not the 1st.
        QCOMPARE(eventIndexes(events), (QList<int>{1, 3}));
        QCOMPARE(eventDates(events), (QStringList{"2026-03-11", "2026-03-11"}));
        events.build(choices("All", "Day", QDate(2026, 5, 1)));
        // May 1 is a Friday, so only the monthly event remains. Its row shows the day asked for,
        // not the January date the record starts from.
        QCOMPARE(eventIndexes(events), (QList<int>{2}));
        QCOMPARE(columnTexts(events, ListColumnName::Date), (QStringList{"01-May-26"}));
    }

    void eventCellsAndColours()
    {
        ListFixture f;
        f.addEvent({"Concert", "None", "None", "None"});
        // The mask names Tuesday, the weekday of the chosen date. With another letter set, this
        // row would be missing and the columns below would be one entry short.
        f.addEvent({"Lab", "Class", "7:30 pm", "Day", "2026/03/10", "FTFFFFF"});
        f.addEvent({"Party", "Birthday", "12:05 am", "Year"});
        f.addEvent({"Odd", "Fishing", "noonish", "Month"});
        EventList events(f.store);
        events.build(choices("All", "Day"));
        // "None" becomes a blank cell, while a type outside the known ones keeps its text and is
        // painted white.
        QCOMPARE(columnTexts(events, ListColumnName::Type), (QStringList{"", "Class", "Birthday", "Fishing"}));
        // Times are brought to one form, so "7:30 pm" shows as "07:30 PM". A text that is no time,
        // such as "noonish", shows as blank.
        QCOMPARE(columnTexts(events, ListColumnName::Time), (QStringList{"", "07:30 PM", "12:05 AM", ""}));
        QCOMPARE(columnTexts(events, ListColumnName::Recurrence), (QStringList{"", "Day", "Year", "Month"}));
        QCOMPARE(backColors(events), (QStringList{"White", "LightYellow", "Gold", "White"}));
        QCOMPARE(events.foreColor(2), QStringLiteral("Black"));
        QCOMPARE(cellOf(events, 1, ListColumnName::Name).kind, ListCell::Fitted);
        for (ListColumnName name :
             {ListColumnName::Type, ListColumnName::Date, ListColumnName::Time, ListColumnName::Recurrence})
            QCOMPARE(cellOf(events, 1, name).kind, ListCell::Text);
    }

    void eventSortsOnRealRows_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<int>>("order");
        const int time = headerOf(ViewMode::Events, ListColumnName::Time);
        const int type = headerOf(ViewMode::Events, ListColumnName::Type);
        // Four events of 2026-03-10: 1 no time, 2 at 7:30 pm, 3 at 9:00 am, 4 at midnight.
        QTest::newRow("time ascending, no time last") << time << 1 << QList<int>{4, 3, 2, 1};
        // Descending, a missing time counts as minute 0, the same as midnight. Events 1 and 4
        // therefore tie and keep their built order.
        QTest::newRow("time descending, no time ties with midnight") << time << 2 << QList<int>{2, 3, 1, 4};
        QTest::newRow("type, None last") << type << 1 << QList<int>{2, 4, 3, 1};
        // The types turn round to Work, Class, Birthday, but "None" is still at the end.
        QTest::newRow("type descending, None last") << type << 2 << QList<int>{3, 4, 2, 1};
    }
    void eventSortsOnRealRows()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        ListFixture f;
        f.addEvent({"a", "None", "None"});
        f.addEvent({"b", "Birthday", "7:30 pm"});
        f.addEvent({"c", "Work", "9:00 am"});
        f.addEvent({"d", "Class", "12:00 am"});
        EventList events(f.store);
        events.build(choices("All", "Day"));
        events.sort(column, direction);
        QTEST(eventIndexes(events), "order");
    }

    void eventSortAgreesWithAStableSort_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("spanDays");
        for (int column = 1; column <= 5; ++column) {
            for (int direction = 1; direction <= 2; ++direction) {
                // With 3000 rows on at most 366 days, about eight rows share a day, which tests
                // the order of ties. A span of 500000 days spreads the same number of rows over
                // more than 1300 years.
                QTest::addRow("column %d direction %d", column, direction) << column << direction << 366;
                QTest::addRow("column %d direction %d, centuries apart", column, direction)
                    << column << direction << 500000;
            }
        }
    }
    void eventSortAgreesWithAStableSort()
    {
        // Rows of generated events in a shuffled order, sorted by the list's
        // sort and by a plain stable sort of the same keys.
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(int, spanDays);
        const QStringList names = {"alpha", "Alpha", "beta", "Gamma", "gamma", "delta"};
        const QStringList types = {"None", "Class", "Work", "class", "Birthday"};
        // "noonish" and "None" both stand for no time, and "11:59 pm" is the minute a missing time
        // shares when sorting upwards, so ties among all three are covered.
        const QStringList times = {"None", "7:30 pm", "12:00 am", "9:15 am", "noonish", "11:59 pm"};
        const QStringList recurrences = {"None", "Day", "Month", "Year"};
        // A fixed seed makes a failure repeatable. Each pair of column and direction has its own:
        // column 2, direction 1 gives 1953 + 21 = 1974.
        QRandomGenerator rng(1953u + quint32(column * 10 + direction));
        ListFixture f;
        for (int i = 0; i < 80; ++i) {
            // Items inside braces are evaluated from left to right, so the random draws fall in
            // the same order with every compiler.
            f.addEvent({names[int(rng.bounded(names.size()))], types[int(rng.bounded(types.size()))],
                        times[int(rng.bounded(times.size()))], recurrences[int(rng.bounded(recurrences.size()))]});
        }
        QList<EventRow> rows;
        for (int r = 0; r < 3000; ++r)
            rows.append(EventRow(1 + int(rng.bounded(80)), QDate(1700, 1, 1).addDays(rng.bounded(spanDays))));

        const EventLists &e = f.store.events;
        const bool descending = direction == 2;
        // Moves "None" to the end in both directions. Ascending it compares as "z", after Work.
        // Descending it compares as "a", before Birthday, and the reversed comparison then puts
        // that lowest key last.
        auto noneLast = [&](const QString &t) { return t == QLatin1String("None") ? QString(descending ? "a" : "z") : t; };
        QCollator collator{QLocale()};
        // Without regard to case "alpha" and "Alpha" are equal, as are "class" and "Class", so
        // these rows must keep the order they came in.
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        auto keyLess = [&](const EventRow &a, const EventRow &b) {
            // The rows hold only an index and a day; names, types, times and recurrences are
            // looked up in the store's field lists.
            const int i = a.EventRowIndex, j = b.EventRowIndex;
            switch (column) {
            case 1:
                return collator.compare(e.EventDescription.at(i), e.EventDescription.at(j)) < 0;
            case 2:
                return collator.compare(noneLast(e.EventType.at(i)), noneLast(e.EventType.at(j))) < 0;
            case 3:
                return a.EventRowDay < b.EventRowDay;
            case 4: {
                auto minutes = [&](int k) {
                    const std::optional<QTime> t = datetext::eventTimeOfDay(e.EventTime.at(k));
                    // Times compare as minutes of the day, so 7:30 pm is 19 * 60 + 30 = 1170. A
                    // missing time is 1439 ascending and 0 descending.
                    return t ? t->hour() * 60 + t->minute() : (descending ? 0 : 1439);
                };
                return minutes(i) < minutes(j);
            }
            }
            // Column 5, the one left over by the switch, sorts by recurrence.
            return collator.compare(noneLast(e.EventRecurrence.at(i)), noneLast(e.EventRecurrence.at(j))) < 0;
        };
        QList<EventRow> expected = rows;
        std::stable_sort(expected.begin(), expected.end(), [&](const EventRow &a, const EventRow &b) {
            // The arguments are swapped instead of the result being negated. With a negated result
            // two equal rows would each come before the other, which std::stable_sort does not
            // allow, and ties would lose their order.
            return descending ? keyLess(b, a) : keyLess(a, b);
        });
        SortEventList(rows, e, column, direction);
        QCOMPARE(rows, expected);
    }

    void eventListOrderIsTheSortOfTheBuiltRows()
    {
        // The list writes its rows straight into their sorted places: the
        // same order as sorting the rows in the builder's order.
        const QStringList names = {"alpha", "Alpha", "beta", "Gamma"};
        const QStringList types = {"None", "Class", "Work"};
        const QStringList times = {"None", "7:30 pm", "12:00 am", "9:15 am"};
        const QStringList recurrences = {"None", "Day", "Month", "Year"};
        QRandomGenerator rng(2026);
        ListFixture f;
        for (int i = 0; i < 60; ++i) {
            QString mask = QStringLiteral("FFFFFFF");
            // The same place may be drawn more than once, so an event recurs on one to three
            // weekdays and never on none.
            for (int k = 0; k < 3; ++k)
                mask[int(rng.bounded(7))] = QLatin1Char('T');
            // Start dates run from January 1, 2025 to May 15, 2026, on both sides of the chosen
            // day, so some events begin before the range and some inside it.
            f.addEvent({names[int(rng.bounded(names.size()))], types[int(rng.bounded(types.size()))],
                        times[int(rng.bounded(times.size()))], recurrences[int(rng.bounded(recurrences.size()))],
                        QDate(2025, 1, 1).addDays(rng.bounded(500)).toString(QStringLiteral("yyyy/MM/dd")), mask});
        }
        EventList events(f.store);
        for (const QString range : {"Day", "Month", "Year"}) {
            for (const QString list : {"All", "Other Events"}) {
                const ListChoices c = choices(list, range, QDate(2026, 1, 14));
                // Columns 0 and 6 and direction 3 lie outside the values used by the other tests.
                // The list and the plain sort have to treat them alike too.
                for (int column = 0; column <= 6; ++column) {
                    for (int direction = 1; direction <= 3; ++direction) {
                        // Built again for each pair, since rows left over from the previous sort
                        // would put ties in another order than the builder's.
                        events.build(c);
                        events.sort(column, direction);
                        const std::optional<EventRange> r = eventRangeFromText(range);
                        // "Day" gives no EventRange, so it goes through the builder for a single
                        // day; the other two go through the builder for a range.
                        EventRowBuild built =
                            r ? BuildEventRowsForRange(f.store.events, c.ClickedDate, *r, eventListFilterFromText(list))
                              : BuildEventRowsForDay(f.store.events, c.ClickedDate, eventListFilterFromText(list));
                        SortEventList(built.rows, f.store.events, column, direction);
                        QCOMPARE(events.rows(), built.rows);
                        QCOMPARE(events.rowCount(), int(built.rows.size()));
                        QCOMPARE(events.ClassEventCount(), built.ClassEventCount);
                        QCOMPARE(events.OtherEventCount(), built.OtherEventCount);
                    }
                }
            }
        }
        // Not sorted since the build: the builder's order.
        events.build(choices("All", "Year", QDate(2026, 1, 14)));
        QCOMPARE(events.rows(),
                 BuildEventRowsForRange(f.store.events, QDate(2026, 1, 14), EventRange::Year, EventListFilter::All).rows);
        // Guards against an agreement between two empty or tiny lists, which would prove little.
        QVERIFY(events.rowCount() > 500);
    }

    void eventClicks()
    {
        ListFixture f;
        f.addEvent({"b"});
        // The second record sorts first by name, so opening row 1 must report record 2.
        f.addEvent({"a"});
        EventList events(f.store);
        events.build(choices("All", "Day"));
        events.sort(headerOf(ViewMode::Events, ListColumnName::Name), 1);
        RecordingFlows flows;
        events.openRow(1, flows);
        events.openBelowRows(flows);
        QCOMPARE(flows.calls, (QStringList{"EditEvent 2", "NewEvent"}));
    }

    // --- Today's Reminders -----------------------------------------------

    void dueTexts_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("14") << 14 << "14 Days";
        QTest::newRow("2") << 2 << "2 Days";
        QTest::newRow("tomorrow") << 1 << "Tomorrow";
        QTest::newRow("today") << 0 << "Today";
        // One day either way has its own word. Other past days drop the sign, so -3 becomes "3
        // Days Ago".
        QTest::newRow("yesterday") << -1 << "Yesterday";
        QTest::newRow("3 ago") << -3 << "3 Days Ago";
        // More than a 16-bit count: a task left undone for a century.
        QTest::newRow("long ago") << -40000 << "40000 Days Ago";
    }
    void dueTexts()
    {
        QFETCH(int, days);
        QTEST(reminderDueText(days), "text");
    }

    void remindersInBuilderOrderAndFiltered_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("kinds");
        // The builder puts tasks first, then homework, then events, and each filter below keeps
        // that order.
        QTest::newRow("all") << "All" << QStringList{"Task", "Task", "Homework", "Event"};
        QTest::newRow("tasks") << "Tasks" << QStringList{"Task", "Task"};
        QTest::newRow("homework") << "Homework" << QStringList{"Homework"};
        QTest::newRow("events") << "Events" << QStringList{"Event"};
        QTest::newRow("unknown") << "Done" << QStringList{};
    }
    void remindersInBuilderOrderAndFiltered()
    {
        QFETCH(QString, list);
        ListFixture f;
        f.addClass(1, "Algebra", "White", "RoyalBlue");
        // Due in 2 days and reminded of 7 days ahead, so it is inside its reminder time.
        f.addAssignment({1, 1, "2026/03/12", "Test", "Hard", "01 : 00", "Chapter 4", "False", "", "7 Days"});
        f.addTask({"Buy paper", "School", "High", "True", "2026/03/10", "False", "1 Day"});
        // Long overdue and not done, the task is listed although its reminder is "None".
        f.addTask({"Old chore", "Home", "Low", "True", "1900/01/01", "False", "None"});
        // Exactly 14 days ahead with a 14 day reminder, so the first day of the reminder time
        // counts.
        f.addEvent({"Recital", "Holiday", "None", "None", "2026/03/24", "FFFFFFF", "14 Days"});
        ReminderList reminders(f.store);
        const ListBuild built = reminders.build(choices(list, "Today"));
        QTEST(columnTexts(reminders, ListColumnName::For), "kinds");
        QCOMPARE(built.title, QStringLiteral("Reminders for Tuesday, March 10, 2026"));
        // Assignments, tasks and events are counted before the filter, so the boxes are the same
        // in each data row, even the one that lists nothing. Here the first two are pale red and
        // the events box is white.
        QCOMPARE(summaryTexts(built.summary), (QStringList{"1", "2", "1"}));
        QCOMPARE(built.summary.at(0).box, SummaryBox::TextBoxAssignments);
        QCOMPARE(built.summary.at(1).box, SummaryBox::TextBoxTasks);
        QCOMPARE(built.summary.at(2).box, SummaryBox::TextBoxEvents);
        QCOMPARE(summaryTints(built.summary), (QStringList{kColorPaleRed, kColorPaleRed, white}));
        // The expectations from here on name all four rows, so the filtered cases stop at this
        // point.
        if (list != QLatin1String("All"))
            return;
        QCOMPARE(columnTexts(reminders, ListColumnName::Class), (QStringList{"", "", "Algebra", ""}));
        QCOMPARE(columnTexts(reminders, ListColumnName::Type), (QStringList{"School", "Home", "Test", "Holiday"}));
        QCOMPARE(columnTexts(reminders, ListColumnName::Description), (QStringList{"Buy paper", "Old chore", "Chapter 4", "Recital"}));
        QCOMPARE(columnTexts(reminders, ListColumnName::When), (QStringList{"Today", "46089 Days Ago", "2 Days", "14 Days"}));
        QCOMPARE(columnTexts(reminders, ListColumnName::Date), (QStringList{"10-Mar-26", "01-Jan-00", "12-Mar-26", "24-Mar-26"}));
        // Tasks and events take the colour of their type. The assignment takes the colours of its
        // class, White on RoyalBlue.
        QCOMPARE(backColors(reminders), (QStringList{"NavajoWhite", "MistyRose", "RoyalBlue", "LightPink"}));
        QCOMPARE(reminders.foreColor(3), QStringLiteral("White"));
        QCOMPARE(cellOf(reminders, 1, ListColumnName::Class).kind, ListCell::Fitted);
        QCOMPARE(cellOf(reminders, 1, ListColumnName::Description).kind, ListCell::Fitted);

        // Most overdue first; the clicks open each kind's editor.
        reminders.sort(headerOf(ViewMode::Reminders, ListColumnName::When), 1);
        QCOMPARE(columnTexts(reminders, ListColumnName::Description), (QStringList{"Old chore", "Buy paper", "Chapter 4", "Recital"}));
        RecordingFlows flows;
        for (int n = 1; n <= reminders.rowCount(); ++n)
            reminders.openRow(n, flows);
        // Adds no call: a click below the reminders opens nothing, while tasks and events start a
        // new record there.
        reminders.openBelowRows(flows);
        QCOMPARE(flows.calls, (QStringList{"EditTask 2", "EditTask 1", "EditAssignment 1", "EditEvent 1"}));
    }

    void reminderTypeIsShownAsStored()
    {
        ListFixture f;
        // The leading blank in the type has to reach the cell untrimmed.
        f.addTask({"Call", " Home", "None", "True", "2026/03/10"});
        ReminderList reminders(f.store);
        reminders.build(choices("All", "Today"));
        QCOMPARE(cellOf(reminders, 1, ListColumnName::Type).text, QStringLiteral(" Home"));
    }
};

BRINDLECOVE_TEST_GUILESS_MAIN(TestPlannerLists)

} // namespace tst_planner_lists
#include "tst_planner_lists.moc"
