// The three editors' New, edit and Delete in the running window while the
// file system fails each of their writes in turn: the student is told once,
// and the lists (what the window shows) are what a fresh load of the files
// gives. Runs under the file-system fault library.

#include "../core/record_test_fixture.h"
#include "active_term.h"
#include "app_fixture.h"
#include "fake_homework_forms.h"
#include "fake_planner_forms.h"
#include "fs_fault.h"
#include "record_layout.h"
#include "test_main.h"

#include <QAction>
#include <QtTest>

namespace tst_edit_save_faults {

namespace {

const QString kTerm = QStringLiteral("Spring 2026");

enum class Editor { Assignment, Task, Event };
enum class Step { New, Edit, Delete };

// Term "Spring 2026" with the classes Math (1) and History (2); assignment 1
// of History with note 1 and study session 1; task 1 and event 1.
void writeDrive(const StartedPlanner &p)
{
    const TempDrive &d = p.drive;
    d.initPaths();
    d.writeDataFile(QStringLiteral("Terms.txt"), termRec("1", "Spring 2026", "2026/01/12", "2026/05/29"));
    d.writeDataFile(QStringLiteral("Classes.txt"), classRec("1", "1", "Math") + classRec("2", "1", "History"));
    d.writeDataFile(QStringLiteral("Assignments.txt"), assignmentRec(1, "2", "Essay", "2026/03/12"));
    d.writeDataFile(QStringLiteral("Notes.txt"), noteRec(1, "1", "Outline first"));
    d.writeDataFile(QStringLiteral("StudySessions.txt"), sessionRec(1, "1", "2026/03/09"));
    d.writeDataFile(QStringLiteral("Tasks.txt"), taskRec(1, "Buy paper", "2026/03/12"));
    d.writeDataFile(QStringLiteral("Events.txt"), eventRec(1, "Concert", "2026/03/12"));
    d.writeDataFile(QStringLiteral("Preferences.ini"), "[Options]\r\nActiveTerm=Spring 2026\r\nShowTipsAtStartup=No\r\n");
}

// A running planner on that drive, with its editors answered by scripts.
struct Planner
{
    Planner()
    {
        writeDrive(planner);
        QCOMPARE(planner.start(), Startup::Outcome::Running);
        planner.window().setHomeworkForms(&homework);
        QCOMPARE(planner.window().ActiveTermName, kTerm);
    }
    ~Planner() { planner.window().setHomeworkForms(nullptr); }
    frmMain &window() const { return planner.window(); }

    StartedPlanner planner;
    FakeHomeworkForms homework;
    ScriptedPlannerForms tasksAndEvents;
};

// The step in the editor's mode, as the student takes it: New from the Edit
// menu, edit and Delete from the first record's row.
void take(Planner &p, Editor editor, Step step)
{
    frmMain &w = p.window();
    const QString changed = step == Step::Delete ? kDeletedRecordMark : QStringLiteral("Changed");
    switch (editor) {
    case Editor::Assignment:
        w.modeCommand(ViewMode::Homework);
        p.homework.queueAssignmentOk([&](AssignmentResult &r) {
            r.TextBoxDescription = changed;
            r.TextBoxNotes = step == Step::Delete ? QString() : QStringLiteral("Outline, changed");
            if (step == Step::Delete)
                r.sessions = {};
        });
        step == Step::New ? w.MenuNewAssignment->trigger() : w.EditAssignment(1);
        break;
    case Editor::Task: {
        w.modeCommand(ViewMode::Tasks);
        TaskResult r;
        r.TextBoxDescription = changed;
        r.CheckBoxDone = step == Step::Delete;
        p.tasksAndEvents.queueTask(r);
        step == Step::New ? w.MenuNewTask->trigger() : w.EditTask(1);
        break;
    }
    case Editor::Event: {
        w.modeCommand(ViewMode::Events);
        EventResult r;
        r.TextBoxEvent = changed;
        r.StoreEventDate = QDate(2026, 3, 13);
        p.tasksAndEvents.queueEvent(r);
        step == Step::New ? w.MenuNewEvent->trigger() : w.EditEvent(1);
        break;
    }
    }
}

// Every field list the store keeps of the active term, by file and field.
template<typename Lists>
void addLists(QStringList &out, const char *file, const RecordLayout<Lists> &layout, const Lists &lists)
{
    for (const FieldLayout<Lists> &f : layout.fields) {
        if (f.list)
            out << QStringLiteral("%1 %2: %3").arg(file, f.name, (lists.*f.list).items().join(u'|'));
    }
}

QStringList listsOf(const RecordStore &s)
{
    QStringList out;
    addLists(out, "Terms", kTermRecord, s.terms);
    addLists(out, "Classes", kClassRecord, s.classes);
    addLists(out, "Assignments", kAssignmentRecord, s.assignments);
    addLists(out, "Notes", kNoteRecord, s.notes);
    addLists(out, "StudySessions", kStudySessionRecord, s.studySessions);
    addLists(out, "Tasks", kTaskRecord, s.tasks);
    addLists(out, "Events", kEventRecord, s.events);
    return out;
}

// What the planner loads from the files now, as at start-up.
QStringList loadedLists(const DataPaths &paths)
{
    RecordStore fresh(paths);
    fresh.LoadTermsAndClasses();
    SetActiveTerm(fresh, kTerm);
    fresh.LoadTasks();
    fresh.LoadEvents();
    return listsOf(fresh);
}

} // namespace

class TestEditSaveFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void init() { REQUIRE_FS_FAULT(); }

