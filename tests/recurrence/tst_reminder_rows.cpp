/*
 * Checks which reminders BuildReminderRows derives from a record store for a given day, how the
 * rows are ordered and coloured, and how they are counted. Tests fill the store's parallel lists
 * with record texts, build the rows for a fixed date and compare index, date, days left and texts.
 * Row texts and colours are looked up through the store again, so it must still hold the records
 * the rows were built from. Generated records then set the builder against a day-by-day search, a
 * source kept between edits against a fresh build, and fields read from bytes against decoded
 * ones.
 */
#include "event_fixtures.h"
#include "loaded_lists.h"
#include "reminder_rows.h"
#include "test_main.h"
#include "test_support.h"
#include "type_colors.h"

#include <QMap>
#include <functional>
#include <QTest>

// Qt Test keeps column values in a QVariant, which needs these types registered. The macro
// specialises a Qt template, so it has to stay at global scope, outside the test namespace.
Q_DECLARE_METATYPE(ReminderListFilter)
Q_DECLARE_METATYPE(ReminderKind)

namespace tst_reminder_rows {

namespace {

// Record dates go through the same datetext reader as the expected dates, so both sides of a
// comparison agree on the text form.
QDate day(const char *text)
{
    return datetext::parse(QString::fromLatin1(text));
}

// The defaults describe an open, dated task with no lead, which gets a row from its due day on. A
// test therefore sets the date and just the fields it is about. Designated initialisers must
// follow declaration order, so moving a member here breaks the callers that name several.
struct TaskTexts
{
    QString date{};
    QString reminder = QStringLiteral("None");
    QString done = QStringLiteral("False");
    QString dateExists = QStringLiteral("True");
    QString type = QStringLiteral("None");
    QString description = QStringLiteral("Task");
};

// The task fields are parallel lists, so one append per list keeps position n the same task
// throughout. Skipping one would shift that field for the tasks added later.
int addTask(TaskLists &tasks, const TaskTexts &s)
{
    // Records are addressed from 1, so the count before the first append, plus one, is the new
    // task's index. That is the number ReminderRowIndex later reports.
    const int n = tasks.count() + 1;
    tasks.TaskRecordNo.append(QString::number(n));
    tasks.TaskID.append(QString::number(n));
    tasks.TaskDescription.append(s.description);
    tasks.TaskDateExists.append(s.dateExists);
    tasks.TaskDate.append(s.date);
    tasks.TaskType.append(s.type);
    tasks.TaskPriority.append(QStringLiteral("None"));
    tasks.TaskDone.append(s.done);
    tasks.TaskNotes.append(QString());
    tasks.TaskReminder.append(s.reminder);
    return n;
}

// Unlike a task, homework starts here with a lead of one day, so it already shows on the day
// before it is due. Class link 1 is plain text, and a test that cares about the class has to add
// one with that ClassID.
struct AssignmentTexts
{
    QString date{};
    QString reminder = QStringLiteral("1 Day");
    QString classLink = QStringLiteral("1");
    QString done = QStringLiteral("False");
    QString type = QStringLiteral("Essay");
    QString description = QStringLiteral("Homework");
};

// Works like addTask: the index is taken first, then one value goes to each parallel list.
int addAssignment(AssignmentLists &assignments, const AssignmentTexts &s)
{
    const int n = assignments.count() + 1;
    assignments.AssignmentRecordNo.append(QString::number(n));
    assignments.AssignmentID.append(QString::number(n));
    assignments.AssignmentClassLink.append(s.classLink);
    assignments.AssignmentDate.append(s.date);
    assignments.AssignmentType.append(s.type);
    assignments.AssignmentDifficulty.append(QStringLiteral("Medium"));
    assignments.AssignmentEstTime.append(QStringLiteral("01 : 00"));
    assignments.AssignmentDescription.append(s.description);
    assignments.AssignmentDone.append(s.done);
    assignments.AssignmentGrade.append(QStringLiteral("None"));
    assignments.AssignmentWeight.append(QStringLiteral("None"));
    assignments.AssignmentReminder.append(s.reminder);
    return n;
}

// The caller picks the id, because homework finds its class by comparing AssignmentClassLink with
// ClassID and not by position. A class with id 12 may well be the second record.
void addClass(ClassLists &classes, const QString &id, const QString &name, const QString &fore,
              const QString &back)
{
    classes.ClassID.append(id);
    classes.ClassTermLink.append(QStringLiteral("1"));
    classes.ClassName.append(name);
    classes.ClassForeColor.append(fore);
    classes.ClassBackColor.append(back);
    classes.ClassNotes.append(QString());
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot whose name ends
// in _data is run first to fill the table, and its partner then runs once per table row.
class TestReminderRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the first test, so the locale is set before any text is
    // parsed or compared.
    void initTestCase() { useTestLocale(); }

    void leadOfReminderText_data();
    void leadOfReminderText();
    void taskReminder_data();
    void taskReminder();
    void tasksNeverReminded();
    void homeworkRowTakesItsClass();
    void eventReminder_data();
    void eventReminder();
    void kindsInOrderAndCountsBeforeFilter_data();
    void kindsInOrderAndCountsBeforeFilter();
    void listTexts();
    void countBoxTints();
    void rowColoursByType();

    void eventRemindersCrossCheck();
    void countsPastTheRecordLimit();
    void keptSourceFollowsEveryEdit();
    void loadedFieldsReadAsDecoded();
};

void TestReminderRows::leadOfReminderText_data()
{
    // QFETCH looks a column up by this name and type, so a rename or a type change has to be made
    // in both functions.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lead");
    QTest::newRow("None") << QStringLiteral("None") << 0;
    QTest::newRow("1 Day") << QStringLiteral("1 Day") << 1;
    QTest::newRow("2 Days") << QStringLiteral("2 Days") << 2;
    QTest::newRow("30 Days") << QStringLiteral("30 Days") << 30;
}

// The lead is measured from outside by placing two events around the edge of the window. With "2
// Days" and today at March 10, the event on the 12th must show and the one on the 13th must not. A
// count of 1 rules out a lead that is too long, and the row's days left rule out one that is too
// short.
void TestReminderRows::leadOfReminderText()
{
    QFETCH(QString, text);
    QFETCH(int, lead);
    // A one-off event reminded exactly `lead` days ahead, and not one more.
    RecordStore store;
    // A fixed date keeps the result independent of the day the test runs on.
    const QDate today = day("2026/03/10");
    addEvent(store.events, onceOn(datetext::format(today.addDays(lead))).remindedBy(text));
    addEvent(store.events, onceOn(datetext::format(today.addDays(lead + 1))).remindedBy(text));
    const ReminderRowBuild build = BuildReminderRows(store, today, ReminderListFilter::All);
    QCOMPARE(build.EventReminderCount, 1);
    QCOMPARE(build.rows.first().ReminderRowDaysUntil(today), lead);
}

void TestReminderRows::taskReminder_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("daysUntil");
    // A task due on the 10th, reminded 3 days ahead.
    QTest::newRow("the 6th: not yet") << day("2026/03/06") << 0 << 0;
    // The window includes its far edge: 10 - 7 = 3 days left equals the lead of 3, while the day
    // before has 4 left and gives no row.
    QTest::newRow("the 7th: 3 days") << day("2026/03/07") << 1 << 3;
    QTest::newRow("the 10th: today") << day("2026/03/10") << 1 << 0;
    QTest::newRow("the 11th: yesterday") << day("2026/03/11") << 1 << -1;
    // An open task stays listed after its due date and the days left go negative. From March 10 to
    // June 10 is 21 + 30 + 31 + 10 = 92 days, hence -92.
    QTest::newRow("months later: still there") << day("2026/06/10") << 1 << -92;
}

void TestReminderRows::taskReminder()
{
    QFETCH(QDate, today);
    QFETCH(int, rows);
    QFETCH(int, daysUntil);
    RecordStore store;
    addTask(store.tasks,
            TaskTexts{.date = QStringLiteral("2026/03/10"), .reminder = QStringLiteral("3 Days")});
    const ReminderRowBuild build = BuildReminderRows(store, today, ReminderListFilter::All);
    QCOMPARE(build.TaskReminderCount, rows);
    QCOMPARE(int(build.rows.size()), rows);
    // With no rows expected there is nothing more to compare, and first() must not be called on an
    // empty list.
    if (rows == 0)
        return;
    const ReminderRow &row = build.rows.first();
    QCOMPARE(row.ReminderRowKind, ReminderKind::Task);
    QCOMPARE(row.ReminderRowIndex, 1);
    QCOMPARE(row.ReminderRowDaysUntil(today), daysUntil);
    QCOMPARE(row.ReminderRowDate(), day("2026/03/10"));
    // Tasks have no class, so the class name comes back empty even though the lookup is given the
    // store.
    QCOMPARE(row.ReminderRowClassName(store), QString());
}

// Each record here would get a reminder on its due day but for one field: done, no date, the
// deleted mark or a date that cannot exist. The counts must be zero along with the rows, so a
// dropped record may not be counted either.
void TestReminderRows::tasksNeverReminded()
{
    RecordStore store;
    const QString due = QStringLiteral("2026/03/10");
    addTask(store.tasks, TaskTexts{.date = due, .done = QStringLiteral("True")});
    // The 30-day lead would put this task well inside the window, so the date-exists flag alone
    // keeps it out.
    addTask(
        store.tasks,
        TaskTexts{.date = due, .reminder = QStringLiteral("30 Days"), .dateExists = QStringLiteral("False")});
    addTask(store.tasks, TaskTexts{.date = due, .description = kDeletedRecordMark});
    addTask(store.tasks, TaskTexts{.date = QStringLiteral("2026/02/30")}); // does not read as a date
    addAssignment(store.assignments, AssignmentTexts{.date = due, .done = QStringLiteral("True")});
    addAssignment(store.assignments, AssignmentTexts{.date = due, .description = kDeletedRecordMark});
    EventTexts deleted = onceOn(due);
    deleted.description = kDeletedRecordMark;
    addEvent(store.events, deleted);
    // The second day lies a month past the due date, where an open task or open homework would
    // still be listed as overdue. This checks that the exclusions also hold there.
    for (const QDate today : {day("2026/03/10"), day("2026/04/10")}) {
        const ReminderRowBuild build = BuildReminderRows(store, today, ReminderListFilter::All);
        QVERIFY(build.rows.isEmpty());
        QCOMPARE(build.TaskReminderCount + build.HomeworkReminderCount + build.EventReminderCount, 0);
    }
}

// The class ids differ from the class positions, so a lookup by position would be caught: link 12
// must find History, which is the second class added.
void TestReminderRows::homeworkRowTakesItsClass()
{
    RecordStore store;
    addClass(store.classes, QStringLiteral("3"), QStringLiteral("Biology"), QStringLiteral("White"),
             QStringLiteral("DarkGreen"));
    addClass(store.classes, QStringLiteral("12"), QStringLiteral("History"), QStringLiteral("Navy"),
             QStringLiteral("Wheat"));
    addAssignment(store.assignments, AssignmentTexts{.date = QStringLiteral("2026/03/11"),
                                                     .classLink = QStringLiteral("12"),
                                                     .description = QStringLiteral("Chapter 4")});
    addAssignment(store.assignments,
                  AssignmentTexts{.date = QStringLiteral("2026/03/12"), .classLink = QStringLiteral("3")});
    // A class that is gone leaves the row without class name, black on white.
    addAssignment(store.assignments,
                  AssignmentTexts{.date = QStringLiteral("2026/03/10"), .classLink = QStringLiteral("99")});
    const ReminderRowBuild build = BuildReminderRows(store, day("2026/03/10"), ReminderListFilter::All);
    // A failed comparison returns from the test, so first() and last() below are reached only with
    // two rows present.
    QCOMPARE(build.HomeworkReminderCount, 2); // the second is due in two days with a lead of one: not yet
    QCOMPARE(build.rows.size(), 2);
    // Rows keep record order and are not sorted by date: the third record, due on the 10th, comes
    // after the first, due on the 11th. Its index stays 3 although the second record gave no row.
    const ReminderRow &orphan = build.rows.last();
    QCOMPARE(orphan.ReminderRowIndex, 3);
    QCOMPARE(orphan.ReminderRowClassName(store), QString());
    QCOMPARE(orphan.ReminderRowForeColor(store), QStringLiteral("Black"));
    QCOMPARE(orphan.ReminderRowBackColor(store), QStringLiteral("White"));
    const ReminderRow &row = build.rows.first();
    QCOMPARE(row.ReminderRowKind, ReminderKind::Homework);
    QCOMPARE(reminderKindText(row.ReminderRowKind), QStringLiteral("Homework"));
    QCOMPARE(row.ReminderRowClassName(store), QStringLiteral("History"));
    QCOMPARE(row.ReminderRowForeColor(store), QStringLiteral("Navy"));
    QCOMPARE(row.ReminderRowBackColor(store), QStringLiteral("Wheat"));
    QCOMPARE(row.ReminderRowType(store), QStringLiteral("Essay"));
    QCOMPARE(row.ReminderRowDescription(store), QStringLiteral("Chapter 4"));
    QCOMPARE(row.ReminderRowDaysUntil(day("2026/03/10")), 1);
}

// The expected lists hold the days left of each row in the order the rows must come, so the table
// fixes the order as well as the dates. An empty list means no row at all.
void TestReminderRows::eventReminder_data()
{
    QTest::addColumn<EventTexts>("event");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QList<int>>("daysUntil");

    const EventTexts once = onceOn(QStringLiteral("2026/03/20")).remindedBy(QStringLiteral("3 Days"));
    QTest::newRow("once: 4 days ahead, not yet") << once << day("2026/03/16") << QList<int>{};
    QTest::newRow("once: 3 days ahead") << once << day("2026/03/17") << QList<int>{3};
    QTest::newRow("once: 1 day ahead") << once << day("2026/03/19") << QList<int>{1};
    QTest::newRow("once: on the day") << once << day("2026/03/20") << QList<int>{0};
    // A one-off event disappears once its day has passed, where an unfinished task would stay and
    // count below zero.
    QTest::newRow("once: the day after, gone") << once << day("2026/03/21") << QList<int>{};

    // Monday 2026-03-02 onwards, Mondays only.
    const EventTexts mondays = weeklyFrom(QStringLiteral("2026/01/05"), QStringLiteral("TFFFFFF"));
    QTest::newRow("lead 0: only on its days") << mondays << day("2026/03/09") << QList<int>{0};
    QTest::newRow("lead 0: nothing between") << mondays << day("2026/03/10") << QList<int>{};
    // A copy is changed because remindedBy alters the object it is called on, and the rows further
    // down still need the Mondays event with lead 0.
    EventTexts mondaysWeekAhead = mondays;
    mondaysWeekAhead.remindedBy(QStringLiteral("7 Days"));
    // Both ends of the window count. From Monday March 9 with a lead of 7 it reaches Monday the
    // 16th, which gives 0 and 7.
    QTest::newRow("lead 7 on a Monday: both ends")
        << mondaysWeekAhead << day("2026/03/09") << QList<int>{0, 7};

    // Dated Sunday 2026-03-08, Tuesdays ticked.
    const EventTexts tuesdays = weeklyFrom(QStringLiteral("2026/03/08"), QStringLiteral("FTFFFFF"))
                                    .remindedBy(QStringLiteral("11 Days"));
    // The event's own date counts even on a weekday that is not ticked. From Friday the 6th,
    // Sunday the 8th is 2 days off, Tuesday the 10th is 4 and Tuesday the 17th is 11, just on the
    // edge of the lead.
    QTest::newRow("own Sunday first, then Tuesdays") << tuesdays << day("2026/03/06") << QList<int>{2, 4, 11};

    const EventTexts monthly = sameDateFrom(QStringLiteral("Month"), QStringLiteral("2026/04/15"))
                                   .remindedBy(QStringLiteral("5 Days"));
    // A recurring event gives nothing before its own date comes within the lead: from April 9 to
    // the 15th is 6 days against a lead of 5. One day later it gives its first row.
    QTest::newRow("recurring, date beyond the lead") << monthly << day("2026/04/09") << QList<int>{};
    QTest::newRow("recurring, first row its own date") << monthly << day("2026/04/10") << QList<int>{5};

    const EventTexts ending = weeklyFrom(QStringLiteral("2026/03/02"), QStringLiteral("TTTTTTT"))
                                  .remindedBy(QStringLiteral("3 Days"))
                                  .ending(QStringLiteral("2026/03/12"));
    // The lead alone would reach March 13, but the end date cuts the list after the 12th. The end
    // date itself still counts as an occurrence.
    QTest::newRow("end date inside the lead") << ending << day("2026/03/10") << QList<int>{0, 1, 2};
    QTest::newRow("after the end date") << ending << day("2026/03/13") << QList<int>{};

    // April has no 31st, so the occurrence falls on the month's last day: April 30, 3 days after
    // the 27th.
    QTest::newRow("monthly 31st on April 27")
        << sameDateFrom(QStringLiteral("Month"), QStringLiteral("2026/01/31"))
               .remindedBy(QStringLiteral("5 Days"))
        << day("2026/04/27") << QList<int>{3};
    // 2025 is not a leap year, so the yearly date falls back to February 28, 8 days after the
    // 20th.
    QTest::newRow("yearly Feb 29 on Feb 20, 2025")
        << sameDateFrom(QStringLiteral("Year"), QStringLiteral("2024/02/29"))
               .remindedBy(QStringLiteral("10 Days"))
        << day("2025/02/20") << QList<int>{8};
    // Last Fridays: 2026-03-27 and 2026-04-24.
    QTest::newRow("last Friday, lead 30") << nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/30"),
                                                     QStringLiteral("Last"), QStringLiteral("Friday"))
                                                 .remindedBy(QStringLiteral("30 Days"))
                                          << day("2026/03/26") << QList<int>{1, 29};
    // Dated Friday 2026-01-23, a fourth Friday; the month's last is the 30th.
    // Its own date is reminded like any occurrence.
    QTest::newRow("last Friday dated on a fourth Friday")
        << nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/23"), QStringLiteral("Last"),
                   QStringLiteral("Friday"))
               .remindedBy(QStringLiteral("10 Days"))
        << day("2026/01/20") << QList<int>{3, 10};
    // Friday 2026-01-09 is a second Friday: the stored weekday name plays no
    // part, the rule keeps to Fridays (a Monday would be February 9th).
    QTest::newRow("monthly second weekday: the weekday of its date")
        << nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/09"), QStringLiteral("Second"),
                   QStringLiteral("Monday"))
               .remindedBy(QStringLiteral("30 Days"))
        << day("2026/02/01") << QList<int>{12};
    // Thursday 2025-11-27, a fourth Thursday; in 2026 that is November 26th.
    QTest::newRow("yearly fourth weekday: the weekday of its date")
        << nthFrom(QStringLiteral("Year"), QStringLiteral("2025/11/27"), QStringLiteral("Fourth"),
                   QStringLiteral("Sunday"))
               .remindedBy(QStringLiteral("30 Days"))
        << day("2026/11/01") << QList<int>{25};

    // Damaged events give no row where a sound one would.
    QTest::newRow("damaged: date does not read") << onceOn(QStringLiteral("2026/13/45")) << day("2026/03/10")
                                                 << QList<int>{};
    QTest::newRow("damaged: empty date") << onceOn(QString()) << day("2026/03/10") << QList<int>{};
    // The damaged variants start from the Mondays event and spoil one field each. They are built
    // for Monday March 9, when the sound event gives a row, so an empty list can only come from
    // the damage.
    EventTexts unknownRecurrence = mondays;
    unknownRecurrence.recurrence = QStringLiteral("Week");
    QTest::newRow("damaged: unknown recurrence") << unknownRecurrence << day("2026/03/09") << QList<int>{};
    // The first letter still ticks Monday, so a reader that accepted a short mask would give a row
    // here. The whole event has to be rejected instead.
    EventTexts shortMask = mondays;
    shortMask.repeatDaily = QStringLiteral("TFF");
    QTest::newRow("damaged: weekday mask cut short") << shortMask << day("2026/03/09") << QList<int>{};
    QTest::newRow("damaged: end date does not read")
        << EventTexts(mondays).ending(QStringLiteral("soon")) << day("2026/03/09") << QList<int>{};
    EventTexts badEnd = mondays;
    badEnd.end = QStringLiteral("Maybe");
    QTest::newRow("damaged: end flag not a boolean") << badEnd << day("2026/03/09") << QList<int>{};
    // Today is the event's own date here, which a sound rule would list, so a repeat number or
    // repeat day that is not known has to void the event as a whole.
    QTest::newRow("damaged: unknown repeat number")
        << nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/09"), QStringLiteral("Fifth"),
                   QStringLiteral("Friday"))
        << day("2026/01/09") << QList<int>{};
    QTest::newRow("damaged: unknown repeat day")
        << nthFrom(QStringLiteral("Month"), QStringLiteral("2026/01/09"), QStringLiteral("Second"),
                   QStringLiteral("Fri"))
        << day("2026/01/09") << QList<int>{};

    // A lead of 6 covers seven days, because today counts as well as the sixth day ahead.
    QTest::newRow("every weekday, lead 6: seven reminders")
        << weeklyFrom(QStringLiteral("2025/09/01"), QStringLiteral("TTTTTTT"))
               .remindedBy(QStringLiteral("6 Days"))
        << day("2026/03/10") << QList<int>{0, 1, 2, 3, 4, 5, 6};
}

