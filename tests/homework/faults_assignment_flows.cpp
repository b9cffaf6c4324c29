// A new assignment with a note and two study sessions while the file system
// fails each of its writes in turn. Runs under the file-system fault library.

#include "assignment_drive.h"
#include "assignment_flows.h"
#include "fs_fault.h"

#include <QTest>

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
};

void TestAssignmentFlowFaults::eachFailedWriteLeavesNothingAttached_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("call");
    // The note, the two sessions and the assignment: one write and one sync each.
    {
        AssignmentDrive probe(2, 1, 1);
        queueEssay(probe.forms);
        const long writes = countCalls("write", probe.d.paths.DataPath, [&] {
            QVERIFY(NewAssignment(probe.store, probe.forms, kTerm, QDate(2026, 3, 18)).stored);
        });
        QCOMPARE(writes, 4L);
    }
    for (const char *op : {"write", "fsync"}) {
        for (int call = 1; call <= 4; ++call)
            QTest::addRow("%s %d", op, call) << QByteArray(op) << call;
    }
}

void TestAssignmentFlowFaults::eachFailedWriteLeavesNothingAttached()
{
    QFETCH(QByteArray, op);
    QFETCH(int, call);
    AssignmentDrive a(2, 1, 1);
    const QString n = QString::number(a.store.NextAssignmentRecord());
    const QByteArray assignments = a.read(kAssignments);
    const QStringList lists = listsOf(a.store);
    queueEssay(a.forms);
    {
        FsFault fault(QByteArray(op + ':' + QByteArray::number(call) + ":EIO").constData(), a.d.paths.DataPath);
        QVERIFY(fault.armed());
        QVERIFY(NewAssignment(a.store, a.forms, kTerm, QDate(2026, 3, 18)).stored);
        QCOMPARE(fault.fired(), 1L);
    }
    QCOMPARE(fileErrors(a.messages), 1);
    QCOMPARE(a.messages.count(), 1);

    // The lists are as before OK; the assignment never reached its file, and
    // no note or session on file links to its number.
    QCOMPARE(listsOf(a.store), lists);
    QCOMPARE(a.read(kAssignments), assignments);
    QVERIFY(!linksOf(a.read(kNotes), 1500).contains(n.toLatin1()));
    QVERIFY(!linksOf(a.read(kSessions), 55).contains(n.toLatin1()));

    // The next assignment takes that number and inherits nothing.
    queueEssay(a.forms);
    QVERIFY(NewAssignment(a.store, a.forms, kTerm, QDate(2026, 3, 18)).stored);
    QCOMPARE(a.store.assignments.AssignmentID.items(), QStringList{n});
    RecordStore fresh(a.d.paths);
    fresh.LoadTermsAndClasses();
    SetActiveTerm(fresh, kTerm);
    QCOMPARE(listsOf(fresh), listsOf(a.store));
    QCOMPARE(fresh.notes.count(), 1);
    QCOMPARE(fresh.studySessions.count(), 2);
}

QTEST_GUILESS_MAIN(TestAssignmentFlowFaults)
#include "faults_assignment_flows.moc"
