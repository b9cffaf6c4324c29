// The day marks of every mode: which cells are marked, and the tint.

#include "../recurrence/event_fixtures.h"
#include "day_marks.h"
#include "record_fixtures.h"
#include "record_store.h"
#include "reminder_rows.h"
#include "test_main.h"
#include "test_support.h"
#include "view_modes.h"

#include <QTest>

namespace tst_day_marks {

// Each test fills record lists in memory, runs one of the marking functions over the 42 cells that
// start at kFirst, and compares the tint and the list of marked cells. Qt Test pairs a slot with
// the slot of the same name ending in _data and runs it once for each row. The expected cells are
// day offsets from kFirst, so a change to that date shifts all the fixed numbers.
class TestDayMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void homework_data();
    void homework();
    void tasks_data();
    void tasks();
    void studySessions();
    void events_data();
    void events();
    void recurringEventsMarkEveryOccurrenceAndNoneBefore();
    void eventMarksAgreeWithTheOccurrenceRule();
    void reminders_data();
    void reminders();
    void modeDispatchAndNoMode();
    void meaningsSayWhatTheTintShows_data();
    void meaningsSayWhatTheTintShows();
};

namespace {

// February 2026 from a Monday: 2026-01-26 .. 2026-03-08.
const QDate kFirst(2026, 1, 26);

// Turns the flags into a list of cell numbers in ascending order, so that a failed comparison
// names the cells and the expected lists must be written in that order too.
QList<int> marked(const DayMarks &marks)
{
    QList<int> cells;
    for (int k = 0; k < MonthGrid::kCellCount; ++k) {
        if (marks.CalCellHasItems[size_t(k)])
            cells << k;
    }
    return cells;
}

// Counts days from kFirst, so 2026/02/22 gives 27. The result is not limited to 0..41, and an
// invalid date would come out as 0, because QDate::daysTo returns 0 for one; pass readable dates
// only.
int cellOf(const QString &date)
{
    return int(kFirst.daysTo(datetext::parse(date)));
}

// A store shared by the homework and task rows: items on the day before the
// first cell, on cells 0, 10 and 41, on the day after, a deleted one, a
// damaged date, and two on cell 10.
const AssignmentLists &homeworkFixture()
{
    // Built once, on the first call, and handed out by const reference. The dispatch and meaning
    // tests read these records as well, so a new record here changes the cells expected there.
    static AssignmentLists a = [] {
        AssignmentLists l;
        addAssignment(l, QStringLiteral("2026/01/25"), kTrueText);                      // before cell 0
        addAssignment(l, QStringLiteral("2026/01/26"), kTrueText);                      // cell 0, done
        addAssignment(l, QStringLiteral("2026/02/05"), kFalseText);                     // cell 10, not done
        addAssignment(l, QStringLiteral("2026/02/05"), kFalseText);                     // cell 10 again
        addAssignment(l, QStringLiteral("2026/03/08"), kFalseText);                     // cell 41
        addAssignment(l, QStringLiteral("2026/03/09"), kFalseText);                     // after cell 41
        addAssignment(l, QStringLiteral("2026/02/20"), kFalseText, kDeletedRecordMark); // deleted
        addAssignment(l, QStringLiteral("2026/02/31"), kTrueText);                      // damaged date
        addAssignment(l, QStringLiteral("2026-02-10"), kTrueText); // "-" separator: cell 15
        return l;
    }();
    return a;
}

} // namespace

void TestDayMarks::homework_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("tint");
    QTest::addColumn<QList<int>>("cells");
    // Cell 10 holds two records but appears once, because a cell has a flag and not a count. The
    // deleted record would be cell 25, which no row lists.
    QTest::newRow("All") << "All" << kColorPaleBlue << QList<int>{0, 10, 15, 41};
    QTest::newRow("Done") << "Done" << kColorPaleGreen << QList<int>{0, 15};
    QTest::newRow("Not Done") << "Not Done" << kColorPaleRed << QList<int>{10, 41};
    // An unknown list text shares the tint of Not Done but marks nothing, so the tint alone does
    // not tell the two apart.
    QTest::newRow("any other text") << "Classes" << kColorPaleRed << QList<int>{};
}

