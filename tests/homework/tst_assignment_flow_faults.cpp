// A new assignment with a note and two study sessions while the file system
// fails each of its writes in turn, or the program is killed at each. Runs
// under the file-system fault library.

#include "assignment_drive.h"
#include "assignment_flows.h"
#include "fs_fault.h"
#include "test_main.h"

#include <QFile>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

namespace tst_assignment_flow_faults {

namespace {

const QString kAssignments = QStringLiteral("Assignments.txt");
const QString kNotes = QStringLiteral("Notes.txt");
const QString kSessions = QStringLiteral("StudySessions.txt");
const QString kTerm = QStringLiteral("Spring 2026");

void queueEssay(FakeHomeworkForms &forms)
{
    forms.queueAssignmentOk([](AssignmentResult &r) {
        r.TextBoxDescription = QStringLiteral("Essay");
        r.TextBoxNotes = QStringLiteral("Outline first");
        r.sessions.append(0, 0, QStringLiteral("00 : 45"), QStringLiteral("2026/03/09"));
        r.sessions.append(0, 0, QStringLiteral("00 : 30"), QStringLiteral("2026/03/08"));
    });
}

// The link field of every record of a file.
QList<QByteArray> linksOf(const QByteArray &file, int length)
{
    QList<QByteArray> links;
    for (qsizetype at = 0; at + length <= file.size(); at += length)
        links << file.mid(at + 5, 5).trimmed();
    return links;
}

// What the lists hold of the active term.
QStringList listsOf(const RecordStore &s)
{
    return s.assignments.AssignmentID.items() + QStringList{"|"} + s.notes.NoteRecordNo.items() + QStringList{"|"}
           + s.studySessions.StudySessionRecordNo.items();
}

// The writes (or syncs) of saving the essay.
long essayCalls(const char *op)
{
    AssignmentDrive probe(2, 1, 1);
    queueEssay(probe.forms);
    return countCalls(op, probe.d.paths.DataPath, [&] {
        QVERIFY(NewAssignment(probe.store, probe.forms, kTerm, QDate(2026, 3, 18)).stored);
    });
}

int fileErrors(const RecordingMessageService &m)
{
    int n = 0;
    for (const MessageRequest &r : m.shown)
        n += r.title == QStringLiteral("Brindlecove - File Read Error");
    return n;
}

} // namespace

class TestAssignmentFlowFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void init() { REQUIRE_FS_FAULT(); }

    void eachFailedWriteLeavesNothingAttached_data();
    void eachFailedWriteLeavesNothingAttached();
    void saveKilledAtEachWriteLeavesNothingVisible_data();
    void saveKilledAtEachWriteLeavesNothingVisible();
};

void TestAssignmentFlowFaults::eachFailedWriteLeavesNothingAttached_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("call");
    QTest::addColumn<bool>("lands");
    // The note, the two sessions and the assignment: each write's old bytes
    // kept in the save journal first, one write and one sync each; the
    // folder synced once the journal is made; the journal emptied at the end.
    // That last sync comes once every record is on the disk and the journal
    // holds nothing more: the save has landed whole, whatever it answers.
    QCOMPARE(essayCalls("write"), 8L);
    QCOMPARE(essayCalls("fsync"), 10L);
    for (const char *op : {"write", "fsync"}) {
        const long calls = essayCalls(op);
        for (int call = 1; call <= calls; ++call)
            QTest::addRow("%s %d", op, call) << QByteArray(op) << call << (qstrcmp(op, "fsync") == 0 && call == calls);
    }
}

