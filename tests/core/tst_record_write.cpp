/*
 * Checks how RecordStore writes fixed-length records to its data files, both when a save succeeds
 * and when it must be refused. Each test builds its own RecordDrive, which gives it a store, a
 * data folder with raw file access, and the list of messages shown. For the five files saved one
 * record at a time, a Writer value picks the case: fillAndSave loads the matching buffer and saves
 * it, and expectedRecord gives the bytes that must then be in the file. Terms and Classes are
 * saved together from the store's lists, so their tests fill those lists directly. Failure tests
 * compare file bytes, record counters, changed flags and messages after the refused save.
 */
#include "record_store.h"
#include "record_test_fixture.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace tst_record_write {

namespace {

using Drive = RecordDrive;


// Names the files that are saved one record at a time. Terms and Classes are absent because
// SaveTermsAndClasses rewrites both files in one call. A new value needs a case in each switch
// below and an entry in addWriterRows.
enum class Writer { Assignment, Note, StudySession, Task, Event };

QString fileOf(Writer w)
{
    switch (w) {
    case Writer::Assignment: return QStringLiteral("Assignments.txt");
    case Writer::Note: return QStringLiteral("Notes.txt");
    case Writer::StudySession: return QStringLiteral("StudySessions.txt");
    case Writer::Task: return QStringLiteral("Tasks.txt");
    case Writer::Event: return QStringLiteral("Events.txt");
    }
    // Reached only by a value outside the enum. The switch has no default label, so a compiler can
    // warn when a new Writer has no case.
    return {};
}

// Maps to the store's own file key, which the tests need for state(), changed() and
// recordLength(). It must stay in step with fileOf, or a test would read one file and check the
// counter of another.
RecordFile recordFileOf(Writer w)
{
    switch (w) {
    case Writer::Assignment: return RecordFile::Assignments;
    case Writer::Note: return RecordFile::Notes;
    case Writer::StudySession: return RecordFile::StudySessions;
    case Writer::Task: return RecordFile::Tasks;
    case Writer::Event: return RecordFile::Events;
    }
    return RecordFile::Tasks;
}

// Fills the writer's buffer as record `no` and calls the writer with `recordNo`.
bool fillAndSave(RecordStore &s, Writer w, int no, int recordNo)
{
    // `no` becomes the number stored inside the record, while `recordNo` is the place in the file:
    // 0 appends, and 1 or more overwrites that record. They may differ: fillAndSave(s, w, 33, 3)
    // puts a record numbered 33 in the third place.
    const QString n = QString::number(no);
    switch (w) {
    case Writer::Assignment:
        // The values follow the member order of the buffer, not the order of the fields in the
        // file.
        s.CurrentAssignment = {n,
                               n,
                               QStringLiteral("12"),
                               QDate(2008, 3, 9),
                               QStringLiteral("Quiz"),
                               QStringLiteral("Average"),
                               QStringLiteral("00 : 30"),
                               QStringLiteral("Chapter 4 questions"),
                               QStringLiteral("True"),
                               QStringLiteral("A-"),
                               QStringLiteral("100"),
                               QStringLiteral("30 Days")};
        return s.SaveAssignmentRecord(recordNo);
    case Writer::Note:
        // The line break inside the text must reach the file as the same two bytes, as
        // expectedRecord has it unchanged.
        s.CurrentNote = {n, QStringLiteral("3"), QStringLiteral("Bring\r\nthe atlas")};
        return s.SaveNoteRecord(recordNo);
    case Writer::StudySession:
        // The session buffer is a set of parallel lists, not a single record. Without the clear,
        // entries from an earlier call would stay in front, and the 1 passed to the save would no
        // longer match a list of one entry.
        s.StudySessionWork.clear();
        s.StudySessionWork.StudySessionWorkRecordNo.append(n);
        s.StudySessionWork.StudySessionWorkLinkID.append(QStringLiteral("3"));
        s.StudySessionWork.StudySessionWorkLength.append(QStringLiteral("01 : 15"));
        // Given with dashes and without leading zeros on purpose: the file must hold "2008/03/09",
        // so the save has to rewrite the date.
        s.StudySessionWork.StudySessionWorkDate.append(QStringLiteral("2008-3-9"));
        return s.SaveStudySessionRecord(recordNo, 1);
    case Writer::Task:
        // Buffer order and file order differ here: the date is the third value, but it is stored
        // at byte 75, after the description and the "True" at byte 70.
        s.CurrentTask = {n,
                         n,
                         QDate(2008, 3, 9),
                         QStringLiteral("Return library books"),
                         QStringLiteral("True"),
                         QStringLiteral("Personal"),
                         QStringLiteral("Medium"),
                         QStringLiteral("False"),
                         QStringLiteral("Third floor"),
                         QStringLiteral("None")};
        return s.SaveTaskRecord(recordNo);
    case Writer::Event:
        // The seventh value, "2 Days", is the reminder. In the file it comes last, at byte 960,
        // behind the notes.
        s.CurrentEvent = {n,
                          n,
                          QDate(2008, 3, 9),
                          QStringLiteral("Piano lesson"),
                          QStringLiteral("Recreation"),
                          QStringLiteral("4:15 pm"),
                          QStringLiteral("2 Days"),
                          QStringLiteral("Day"),
                          QStringLiteral("False"),
                          QStringLiteral("Second"),
                          QStringLiteral("Sunday"),
                          QStringLiteral("FTFTFFF"),
                          QStringLiteral("True"),
                          QDate(2008, 12, 31),
                          QStringLiteral("Room 5")};
        return s.SaveEventRecord(recordNo);
    }
    return false;
}

// The bytes fillAndSave stores, laid out from the file tables.
QByteArray expectedRecord(Writer w, int no)
{
    // Each entry is offset, width and text. A text shorter than its width is filled up with
    // blanks, and bytes that no entry covers keep the fill byte. The texts must match the values
    // in fillAndSave, so change both together.
    const QByteArray n = QByteArray::number(no);
    switch (w) {
    case Writer::Assignment:
        // The fields join without gaps up to byte 140, where 120 + 20 ends. The last 20 of the 160
        // bytes stay zero.
        return recordOf(160, '\0',
                        {{0, 5, n},
                         {5, 5, n},
                         {10, 5, "12"},
                         {15, 15, "2008/03/09"},
                         {30, 10, "Quiz"},
                         {40, 10, "Average"},
                         {50, 7, "00 : 30"},
                         {57, 50, "Chapter 4 questions"},
                         {107, 5, "True"},
                         {112, 5, "A-"},
                         {117, 3, "100"},
                         {120, 20, "30 Days"}});
    // Bytes 10 to 49 belong to no field and stay zero, and the text fills the rest of the record:
    // 50 + 1450 = 1500.
    case Writer::Note: return recordOf(1500, '\0', {{0, 5, n}, {5, 5, "3"}, {50, 1450, "Bring\r\nthe atlas"}});
    case Writer::StudySession:
        // The fields end at byte 35, so the last 20 of the 55 bytes stay zero.
        return recordOf(55, '\0', {{0, 5, n}, {5, 5, "3"}, {10, 10, "01 : 15"}, {20, 15, "2008/03/09"}});
    case Writer::Task:
        return recordOf(1000, '\0',
                        {{0, 5, n},
                         {5, 5, n},
                         {10, 60, "Return library books"},
                         {70, 5, "True"},
                         {75, 15, "2008/03/09"},
                         {90, 10, "Personal"},
                         {100, 10, "Medium"},
                         {110, 5, "False"},
                         {115, 845, "Third floor"},
                         {960, 20, "None"}});
    case Writer::Event:
        return recordOf(1000, '\0',
                        {{0, 5, n},
                         {5, 5, n},
                         {10, 15, "2008/03/09"},
                         {25, 60, "Piano lesson"},
                         {85, 10, "Recreation"},
                         {95, 10, "4:15 pm"},
                         {105, 5, "Day"},
                         {110, 5, "False"},
                         {115, 10, "Second"},
                         {125, 10, "Sunday"},
                         {135, 10, "FTFTFFF"},
                         {145, 5, "True"},
                         {150, 15, "2008/12/31"},
                         {165, 795, "Room 5"},
                         {960, 20, "2 Days"}});
    }
    return {};
}

// Gives a data-driven test one row per writer, named after its file, so that a failure report
// shows which file was involved.
void addWriterRows()
{
    QTest::addColumn<Writer>("writer");
    for (Writer w : {Writer::Assignment, Writer::Note, Writer::StudySession, Writer::Task, Writer::Event})
        QTest::newRow(qPrintable(fileOf(w))) << w;
}

// Reads the file back into a fresh store, as the next start would.
QStringList reloadedTaskIds(const DataPaths &paths)
{
    // A second store has no lists or counters from the first, so the IDs returned can only come
    // from the file.
    RecordStore fresh(paths);
    fresh.LoadTasks();
    return fresh.tasks.TaskID.items();
}

} // namespace

} // namespace tst_record_write
// The macro specialises a Qt template and must stand at global scope, which is why the namespace
// is closed before it and opened again after it.
Q_DECLARE_METATYPE(tst_record_write::Writer)
namespace tst_record_write {

// Tests share no store or folder, so they can run in any order or alone. A slot ending in _data
// supplies the rows for the slot of the same name. Because Q_OBJECT is used in a .cpp file, the
// generated .moc file has to be included at the end.
class TestRecordWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void recordLayout_data() { addWriterRows(); }
    void recordLayout();
    void taskFieldsAreLaidOutByteByByte();
    void eventReminderSitsAfterTheNotes();
    void appendAndOverwrite_data() { addWriterRows(); }
    void appendAndOverwrite();
    void longTextIsCutAtTheFieldWidth();
    void removedSessionIsSkippedByTheNextLoad();
    void termsAndClassesAreRewrittenWhole();
    void classesFailurePutsTermsBack();
    void termsFailureLeavesClassesAlone();
    void rewriteRefusedAfterIncompleteLoad_data();
    void rewriteRefusedAfterIncompleteLoad();
    void readOnlyFileIsNotWritten_data() { addWriterRows(); }
    void readOnlyFileIsNotWritten();
    void folderWhereAFileShouldBe();
    void failedAppendIsCutOffAgain();
    void writesRefusedAfterFailedLoad();
    void overwriteBeyondTheEndIsRefused();
    void missingDataFolderShowsDirectoryError();
};