void TestDayMarks::homework()
{
    QFETCH(QString, list);
    QFETCH(QString, tint);
    QFETCH(QList<int>, cells);
    const DayMarks marks = MarkHomeworkDays(homeworkFixture(), kFirst, list);
    QCOMPARE(marks.CalMarkBackColor, tint);
    QCOMPARE(marked(marks), cells);
}

void TestDayMarks::tasks_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("tint");
    QTest::addColumn<QList<int>>("cells");
    // The tasks without a deadline fall on cells 17 and 18 and are missing even from All.
    QTest::newRow("All") << "All" << kColorPaleBlue << QList<int>{0, 10, 41};
    // Cell 18 has a finished task, but without a deadline it stays out of this row as well.
    QTest::newRow("Done") << "Done" << kColorPaleGreen << QList<int>{0};
    QTest::newRow("Not Done") << "Not Done" << kColorPaleRed << QList<int>{10, 41};
    QTest::newRow("any other text") << "Events" << kColorPaleRed << QList<int>{};
}

void TestDayMarks::tasks()
{
    QFETCH(QString, list);
    QFETCH(QString, tint);
    QFETCH(QList<int>, cells);
    // Built afresh for each row. The first text after the date says whether the task has a
    // deadline, the second whether it is done.
    TaskLists t;
    addTask(t, QStringLiteral("2026/01/25"), kTrueText, kFalseText);  // before cell 0
    addTask(t, QStringLiteral("2026/01/26"), kTrueText, kTrueText);   // cell 0, done
    addTask(t, QStringLiteral("2026/02/05"), kTrueText, kFalseText);  // cell 10
    addTask(t, QStringLiteral("2026/02/12"), kFalseText, kFalseText); // no deadline
    addTask(t, QStringLiteral("2026/02/13"), kFalseText, kTrueText);  // no deadline, done
    addTask(t, QStringLiteral("2026/03/08"), kTrueText, kFalseText);  // cell 41
    addTask(t, QStringLiteral("2026/02/20"), kTrueText, kFalseText, kDeletedRecordMark);
    addTask(t, QStringLiteral("not a date"), kTrueText, kFalseText); // damaged
    const DayMarks marks = MarkTaskDays(t, kFirst, list);
    QCOMPARE(marks.CalMarkBackColor, tint);
    QCOMPARE(marked(marks), cells);
}

void TestDayMarks::studySessions()
{
    StudySessionLists s;
    // Appends to all four lists together, since one session is spread over the same position in
    // each. The record number is taken from the count before the append, so the first session gets
    // 1.
    const auto add = [&s](const QString &link, const QString &date) {
        s.StudySessionRecordNo.append(QString::number(s.count() + 1));
        s.StudySessionLinkID.append(link);
        s.StudySessionLength.append(QStringLiteral("00 : 30"));
        s.StudySessionDate.append(date);
    };
    add(QStringLiteral("3"), QStringLiteral("2026/02/05"));  // cell 10
    // A link of -1 keeps the session out although its date is good: cell 11 must stay unmarked, as
    // must cell 12 with its unreadable link.
    add(QStringLiteral("-1"), QStringLiteral("2026/02/06")); // removed from its assignment
    add(QStringLiteral("4"), QStringLiteral("2026/03/08"));  // cell 41
    add(QStringLiteral("4"), QStringLiteral("2026/03/09"));  // after the grid
    add(QStringLiteral("x"), QStringLiteral("2026/02/07"));  // damaged link
    add(QStringLiteral("5"), QStringLiteral("2026/02/30"));  // damaged date
    // Study sessions have no filter: MarkStudySessionDays takes no list text, and through
    // MarkCalendarDays the tint must stay pale blue for any of these texts, the empty one
    // included.
    for (const QString &list : {QStringLiteral("All"), QStringLiteral("Done"), QString()}) {
        const DayMarks marks = MarkStudySessionDays(s, kFirst);
        QCOMPARE(marks.CalMarkBackColor, kColorPaleBlue);
        QCOMPARE(marked(marks), QList<int>({10, 41}));
        DayMarkSources sources;
        sources.mode = ViewMode::StudySessions;
        sources.listText = list;
        RecordStore store;
        store.studySessions = s;
        // The sources hold only a pointer, so the store has to live until MarkCalendarDays
        // returns.
        sources.store = &store;
        QCOMPARE(MarkCalendarDays(sources, kFirst, DayMarks{}).CalMarkBackColor, kColorPaleBlue);
    }
}

