// Every save of the editors (an assignment with its note and study sessions,
// a term with its classes, a task, an event: New, edit and Delete) in the
// running window while the file system fails each of its writes and syncs in
// turn, alone or with every call after it (the putting back too), or the
// program is killed at each: the save lands whole or leaves every record file
// as it was, byte for byte (at the latest once the next start has put back
// what it wrote), the student is told once, and the lists (what the window
// shows) are what a fresh start loads. Runs under the file-system fault
// library.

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

#include <sys/wait.h>
#include <unistd.h>

namespace tst_edit_save_faults {

namespace {

const QString kTerm = QStringLiteral("Spring 2026");

enum class Editor { Assignment, Term, Task, Event };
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
// menu (a term from the term chooser), edit and Delete from the first
// record's row (the term chosen in the chooser). A new assignment comes with
// a note and a study session; the Delete of an assignment detaches its note
// and its session, as the editor's Delete leaves them.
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
            if (step == Step::New)
                r.sessions.append(0, 0, QStringLiteral("00 : 45"), QStringLiteral("2026/03/11"));
            if (step == Step::Delete)
                r.sessions = {};
        });
        step == Step::New ? w.MenuNewAssignment->trigger() : w.EditAssignment(1);
        break;
    case Editor::Term: {
        TermChooserResult chosen;
        chosen.NewCourse = step == Step::New;
        chosen.selectedRow = step == Step::New ? -1 : 0;
        p.homework.queueChooser(chosen);
        p.homework.queueScheduleOk([step](CourseScheduleResult &r) {
            if (step == Step::New) {
                r.TermName = QStringLiteral("Fall 2026");
                r.classes.append(r.NextClassID, QStringLiteral("Art"), QStringLiteral("Black"),
                                 QStringLiteral("White"), QString());
            } else if (step == Step::Edit) {
                r.TermName = QStringLiteral("Spring 2026 changed");
                r.classes.tempClassNameArray.replace(0, QStringLiteral("Algebra"));
            } else {
                r.DeleteFlag = true;
            }
        });
        w.ShowClassSchedule();
        break;
    }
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

// The record files a save of the editor writes.
QStringList filesOf(Editor editor)
{
    switch (editor) {
    case Editor::Assignment:
        return {"Assignments.txt", "Notes.txt", "StudySessions.txt"};
    case Editor::Term:
        return {"Terms.txt", "Classes.txt"};
    case Editor::Task:
        return {"Tasks.txt"};
    case Editor::Event:
        return {"Events.txt"};
    }
    return {};
}

// Every record file's bytes, by name ("(missing)" for one not there).
QMap<QString, QByteArray> recordFiles(const StartedPlanner &p)
{
    QMap<QString, QByteArray> files;
    for (int i = 0; i < kRecordFileCount; ++i) {
        const QString name = recordFileName(RecordFile(i));
        QFile f(p.dataFile(name));
        files.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)"));
    }
    return files;
}

// Files' bytes as a data column: name, bytes in Base64, name, ...
QStringList namedBytes(const QMap<QString, QByteArray> &files)
{
    QStringList out;
    for (auto f = files.cbegin(); f != files.cend(); ++f)
        out << f.key() << QString::fromLatin1(f.value().toBase64());
    return out;
}

QMap<QString, QByteArray> fromNamedBytes(const QStringList &column)
{
    QMap<QString, QByteArray> files;
    for (qsizetype i = 0; i + 1 < column.size(); i += 2)
        files.insert(column.at(i), QByteArray::fromBase64(column.at(i + 1).toLatin1()));
    return files;
}

const struct SaveCase
{
    const char *name;
    Editor editor;
    Step step;
} kSaves[] = {
    {"assignment new", Editor::Assignment, Step::New},
    {"assignment edit", Editor::Assignment, Step::Edit},
    {"assignment delete", Editor::Assignment, Step::Delete},
    {"term new", Editor::Term, Step::New},
    {"term edit", Editor::Term, Step::Edit},
    {"term delete", Editor::Term, Step::Delete},
    {"task new", Editor::Task, Step::New},
    {"task edit", Editor::Task, Step::Edit},
    {"task delete", Editor::Task, Step::Delete},
    {"event new", Editor::Event, Step::New},
    {"event edit", Editor::Event, Step::Edit},
    {"event delete", Editor::Event, Step::Delete},
};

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

// The calls `op` that the save makes in the data folder, and the record
// files after it, when nothing fails.
long callsOf(const SaveCase &c, const char *op, QMap<QString, QByteArray> *after = nullptr,
             QStringList *lists = nullptr)
{
    Planner probe;
    const long calls = countCalls(op, probe.planner.dataPath(), [&] { take(probe, c.editor, c.step); });
    if (after)
        *after = recordFiles(probe.planner);
    if (lists)
        *lists = listsOf(probe.window().store);
    return calls;
}

// What the planner loads from the files at its next start: what a save cut
// off had written is put back first, then the files are read, with `term`
// active.
QStringList loadedAtNextStart(const TempDrive &drive, const QString &term)
{
    DataPaths paths;
    if (!InitDataPaths(drive.env(), paths))
        return {QStringLiteral("(no data folder)")};
    RemoveLeftoverSaveFiles(paths);
    RecordStore fresh(paths);
    fresh.PutBackUnfinishedSave();
    fresh.LoadTermsAndClasses();
    SetActiveTerm(fresh, term);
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
    void killedSaveLandsWholeOrNotAtAll_data();
    void killedSaveLandsWholeOrNotAtAll();
};

