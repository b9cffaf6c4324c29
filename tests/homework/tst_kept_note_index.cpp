// SetActiveTerm may keep the note index a load of the same files just left
// instead of reading it again: whatever happens to the other homework files
// in between, the messages, lists, counters and flags must end as the full
// reload leaves them.

#include "../core/record_test_fixture.h"
#include "active_term.h"
#include "record_store.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <functional>

namespace tst_kept_note_index {

namespace {

using Change = std::function<void(const TempDrive &)>;

// Two terms, eight classes (one with no term), and generated assignments,
// notes (some detached) and study sessions (some removed, some of no loaded
// assignment).
void writeHomework(const TempDrive &drive)
{
    // The seed is fixed because run writes these files anew each time: the two runs being compared
    // must start from identical bytes, or their outcomes could not be compared.
    QRandomGenerator random(1207);
    drive.writeDataFile(QStringLiteral("Terms.txt"), termRec("1", "Fall 2025") + termRec("2", "Spring 2026"));
    drive.writeDataFile(QStringLiteral("Classes.txt"), recordsOf(8, [](int i) {
                            const QByteArray n = QByteArray::number(i);
                            return classRec(n, i == 8 ? "0" : QByteArray::number(1 + i % 2), "Class " + n);
                        }));
    // About one assignment in ten is written as deleted. The draws happen as the records are made,
    // so changing the number or order of draws here also changes the notes and sessions written
    // after it.
    drive.writeDataFile(QStringLiteral("Assignments.txt"), recordsOf(90, [&](int i) {
                            return assignmentRec(i, QByteArray::number(1 + random.bounded(8)),
                                                 random.bounded(10) ? "Work " + QByteArray::number(i)
                                                                    : QByteArray("DELETED RECORD"));
                        }));
    drive.writeDataFile(QStringLiteral("Notes.txt"), recordsOf(70, [&](int i) {
                            return noteRec(i, random.bounded(5) ? QByteArray::number(1 + random.bounded(90)) : "0");
                        }));
    drive.writeDataFile(QStringLiteral("StudySessions.txt"), recordsOf(120, [&](int i) {
                            // Links run from 0 to 99. Multiples of 11, 0 included, become "-1" for
                            // a removed session, and 91 to 98 point past the 90 assignments.
                            const int link = int(random.bounded(100));
                            return sessionRec(i, link % 11 ? QByteArray::number(link) : "-1");
                        }));
}

// Writes `text` over the five-byte field at `offset` of record `no`.
Change overwrite(const char *file, int length, int no, int offset, const QByteArray &text)
{
    // Captures by value, because the change runs long after overwrite has returned.
    return [=](const TempDrive &drive) {
        const QString name = QString::fromLatin1(file);
        QByteArray bytes = drive.readDataFile(name);
        // Records have a fixed length and are numbered from 1: record 40 of length 55 at offset 5
        // starts at byte 39 * 55 + 5 = 2150. The text is padded or cut to exactly five bytes, so
        // the file keeps its size and the other records stay where they are.
        bytes.replace((no - 1) * length + offset, 5, text.leftJustified(5, ' ', true));
        drive.writeDataFile(name, bytes);
    };
}

// Everything a run leaves behind that can be compared, turned into text so that a mismatch can be
// read in the test output.
struct Outcome
{
    bool firstLoad = false;
    bool loadOk = false;
    QStringList messages;
    QStringList kept;
};

QString listText(const FieldList &list)
{
    QStringList values;
    for (int i = 1; i <= list.count(); ++i)
        values << list.at(i);
    return values.join(QLatin1Char('|'));
}

// The start's order: the homework loaded with no term active, `between`
// done to the files, then `term` made active with the note index `notes`.
Outcome run(const Change &before, const Change &between, const QString &term, NoteIndex notes)
{
    // Each run has its own folder and store, so nothing carries over from the full reload to the
    // run that keeps the notes.
    Outcome out;
    RecordingMessageService messages;
    TempDrive drive;
    RecordStore store(drive.initPaths());
    writeHomework(drive);
    // Changes made here are seen by the first load; those of `between` come after it and are seen
    // only by SetActiveTerm. That gap is where a kept note index could differ from one read again.
    before(drive);
    store.LoadTermsAndClasses();
    out.firstLoad = store.LoadAssignmentsNotesAndStudySessions();
    between(drive);
    out.loadOk = SetActiveTerm(store, term, notes).loadOk;

    // Holds the messages of both loads in the order shown, so a message that is missing, repeated
    // or out of order makes the outcomes differ.
    for (const MessageRequest &m : messages.shown)
        out.messages << m.title + QLatin1Char('/') + m.text;
    const AssignmentLists &a = store.assignments;
    for (const FieldList *list : std::initializer_list<const FieldList *>{&a.AssignmentRecordNo, &a.AssignmentID, &a.AssignmentClassLink,
                                  &a.AssignmentDescription, &store.notes.NoteRecordNo, &store.notes.NoteLinkID,
                                  &store.studySessions.StudySessionRecordNo, &store.studySessions.StudySessionLinkID,
                                  &store.studySessions.StudySessionDate})
        out.kept << listText(*list);
    // The counters and refused flags are compared besides the lists, because a skipped reading of
    // the notes could leave the same records but a different state for the file.
    for (RecordFile f : {RecordFile::Assignments, RecordFile::Notes, RecordFile::StudySessions}) {
        const RecordFileState &state = store.state(f);
        out.kept << QStringLiteral("%1 next %2 refused %3").arg(recordFileName(f)).arg(state.next).arg(state.refused);
    }
    out.kept << QString::number(store.ActiveTermID);
    return out;
}

} // namespace

class TestKeptNoteIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void endsAsTheFullReload_data()
    {
        QTest::addColumn<Change>("before");
        QTest::addColumn<Change>("between");
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("messageCount");