void TestDayMarks::events_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("tint");
    QTest::addColumn<QList<int>>("cells");
    // Cells 3 (a class), 10 (a birthday), 41 (a class), the recurring class
    // every Wednesday from 2026-02-18 (cells 23, 30, 37).
    QTest::newRow("All") << "All" << kColorPaleBlue << QList<int>{3, 10, 23, 30, 37, 41};
    QTest::newRow("Classes") << "Classes" << kColorPaleGold << QList<int>{3, 23, 30, 37, 41};
    QTest::newRow("Other Events") << "Other Events" << kColorPaleGreen << QList<int>{10};
    // Done is a homework and task filter; here it gets the tint of Other Events and no cells.
    QTest::newRow("any other text") << "Done" << kColorPaleGreen << QList<int>{};
}

void TestDayMarks::events()
{
    QFETCH(QString, list);
    QFETCH(QString, tint);
    QFETCH(QList<int>, cells);
    EventLists e;
    const QString classType = QStringLiteral("Class");
    addEvent(e, onceOn(QStringLiteral("2026/01/25")).ofType(classType));                  // before the grid
    addEvent(e, onceOn(QStringLiteral("2026/01/29")).ofType(classType));                  // cell 3
    addEvent(e, onceOn(QStringLiteral("2026/02/05")).ofType(QStringLiteral("Birthday"))); // cell 10
    // A single event's end date is not consulted.
    addEvent(e, onceOn(QStringLiteral("2026/03/08")).ofType(classType).ending(QStringLiteral("2026/01/01")));
    addEvent(e, onceOn(QStringLiteral("2026/03/09")).ofType(classType)); // after the grid
    // Deletion is recorded in the description. The date itself is good and would be cell 25 if the
    // mark were ignored.
    EventTexts deleted = onceOn(QStringLiteral("2026/02/20"));
    deleted.description = kDeletedRecordMark;
    addEvent(e, deleted);
    addEvent(e, onceOn(QStringLiteral("2026/13/01"))); // damaged
    // The seven letters stand for the weekdays from Monday on, T for a day the event takes place.
    // The third is Wednesday, and 18 February 2026 is one.
    addEvent(e, weeklyFrom(QStringLiteral("2026/02/18"), QStringLiteral("FFTFFFF")).ofType(classType));
    // Runs every day from before the grid, so if its deletion mark were missed all 42 cells would
    // be marked.
    EventTexts deletedWeekly = weeklyFrom(QStringLiteral("2026/01/01"), QStringLiteral("TTTTTTT"));
    deletedWeekly.description = kDeletedRecordMark;
    addEvent(e, deletedWeekly);
    const DayMarks marks = MarkEventDays(e, kFirst, list);
    QCOMPARE(marks.CalMarkBackColor, tint);
    QCOMPARE(marked(marks), cells);
}