    void failedWriteLeavesWhatTheFilesHold_data();
    void failedWriteLeavesWhatTheFilesHold();
};

void TestEditSaveFaults::failedWriteLeavesWhatTheFilesHold_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("file"); // the file the failed write was for

    const struct
    {
        const char *name;
        Editor editor;
        Step step;
        // The files written, in order: a new assignment with a note takes
        // its number with a record marked deleted, writes the note, then
        // itself; an edit rewrites the note, then the assignment; Delete
        // detaches the note and the session first.
        QStringList files;
    } cases[] = {
        {"assignment new", Editor::Assignment, Step::New, {"Assignments.txt", "Notes.txt", "Assignments.txt"}},
        {"assignment edit", Editor::Assignment, Step::Edit, {"Notes.txt", "Assignments.txt"}},
        {"assignment delete", Editor::Assignment, Step::Delete, {"Notes.txt", "StudySessions.txt", "Assignments.txt"}},
        {"task new", Editor::Task, Step::New, {"Tasks.txt"}},
        {"task edit", Editor::Task, Step::Edit, {"Tasks.txt"}},
        {"task delete", Editor::Task, Step::Delete, {"Tasks.txt"}},
        {"event new", Editor::Event, Step::New, {"Events.txt"}},
        {"event edit", Editor::Event, Step::Edit, {"Events.txt"}},
        {"event delete", Editor::Event, Step::Delete, {"Events.txt"}},
    };
    for (const auto &c : cases) {
        for (const char *op : {"write", "fsync"}) {
            Planner probe;
            const long calls = countCalls(op, probe.planner.dataPath(), [&] { take(probe, c.editor, c.step); });
            QCOMPARE(calls, long(c.files.size()));
            for (int call = 1; call <= calls; ++call) {
                QTest::addRow("%s, %s %d", c.name, op, call)
                    << int(c.editor) << int(c.step) << QByteArray(op) + ':' + QByteArray::number(call) + ":EIO"
                    << c.files.at(call - 1);
            }
        }
    }
}

void TestEditSaveFaults::failedWriteLeavesWhatTheFilesHold()
{
    QFETCH(int, editor);
    QFETCH(int, step);
    QFETCH(QByteArray, fault);
    QFETCH(QString, file);
    Planner p;
    frmMain &w = p.window();
    {
        FsFault armed(fault.constData(), p.planner.dataPath());
        QVERIFY(armed.armed());
        take(p, Editor(editor), Step(step));
        QCOMPARE(armed.fired(), 1L);
    }

    // One box, naming the file whose write failed.
    QCOMPARE(p.planner.messages.count(), 1);
    const MessageRequest &box = p.planner.messages.last();
    QCOMPARE(box.title, kFileReadErrorTitle);
    QCOMPARE(box.text, fileErrorText(QStringLiteral("writing"), file));
    QCOMPARE(box.icon, MessageIcon::Exclamation);

    // The lists, and so the list and the calendar drawn from them, hold what
    // the files do.
    QCOMPARE(listsOf(w.store), loadedLists(w.paths));
}

BRINDLECOVE_TEST_MAIN(TestEditSaveFaults)

} // namespace tst_edit_save_faults
#include "tst_edit_save_faults.moc"