// The list is compared in the order the rows came, without sorting, so a right set of dates in the
// wrong order fails. The row's date and its days left are also checked against each other.
void TestReminderRows::eventReminder()
{
    QFETCH(EventTexts, event);
    QFETCH(QDate, today);
    QFETCH(QList<int>, daysUntil);
    RecordStore store;
    addEvent(store.events, event);
    const ReminderRowBuild build = BuildReminderRows(store, today, ReminderListFilter::All);
    QList<int> found;
    for (const ReminderRow &row : build.rows) {
        QCOMPARE(row.ReminderRowKind, ReminderKind::Event);
        QCOMPARE(row.ReminderRowDate(), today.addDays(row.ReminderRowDaysUntil(today)));
        found.append(row.ReminderRowDaysUntil(today));
    }
    QCOMPARE(found, daysUntil);
    QCOMPARE(build.EventReminderCount, int(daysUntil.size()));
}

// The filter picks which kinds of row are returned but must leave the counts alone. The expected
// counts are therefore not a column: they are the same for each filter.
void TestReminderRows::kindsInOrderAndCountsBeforeFilter_data()
{
    QTest::addColumn<ReminderListFilter>("filter");
    QTest::addColumn<QList<ReminderKind>>("kinds");
    const QList<ReminderKind> all = {ReminderKind::Task, ReminderKind::Task, ReminderKind::Homework,
                                     ReminderKind::Event, ReminderKind::Event};
    QTest::newRow("All") << ReminderListFilter::All << all;
    QTest::newRow("Homework") << ReminderListFilter::Homework << QList<ReminderKind>{ReminderKind::Homework};
    QTest::newRow("Tasks") << ReminderListFilter::Tasks
                           << QList<ReminderKind>{ReminderKind::Task, ReminderKind::Task};
    QTest::newRow("Events") << ReminderListFilter::Events
                            << QList<ReminderKind>{ReminderKind::Event, ReminderKind::Event};
    // A filter text that is not known becomes None, which lists no rows while the three counts are
    // still filled in.
    QTest::newRow("unknown List text") << ReminderListFilter::None << QList<ReminderKind>{};
}

