/*
 * Runs NewTask and EditTask from the call down to the bytes of Tasks.txt, with scripted answers in
 * place of the editor. A test loads a TaskDrive with records, queues the editor's answer, calls
 * the flow and then compares the store's lists, its record counter and the file. The answer must
 * be queued before the call, because an empty queue counts as a cancelled editor. Records are 1000
 * bytes long, and both records and list items are numbered from 1.
 */
#include "../core/record_test_fixture.h"
#include "fake_planner_forms.h"
#include "record_store.h"
#include "task_flows.h"
#include "test_main.h"
#include "test_support.h"

#include <QFile>
#include <QTest>

namespace tst_task_flows {

namespace {

// Today for every test: 10 March 2026.
const QDate kToday(2026, 3, 10);

// Fields not set here keep the defaults of TaskResult, which the tests below see as priority
// "None", reminder "None", not done and empty notes.
TaskResult taskResult(const QString &description, bool deadline = false, QDate date = {})
{
    TaskResult r;
    r.TextBoxDescription = description;
    r.CheckBoxDeadline = deadline;
    r.tempTaskDate = date;
    return r;
}

// A drive whose Tasks.txt holds `records`, loaded into the store.
struct TaskDrive : RecordDrive
{
    // The file has to be written before LoadTasks runs, or the store would not see the records.
    // Without records nothing is written here, and the first task then becomes record 1.
    explicit TaskDrive(const QByteArray &records = {})
    {
        if (!records.isEmpty())
            write(QStringLiteral("Tasks.txt"), records);
        store.LoadTasks();
    }
    QByteArray tasksFile() const { return read(QStringLiteral("Tasks.txt")); }
    // Record 3, for example, starts at byte 2000. Past the end of the file the result is empty,
    // since mid() doesn't fail there.
    QByteArray recordBytes(int recordNo) const { return tasksFile().mid((recordNo - 1) * 1000, 1000); }
    // The list items of one task, in the order of the record's fields.
    QStringList itemsAt(int i) const
    {
        // The index i counts from 1, but the returned list counts from 0: [2] is the description,
        // [3] the deadline flag and [4] the date.
        const TaskLists &t = store.tasks;
        return {t.TaskRecordNo.at(i), t.TaskID.at(i),      t.TaskDescription.at(i), t.TaskDateExists.at(i),
                t.TaskDate.at(i),     t.TaskType.at(i),    t.TaskPriority.at(i),    t.TaskDone.at(i),
                t.TaskNotes.at(i),    t.TaskReminder.at(i)};
    }
};

// Cuts one fixed-width field out of a record and drops the blanks that pad it on the right.
// Leading blanks stay, as they belong to the value.
QByteArray field(const QByteArray &record, int offset, int width)
{
    QByteArray f = record.mid(offset, width);
    while (f.endsWith(' '))
        f.chop(1);
    return f;
}

} // namespace

// The clock member lives as long as the test object, so every test runs at 8:00 on kToday and the
// dates written for tasks without a deadline can be compared exactly.
class TestTaskFlows : public QObject
{
    Q_OBJECT

    ScopedFixedClock m_clock{QDateTime(kToday, QTime(8, 0))};

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void cancelledEditorChangesNothing_data();
    void cancelledEditorChangesNothing();
    void newTaskIsAppendedAndStored_data();
    void newTaskIsAppendedAndStored();
    void newTaskOpensEditorOnTheSelectedDay();
    void failedAppendLeavesListsAsTheyWere();
    void editOpensEditorWithTheStoredTask();
    void editReplacesInPlaceAndRewritesTheRecord();
    void editWithoutDeadlineMovesTheDateToToday();
    void deleteIsStoredAsAnEditAndSkippedAtNextLoad();
    void editOutsideTheListsOpensNothing();
    void longNotesAreCutInTheFileOnly();
};

void TestTaskFlows::cancelledEditorChangesNothing_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("new") << false;
    QTest::newRow("edit") << true;
}

void TestTaskFlows::cancelledEditorChangesNothing()
{
    QFETCH(bool, edit);
    TaskDrive d(taskRec(1) + taskRec(2, "Call Sam"));
    const QByteArray before = d.tasksFile();
    ScriptedPlannerForms forms; // nothing queued: the editor is cancelled

    const bool stored = edit ? EditTask(d.store, forms, 2) : NewTask(d.store, forms, QDate(2026, 4, 1));
    QVERIFY(!stored);
    // The editor was opened once, so the false result comes from the cancel and not from an early
    // return.
    QCOMPARE(forms.taskAsked.size(), 1);
    QCOMPARE(d.store.tasks.count(), 2);
    QCOMPARE(d.itemsAt(2)[2], QStringLiteral("Call Sam"));
    // A cancelled new task must not use up a number: with two records the next one is still 3.
    QCOMPARE(d.store.NextTaskRecord(), 3);
    QCOMPARE(d.tasksFile(), before);
    QVERIFY(!d.store.changed(RecordFile::Tasks));
}