// Appends one record to an empty file and compares the whole file, so a stray byte before or after
// the record fails as well. A good save also sets the changed flag and shows no message.
void TestRecordWrite::recordLayout()
{
    QFETCH(Writer, writer);
    Drive d;
    QVERIFY(fillAndSave(d.store, writer, 1, 0));
    QCOMPARE(d.read(fileOf(writer)), expectedRecord(writer, 1));
    QVERIFY(d.store.changed(recordFileOf(writer)));
    QCOMPARE(d.messages.count(), 0);
}

// Spells out the offsets by hand instead of using recordOf, so a mistake in that helper cannot
// hide a wrong layout. It also covers text outside ASCII and an empty field.
void TestRecordWrite::taskFieldsAreLaidOutByteByByte()
{
    Drive d;
    d.store.CurrentTask = {QStringLiteral("1"),
                           QStringLiteral("1"),
                           QDate(2008, 11, 2),
                           QString::fromUtf8("Café € 漢"),
                           QStringLiteral("False"),
                           QStringLiteral("Idea"),
                           QStringLiteral("Low"),
                           QStringLiteral("True"),
                           QString(),
                           QStringLiteral("10 Days")};
    QVERIFY(d.store.SaveTaskRecord(0));
    const QByteArray rec = d.read(QStringLiteral("Tasks.txt"));
    QCOMPARE(rec.size(), 1000);
    QCOMPARE(rec.mid(0, 5), QByteArray("1    "));
    QCOMPARE(rec.mid(5, 5), QByteArray("1    "));
    // One byte is stored per character: é becomes E9, € becomes 80 as in Windows-1252, and the
    // Chinese character, which has no place there, becomes a question mark. That makes 8 bytes,
    // and 52 blanks fill the field to 60.
    QCOMPARE(rec.mid(10, 60), QByteArray("Caf\xe9 \x80 ?").append(52, ' '));
    QCOMPARE(rec.mid(70, 5), QByteArray("False"));
    QCOMPARE(rec.mid(75, 15), QByteArray("2008/11/02     "));
    QCOMPARE(rec.mid(90, 10), QByteArray("Idea      "));
    QCOMPARE(rec.mid(100, 10), QByteArray("Low       "));
    QCOMPARE(rec.mid(110, 5), QByteArray("True "));
    // An empty field is written as blanks, not as zero bytes. Only the 20 bytes after the last
    // field stay zero.
    QCOMPARE(rec.mid(115, 845), QByteArray(845, ' '));
    QCOMPARE(rec.mid(960, 20), QByteArray("10 Days").append(13, ' '));
    QCOMPARE(rec.mid(980, 20), QByteArray(20, '\0'));
}