void TestReminderRows::kindsInOrderAndCountsBeforeFilter()
{
    QFETCH(ReminderListFilter, filter);
    QFETCH(QList<ReminderKind>, kinds);
    RecordStore store;
    // Events first in the lists, then homework, then tasks: the rows still
    // come tasks, homework, events.
    addEvent(store.events, onceOn(QStringLiteral("2026/03/10")));
    addEvent(store.events, onceOn(QStringLiteral("2026/03/11")).remindedBy(QStringLiteral("1 Day")));
    addClass(store.classes, QStringLiteral("1"), QStringLiteral("Math"), QStringLiteral("Black"),
             QStringLiteral("Khaki"));
    // Homework due on the 8th and the task due on the 1st are overdue on the 10th, so this store
    // mixes overdue, current and upcoming reminders.
    addAssignment(store.assignments, AssignmentTexts{.date = QStringLiteral("2026/03/08")});
    addTask(store.tasks, TaskTexts{.date = QStringLiteral("2026/03/01")});
    addTask(store.tasks,
            TaskTexts{.date = QStringLiteral("2026/03/12"), .reminder = QStringLiteral("2 Days")});
    const ReminderRowBuild build = BuildReminderRows(store, day("2026/03/10"), filter);
    QList<ReminderKind> found;
    QList<int> indexes;
    for (const ReminderRow &row : build.rows) {
        found.append(row.ReminderRowKind);
        indexes.append(row.ReminderRowIndex);
    }
    QCOMPARE(found, kinds);
    // Indexes start again at 1 for each kind, so a row is identified by its kind and index
    // together. The inner brackets are needed because the preprocessor would otherwise split the
    // braced list at its commas.
    if (filter == ReminderListFilter::All)
        QCOMPARE(indexes, (QList<int>{1, 2, 1, 1, 2}));
    QCOMPARE(build.TaskReminderCount, 2);
    QCOMPARE(build.HomeworkReminderCount, 1);
    QCOMPARE(build.EventReminderCount, 2);
}