void TestDayMarks::recurringEventsMarkEveryOccurrenceAndNoneBefore()
{
    EventLists e;
    // Monthly on the 31st from 31 January 2026: 31 Jan (cell 5) and 28 Feb
    // (the last day of a shorter month, cell 33); nothing in early March.
    addEvent(e, sameDateFrom(QStringLiteral("Month"), QStringLiteral("2026/01/31")));
    // The next 31st is in March, well after cell 41, so the short month of February is the only
    // one that needs its day moved.
    QCOMPARE(marked(MarkEventDays(e, kFirst, kListAll)), QList<int>({5, 33}));

    // Weekly on Mondays and Fridays from 11 February, ending 27 February.
    EventLists w;
    // The start is a Wednesday, a day whose letter is F, yet it is marked: an event's own date
    // counts as an occurrence whatever the weekday letters say. The end date is inclusive, so
    // Friday 27 February is marked and Monday 2 March, cell 35, is not.
    addEvent(w, weeklyFrom(QStringLiteral("2026/02/11"), QStringLiteral("TFFFTFF"))
                    .ending(QStringLiteral("2026/02/27")));
    // Own date Wed 11 Feb (16), Fri 13 (18), Mon 16 (21), Fri 20 (25), Mon 23 (28), Fri 27 (32).
    QCOMPARE(marked(MarkEventDays(w, kFirst, kListAll)), QList<int>({16, 18, 21, 25, 28, 32}));

    // Yearly on the last Sunday of February, from 2020: only 22 Feb 2026.
    EventLists y;
    // February 2026 has Sundays on 1, 8, 15 and 22, so the last is the 22nd, cell 27. The series
    // starts six years earlier, which checks that the rule is worked out for the year shown and
    // not copied from the start date.
    addEvent(y, nthFrom(QStringLiteral("Year"), QStringLiteral("2020/02/23"), QStringLiteral("Last"),
                        QStringLiteral("Sunday")));
    QCOMPARE(marked(MarkEventDays(y, kFirst, kListAll)), QList<int>({cellOf(QStringLiteral("2026/02/22"))}));

    // A series that starts after the grid marks nothing.
    EventLists later;
    // Starts on the day that would be cell 42 and takes place on every weekday, so ignoring the
    // start date would fill the grid.
    addEvent(later, weeklyFrom(QStringLiteral("2026/03/09"), QStringLiteral("TTTTTTT")));
    QVERIFY(marked(MarkEventDays(later, kFirst, kListAll)).isEmpty());
}

void TestDayMarks::eventMarksAgreeWithTheOccurrenceRule()
{
    // Random events, readable and damaged, against the one-day test applied
    // to each of the 42 days.
    EventGenerator gen(20260310);
    EventLists e;
    for (int n = 0; n < 600; ++n) {
        EventTexts t = gen.chance(50) ? gen.editorEvent() : gen.anyEvent();
        // A few events are marked as deleted. The loop that builds the expected flags does not
        // skip them, so it relies on EventOccursOnDate to turn them down.
        if (gen.chance(3))
            t.description = kDeletedRecordMark;
        addEvent(e, t);
    }
    int markedCells = 0;
    for (int round = 0; round < 20; ++round) {
        // A month around some event's own date, so that series start inside it.
        const QDate own = gen.ownDateOf(e);
        // The event picked may have a damaged date, and then a generated date chooses the month.
        // The first day of the week varies too, so the grid does not always start on a Monday as
        // kFirst does.
        const QDate first = MonthGrid(own.isValid() ? own : gen.date(), WeekStart(gen.below(3))).firstCell();
        for (const QString &list : {kListAll, kListClasses, kListOtherEvents}) {
            // Starts all false and is filled by the slow way: each event that passes the filter is
            // tested on each day, and one hit is enough to set a cell. With 600 events, 42 days, 3
            // lists and 20 rounds that is at most 1,512,000 tests.
            std::array<bool, 42> expected{};
            // Events are numbered from 1 up to and including count(), both in the lists and for
            // EventOccursOnDate.
            for (int i = 1; i <= e.count(); ++i) {
                const bool isClass = e.EventType.at(i) == QLatin1String("Class");
                // Classes keeps only events whose type is exactly Class, Other Events keeps the
                // rest, and All skips nothing. The two filters together therefore cover each event
                // once.
                if ((list == kListClasses && !isClass) || (list == kListOtherEvents && isClass))
                    continue;
                for (int k = 0; k < 42; ++k)
                    expected[size_t(k)] = expected[size_t(k)] || EventOccursOnDate(e, first.addDays(k), i);
            }
            const DayMarks marks = MarkEventDays(e, first, list);
            QCOMPARE(marks.CalCellHasItems, expected);
            markedCells += marks.markedCount();
        }
    }
    // Guards against an empty success: if neither side ever marked a day, all the comparisons
    // above would still agree.
    QVERIFY(markedCells > 100);
}