// The notes field ends at 165 + 795 = 960, exactly where the reminder begins. Notes of 900
// characters must lose their last 105, or they would run into the reminder.
void TestRecordWrite::eventReminderSitsAfterTheNotes()
{
    Drive d;
    // This append creates record 1, which the save below then overwrites with longer notes and
    // another reminder.
    QVERIFY(fillAndSave(d.store, Writer::Event, 1, 0));
    d.store.CurrentEvent.CurrentEventNotes = QString(900, QLatin1Char('n'));
    d.store.CurrentEvent.CurrentEventReminder = QStringLiteral("30 Days");
    QVERIFY(d.store.SaveEventRecord(1));
    const QByteArray rec = d.read(QStringLiteral("Events.txt"));
    QCOMPARE(rec.size(), 1000);
    QCOMPARE(rec.mid(165, 795), QByteArray(795, 'n'));
    QCOMPARE(rec.mid(960, 20), QByteArray("30 Days").append(13, ' '));
    QCOMPARE(rec.mid(980, 20), QByteArray(20, '\0'));
}

// Follows the counter `next`, the number the next appended record will get. Appending raises it by
// one and overwriting must not move it.
void TestRecordWrite::appendAndOverwrite()
{
    QFETCH(Writer, writer);
    Drive d;
    const RecordFile file = recordFileOf(writer);
    // Append to an empty file: record 1, counter 2.
    QVERIFY(fillAndSave(d.store, writer, 1, 0));
    QCOMPARE(d.store.state(file).next, 2);
    for (int no = 2; no <= 5; ++no)
        QVERIFY(fillAndSave(d.store, writer, no, 0));
    QCOMPARE(d.store.state(file).next, 6);
    const QByteArray before = d.read(fileOf(writer));
    const int length = recordLength(file);
    // Five whole records and nothing between them, so record k starts at (k - 1) * length.
    QCOMPARE(before.size(), 5 * length);

    // Overwriting record 3 leaves the counter and the other records alone.
    QVERIFY(fillAndSave(d.store, writer, 33, 3));
    QCOMPARE(d.store.state(file).next, 6);
    QByteArray expected = before;
    // Record 3 starts after two whole records. For tasks, with 1000 bytes each, the replaced part
    // is bytes 2000 to 2999. The new content carries number 33, which shows that the place comes
    // from the argument and not from the buffer.
    expected.replace(2 * length, length, expectedRecord(writer, 33));
    QCOMPARE(d.read(fileOf(writer)), expected);
}