void TestReminderRows::listTexts()
{
    QCOMPARE(reminderListFilterFromText(QStringLiteral("All")), ReminderListFilter::All);
    QCOMPARE(reminderListFilterFromText(QStringLiteral("Homework")), ReminderListFilter::Homework);
    QCOMPARE(reminderListFilterFromText(QStringLiteral("Tasks")), ReminderListFilter::Tasks);
    QCOMPARE(reminderListFilterFromText(QStringLiteral("Events")), ReminderListFilter::Events);
    // Text outside the four known choices maps to None and does not fall back to All.
    QCOMPARE(reminderListFilterFromText(QStringLiteral("Classes")), ReminderListFilter::None);
}

// A fresh build has zero counts and white boxes. Waiting homework or tasks tint their box pale
// red, while the events box stays white even with three events waiting.
void TestReminderRows::countBoxTints()
{
    const QString white = QStringLiteral("&HFFFFFF");
    const QString paleRed = QStringLiteral("&HE5E5FF");
    ReminderRowBuild none;
    QCOMPARE(none.assignmentsBoxBackColor(), white);
    QCOMPARE(none.tasksBoxBackColor(), white);
    QCOMPARE(none.eventsBoxBackColor(), white);
    ReminderRowBuild some;
    some.HomeworkReminderCount = 1;
    some.TaskReminderCount = 2;
    some.EventReminderCount = 3;
    QCOMPARE(some.assignmentsBoxBackColor(), paleRed);
    QCOMPARE(some.tasksBoxBackColor(), paleRed);
    QCOMPARE(some.eventsBoxBackColor(), white);
}