void TestDayMarks::reminders_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("tint");
    QTest::addColumn<QList<int>>("cells");
    QTest::newRow("All") << "All" << kColorPaleBlue << QList<int>{0, 10, 20, 41};
    QTest::newRow("Homework") << "Homework" << kColorPaleRed << QList<int>{0, 41};
    QTest::newRow("Tasks") << "Tasks" << kColorPaleGold << QList<int>{10};
    QTest::newRow("Events") << "Events" << kColorPaleGreen << QList<int>{20};
    // Unknown text falls back to the tint of All here, unlike homework and tasks, where it takes
    // that of Not Done.
    QTest::newRow("any other text") << "Classes" << kColorPaleBlue << QList<int>{};
}

void TestDayMarks::reminders()
{
    QFETCH(QString, list);
    QFETCH(QString, tint);
    QFETCH(QList<int>, cells);
    // Reminder rows carry their own kind and date, so this test needs no record store. The number
    // is the same in all rows, as the marks do not depend on it.
    const auto row = [](ReminderKind kind, QDate date) { return ReminderRow(kind, 1, date); };
    // The last two dates lie one day outside each end of the grid, offsets -1 and 42, while
    // offsets 0 and 41 are the outermost days that must be marked.
    const QList<ReminderRow> rows = {
        row(ReminderKind::Homework, kFirst), // a past due date, cell 0
        row(ReminderKind::Task, kFirst.addDays(10)),
        row(ReminderKind::Event, kFirst.addDays(20)),
        row(ReminderKind::Homework, kFirst.addDays(41)),
        row(ReminderKind::Homework, kFirst.addDays(-1)), // before the grid
        row(ReminderKind::Event, kFirst.addDays(42)),    // after it
    };
    const DayMarks marks = MarkReminderDays(rows, kFirst, list);
    QCOMPARE(marks.CalMarkBackColor, tint);
    QCOMPARE(marked(marks), cells);
}

void TestDayMarks::modeDispatchAndNoMode()
{
    // Each source gets cells of its own, 6 for tasks, 7 for events and 8 for reminders, so reading
    // the wrong source shows up as a wrong cell.
    RecordStore store;
    store.assignments = homeworkFixture();
    addTask(store.tasks, QStringLiteral("2026/02/01"), kTrueText, kFalseText); // cell 6
    addEvent(store.events, onceOn(QStringLiteral("2026/02/02")));              // cell 7
    const QList<ReminderRow> rows = {ReminderRow(ReminderKind::Task, 1, QDate(2026, 2, 3))}; // cell 8

    // Neither cell 30 nor the gold tint comes from any source under All. Cell 30 in a result can
    // therefore only have been carried over, which must happen when no mode is set and not
    // otherwise.
    DayMarks previous;
    previous.CalMarkBackColor = kColorPaleGold;
    previous.CalCellHasItems[30] = true;

    DayMarkSources sources;
    sources.store = &store;
    sources.reminderRows = &rows;
    sources.listText = kListAll;
    // Captures by reference and leaves the mode set in sources after it returns.
    const auto cellsIn = [&](std::optional<ViewMode> mode) {
        sources.mode = mode;
        return marked(MarkCalendarDays(sources, kFirst, previous));
    };
    QCOMPARE(cellsIn(ViewMode::Homework), QList<int>({0, 10, 15, 41}));
    QCOMPARE(cellsIn(ViewMode::Tasks), QList<int>({6}));
    QCOMPARE(cellsIn(ViewMode::Events), QList<int>({7}));
    QCOMPARE(cellsIn(ViewMode::Reminders), QList<int>({8}));
    // No mode shown: flags and tint stay as they were.
    QCOMPARE(cellsIn(std::nullopt), QList<int>({30}));
    // Relies on the call just above having left sources without a mode; moved up among the other
    // checks, it would test the wrong case.
    QCOMPARE(MarkCalendarDays(sources, kFirst, previous).CalMarkBackColor, kColorPaleGold);
}