void TestRecordWrite::longTextIsCutAtTheFieldWidth()
{
    Drive d;
    QVERIFY(fillAndSave(d.store, Writer::Task, 1, 0));
    // Seventy characters for a field of 60: the last ten must be dropped, both in the file and
    // after loading it again.
    const QString seventy = QString(QStringLiteral("0123456789")).repeated(7);
    d.store.CurrentTask.CurrentTaskDescription = seventy;
    QVERIFY(d.store.SaveTaskRecord(1));
    QCOMPARE(d.read(QStringLiteral("Tasks.txt")).mid(10, 60), seventy.left(60).toLatin1());
    QVERIFY(d.store.LoadTasks());
    // The list is read from position 1, so at(1) is the first task.
    QCOMPARE(d.store.tasks.TaskDescription.at(1), seventy.left(60));
}

// A study session is removed by overwriting it with a special link value. The record keeps its
// place, so the numbers of the records after it stay valid, and the next load leaves it out.
void TestRecordWrite::removedSessionIsSkippedByTheNextLoad()
{
    Drive d;
    // The records depend on one another: class 12 belongs to term 1, the three assignments belong
    // to class 12, and both sessions carry link 3.
    d.write(QStringLiteral("Terms.txt"), termRec("1", "Spring"));
    d.write(QStringLiteral("Classes.txt"), classRec("12", "1", "Math"));
    d.write(QStringLiteral("Assignments.txt"), assignmentRec(1, "12") + assignmentRec(2, "12") + assignmentRec(3, "12"));
    d.write(QStringLiteral("StudySessions.txt"), sessionRec(1, "3", "2008/03/01") + sessionRec(2, "3", "2008/03/02"));
    QVERIFY(d.store.LoadTermsAndClasses());
    d.store.ActiveTermID = 1;
    QVERIFY(d.store.LoadAssignmentsNotesAndStudySessions());
    QCOMPARE(d.store.studySessions.count(), 2);

    StudySessionWorkSet &work = d.store.StudySessionWork;
    work.clear();
    work.StudySessionWorkRecordNo.append(QStringLiteral("2"));
    // The constant is stored as "-1" in the link field, as the comparison below shows.
    work.StudySessionWorkLinkID.append(kRemovedSessionLink);
    work.StudySessionWorkLength.append(QString());
    work.StudySessionWorkDate.append(QStringLiteral("2008/03/02"));
    QVERIFY(d.store.SaveStudySessionRecord(2, 1));
    // Skips the 55 bytes of the first session. The empty length is listed as a field because it
    // must be stored as ten blanks; left out, those bytes would be expected as zeros.
    QCOMPARE(d.read(QStringLiteral("StudySessions.txt")).mid(55),
             recordOf(55, '\0', {{0, 5, "2"}, {5, 5, "-1"}, {10, 10, ""}, {20, 15, "2008/03/02"}}));

    // The lists are emptied by hand so that what they hold afterwards comes from this load alone.
    d.store.assignments.clear();
    d.store.studySessions.clear();
    d.store.notes.clear();
    QVERIFY(d.store.LoadAssignmentsNotesAndStudySessions());
    QCOMPARE(d.store.studySessions.StudySessionRecordNo.items(), QStringList{"1"});
}