        // Stands for "leave the files alone", so rows without a change go through the same steps
        // as the others.
        const Change none = [](const TempDrive &) {};
        QTest::newRow("whole files") << none << none << QStringLiteral("Spring 2026") << 0;
        QTest::newRow("the other term") << none << none << QStringLiteral("Fall 2025") << 0;
        QTest::newRow("no such term: the last one") << none << none << QStringLiteral("Winter") << 0;
        QTest::newRow("a session link not a number")
            << none << overwrite("StudySessions.txt", 55, 40, 5, "s") << QStringLiteral("Spring 2026") << 1;
        QTest::newRow("assignments replaced by a folder")
            << none
            << Change([](const TempDrive &d) {
                   // The path still exists but can no longer be read as a file, which is a
                   // different failure from a missing file.
                   const QString path = d.initPaths().dataFile(QStringLiteral("Assignments.txt"));
                   QFile::remove(path);
                   QDir().mkdir(path);
               })
            << QStringLiteral("Spring 2026") << 1;
        QTest::newRow("an assignment ID not a number")
            << none
            << Change([](const TempDrive &d) {
                   // All 90 records get a bad ID, yet the row expects a single message.
                   for (int no = 1; no <= 90; ++no)
                       overwrite("Assignments.txt", 160, no, 5, "a")(d);
               })
            << QStringLiteral("Spring 2026") << 1;
        QTest::newRow("data folder gone")
            << none
            << Change([](const TempDrive &d) { QDir(d.initPaths().DataPath).removeRecursively(); })
            << QStringLiteral("Spring 2026") << 1;
        // The change is made before the first load, so that load already finds no usable term, and
        // an empty term name is then passed on.
        QTest::newRow("terms all deleted")
            << Change([](const TempDrive &d) {
                   d.writeDataFile(QStringLiteral("Terms.txt"), termRec("1", "DELETED RECORD"));
               })
            << none << QString() << 0;
    }

    void endsAsTheFullReload()
    {
        QFETCH(Change, before);
        QFETCH(Change, between);
        QFETCH(QString, term);
        QFETCH(int, messageCount);

        const Outcome full = run(before, between, term, NoteIndex::Read);
        const Outcome kept = run(before, between, term, NoteIndex::KeepLoaded);
        // The first load must have succeeded, or the comparison would not cover the case in which
        // the notes may be kept.
        QVERIFY(full.firstLoad); // the case the note index is kept in
        // Equal outcomes alone would also pass if a damaged file went unnoticed in both runs. The
        // fixed count makes sure that the damage was reported.
        QCOMPARE(full.messages.size(), messageCount);
        QCOMPARE(kept.messages, full.messages);
        QCOMPARE(kept.loadOk, full.loadOk);
        QCOMPARE(kept.kept, full.kept);
    }
};

BRINDLECOVE_TEST_MAIN(TestKeptNoteIndex)

} // namespace tst_kept_note_index
#include "tst_kept_note_index.moc"