// A task's background follows its type, and a type with no colour of its own gets white. The same
// type name can differ between kinds: Birthday is white for a task but gold for an event.
void TestReminderRows::rowColoursByType()
{
    const QList<std::pair<QString, QString>> taskTable = {
        {QStringLiteral("School"), QStringLiteral("NavajoWhite")},
        {QStringLiteral("Class"), QStringLiteral("LightYellow")},
        {QStringLiteral("Home"), QStringLiteral("MistyRose")},
        {QStringLiteral("Personal"), QStringLiteral("Lavender")},
        {QStringLiteral("Friends"), QStringLiteral("PaleGoldenrod")},
        {QStringLiteral("Family"), QStringLiteral("Honeydew")},
        {QStringLiteral("Recreation"), QStringLiteral("PaleGreen")},
        {QStringLiteral("Work"), QStringLiteral("PaleTurquoise")},
        {QStringLiteral("Project"), QStringLiteral("Gold")},
        {QStringLiteral("Idea"), QStringLiteral("LightPink")},
        {QStringLiteral("None"), QStringLiteral("White")},
        {QStringLiteral("Birthday"), QStringLiteral("White")},
    };
    RecordStore store;
    for (const auto &entry : taskTable)
        addTask(store.tasks, TaskTexts{.date = QStringLiteral("2026/03/10"), .type = entry.first});
    addEvent(store.events, onceOn(QStringLiteral("2026/03/10")).ofType(QStringLiteral("Birthday")));
    const ReminderRowBuild build = BuildReminderRows(store, day("2026/03/10"), ReminderListFilter::All);
    QCOMPARE(build.rows.size(), taskTable.size() + 1);
    // Rows can be matched to the table by position because tasks come before events and keep
    // record order. The single event is therefore the last row.
    for (qsizetype r = 0; r < taskTable.size(); ++r) {
        QCOMPARE(build.rows[r].ReminderRowForeColor(store), QStringLiteral("Black"));
        QCOMPARE(build.rows[r].ReminderRowBackColor(store), taskTable[r].second);
        QCOMPARE(build.rows[r].ReminderRowType(store), taskTable[r].first);
    }
    QCOMPARE(build.rows.last().ReminderRowForeColor(store), QStringLiteral("Black"));
    QCOMPARE(build.rows.last().ReminderRowBackColor(store), QStringLiteral("Gold"));
}