// Unlike the single-record saves, this save replaces both files with what the lists hold. Five old
// terms become three, so the file has to shrink and the counter has to fall from 6 to 4.
void TestRecordWrite::termsAndClassesAreRewrittenWhole()
{
    Drive d;
    d.write(QStringLiteral("Terms.txt"), recordsOf(5, [](int i) { return termRec(QByteArray::number(i), "Old"); }));
    d.write(QStringLiteral("Classes.txt"), classRec("1", "1", "Old") + classRec("2", "1", "Old"));
    QVERIFY(d.store.LoadTermsAndClasses());
    QCOMPARE(d.store.NextTermRecord(), 6);

    d.store.terms.clear();
    // A term is spread over four parallel lists. Every call must append to all four, or the
    // entries at one position would belong to different terms.
    auto addTerm = [&](const char *id, const char *name, const char *start, const char *end) {
        d.store.terms.TermID.append(QString::fromLatin1(id));
        d.store.terms.TermName.append(QString::fromLatin1(name));
        d.store.terms.TermStart.append(QString::fromLatin1(start));
        d.store.terms.TermEnd.append(QString::fromLatin1(end));
    };
    // A term with this name is written like the others and keeps its place in the file.
    addTerm("1", "DELETED RECORD", "2007/09/01", "2008/01/20");
    // Two loose date forms are used: "2008-1-21" must be stored as "2008/01/21" and "2008.6.1" as
    // "2008/06/01".
    addTerm("2", "Spring", "2008-1-21", "2008.6.1");
    addTerm("3", "Summer", "2008/06/02", "2008/08/31");
    d.store.classes.clear();
    d.store.classes.ClassID.append(QStringLiteral("7"));
    d.store.classes.ClassTermLink.append(QStringLiteral("2"));
    d.store.classes.ClassName.append(QStringLiteral("Biology"));
    d.store.classes.ClassForeColor.append(QStringLiteral("Navy"));
    d.store.classes.ClassBackColor.append(QStringLiteral("LightYellow"));
    d.store.classes.ClassNotes.append(QStringLiteral("Lab on Fridays"));

    QVERIFY(d.store.SaveTermsAndClasses());
    QCOMPARE(d.messages.count(), 0);
    QCOMPARE(d.read(QStringLiteral("Terms.txt")),
             termRec("1", "DELETED RECORD", "2007/09/01", "2008/01/20") + termRec("2", "Spring", "2008/01/21", "2008/06/01")
                 + termRec("3", "Summer", "2008/06/02", "2008/08/31"));
    const QByteArray classes = d.read(QStringLiteral("Classes.txt"));
    // Class records are filled with blanks, not zeros. The fields end at 75 + 500 = 575, and the
    // remaining 40 of the 615 bytes are blanks too.
    QCOMPARE(classes, recordOf(615, ' ',
                               {{0, 5, "7"}, {5, 5, "2"}, {10, 25, "Biology"}, {35, 20, "Navy"},
                                {55, 20, "LightYellow"}, {75, 500, "Lab on Fridays"}}));
    QCOMPARE(classes.mid(575), QByteArray(40, ' '));
    QCOMPARE(d.store.NextTermRecord(), 4);
    QCOMPARE(d.store.NextClassRecord(), 2);
    QVERIFY(d.store.changed(RecordFile::Terms));
    QVERIFY(d.store.changed(RecordFile::Classes));
    // No temporary file is left behind.
    QCOMPARE(QDir(d.paths.DataPath).entryList(QDir::Files),
             QStringList({"Classes.txt", "Terms.txt"}));
}