void TestEditSaveFaults::failedWriteLeavesWhatTheFilesHold_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("putBackFails");
    QTest::addColumn<bool>("lastSync");     // the sync of the emptied journal, after every record's
    QTest::addColumn<QStringList>("after"); // the record files after the save, by name and bytes
    QTest::addColumn<QStringList>("savedLists"); // the lists after the save

    // Each write and each sync of the save, in turn (the old bytes kept in
    // the save journal, the records, the journal emptied); alone, and with
    // every call after it failing too, the putting back included.
    for (const SaveCase &c : kSaves) {
        for (const char *op : {"write", "fsync"}) {
            QMap<QString, QByteArray> files;
            QStringList lists;
            const long calls = callsOf(c, op, &files, &lists);
            QVERIFY(calls >= 2);
            for (long call = 1; call <= calls; ++call) {
                const QByteArray at = QByteArray(op) + ':' + QByteArray::number(qlonglong(call));
                const bool last = qstrcmp(op, "fsync") == 0 && call == calls;
                QTest::addRow("%s, %s %ld", c.name, op, call)
                    << int(c.editor) << int(c.step) << at + ":EIO" << false << last << namedBytes(files) << lists;
                QTest::addRow("%s, %s %ld and every call after it", c.name, op, call)
                    << int(c.editor) << int(c.step) << at + "*:EIO" << true << last << namedBytes(files) << lists;
            }
        }
    }
}

void TestEditSaveFaults::failedWriteLeavesWhatTheFilesHold()
{
    QFETCH(int, editor);
    QFETCH(int, step);
    QFETCH(QByteArray, fault);
    QFETCH(bool, putBackFails);
    QFETCH(bool, lastSync);
    QFETCH(QStringList, after);
    QFETCH(QStringList, savedLists);
    Planner p;
    frmMain &w = p.window();
    const QMap<QString, QByteArray> before = recordFiles(p.planner);
    {
        FsFault armed(fault.constData(), p.planner.dataPath());
        QVERIFY(armed.armed());
        take(p, Editor(editor), Step(step));
        QVERIFY(armed.fired() >= 1);
    }

    // Every record was on the disk and the journal emptied when its sync
    // failed: the save landed whole, as a save that meets no fault, and the
    // next start finds it so.
    if (lastSync && p.planner.messages.count() == 0) {
        QCOMPARE(recordFiles(p.planner), fromNamedBytes(after));
        QCOMPARE(listsOf(w.store), savedLists);
        loadedAtNextStart(p.planner.drive, w.ActiveTermName);
        QCOMPARE(recordFiles(p.planner), fromNamedBytes(after));
        return;
    }

    // One box, naming a file the save writes.
    QCOMPARE(p.planner.messages.count(), 1);
    const MessageRequest &box = p.planner.messages.last();
    QCOMPARE(box.title, kFileReadErrorTitle);
    QCOMPARE(box.icon, MessageIcon::Exclamation);
    QStringList texts;
    for (const QString &file : filesOf(Editor(editor)))
        texts << fileErrorText(QStringLiteral("writing"), file);
    QVERIFY2(texts.contains(box.text), qPrintable(box.text));

    // The save put back what it wrote and took its journal away; only when
    // the putting back failed is that left to the next start.
    const bool journalLeft = QFile::exists(p.planner.dataFile(kSaveJournalFileName));
    if (!putBackFails) {
        QVERIFY(!journalLeft);
        QCOMPARE(recordFiles(p.planner), before);
    }

    // The lists, and so the list and the calendar drawn from them, hold what
    // the next start loads; then every record file is as it was.
    QCOMPARE(listsOf(w.store), loadedAtNextStart(p.planner.drive, w.ActiveTermName));
    QCOMPARE(recordFiles(p.planner), before);
    QVERIFY(!QFile::exists(p.planner.dataFile(kSaveJournalFileName)));
}

void TestEditSaveFaults::killedSaveLandsWholeOrNotAtAll_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QStringList>("after"); // the record files after the save, by name and bytes

    for (const SaveCase &c : kSaves) {
        QMap<QString, QByteArray> files;
        for (const char *op : {"write", "fsync"}) {
            const long calls = callsOf(c, op, &files);
            for (long call = 1; call <= calls; ++call)
                QTest::addRow("%s, killed at %s %ld", c.name, op, call)
                    << int(c.editor) << int(c.step)
                    << QByteArray(op) + ':' + QByteArray::number(qlonglong(call)) + ":KILL" << namedBytes(files);
        }
    }
}

// The program is killed at a write or sync of the save: the next start finds
// every record file as it was before the save, or every one as the save
// leaves it, and loads them.
void TestEditSaveFaults::killedSaveLandsWholeOrNotAtAll()
{
    QFETCH(int, editor);
    QFETCH(int, step);
    QFETCH(QByteArray, fault);
    QFETCH(QStringList, after);
    Planner p;
    const QMap<QString, QByteArray> before = recordFiles(p.planner);
    const QMap<QString, QByteArray> saved = fromNamedBytes(after);
    QVERIFY(saved != before);

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        FsFault armed(fault.constData(), p.planner.dataPath());
        take(p, Editor(editor), Step(step));
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const QStringList loaded = loadedAtNextStart(p.planner.drive, p.window().ActiveTermName);
    const QMap<QString, QByteArray> now = recordFiles(p.planner);
    QVERIFY2(now == before || now == saved, "a save cut off is neither put back nor whole");
    QVERIFY(!QFile::exists(p.planner.dataFile(kSaveJournalFileName)));
    if (now == before)
        QCOMPARE(loaded, listsOf(p.window().store));
}

BRINDLECOVE_TEST_MAIN(TestEditSaveFaults)

} // namespace tst_edit_save_faults
#include "tst_edit_save_faults.moc"