void TestTaskFlows::newTaskIsAppendedAndStored_data()
{
    QTest::addColumn<bool>("deadline");
    QTest::addColumn<QByteArray>("dateExists");
    QTest::addColumn<QByteArray>("date");
    // Without a deadline the task carries the day of saving, whatever date
    // the editor held.
    QTest::newRow("no deadline") << false << QByteArray("False") << QByteArray("2026/03/10");
    QTest::newRow("deadline") << true << QByteArray("True") << QByteArray("2026/04/22");
}

void TestTaskFlows::newTaskIsAppendedAndStored()
{
    QFETCH(bool, deadline);
    QFETCH(QByteArray, dateExists);
    QFETCH(QByteArray, date);
    TaskDrive d(taskRec(1) + taskRec(2));
    ScriptedPlannerForms forms;
    // Both rows give the editor the date 22 April, and NewTask is called with 20 March. The row
    // without a deadline expects 10 March, so taking either of the other dates would show.
    TaskResult r = taskResult(QStringLiteral("  Plan trip "), deadline, QDate(2026, 4, 22));
    r.ComboType = QStringLiteral("Family");
    r.ComboPriority = QStringLiteral("High");
    r.CheckBoxDone = true;
    r.TextBoxNotes = QStringLiteral("Tickets\r\nHotel");
    // ValidateTask refuses a reminder without a deadline, so that row stays at "None".
    r.ComboRemindMe = deadline ? QStringLiteral("3 Days") : QStringLiteral("None");
    forms.queueTask(r);

    QVERIFY(NewTask(d.store, forms, QDate(2026, 3, 20)));

    // Record number and ID are the counter before the save; it moves on.
    QCOMPARE(d.store.NextTaskRecord(), 4);
    QCOMPARE(d.store.tasks.count(), 3);
    const QString when = QString::fromLatin1(date);
    // The list keeps the name as typed, with the blank at its end. In the file that blank merges
    // with the padding, so the field below reads back without it.
    QCOMPARE(d.itemsAt(3), QStringList({"3", "3", "  Plan trip ", QString::fromLatin1(dateExists), when,
                                        "Family", "High", "True", "Tickets\r\nHotel", r.ComboRemindMe}));
    const QByteArray rec = d.recordBytes(3);
    QCOMPARE(d.tasksFile().size(), 3000);
    // The fields follow each other without gaps: each offset is the one before plus its width, as
    // in 115 + 845 = 960 for the reminder. Changing one width moves all the fields after it.
    QCOMPARE(field(rec, 0, 5), QByteArray("3"));
    QCOMPARE(field(rec, 5, 5), QByteArray("3"));
    QCOMPARE(field(rec, 10, 60), QByteArray("  Plan trip"));
    QCOMPARE(field(rec, 70, 5), dateExists);
    QCOMPARE(field(rec, 75, 15), date);
    QCOMPARE(field(rec, 90, 10), QByteArray("Family"));
    QCOMPARE(field(rec, 100, 10), QByteArray("High"));
    QCOMPARE(field(rec, 110, 5), QByteArray("True"));
    QCOMPARE(field(rec, 115, 845), QByteArray("Tickets\r\nHotel"));
    QCOMPARE(field(rec, 960, 20), r.ComboRemindMe.toLatin1());
    QVERIFY(d.store.changed(RecordFile::Tasks));
}

void TestTaskFlows::newTaskOpensEditorOnTheSelectedDay()
{
    TaskDrive d;
    ScriptedPlannerForms forms;
    forms.queueTask(taskResult(QStringLiteral("First")));
    QVERIFY(NewTask(d.store, forms, QDate(2026, 5, 2)));
    const TaskParams &asked = forms.taskAsked.first();
    QCOMPARE(asked.EditMode, DialogMode::New);
    // The day passed to NewTask reaches the editor as its starting date; it is not stored by
    // itself.
    QCOMPARE(asked.ClickedDate, QDate(2026, 5, 2));
    // An empty file: the first task is record 1.
    QCOMPARE(d.itemsAt(1).mid(0, 2), QStringList({"1", "1"}));
    QCOMPARE(d.store.NextTaskRecord(), 2);
}