// The two files must change together or not at all. Here the second write fails after the first
// has gone through, so the store has to undo Terms.txt and return its lists to what the files
// hold.
void TestRecordWrite::classesFailurePutsTermsBack()
{
    Drive d;
    d.write(QStringLiteral("Classes.txt"), classRec("1", "1", "Old"));
    QVERIFY(d.store.LoadTermsAndClasses());
    d.store.terms.TermID.append(QStringLiteral("1"));
    d.store.terms.TermName.append(QStringLiteral("Spring"));
    d.store.terms.TermStart.append(QStringLiteral("2008/01/21"));
    d.store.terms.TermEnd.append(QStringLiteral("2008/06/01"));
    d.store.classes.ClassName.replace(1, QStringLiteral("New"));
    // Set only after the load, so that reading works and just the later write is refused.
    QVERIFY(QFile::setPermissions(d.path(QStringLiteral("Classes.txt")), QFileDevice::ReadOwner));

    QVERIFY(!d.store.SaveTermsAndClasses());
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), QStringLiteral("Classes.txt")));
    // Terms.txt, written first, is empty again, as it was. The lists are
    // what the files hold.
    QVERIFY(!d.store.changed(RecordFile::Terms));
    QVERIFY(!d.store.changed(RecordFile::Classes));
    QCOMPARE(d.store.NextTermRecord(), 1);
    QCOMPARE(d.store.NextClassRecord(), 2);
    QCOMPARE(d.read(QStringLiteral("Terms.txt")), QByteArray());
    QCOMPARE(d.read(QStringLiteral("Classes.txt")), classRec("1", "1", "Old"));
    // The unsaved term and the new class name are gone from memory too. Keeping them would show
    // changes that no file holds.
    QCOMPARE(d.store.terms.count(), 0);
    QCOMPARE(d.store.classes.ClassName.items(), QStringList{QStringLiteral("Old")});
    QCOMPARE(QDir(d.paths.DataPath).entryList(QDir::Files), QStringList({"Classes.txt", "Terms.txt"}));
}

// The opposite case: Terms.txt comes first, so when it cannot be written, Classes.txt must not be
// touched at all, although its list has a change waiting.
void TestRecordWrite::termsFailureLeavesClassesAlone()
{
    Drive d;
    const QByteArray terms = termRec("1", "Spring") + termRec("2", "Fall");
    const QByteArray classes = classRec("1", "1", "Old");
    d.write(QStringLiteral("Terms.txt"), terms);
    d.write(QStringLiteral("Classes.txt"), classes);
    QVERIFY(d.store.LoadTermsAndClasses());
    d.store.terms.TermName.replace(1, QStringLiteral("Renamed"));
    d.store.classes.ClassName.replace(1, QStringLiteral("New"));
    QVERIFY(QFile::setPermissions(d.path(QStringLiteral("Terms.txt")), QFileDevice::ReadOwner));

    QVERIFY(!d.store.SaveTermsAndClasses());
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), QStringLiteral("Terms.txt")));
    QCOMPARE(d.read(QStringLiteral("Terms.txt")), terms);
    QCOMPARE(d.read(QStringLiteral("Classes.txt")), classes);
    QVERIFY(!d.store.changed(RecordFile::Terms));
    QVERIFY(!d.store.changed(RecordFile::Classes));
    QCOMPARE(d.store.NextTermRecord(), 3);
}

// Each row names the file that gets too many records, so the refusal is tested for either file of
// the pair.
void TestRecordWrite::rewriteRefusedAfterIncompleteLoad_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("terms") << "Terms.txt";
    QTest::newRow("classes") << "Classes.txt";
}

void TestRecordWrite::rewriteRefusedAfterIncompleteLoad()
{
    QFETCH(QString, failing);
    Drive d;
    // The failing file holds one record more than a record number can
    // address: its load stops after 32,767 records.
    const QByteArray terms = termRec("1", "Spring") + termRec("2", "Fall");
    const QByteArray classes = classRec("1", "1", "Math");
    d.write(QStringLiteral("Terms.txt"), terms);
    d.write(QStringLiteral("Classes.txt"), classes);
    // Both variants hold 32,768 records, one over the limit. For Classes.txt, blank records of 615
    // bytes are enough, since the count alone must stop the load. This content replaces the good
    // file written just above.
    const QByteArray overfull = failing == QLatin1String("Terms.txt")
                                    ? recordsOf(kMaxRecords + 1, [](int) { return termRec("9", "Old"); })
                                    : QByteArray(qsizetype(kMaxRecords + 1) * 615, ' ');
    d.write(failing, overfull);
    QVERIFY(!d.store.LoadTermsAndClasses());
    QCOMPARE(d.messages.last().text,
             fileErrorText(QStringLiteral("reading"), failing,
                           QStringLiteral("The file holds more than 32,767 records, more than the planner can keep.")));

    // Drops the load message, so the count below covers the save alone. Saving now would cut the
    // file down to the records that were read, and the rest would be lost.
    d.messages.clear();
    QVERIFY(!d.store.SaveTermsAndClasses());
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), failing));
    QVERIFY(d.read(failing) == overfull);
    // When Classes.txt is the failing file, the good Terms.txt must come through unchanged as
    // well. In the other row, Terms.txt is the overfull file and has just been compared.
    if (failing == QLatin1String("Classes.txt"))
        QCOMPARE(d.read(QStringLiteral("Terms.txt")), terms);
    QVERIFY(!d.store.changed(RecordFile::Terms));
    QVERIFY(!d.store.changed(RecordFile::Classes));
}