void TestAssignmentFlowFaults::eachFailedWriteLeavesNothingAttached()
{
    QFETCH(QByteArray, op);
    QFETCH(int, call);
    QFETCH(bool, lands);
    AssignmentDrive a(2, 1, 1);
    const QString n = QString::number(a.store.NextAssignmentRecord());
    const QByteArray assignments = a.read(kAssignments);
    const QByteArray notes = a.read(kNotes);
    const QByteArray sessions = a.read(kSessions);
    const QStringList lists = listsOf(a.store);
    queueEssay(a.forms);
    {
        FsFault fault(QByteArray(op + ':' + QByteArray::number(call) + ":EIO").constData(), a.d.paths.DataPath);
        QVERIFY(fault.armed());
        QVERIFY(NewAssignment(a.store, a.forms, kTerm, QDate(2026, 3, 18)).stored);
        QCOMPARE(fault.fired(), 1L);
    }
    if (lands) {
        QCOMPARE(a.messages.count(), 0);
        QCOMPARE(a.store.assignments.AssignmentID.items(), QStringList{n});
        QCOMPARE(a.read(kAssignments).size(), assignments.size() + 160);
        QVERIFY(!QFile::exists(a.d.paths.dataFile(kSaveJournalFileName)));
        return;
    }
    QCOMPARE(fileErrors(a.messages), 1);
    QCOMPARE(a.messages.count(), 1);

    // The lists are as before OK, and so are the files, byte for byte: no
    // note or session on file links to the number.
    QCOMPARE(listsOf(a.store), lists);
    QCOMPARE(a.read(kAssignments), assignments);
    QCOMPARE(a.read(kNotes), notes);
    QCOMPARE(a.read(kSessions), sessions);
    QVERIFY(!QFile::exists(a.d.paths.dataFile(kSaveJournalFileName)));
    QVERIFY(!linksOf(a.read(kNotes), 1500).contains(n.toLatin1()));
    QVERIFY(!linksOf(a.read(kSessions), 55).contains(n.toLatin1()));

    // The next assignment inherits nothing.
    queueEssay(a.forms);
    const QString next = QString::number(a.store.NextAssignmentRecord());
    QVERIFY(NewAssignment(a.store, a.forms, kTerm, QDate(2026, 3, 18)).stored);
    QCOMPARE(a.store.assignments.AssignmentID.items(), QStringList{next});
    RecordStore fresh(a.d.paths);
    fresh.LoadTermsAndClasses();
    SetActiveTerm(fresh, kTerm);
    QCOMPARE(listsOf(fresh), listsOf(a.store));
    QCOMPARE(fresh.notes.count(), 1);
    QCOMPARE(fresh.studySessions.count(), 2);
}

void TestAssignmentFlowFaults::saveKilledAtEachWriteLeavesNothingVisible_data()
{
    QTest::addColumn<QByteArray>("fault");
    for (const char *op : {"write", "fsync"}) {
        const long calls = essayCalls(op);
        for (long call = 1; call <= calls; ++call)
            QTest::addRow("%s %ld", op, call) << QByteArray(op + QByteArray(":") + QByteArray::number(qlonglong(call)) + ":KILL");
    }
}

// The program dies in the middle of saving a new assignment with a note and
// sessions. The restart puts back what the save wrote: nothing of it is seen,
// and the next new assignment inherits none of its note or sessions.
void TestAssignmentFlowFaults::saveKilledAtEachWriteLeavesNothingVisible()
{
    QFETCH(QByteArray, fault);
    AssignmentDrive a(2, 1, 1);
    queueEssay(a.forms);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        FsFault armed(fault.constData(), a.d.paths.DataPath);
        NewAssignment(a.store, a.forms, kTerm, QDate(2026, 3, 18));
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    RecordStore restarted(a.d.paths);
    QVERIFY(restarted.PutBackUnfinishedSave());
    QVERIFY(restarted.LoadTermsAndClasses());
    SetActiveTerm(restarted, kTerm);
    const bool whole = restarted.assignments.count() == 1;
    if (whole) {
        QCOMPARE(restarted.assignments.AssignmentDescription.at(1), QStringLiteral("Essay"));
        int noteIndex = -1;
        QVERIFY(LoadAssignmentNotes(restarted, 1, &noteIndex).value_or(0) > 0);
        QCOMPARE(restarted.CurrentNote.CurrentNoteText, QStringLiteral("Outline first"));
        QCOMPARE(LoadAssignmentStudySessions(restarted, 1).count(), 2);
    } else {
        QCOMPARE(restarted.assignments.count(), 0);
        QCOMPARE(restarted.studySessions.count(), 0);
    }

    FakeHomeworkForms forms;
    forms.queueAssignmentOk([](AssignmentResult &r) { r.TextBoxDescription = QStringLiteral("Quiz"); });
    QVERIFY(NewAssignment(restarted, forms, kTerm, QDate(2026, 3, 19)).stored);
    RecordStore again(a.d.paths);
    QVERIFY(again.LoadTermsAndClasses());
    SetActiveTerm(again, kTerm);
    const int quiz = whole ? 2 : 1;
    QCOMPARE(again.assignments.count(), quiz);
    QCOMPARE(again.assignments.AssignmentDescription.at(quiz), QStringLiteral("Quiz"));
    int noteIndex = -1;
    QCOMPARE(LoadAssignmentNotes(again, quiz, &noteIndex), std::optional<int>(0));
    QCOMPARE(again.CurrentNote.CurrentNoteText, QString());
    QCOMPARE(LoadAssignmentStudySessions(again, quiz).count(), 0);
    QCOMPARE(again.studySessions.count(), whole ? 2 : 0);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestAssignmentFlowFaults)

} // namespace tst_assignment_flow_faults
#include "tst_assignment_flow_faults.moc"