void TestReminderRows::eventRemindersCrossCheck()
{
    // For many generated events the editor can store and many days, each
    // event's reminders are exactly the days from today to today + its lead on
    // which the one-day rule holds, in enumeration order. (The one-day test on
    // the field lists is the parsed rule's, as the event rule tests check.)
    EventGenerator gen(8121953u);
    RecordStore store;
    for (int n = 0; n < 300; ++n)
        addEvent(store.events, gen.editorEvent());
    // The rules are parsed once, since the store does not change below. This list counts from 0
    // while the records count from 1, which is why rule i - 1 belongs to event i.
    const QList<EventRule> rules = parseEventRules(store.events);
    // 100 days anywhere or near some event's date, then one day within a
    // month before each event's own date.
    const int randomDays = 100;
    int rowsSeen = 0;
    for (int t = 0; t < randomDays + store.events.count(); ++t) {
        // The first 100 rounds do not use this date and read record 1 merely as a valid index.
        // After that round 100 takes event 1, round 101 event 2 and so on to event 300 in round
        // 399.
        const QDate own = datetext::parse(store.events.EventDate.at(t < randomDays ? 1 : t - randomDays + 1));
        // In the random part one round in three takes any date and the others stay near an event,
        // where reminders are likelier. In the second part today lies on or shortly before the
        // event's own date, where the start of the rule matters.
        const QDate today = t >= randomDays ? own.addDays(-gen.below(31))
                            : t % 3 == 0    ? gen.date()
                                            : gen.dateNear(gen.ownDateOf(store.events), 35);
        const ReminderRowBuild build = BuildReminderRows(store, today, ReminderListFilter::All);

        QMap<int, QList<QDate>> found;
        for (const ReminderRow &row : build.rows) {
            QCOMPARE(row.ReminderRowKind, ReminderKind::Event);
            QCOMPARE(row.ReminderRowDate(), today.addDays(row.ReminderRowDaysUntil(today)));
            // Rows must come grouped by event in rising index, so an index below the highest one
            // seen is an error. The empty check comes first because lastKey() needs an entry.
            QVERIFY(found.isEmpty() || found.lastKey() <= row.ReminderRowIndex);
            found[row.ReminderRowIndex].append(row.ReminderRowDate());
        }
        int total = 0;
        for (int i = 1; i <= store.events.count(); ++i) {
            const QDate last = today.addDays(encoding::reminderLead(store.events.EventReminder.at(i)));
            QList<QDate> expected;
            // The slow but plain search: try each day from today to today plus the lead, both
            // included, against the one-day rule. With lead 2 on March 10 it tries the 10th, 11th
            // and 12th.
            for (QDate d = today; d <= last; d = d.addDays(1)) {
                if (occursOn(rules[i - 1], d))
                    expected.append(d);
            }
            QList<QDate> listed = found.value(i);
            // The order has to be checked before the sort below, which destroys it. The sorted
            // dates are then compared with the search, which finds them in rising order, so a
            // missing or repeated date shows up as a difference.
            const QString fault = enumerationOrderFault(rules[i - 1], listed);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            std::sort(listed.begin(), listed.end());
            QCOMPARE(listed, expected);
            total += int(expected.size());
        }
        QCOMPARE(build.EventReminderCount, total);
        rowsSeen += total;
    }
    // Guards against a run that passes because hardly any reminder came up.
    QVERIFY2(rowsSeen > 300, "the generated days should meet many reminders");
}

void TestReminderRows::countsPastTheRecordLimit()
{
    // 5,000 events on every day, each reminded a week ahead: 35,000
    // occurrences, more than a 16-bit count holds.
    RecordStore store;
    const EventTexts daily = weeklyFrom(QStringLiteral("2026/01/05"), QStringLiteral("TTTTTTT"))
                                 .remindedBy(QStringLiteral("6 Days"));
    for (int i = 0; i < 5000; ++i)
        addEvent(store.events, daily);
    const ReminderRowBuild all = BuildReminderRows(store, day("2026/03/10"), ReminderListFilter::All);
    // A lead of 6 gives seven days per event and 5,000 x 7 = 35,000, above the 32,767 that a
    // signed 16-bit number can hold.
    QCOMPARE(all.EventReminderCount, 35000);
    QCOMPARE(all.rows.size(), 35000);
    QCOMPARE(all.rows.last().ReminderRowIndex, 5000);
    QCOMPARE(all.rows.last().ReminderRowDaysUntil(day("2026/03/10")), 6);
    // The count must stay complete even when the filter leaves out the very rows it counts.
    const ReminderRowBuild none = BuildReminderRows(store, day("2026/03/10"), ReminderListFilter::Tasks);
    QCOMPARE(none.EventReminderCount, 35000);
    QVERIFY(none.rows.isEmpty());
}