// The first append succeeds and sets the changed flag. After the refused one the flag must be off
// again, so it tells about the latest save, not about the whole run.
void TestRecordWrite::readOnlyFileIsNotWritten()
{
    QFETCH(Writer, writer);
    Drive d;
    const RecordFile file = recordFileOf(writer);
    QVERIFY(fillAndSave(d.store, writer, 1, 0));
    const QByteArray before = d.read(fileOf(writer));
    QVERIFY(QFile::setPermissions(d.path(fileOf(writer)), QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    QVERIFY(!fillAndSave(d.store, writer, 2, 0));
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().title, QStringLiteral("Brindlecove - File Read Error"));
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), fileOf(writer)));
    // The counter still says 2, so the refused record has not used up a number.
    QCOMPARE(d.store.state(file).next, 2);
    QVERIFY(!d.store.changed(file));
    // Overwriting an existing record is refused in the same way as appending.
    QVERIFY(!fillAndSave(d.store, writer, 1, 1));
    QCOMPARE(d.read(fileOf(writer)), before);
}

// Puts a folder in the place of Tasks.txt after a good load. The save must fail with the usual
// message, keep the counter at 1 and leave the folder where it is.
void TestRecordWrite::folderWhereAFileShouldBe()
{
    Drive d;
    QVERIFY(d.store.LoadTasks());
    QVERIFY(QFile::remove(d.path(QStringLiteral("Tasks.txt"))));
    QVERIFY(QDir().mkdir(d.path(QStringLiteral("Tasks.txt"))));
    QVERIFY(!fillAndSave(d.store, Writer::Task, 1, 0));
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), QStringLiteral("Tasks.txt")));
    QCOMPARE(d.store.NextTaskRecord(), 1);
    QVERIFY(QFileInfo(d.path(QStringLiteral("Tasks.txt"))).isDir());
}

// Makes the system stop a write halfway. A partial record left at the end would shift every record
// appended later, because places are worked out from the fixed length of 1000 bytes.
void TestRecordWrite::failedAppendIsCutOffAgain()
{
    Drive d;
    const QString path = d.path(QStringLiteral("Tasks.txt"));
    d.write(QStringLiteral("Tasks.txt"), taskRec(1) + taskRec(2));
    QVERIFY(d.store.LoadTasks());
    // A good overwrite first sets the changed flag, so finding it off after the failed append
    // means something.
    QVERIFY(fillAndSave(d.store, Writer::Task, 1, 1));
    QVERIFY(d.store.changed(RecordFile::Tasks));
    const QByteArray before = d.read(QStringLiteral("Tasks.txt"));

    // The file may grow by only 10 bytes: the record is written in part.
    struct rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the size limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write reports an error instead, and the store has to handle it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Two records take 2000 bytes, so 10 bytes of the third still fit. Only the soft limit is
    // lowered; the hard limit stays, which lets the old value be set again.
    small.rlim_cur = 2010;
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked only after the limit and the handler are back. A failing
    // QVERIFY returns at once and would leave the limit in force for the tests that follow.
    const bool saved = fillAndSave(d.store, Writer::Task, 3, 0);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), QStringLiteral("Tasks.txt")));
    QCOMPARE(d.store.NextTaskRecord(), 3);
    QVERIFY(!d.store.changed(RecordFile::Tasks));
    // The part that was written is gone again.
    QCOMPARE(QFileInfo(path).size(), 2000);
    QCOMPARE(d.read(QStringLiteral("Tasks.txt")), before);

    // The next append takes the same number.
    QVERIFY(fillAndSave(d.store, Writer::Task, 3, 0));
    QCOMPARE(d.store.NextTaskRecord(), 4);
    QVERIFY(d.store.changed(RecordFile::Tasks));
    QCOMPARE(d.read(QStringLiteral("Tasks.txt")).mid(2000), expectedRecord(Writer::Task, 3));
    QCOMPARE(reloadedTaskIds(d.paths), QStringList({"1", "2", "3"}));
}