void TestDayMarks::meaningsSayWhatTheTintShows_data()
{
    // What a screen reader says of a marked day: one wording for each tint
    // choice of each mode, none where nothing can be marked.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("meaning");
    // Modes travel through the table as int and are turned back into ViewMode by the test.
    const int homework = int(ViewMode::Homework), tasks = int(ViewMode::Tasks), events = int(ViewMode::Events),
              sessions = int(ViewMode::StudySessions), reminders = int(ViewMode::Reminders);
    QTest::newRow("homework, All") << homework << "All" << "has homework due";
    QTest::newRow("homework, Done") << homework << "Done" << "has finished homework";
    QTest::newRow("homework, Not Done") << homework << "Not Done" << "has unfinished homework";
    // An unknown text marks no day, so there is nothing to describe and the meaning is empty.
    QTest::newRow("homework, other text") << homework << "Classes" << "";
    QTest::newRow("tasks, All") << tasks << "All" << "has tasks";
    QTest::newRow("tasks, Done") << tasks << "Done" << "has finished tasks";
    QTest::newRow("tasks, Not Done") << tasks << "Not Done" << "has unfinished tasks";
    // The list text is Done on purpose: study sessions ignore it, so the wording does not speak of
    // finished ones.
    QTest::newRow("study sessions") << sessions << "Done" << "has study sessions";
    QTest::newRow("events, All") << events << "All" << "has events";
    QTest::newRow("events, Classes") << events << "Classes" << "has classes";
    QTest::newRow("events, Other Events") << events << "Other Events" << "has events other than classes";
    QTest::newRow("events, other text") << events << "Done" << "";
    QTest::newRow("reminders, All") << reminders << "All" << "has reminders";
    QTest::newRow("reminders, Homework") << reminders << "Homework" << "has homework reminders";
    QTest::newRow("reminders, Tasks") << reminders << "Tasks" << "has task reminders";
    QTest::newRow("reminders, Events") << reminders << "Events" << "has event reminders";
    QTest::newRow("reminders, other text") << reminders << "Classes" << "";
}

void TestDayMarks::meaningsSayWhatTheTintShows()
{
    QFETCH(int, mode);
    QFETCH(QString, list);
    QFETCH(QString, meaning);
    RecordStore store;
    // Only homework is filled in. For the other modes the wording must therefore come from the
    // mode and list text alone, even though no day is marked.
    store.assignments = homeworkFixture();
    DayMarkSources sources;
    sources.mode = ViewMode(mode);
    sources.listText = list;
    sources.store = &store;
    const DayMarks marks = MarkCalendarDays(sources, kFirst, DayMarks{});
    QCOMPARE(marks.markMeaning, meaning);

    // The look carries it on the marked days only.
    const CalendarLook look =
        buildCalendarLook({QDate(2026, 2, 14), WeekStart::Monday, QDate(2026, 3, 10), &marks}, CalendarColours{});
    // The look is built for February 2026 with weeks from Monday, which begins at kFirst, so k is
    // the same day in the look and in the marks. Unmarked cells must carry no text, and in the
    // modes without records that means all 42.
    for (int k = 0; k < MonthGrid::kCellCount; ++k)
        QCOMPARE(look.cells[size_t(k)].holds, marks.CalCellHasItems[size_t(k)] ? meaning : QString());
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestDayMarks)

} // namespace tst_day_marks
#include "tst_day_marks.moc"
