// The list of the main window on a drive with records: what the window gives
// the list (mode, choices, sort) and what it shows of it (caption, boxes,
// header clicks).

#include "../core/record_test_fixture.h"
#include "app_fixture.h"
#include "test_main.h"

#include "../homework/homework_fixture.h"
#include "event_list.h"
#include "homework_list.h"
#include "list_columns.h"
#include "look/color_literal.h"
#include "reminder_list.h"
#include "study_list.h"
#include "task_list.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

namespace tst_main_window_list {

namespace {

// Term 1 "Spring 2026" with class 1, four assignments due 2026/03/10 and
// three study sessions of 00:45 (of assignments 1, 1 and 3).
void writeRecords(const StartedPlanner &p)
{
    // The files are written before start() is called, because the planner reads its records as it
    // starts.
    p.drive.initPaths();
    p.drive.writeDataFile(QStringLiteral("Terms.txt"), termRec("1", "Spring 2026", "2026/01/12", "2026/05/29"));
    p.drive.writeDataFile(QStringLiteral("Classes.txt"), classRec("1", "1", "Algebra"));
    p.drive.writeDataFile(QStringLiteral("Assignments.txt"),
                          recordsOf(4, [](int i) {
                              // The descriptions run against the record numbers: record 1 is "Task
                              // 4" and record 4 is "Task 1". The due dates are all equal, so a
                              // sort by description gives an order that shows plainly in the row
                              // numbers.
                              return assignmentRec(i, "1", "Task " + QByteArray::number(5 - i), "2026/03/10");
                          }));
    // One session falls on 03/09 and two on 03/10, so the day range can be told from the term
    // range by its count: 2 against 3.
    p.drive.writeDataFile(QStringLiteral("StudySessions.txt"),
                          sessionRec(1, "1", "2026/03/09") + sessionRec(2, "1", "2026/03/10")
                              + sessionRec(3, "3", "2026/03/10"));
}

QColor backOf(const QLineEdit *box) { return box->palette().color(QPalette::Base); }

// Generated records of every kind around 2026/03/10, added to the store in
// memory: classes of the term, assignments and their sessions, tasks, and
// events of every recurrence.
void addGeneratedRecords(RecordStore &store)
{
    // The fixed seed gives the same draws on each run, so a failure can be repeated. All helpers
    // below share this one generator: a draw added or removed anywhere changes the records made
    // after it.
    QRandomGenerator random(2511);
    const QDate today(2026, 3, 10);
    // bounded() leaves out its upper limit, so the days run from -spread to spread - 1. For
    // day(30) that is 2026/02/08 to 2026/04/08.
    auto day = [&](int spread) { return datetext::format(today.addDays(int(random.bounded(2 * spread)) - spread)); };
    // The list must hold at least one text, since at() needs a valid index.
    auto pick = [&](const QStringList &texts) { return texts.at(int(random.bounded(texts.size()))); };
    // Upper and lower case are mixed for the sorts. An assignment takes two words, which gives 8 x
    // 8 = 64 descriptions for 120 records, so some descriptions must repeat.
    const QStringList words = {"essay", "Lab", "read", "Zebra", "apple", "quiz", "Review", "notes"};
    const QStringList colours = {"Black", "Navy", "Tomato", "White", "LightYellow"};
    // Class 1 comes from the record files, so these go on from 2. The colour lines use the class
    // number as the row number, which holds only while class 1 is already loaded.
    for (int c = 2; c <= 6; ++c) {
        addClass(store, QString::number(c), QStringLiteral("1"), QStringLiteral("Class %1").arg(c));
        store.classes.ClassForeColor.replace(c, pick(colours));
        store.classes.ClassBackColor.replace(c, pick(colours));
    }
    for (int i = 0; i < 120; ++i) {
        AssignmentFields a;
        // Ids from 100 to 219 keep clear of the assignments 1 to 4 read from the file.
        a.id = QString::number(100 + i);
        // The link runs from 1 to 7 but the classes stop at 6: a link of 7 names no class, so the
        // lists can also meet an assignment without one.
        a.classLink = QString::number(1 + random.bounded(7));
        a.due = today.addDays(int(random.bounded(40)) - 20);
        a.estTime = encoding::durationText(int(random.bounded(3)), int(random.bounded(60)));
        a.description = pick(words) + QLatin1Char(' ') + pick(words);
        a.done = random.bounded(3) == 0 ? kTrueText : kFalseText;
        a.grade = pick({"", "A", "B-", "C+"});
        addAssignment(store, a);
        // About half of the assignments get a session, of 0 to 59 minutes and dated within ten
        // days of 2026/03/10.
        if (random.bounded(2))
            addSession(store, a.id, encoding::durationText(0, int(random.bounded(60))),
                       datetext::parse(day(10)));
    }
    // The fields of a task are parallel lists. Each pass must append once to each of them, or the
    // later rows would mix the values of different tasks.
    TaskLists &t = store.tasks;
    for (int i = 1; i <= 120; ++i) {
        const QString n = QString::number(i);
        for (FieldList *f : {&t.TaskRecordNo, &t.TaskID})
            f->append(n);
        t.TaskDescription.append(pick(words) + QLatin1Char(' ') + n);
        // Four in five tasks have a date on average. TaskDate is filled for the others too, so a
        // list that ignored TaskDateExists would show a date that does not count.
        t.TaskDateExists.append(random.bounded(5) ? kTrueText : kFalseText);
        t.TaskDate.append(day(30));
        t.TaskType.append(pick({"School", "Home", "Work"}));
        t.TaskPriority.append(pick({"High", "Medium", "Low"}));
        t.TaskDone.append(random.bounded(3) == 0 ? kTrueText : kFalseText);
        t.TaskNotes.append(QString());
        t.TaskReminder.append(pick({"None", "1 Day", "7 Days", "30 Days"}));
    }
    // Events are parallel lists as well. The recurrence and its detail fields are drawn
    // independently, so an event may carry repeat details that its recurrence has no use for.
    EventLists &e = store.events;
    for (int i = 1; i <= 80; ++i) {
        const QString n = QString::number(i);
        for (FieldList *f : {&e.EventRecordNo, &e.EventID})
            f->append(n);
        e.EventDate.append(day(60));
        e.EventDescription.append(pick(words) + QLatin1Char(' ') + n);
        e.EventType.append(pick({"Class", "Birthday", "Work"}));
        e.EventTime.append(pick({"None", "8:00 am", "7:30 pm"}));
        e.EventRecurrence.append(pick({"None", "Day", "Month", "Year"}));
        e.EventSameDate.append(pick({"True", "False"}));
        e.EventRepeatNumber.append(pick({"First", "Second", "Last"}));
        e.EventRepeatDay.append(pick({"Day", "Monday", "Friday"}));
        e.EventRepeatDaily.append(pick({"TFTFTFF", "FFFFFFT", "TTTTTTT"}));
        e.EventEnd.append(kFalseText);
        e.EventEndDate.append(QString());
        e.EventNotes.append(QString());
        e.EventReminder.append(pick({"None", "2 Days", "30 Days"}));
    }
}

// Gives a new list over the store the window itself uses, so that both sides of the comparison
// read the same records. A mode without a case here yields null, which the caller does not check:
// a mode added to kViewModes needs its case too.
std::unique_ptr<ModeList> freshList(ViewMode mode, const RecordStore &store)
{
    switch (mode) {
    case ViewMode::Homework: return std::make_unique<HomeworkList>(store);
    case ViewMode::StudySessions: return std::make_unique<StudySessionList>(store);
    case ViewMode::Tasks: return std::make_unique<TaskList>(store);
    case ViewMode::Events: return std::make_unique<EventList>(store);
    case ViewMode::Reminders: return std::make_unique<ReminderList>(store);
    }
    return nullptr;
}

// Every row of the window's list of `mode` (cells, colours), its caption and
// summary boxes, against the same list built afresh from the window's choices.
void compareWithFreshBuild(frmMain &w, ViewMode mode, const char *step)
{
    const std::unique_ptr<ModeList> fresh = freshList(mode, w.store);
    // The choices are read from the window at the moment of the comparison, so the check follows
    // whatever date, range and term are set there.
    const ListBuild built = fresh->build(
        {w.ClickedDate, w.ComboList->currentText(), w.ComboDateRange->currentText(), w.ActiveTermName});
    // Rows are compared by position, so the fresh list must be sorted by the window's own column
    // and direction. Rows with equal keys have to come out in the same order on both sides too.
    fresh->sort(w.SortColumn(), w.SortDirection());
    const QString where = QStringLiteral("mode %1, %2").arg(int(mode)).arg(QLatin1String(step));
    // A failed check leaves only this function: the calling loop goes on to its next step, and
    // `where` tells the failures apart.
    QVERIFY2(w.LabelTop->text() == built.title, qPrintable(where));
    for (const SummaryFill &fill : built.summary)
        QVERIFY2(w.summaryBox(fill.box)->text() == fill.text, qPrintable(where));
    const ModeList &shown = w.listView().list(mode);
    // The counts are compared first, because the loop reads both lists up to the fresh one's last
    // row.
    QVERIFY2(shown.rowCount() == fresh->rowCount() && w.ItemCount == fresh->rowCount(), qPrintable(where));
    for (int r = 1; r <= fresh->rowCount(); ++r) {
        QVERIFY2(shown.foreColor(r) == fresh->foreColor(r) && shown.backColor(r) == fresh->backColor(r),
                 qPrintable(where));
        // Rows and columns are counted from 1 here; header 0 is not compared.
        for (int column = 1; column < kHeaderCount; ++column) {
            const ListCell a = shown.cell(r, column), b = fresh->cell(r, column);
            QVERIFY2(a.kind == b.kind && a.text == b.text && a.checked == b.checked,
                     qPrintable(QStringLiteral("%1, row %2, column %3").arg(where).arg(r).arg(column)));
        }
    }
}

} // namespace

// Each test that opens a window starts its own planner, so no records, sort or mode pass from one
// test to the next.
class TestMainWindowList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The expected texts hold written-out dates such as "Tuesday, March 10, 2026", which
        // depend on the locale.
        useTestLocale();
        installFontSubstitutions();
    }

    void homeworkModeShowsTheTerm()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        QCOMPARE(w.LabelTop->text(), QStringLiteral("Homework for Spring 2026"));
        QCOMPARE(w.ItemCount, 4);
        QCOMPARE(w.TextBoxTotalAssignments->text(), QStringLiteral("4"));
        QCOMPARE(w.TextBoxFinishedAssignments->text(), QStringLiteral("4"));
        // 4 x 1:30 estimated, 3 x 0:45 studied.
        QCOMPARE(w.TextBoxTimeRemaining->text(), QStringLiteral("03:45"));
        QCOMPARE(backOf(w.TextBoxTimeRemaining), *colorFromLiteral(kColorPaleRed));
        QCOMPARE(backOf(w.TextBoxTotalAssignments), QColor(Qt::white));
        // headerOf turns a column's name into its index in the given mode; the same index serves
        // picColHeader and SortColumn.
        QVERIFY(w.picColHeader[listColumns(ViewMode::Homework).headerOf(ListColumnName::Grade)]->isVisible());
        QCOMPARE(w.VisibleRowCount, w.listView().layout().VisibleRowCount);
    }

    void headerClickSortsAndReverses()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        w.show();
        const int description = listColumns(ViewMode::Homework).headerOf(ListColumnName::Description);
        QTest::mouseClick(w.picColHeader[description], Qt::LeftButton);
        QCOMPARE(w.SortColumn(), description);
        QCOMPARE(w.SortDirection(), 1);
        QCOMPARE(w.listView().homeworkList().rows().first().AssignmentRowIndex, 4); // "Task 1"
        QTest::mouseClick(w.picColHeader[description], Qt::LeftButton);
        QCOMPARE(w.SortDirection(), 2);
        // Direction 2 is descending, so record 1, "Task 4", now comes first.
        QCOMPARE(w.listView().homeworkList().rows().first().AssignmentRowIndex, 1);
    }

    void choicesReachTheList()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        w.modeCommand(ViewMode::StudySessions);
        QCOMPARE(w.LabelTop->text(), QStringLiteral("Study for Spring 2026"));
        QCOMPARE(w.TextBoxStudySessions->text(), QStringLiteral("3"));
        QCOMPARE(w.TextBoxStudyTime->text(), QStringLiteral("02:15"));
        // Study sessions have no grade: its header goes.
        QVERIFY(!w.picColHeader[listColumns(ViewMode::Homework).headerOf(ListColumnName::Grade)]->isVisible());
        // Switching the mode also changes the sort: the column is now the one study sessions start
        // with.
        QCOMPARE(w.SortColumn(), listColumns(ViewMode::StudySessions).headerOf(ListColumnName::DoneOn));

        // Range "Day" lists the sessions of the selected day.
        const int day = w.ComboDateRange->findText(QStringLiteral("Day"));
        w.ComboDateRange->setCurrentIndex(day);
        // Setting the index in code does not emit activated(), which Qt keeps for a choice made by
        // the user, so the test emits it.
        Q_EMIT w.ComboDateRange->activated(day);
        QCOMPARE(w.LabelTop->text(), QStringLiteral("Study on Tuesday, March 10, 2026"));
        // Session 1, of 03/09, drops out; sessions 2 and 3 remain.
        QCOMPARE(w.TextBoxStudySessions->text(), QStringLiteral("2"));
        QCOMPARE(w.listView().studyList().rows().size(), qsizetype(2));
    }

    // A refresh keeps the rows it built when nothing they were built from
    // changed: after every kind of edit, and after none, the list shown must
    // be the list a fresh build gives.
    void keptRowsMatchAFreshBuild()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        addGeneratedRecords(w.store);
        // The generated records went straight into the store after the start, so the window has to
        // be told to look at them.
        w.RefreshView(RefreshReason::NewRecord);
        RecordStore &s = w.store;
        // Each entry is a step name and an edit made directly in the store, behind the window's
        // back. The edits run in this order for each mode and the store is not reset in between,
        // so they pile up. Assignments 1 to 4 come from the file, which makes rows 5 and 6 the
        // first generated ones.
        const std::vector<std::pair<const char *, std::function<void()>>> edits = {
            {"no edit", [] {}},
            {"assignment done", [&] { s.assignments.AssignmentDone.replace(3, kTrueText); }},
            {"assignment description", [&] { s.assignments.AssignmentDescription.replace(4, "aardvark"); }},
            {"assignment due", [&] { s.assignments.AssignmentDate.replace(5, "2026/03/11"); }},
            {"assignment class", [&] { s.assignments.AssignmentClassLink.replace(6, "2"); }},
            {"session length", [&] { s.studySessions.StudySessionLength.replace(1, "02 : 00"); }},
            {"class name", [&] { s.classes.ClassName.replace(2, "Biology"); }},
            {"class colour", [&] { s.classes.ClassBackColor.replace(3, "Navy"); }},
            {"task done", [&] { s.tasks.TaskDone.replace(7, kTrueText); }},
            {"task date", [&] { s.tasks.TaskDate.replace(8, "2026/03/12"); }},
            {"task name", [&] { s.tasks.TaskDescription.replace(9, "Zulu"); }},
            {"event recurrence", [&] { s.events.EventRecurrence.replace(10, "Day"); }},
            {"event reminder", [&] { s.events.EventReminder.replace(11, "30 Days"); }},
            {"event removed", [&] { s.events.truncate(70); }},
            {"no edit again", [] {}},
        };
        for (ViewMode mode : kViewModes) {
            w.modeCommand(mode);
            // The switch is checked before any refresh, so an error in it can't be hidden by the
            // rebuild that follows.
            compareWithFreshBuild(w, mode, "mode switch");
            for (const auto &[step, edit] : edits) {
                edit();
                w.RefreshView(RefreshReason::NewRecord);
                compareWithFreshBuild(w, mode, step);
            }
            // The 120 generated tasks share three types, so at least 40 have the same one: this
            // sort has many ties, and their order must match a fresh build's.
            w.listView().picColHeader_Click(listColumns(mode).headerOf(ListColumnName::Type));
            compareWithFreshBuild(w, mode, "header click");
            // A refresh must leave the rows in the order just chosen, not in the one they were
            // built in.
            w.RefreshView(RefreshReason::NewRecord);
            compareWithFreshBuild(w, mode, "refresh after the sort");
        }
    }
};

BRINDLECOVE_TEST_MAIN(TestMainWindowList)

} // namespace tst_main_window_list
#include "tst_main_window_list.moc"