// After a failed load the lists do not show what the files hold, so the store refuses to write
// assignments, notes and sessions. The refusal lasts as long as this store, even after a later
// load succeeds.
void TestRecordWrite::writesRefusedAfterFailedLoad()
{
    Drive d;
    const QByteArray assignments = assignmentRec(1, "12") + assignmentRec(2, "12");
    const QByteArray notes = noteRec(1, "1");
    d.write(QStringLiteral("Terms.txt"), termRec("1", "Spring"));
    // The class without an ID makes the load of the assignments fail. The load of the terms and
    // classes still accepts it.
    d.write(QStringLiteral("Classes.txt"), classRec("", "1", "No ID") + classRec("12", "1", "Math"));
    d.write(QStringLiteral("Assignments.txt"), assignments);
    d.write(QStringLiteral("Notes.txt"), notes);
    QVERIFY(d.store.LoadTermsAndClasses());
    d.store.ActiveTermID = 1;
    QVERIFY(!d.store.LoadAssignmentsNotesAndStudySessions());
    QCOMPARE(d.store.assignments.count(), 0);
    // The counters follow the files even though nothing was loaded.
    QCOMPARE(d.store.NextAssignmentRecord(), 3);
    QCOMPARE(d.store.NextNoteRecord(), 2);

    d.messages.clear();
    for (Writer w : {Writer::Assignment, Writer::Note, Writer::StudySession}) {
        QVERIFY(!fillAndSave(d.store, w, 3, 0));
        QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), fileOf(w)));
    }
    QCOMPARE(d.read(QStringLiteral("Assignments.txt")), assignments);
    QCOMPARE(d.read(QStringLiteral("Notes.txt")), notes);
    QCOMPARE(d.read(QStringLiteral("StudySessions.txt")), QByteArray());
    // Still refused after a later load goes well.
    d.store.classes.ClassID.replace(1, QStringLiteral("11"));
    QVERIFY(d.store.LoadAssignmentsNotesAndStudySessions());
    QVERIFY(!fillAndSave(d.store, Writer::Assignment, 3, 0));
    QCOMPARE(d.read(QStringLiteral("Assignments.txt")), assignments);
    // Other files are written as usual.
    QVERIFY(fillAndSave(d.store, Writer::Task, 1, 0));
}

// Only 0 appends. With two records in the file, 5 would leave a gap, 3 is the next free number but
// still not an existing record, and -1 is no place at all. Each refused save shows one message and
// changes neither file nor counter.
void TestRecordWrite::overwriteBeyondTheEndIsRefused()
{
    Drive d;
    d.write(QStringLiteral("Events.txt"), eventRec(1) + eventRec(2));
    QVERIFY(d.store.LoadEvents());
    QVERIFY(!fillAndSave(d.store, Writer::Event, 5, 5));
    QVERIFY(!fillAndSave(d.store, Writer::Event, 3, 3));
    QVERIFY(!fillAndSave(d.store, Writer::Event, 1, -1));
    QCOMPARE(d.messages.count(), 3);
    QCOMPARE(d.read(QStringLiteral("Events.txt")), eventRec(1) + eventRec(2));
    QCOMPARE(d.store.NextEventRecord(), 3);
}

// With the whole folder gone, both kinds of save show the directory error instead of the file
// error. They must not create the folder again, which the last check confirms.
void TestRecordWrite::missingDataFolderShowsDirectoryError()
{
    Drive d;
    QVERIFY(d.store.LoadTasks());
    QVERIFY(QDir(d.paths.DataPath).removeRecursively());
    QVERIFY(!fillAndSave(d.store, Writer::Task, 1, 0));
    QVERIFY(!d.store.SaveTermsAndClasses());
    QCOMPARE(d.messages.count(), 2);
    QCOMPARE(d.messages.last().title, QStringLiteral("Brindlecove - Directory Error"));
    QCOMPARE(d.store.NextTaskRecord(), 1);
    QVERIFY(!d.store.changed(RecordFile::Tasks));
    QVERIFY(!QFileInfo::exists(d.paths.DataPath));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestRecordWrite)

} // namespace tst_record_write
#include "tst_record_write.moc"