namespace {

// The counts are compared separately because they do not follow from the rows once a filter has
// left some out.
bool sameBuild(const ReminderRowBuild &a, const ReminderRowBuild &b)
{
    return a.rows == b.rows && a.TaskReminderCount == b.TaskReminderCount &&
           a.HomeworkReminderCount == b.HomeworkReminderCount && a.EventReminderCount == b.EventReminderCount;
}

} // namespace

// The kept source is never told about an edit: the test changes the store directly and then builds
// again. The source has to notice by itself which records or classes differ from its last build.
void TestReminderRows::keptSourceFollowsEveryEdit()
{
    // A source kept between builds gives what a fresh read of the records
    // gives, after an edit of any field the rule reads.
    RecordStore store;
    const QDate today = day("2026/03/10");
    addClass(store.classes, QStringLiteral("1"), QStringLiteral("Art"), QStringLiteral("Black"),
             QStringLiteral("Wheat"));
    addClass(store.classes, QStringLiteral("2"), QStringLiteral("Music"), QStringLiteral("Navy"),
             QStringLiteral("White"));
    addTask(store.tasks, TaskTexts{.date = QStringLiteral("2026/03/10")});
    addTask(store.tasks, TaskTexts{.date = QStringLiteral("2026/03/12"), .reminder = QStringLiteral("1 Day")});
    addAssignment(store.assignments, AssignmentTexts{.date = QStringLiteral("2026/03/11")});
    addEvent(store.events, onceOn(QStringLiteral("2026/03/10")));
    addEvent(store.events, weeklyFrom(QStringLiteral("2026/01/05"), QStringLiteral("TFFFFFF")));

    // The source is made once from this store and sees the later edits through it, so the store
    // must outlive it.
    ReminderSource source(store);
    // The edits run in this order and build on each other. For example, the second task is due on
    // the 12th with a lead of 1 and has no row, raising the lead to 2 gives it one, and clearing
    // its date flag removes it again. Moving an edit can leave it or a later one without effect.
    const std::function<void()> edits[] = {
        [&] { store.tasks.TaskDone.replace(1, kTrueText); },
        [&] { store.tasks.TaskReminder.replace(2, QStringLiteral("2 Days")); },
        [&] { store.tasks.TaskDate.replace(2, QStringLiteral("2026/03/09")); },
        [&] { store.tasks.TaskDateExists.replace(2, kFalseText); },
        [&] { store.tasks.TaskDescription.replace(1, kDeletedRecordMark); },
        [&] { addTask(store.tasks, TaskTexts{.date = QStringLiteral("2026/03/01")}); },
        [&] { store.assignments.AssignmentClassLink.replace(1, QStringLiteral("2")); },
        [&] { store.classes.ClassID.replace(2, QStringLiteral("7")); },
        [&] { store.assignments.AssignmentReminder.replace(1, QStringLiteral("None")); },
        [&] { store.assignments.AssignmentDate.replace(1, QStringLiteral("2026/03/10")); },
        [&] { store.assignments.AssignmentDone.replace(1, kTrueText); },
        [&] { store.events.EventReminder.replace(2, QStringLiteral("14 Days")); },
        [&] { store.events.EventRepeatDaily.replace(2, QStringLiteral("TTFFFFF")); },
        [&] { store.events.EventRecurrence.replace(1, QStringLiteral("Day")); },
        [&] { store.events.EventEnd.replace(2, kTrueText); },
        [&] { store.events.EventEndDate.replace(2, QStringLiteral("2026/03/17")); },
        [&] { store.events.EventDate.replace(1, QStringLiteral("2026/03/11")); },
        [&] { store.events.EventDescription.replace(2, kDeletedRecordMark); },
        [&] { store.events.truncate(1); },
        [&] { store.tasks = TaskLists(); },
    };
    // Source and fresh build must agree before the first edit too. This first call also gives the
    // source a state that the edits can make stale.
    QVERIFY(sameBuild(source.build(today, ReminderListFilter::All), BuildReminderRows(store, today, ReminderListFilter::All)));
    int changes = 0;
    for (size_t e = 0; e < std::size(edits); ++e) {
        // Building before the edit brings the source up to date, so the next build has just this
        // one change to pick up.
        const ReminderRowBuild before = source.build(today, ReminderListFilter::All);
        edits[e]();
        const ReminderRowBuild kept = source.build(today, ReminderListFilter::All);
        const ReminderRowBuild fresh = BuildReminderRows(store, today, ReminderListFilter::All);
        QVERIFY2(sameBuild(kept, fresh), qPrintable(QStringLiteral("edit %1").arg(e)));
        changes += sameBuild(before, kept) ? 0 : 1;
    }
    // An edit that changes nothing proves little, so at least 15 of them must alter the result.
    // Not all can: the first task is already done when it gets the deleted mark, so it had no row
    // to lose.
    QVERIFY2(changes >= 15, "most edits should change the reminders");
}