void TestTaskFlows::failedAppendLeavesListsAsTheyWere()
{
    TaskDrive d(taskRec(1));
    // The file can still be read but not written, so the append fails after the editor has
    // returned its answer. This relies on the system enforcing the permission for the user running
    // the tests.
    QVERIFY(QFile::setPermissions(d.path(QStringLiteral("Tasks.txt")), QFileDevice::ReadOwner));
    ScriptedPlannerForms forms;
    forms.queueTask(taskResult(QStringLiteral("Lost")));

    // The dialog was not cancelled: the caller still redraws.
    QVERIFY(NewTask(d.store, forms, kToday));
    QCOMPARE(d.messages.count(), 1);
    QVERIFY(d.messages.last().text.contains(QStringLiteral("Error writing the file: Tasks.txt")));
    QCOMPARE(d.store.tasks.count(), 1);
    // The ten lists run in parallel and share one index. If a failed save left an item in just one
    // of them, later tasks would show values belonging to another task, so each length is checked.
    for (const FieldList *list :
         {&d.store.tasks.TaskRecordNo, &d.store.tasks.TaskID, &d.store.tasks.TaskDescription,
          &d.store.tasks.TaskDateExists, &d.store.tasks.TaskDate, &d.store.tasks.TaskType,
          &d.store.tasks.TaskPriority, &d.store.tasks.TaskDone, &d.store.tasks.TaskNotes,
          &d.store.tasks.TaskReminder})
        QCOMPARE(list->count(), 1);
    QCOMPARE(d.store.NextTaskRecord(), 2);

    // Once the file can be written again the next task takes that number.
    QVERIFY(QFile::setPermissions(d.path(QStringLiteral("Tasks.txt")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The failed save used up the first answer, so a new one has to be queued.
    forms.queueTask(taskResult(QStringLiteral("Kept")));
    QVERIFY(NewTask(d.store, forms, kToday));
    QCOMPARE(d.itemsAt(2).mid(0, 3), QStringList({"2", "2", "Kept"}));
    QCOMPARE(field(d.recordBytes(2), 10, 60), QByteArray("Kept"));
}

void TestTaskFlows::editOpensEditorWithTheStoredTask()
{
    TaskDrive d(taskRec(1) + taskRec(2, "Call Sam", "2008.03.29"));
    ScriptedPlannerForms forms;
    // No answer is queued, so the editor is cancelled and the return value doesn't matter; only
    // what the editor was given is checked.
    EditTask(d.store, forms, 2);
    QCOMPARE(forms.taskAsked.size(), 1);
    const TaskParams &p = forms.taskAsked.first();
    QCOMPARE(p.EditMode, DialogMode::Edit);
    QCOMPARE(p.tempTaskDescription, QStringLiteral("Call Sam"));
    QCOMPARE(p.tempTaskDateExists, QStringLiteral("True"));
    // The record holds the date with dots, 2008.03.29, and it still arrives as a valid date. The
    // other tests use slashes, the form in which the flows write dates.
    QCOMPARE(p.tempTaskDate, QDate(2008, 3, 29));
    QCOMPARE(p.tempTaskType, QStringLiteral("School"));
    QCOMPARE(p.tempTaskPriority, QStringLiteral("High"));
    QCOMPARE(p.tempTaskDone, QStringLiteral("False"));
    QCOMPARE(p.tempTaskNotes, QStringLiteral("notes"));
    QCOMPARE(p.tempTaskReminder, QStringLiteral("3 Days"));
}

void TestTaskFlows::editReplacesInPlaceAndRewritesTheRecord()
{
    // The edited record sits between two others, so damage on either side would be noticed.
    TaskDrive d(taskRec(1, "One") + taskRec(2, "Two") + taskRec(3, "Three"));
    const QByteArray before = d.tasksFile();
    ScriptedPlannerForms forms;
    TaskResult r = taskResult(QStringLiteral("Two, changed"), true, QDate(2026, 6, 1));
    r.ComboType = QStringLiteral("Work");
    r.ComboRemindMe = QStringLiteral("1 Day");
    forms.queueTask(r);

    QVERIFY(EditTask(d.store, forms, 2));

    // Same place, same record number and ID; the neighbours are untouched.
    QCOMPARE(d.store.tasks.count(), 3);
    QCOMPARE(d.itemsAt(1)[2], QStringLiteral("One"));
    QCOMPARE(d.itemsAt(3)[2], QStringLiteral("Three"));
    // The answer replaces the task as a whole and is not merged with it: priority and notes, left
    // unset in the answer, end up as "None" and empty.
    QCOMPARE(d.itemsAt(2), QStringList({"2", "2", "Two, changed", "True", "2026/06/01", "Work", "None",
                                        "False", QString(), "1 Day"}));
    QCOMPARE(d.store.NextTaskRecord(), 4);
    const QByteArray after = d.tasksFile();
    QCOMPARE(after.size(), 3000);
    // Record 2 covers bytes 1000 to 1999. The bytes before and after it must be identical to the
    // old file, and the size shows that nothing was appended.
    QCOMPARE(after.left(1000), before.left(1000));
    QCOMPARE(after.mid(2000), before.mid(2000));
    QCOMPARE(field(after.mid(1000, 1000), 10, 60), QByteArray("Two, changed"));
    QCOMPARE(field(after.mid(1000, 1000), 75, 15), QByteArray("2026/06/01"));
}

void TestTaskFlows::editWithoutDeadlineMovesTheDateToToday()
{
    TaskDrive d(taskRec(1, "Old", "2008/03/29"));
    ScriptedPlannerForms forms;
    // The editor hands back the old date of 2008 unchanged, yet the list and the file both get 10
    // March 2026, because the deadline is off.
    forms.queueTask(taskResult(QStringLiteral("Old"), false, QDate(2008, 3, 29)));
    QVERIFY(EditTask(d.store, forms, 1));
    QCOMPARE(d.itemsAt(1)[3], QStringLiteral("False"));
    QCOMPARE(d.itemsAt(1)[4], QStringLiteral("2026/03/10"));
    QCOMPARE(field(d.recordBytes(1), 75, 15), QByteArray("2026/03/10"));
}

void TestTaskFlows::deleteIsStoredAsAnEditAndSkippedAtNextLoad()
{
    TaskDrive d(taskRec(1, "Keep") + taskRec(2, "Drop"));
    ScriptedPlannerForms forms;
    // A deletion reaches EditTask as an ordinary answer whose description is the mark. The record
    // is overwritten in place and never removed, so the records after it would keep their numbers.
    TaskResult r = taskResult(kDeletedRecordMark, true, QDate(2008, 3, 29));
    r.CheckBoxDone = true;
    forms.queueTask(r);
    QVERIFY(EditTask(d.store, forms, 2));

    const QByteArray rec = d.recordBytes(2);
    QCOMPARE(field(rec, 10, 60), QByteArray("DELETED RECORD"));
    QCOMPARE(field(rec, 110, 5), QByteArray("True"));
    // The deleted task keeps its place until the next start.
    QCOMPARE(d.store.tasks.count(), 2);

    // A second store on the same paths plays the part of the next start.
    RecordStore reloaded(d.paths);
    QVERIFY(reloaded.LoadTasks());
    QCOMPARE(reloaded.tasks.count(), 1);
    QCOMPARE(reloaded.tasks.TaskDescription.at(1), QStringLiteral("Keep"));
    // Only one task is loaded, but the next number is 3, because the file still holds two records.
    // Counting the loaded tasks would give 2, the number of the deleted record.
    QCOMPARE(reloaded.NextTaskRecord(), 3);
}

void TestTaskFlows::editOutsideTheListsOpensNothing()
{
    TaskDrive d(taskRec(1));
    ScriptedPlannerForms forms;
    // With one task the only valid number is 1, so 0 and 2 are the nearest values on either side.
    // Both must be turned down before the editor opens.
    QVERIFY(!EditTask(d.store, forms, 0));
    QVERIFY(!EditTask(d.store, forms, 2));
    QVERIFY(forms.taskAsked.isEmpty());
}

void TestTaskFlows::longNotesAreCutInTheFileOnly()
{
    TaskDrive d;
    ScriptedPlannerForms forms;
    TaskResult r = taskResult(QStringLiteral("Essay"));
    // NewTask itself accepts notes longer than ValidateTask allows. Of the 900 characters the file
    // takes the first 845 and the last 55 are lost there, while the list keeps them all.
    r.TextBoxNotes = QString(900, QLatin1Char('n'));
    forms.queueTask(r);
    QVERIFY(NewTask(d.store, forms, kToday));
    QCOMPARE(d.store.tasks.TaskNotes.at(1).size(), 900);
    QCOMPARE(d.recordBytes(1).mid(115, 845), QByteArray(845, 'n'));
    // The reminder begins right after the notes at 960. Finding "None" there shows that the long
    // notes did not run over into the next field.
    QCOMPARE(d.recordBytes(1).mid(960, 4), QByteArray("None"));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestTaskFlows)

} // namespace tst_task_flows
#include "tst_task_flows.moc"