namespace {

// Makes the store as it stands after a load, with the fields left as bytes or already decoded.
// Both forms go through the same field tables and differ only in the flag. Classes are not copied,
// so homework finds no class in either copy.
RecordStore loadedCopy(const RecordStore &store, bool decoded)
{
    using D = FieldList::Decoding;
    RecordStore out;
    using T = TaskLists;
    copyAsLoaded(out.tasks, store.tasks,
                 {{&T::TaskRecordNo, D::Text}, {&T::TaskID, D::Text}, {&T::TaskDescription, D::Text},
                  {&T::TaskDateExists, D::Text}, {&T::TaskDate, D::Date}, {&T::TaskType, D::Text},
                  {&T::TaskPriority, D::Text}, {&T::TaskDone, D::Text}, {&T::TaskNotes, D::Text},
                  {&T::TaskReminder, D::Text}},
                 decoded);
    out.assignments = assignmentsAsLoaded(store.assignments, decoded);
    using E = EventLists;
    // Each field is paired with the way it is decoded. The two date fields have a decoding of
    // their own and the others are read as text.
    copyAsLoaded(out.events, store.events,
                 {{&E::EventRecordNo, D::Text}, {&E::EventID, D::Text}, {&E::EventDate, D::Date},
                  {&E::EventDescription, D::Text}, {&E::EventType, D::Text}, {&E::EventTime, D::Text},
                  {&E::EventRecurrence, D::Text}, {&E::EventSameDate, D::Text}, {&E::EventRepeatNumber, D::Text},
                  {&E::EventRepeatDay, D::Text}, {&E::EventRepeatDaily, D::Text}, {&E::EventEnd, D::Text},
                  {&E::EventEndDate, D::Date}, {&E::EventNotes, D::Text}, {&E::EventReminder, D::Text}},
                 decoded);
    return out;
}

// All parts are compared even when both rules are invalid, so a damaged record must leave the same
// remains in both, not just the same verdict.
bool sameRule(const EventRule &a, const EventRule &b)
{
    return a.valid == b.valid && a.date == b.date && a.recurrence == b.recurrence && a.sameDate == b.sameDate &&
           a.repeatNumber == b.repeatNumber && a.repeatDay == b.repeatDay && a.weekdays == b.weekdays &&
           a.endDate == b.endDate;
}

} // namespace

// Both copies come from one store, so a difference can only come from how the fields are read. The
// rules are compared first, record by record, which names the event at fault, and then the
// finished rows and counts.
void TestReminderRows::loadedFieldsReadAsDecoded()
{
    // Right after a load the rule reads fields from their bytes; it must read
    // them as it reads the decoded texts, damaged records included.
    EventGenerator gen(20261214u);
    RecordStore store;
    for (int n = 0; n < 400; ++n)
        addEvent(store.events, n % 2 ? gen.anyEvent() : gen.editorEvent());
    // The texts vary separators, leading blanks, letter case and missing digits and include an
    // impossible and an empty date. The two ways of reading must agree on these whether or not
    // they accept them.
    const QStringList dates = {QStringLiteral("2026/03/10"), QStringLiteral("2026.03.12"), QStringLiteral("2026-3-1"),
                               QStringLiteral(" 2026/03/09"), QStringLiteral("2026/02/30"), QString()};
    const QStringList flags = {QStringLiteral("True"), QStringLiteral("false"), QStringLiteral(" TRUE"), QString()};
    const QStringList leads = {QStringLiteral("None"), QStringLiteral("3 Days"), QStringLiteral("30 Days"),
                               QStringLiteral(" 7")};
    // The lists are stepped through at different speeds so that the values meet in many
    // combinations. Round 13 gives the task the date 2026.03.12 (13 % 6 = 1), the lead "3 Days"
    // (13 % 4 = 1), done "True" (13 / 3 = 4, 4 % 4 = 0) and date flag " TRUE" (13 / 2 = 6, 6 % 4 =
    // 2).
    for (int n = 0; n < 60; ++n) {
        const QString &date = dates[n % dates.size()];
        addTask(store.tasks, TaskTexts{.date = date,
                                       .reminder = leads[n % leads.size()],
                                       .done = flags[(n / 3) % flags.size()],
                                       .dateExists = flags[(n / 2) % flags.size()],
                                       .description = n % 7 ? QStringLiteral("Task") : kDeletedRecordMark});
        // Every fifth homework record carries the deleted mark, against every seventh task, so the
        // two kinds do not drop out in step.
        addAssignment(store.assignments, AssignmentTexts{.date = date,
                                                         .reminder = leads[(n / 2) % leads.size()],
                                                         .done = flags[n % flags.size()],
                                                         .description = n % 5 ? QStringLiteral("Essay")
                                                                              : kDeletedRecordMark});
    }
    const RecordStore bytes = loadedCopy(store, false);
    const RecordStore texts = loadedCopy(store, true);
    for (int i = 1; i <= store.events.count(); ++i)
        QVERIFY2(sameRule(parseEventRule(bytes.events, i), parseEventRule(texts.events, i)), qPrintable(QString::number(i)));
    int rows = 0;
    for (const QDate today : {day("2026/03/10"), day("2026/01/01"), day("2027/06/30")}) {
        const ReminderRowBuild fromBytes = BuildReminderRows(bytes, today, ReminderListFilter::All);
        QVERIFY(sameBuild(fromBytes, BuildReminderRows(texts, today, ReminderListFilter::All)));
        rows += int(fromBytes.rows.size());
    }
    // Two empty builds would also be equal, so the three days together have to give a fair number
    // of rows.
    QVERIFY2(rows > 100, "the records should give many reminders");
}

// Stands inside the namespace so that the plain class name is found. The moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
BRINDLECOVE_TEST_GUILESS_MAIN(TestReminderRows)

} // namespace tst_reminder_rows
#include "tst_reminder_rows.moc"
