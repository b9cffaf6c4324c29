/*
 * Checks how a record store loads its fixed-size record files, what it leaves out, and how it
 * behaves once a load has failed. The tests write raw record bytes into a data folder, run the
 * store's load calls, then look at the resulting lists, the next-record counters, the per-file
 * state and the messages that were shown. Terms and classes are loaded first and the active term
 * is set next, because the assignment load picks its records through both. Sessions are in turn
 * kept only when they link to a loaded assignment. Later tests cover record limits, single note
 * reads, the current directory, large files and edits after a load.
 */
#include "record_store.h"
#include "record_test_fixture.h"
#include "test_main.h"
#include "test_support.h"
#include "values/codec1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tst_record_load {

namespace {

// Adds a full load to the shared fixture. The results of the single loads are ignored on purpose
// of reaching every file: a failure in one group must not keep the later groups from being tried,
// which failedLoadRefusesWrites relies on.
struct Drive : RecordDrive
{
    void loadAll(int activeTerm)
    {
        // Order matters here: assignments are matched to classes, and classes to the active term,
        // so both must be in place before the assignment load runs. Tasks and events depend on
        // neither.
        store.LoadTermsAndClasses();
        store.ActiveTermID = activeTerm;
        store.LoadAssignmentsNotesAndStudySessions();
        store.LoadTasks();
        store.LoadEvents();
    }
};


// Term 1 active with classes 10 (live) and 11 (deleted); term 2 with class 20.
void writeSchedule(const Drive &d)
{
    d.write(QStringLiteral("Terms.txt"), termRec("1", "Spring") + termRec("2", "Fall"));
    // Class 11 counts as deleted because its name is the deletion mark. It keeps a valid ID and
    // term link, so tests can tell a deleted class from an unreadable one.
    d.write(QStringLiteral("Classes.txt"), classRec("10", "1", "Math") + classRec("11", "1", "DELETED RECORD")
                                               + classRec("20", "2", "History"));
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and its
// partner then runs once per row, reading the columns with QFETCH under the same names and types.
class TestRecordLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so that all of them work under the same locale.
    void initTestCase() { useTestLocale(); }

    void missingFileIsCreatedEmpty_data();
    void missingFileIsCreatedEmpty();
    void trailingPartialRecordIsNeitherLoadedNorCounted();
    void deletedRecordsAreCountedButNotLoaded();
    void dateSeparatorsBecomeSlashes_data();
    void dateSeparatorsBecomeSlashes();
    void onlyTrailingBlanksAreRemoved();
    void fieldsLoadIntoTheirLists();
    void assignmentAndSessionFilters();
    void noteIndexCoversEveryTerm();
    void noActiveTermLoadsNoAssignments();
    void duplicateIdsLoadEachRecordOnce_data();
    void duplicateIdsLoadEachRecordOnce();
    void unreadableLinkFailsTheLoad_data();
    void unreadableLinkFailsTheLoad();
    void failedLoadRefusesWrites_data();
    void failedLoadRefusesWrites();
    void folderWhereAFileShouldBe();
    void missingDataFolderShowsDirectoryError();
    void fullFileLoadsAndOverfullFails();
    void fileErrorMessageClearsOnlyItsFlag();
    void recordNumbers_data();
    void recordNumbers();
    void readNoteRecord();
    void currentDirectoryStaysPut();
    void largeFilesLoadWhole();
    void loadedListsAfterEditsAndClears();
    void failedNoteReadLeavesNoStaleNote_data();
    void failedNoteReadLeavesNoStaleNote();
};

void TestRecordLoad::missingFileIsCreatedEmpty_data()
{
    // The column holds the enum value as a plain int, which needs no metatype registration. The
    // row is named after the file, so a failure says which one it was.
    QTest::addColumn<int>("file");
    for (int f = 0; f < kRecordFileCount; ++f)
        QTest::newRow(qPrintable(recordFileName(RecordFile(f)))) << f;
}

void TestRecordLoad::missingFileIsCreatedEmpty()
{
    QFETCH(int, file);
    Drive d;
    // Nothing is written beforehand, so the load meets a folder without record files. It has to
    // create them rather than report an error.
    d.loadAll(1);
    const QFileInfo info(d.paths.dataFile(recordFileName(RecordFile(file))));
    QVERIFY(info.isFile());
    QCOMPARE(info.size(), 0);
    // An empty file holds 0 records, so the next record to write is number 1.
    QCOMPARE(d.store.state(RecordFile(file)).next, 1);
    QCOMPARE(d.messages.count(), 0);
}

void TestRecordLoad::trailingPartialRecordIsNeitherLoadedNorCounted()
{
    Drive d;
    // A task record is 1000 bytes, so this file has 2300: two whole records and 300 bytes of a
    // third. Only whole records count, which makes the next number 2300 / 1000 + 1 = 3.
    d.write(QStringLiteral("Tasks.txt"), taskRec(1) + taskRec(2) + taskRec(3).left(300));
    QVERIFY(d.store.LoadTasks());
    QCOMPARE(d.store.tasks.count(), 2);
    QCOMPARE(d.store.NextTaskRecord(), 3);

    // The next append starts at the partial record.
    d.store.CurrentTask.CurrentTaskRecordNo = d.store.CurrentTask.CurrentTaskID = QStringLiteral("3");
    d.store.CurrentTask.CurrentTaskDate = QDate(2008, 4, 1);
    d.store.CurrentTask.CurrentTaskDescription = QStringLiteral("New");
    // Record number 0 asks for an append. The new record takes number 3 and starts at byte (3 - 1)
    // * 1000 = 2000, right over the 300 leftover bytes.
    QVERIFY(d.store.SaveTaskRecord(0));
    const QByteArray bytes = d.read(QStringLiteral("Tasks.txt"));
    // 3000 bytes, not 3300: had the append gone to the end of the file, each later record would
    // sit 300 bytes off its computed place.
    QCOMPARE(bytes.size(), 3000);
    // Fields are padded with blanks to their width. The record number takes bytes 0 to 4 of the
    // record, and the description begins at byte 10, hence 2010 below.
    QCOMPARE(bytes.mid(2000, 5), QByteArray("3    "));
    QCOMPARE(bytes.mid(2010, 4), QByteArray("New "));
}

void TestRecordLoad::deletedRecordsAreCountedButNotLoaded()
{
    Drive d;
    writeSchedule(d);
    // Each file gets its deleted record at a different place (task 3, event 2, assignment 4), so
    // an ID list that skips the wrong record cannot match.
    auto task = [](int i) { return taskRec(i, i == 3 ? "DELETED RECORD" : "Task"); };
    auto event = [](int i) { return eventRec(i, i == 2 ? "DELETED RECORD" : "Event"); };
    auto assignment = [](int i) { return assignmentRec(i, "10", i == 4 ? "DELETED RECORD" : "Read"); };
    d.write(QStringLiteral("Tasks.txt"), recordsOf(5, task));
    d.write(QStringLiteral("Events.txt"), recordsOf(5, event));
    d.write(QStringLiteral("Assignments.txt"), recordsOf(5, assignment));
    d.loadAll(1);

    QCOMPARE(d.store.tasks.TaskID.items(), QStringList({"1", "2", "4", "5"}));
    // Five records are stored and four loaded, yet the next number is 6. Counting only the live
    // ones would give 5, and the next append would overwrite the stored record 5.
    QCOMPARE(d.store.NextTaskRecord(), 6);
    QCOMPARE(d.store.events.EventID.items(), QStringList({"1", "3", "4", "5"}));
    QCOMPARE(d.store.NextEventRecord(), 6);
    QCOMPARE(d.store.assignments.AssignmentID.items(), QStringList({"1", "2", "3", "5"}));
    QCOMPARE(d.store.NextAssignmentRecord(), 6);
    // A description that merely contains the mark is live.
    Drive e;
    // The whole field must equal the mark. A leading blank is part of the text, since loading
    // strips only trailing ones, and one extra letter is enough to make the task live.
    e.write(QStringLiteral("Tasks.txt"), taskRec(1, " DELETED RECORD") + taskRec(2, "DELETED RECORDS"));
    QVERIFY(e.store.LoadTasks());
    QCOMPARE(e.store.tasks.count(), 2);
}

void TestRecordLoad::dateSeparatorsBecomeSlashes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("dots") << "2008.03.29" << "2008/03/29";
    QTest::newRow("dashes") << "2008-03-29" << "2008/03/29";
    QTest::newRow("mixed") << "2008.03-29" << "2008/03/29";
    QTest::newRow("slashes") << "2008/03/29" << "2008/03/29";
    // Only the separators are replaced. Text that is no date passes through unchanged and does not
    // fail the load.
    QTest::newRow("not a date kept") << "soon" << "soon";
}

void TestRecordLoad::dateSeparatorsBecomeSlashes()
{
    QFETCH(QString, stored);
    QFETCH(QString, loaded);
    const QByteArray s = stored.toLatin1();
    Drive d;
    // Class 10 belongs to term 1, assignment 1 to class 10 and session 1 to assignment 1. Without
    // that chain the assignment and the session would be filtered out and their dates could not be
    // checked.
    d.write(QStringLiteral("Terms.txt"), termRec("1", "Spring", s, s));
    d.write(QStringLiteral("Classes.txt"), classRec("10", "1", "Math"));
    d.write(QStringLiteral("Assignments.txt"), assignmentRec(1, "10", "Read", s));
    d.write(QStringLiteral("StudySessions.txt"), sessionRec(1, "1", s));
    d.write(QStringLiteral("Tasks.txt"), taskRec(1, "Task", s));
    d.write(QStringLiteral("Events.txt"), eventRec(1, "Event", s, s));
    d.loadAll(1);
    QCOMPARE(d.messages.count(), 0);
    QCOMPARE(d.store.terms.TermStart.at(1), loaded);
    QCOMPARE(d.store.terms.TermEnd.at(1), loaded);
    QCOMPARE(d.store.assignments.AssignmentDate.at(1), loaded);
    QCOMPARE(d.store.studySessions.StudySessionDate.at(1), loaded);
    QCOMPARE(d.store.tasks.TaskDate.at(1), loaded);
    QCOMPARE(d.store.events.EventDate.at(1), loaded);
    QCOMPARE(d.store.events.EventEndDate.at(1), loaded);
}

void TestRecordLoad::onlyTrailingBlanksAreRemoved()
{
    Drive d;
    // Leading blanks stay, a field of only blanks is empty, NUL and tab are
    // not blanks, and Windows-1252 bytes decode.
    d.write(QStringLiteral("Tasks.txt"),
            recordOf(1000, '\0',
                     {{0, 5, "1"}, {5, 5, "1"}, {10, 60, "  indented  "}, {70, 5, ""}, {75, 15, "2008/03/29"},
                      {90, 10, "\tTab"}, {100, 10, "Caf\xe9 \x80"}, {110, 5, "False"}}));
    // Each entry above is an offset, a width and a text. The rest of the 1000 bytes is filled with
    // NUL, which is how a field that was never written differs from one that was written empty.
    QVERIFY(d.store.LoadTasks());
    // The two leading blanks stay while the trailing ones go, both the two in the text and the
    // padding up to the 60-byte width.
    QCOMPARE(d.store.tasks.TaskDescription.at(1), QStringLiteral("  indented"));
    QCOMPARE(d.store.tasks.TaskDateExists.at(1), QString());
    QCOMPARE(d.store.tasks.TaskType.at(1), QStringLiteral("\tTab"));
    // Byte 0xE9 is é in Latin-1 as well, but 0x80 is the euro sign only in Windows-1252. A Latin-1
    // decoder would pass the first and fail on the second.
    QCOMPARE(d.store.tasks.TaskPriority.at(1), QString::fromUtf8("Café €"));
    // The notes and reminder fields were never written: NUL bytes stay.
    QCOMPARE(d.store.tasks.TaskReminder.at(1), QString(20, QChar(0)));
}

void TestRecordLoad::fieldsLoadIntoTheirLists()
{
    Drive d;
    writeSchedule(d);
    d.write(QStringLiteral("Assignments.txt"), assignmentRec(1, "10"));
    d.write(QStringLiteral("StudySessions.txt"), sessionRec(1, "1"));
    d.write(QStringLiteral("Notes.txt"), noteRec(1, "1"));
    d.write(QStringLiteral("Tasks.txt"), taskRec(1));
    d.write(QStringLiteral("Events.txt"), eventRec(1));
    d.loadAll(1);
    QCOMPARE(d.messages.count(), 0);

    // List positions start at 1, like record numbers, so at(1) is the first record and at(3) is
    // class 20. items() gives the same content as an ordinary QStringList.
    const RecordStore &s = d.store;
    QCOMPARE(s.terms.TermName.items(), QStringList({"Spring", "Fall"}));
    QCOMPARE(s.terms.TermEnd.at(2), QStringLiteral("2008/06/30"));
    // Three links for three stored classes: the deleted class 11 stays in the class lists, unlike
    // deleted assignments, tasks and events, which are dropped on load.
    QCOMPARE(s.classes.ClassTermLink.items(), QStringList({"1", "1", "2"}));
    QCOMPARE(s.classes.ClassForeColor.at(3), QStringLiteral("Black"));
    QCOMPARE(s.classes.ClassBackColor.at(3), QStringLiteral("White"));
    QCOMPARE(s.NextClassRecord(), 4);

    // The fields are gathered in one list and compared together, so a value that lands in a
    // neighbouring list, or a field cut at the wrong offset, shows up at its position.
    const QStringList assignment = {s.assignments.AssignmentRecordNo.at(1),  s.assignments.AssignmentID.at(1),
                                    s.assignments.AssignmentClassLink.at(1), s.assignments.AssignmentDate.at(1),
                                    s.assignments.AssignmentType.at(1),      s.assignments.AssignmentDifficulty.at(1),
                                    s.assignments.AssignmentEstTime.at(1),   s.assignments.AssignmentDescription.at(1),
                                    s.assignments.AssignmentDone.at(1),      s.assignments.AssignmentGrade.at(1),
                                    s.assignments.AssignmentWeight.at(1),    s.assignments.AssignmentReminder.at(1)};
    QCOMPARE(assignment, QStringList({"1", "1", "10", "2008/03/29", "Test", "Hard", "01 : 30", "Homework", "False",
                                      "B+", "10", "2 Days"}));
    QCOMPARE(QStringList({s.studySessions.StudySessionRecordNo.at(1), s.studySessions.StudySessionLinkID.at(1),
                          s.studySessions.StudySessionLength.at(1), s.studySessions.StudySessionDate.at(1)}),
             QStringList({"1", "1", "00 : 45", "2008/03/20"}));
    QCOMPARE(QStringList({s.notes.NoteRecordNo.at(1), s.notes.NoteLinkID.at(1)}), QStringList({"1", "1"}));
    QCOMPARE(QStringList({s.tasks.TaskRecordNo.at(1), s.tasks.TaskID.at(1), s.tasks.TaskDescription.at(1),
                          s.tasks.TaskDateExists.at(1), s.tasks.TaskDate.at(1), s.tasks.TaskType.at(1),
                          s.tasks.TaskPriority.at(1), s.tasks.TaskDone.at(1), s.tasks.TaskNotes.at(1),
                          s.tasks.TaskReminder.at(1)}),
             QStringList({"1", "1", "Buy paper", "True", "2008/03/29", "School", "High", "False", "notes", "3 Days"}));
    // The sample record uses values that mostly differ from field to field, such as \"First\" for
    // the repeat number and \"TFTFTFF\" for the daily pattern, so swapped fields are noticed.
    QCOMPARE(QStringList({s.events.EventRecordNo.at(1), s.events.EventID.at(1), s.events.EventDate.at(1),
                          s.events.EventDescription.at(1), s.events.EventType.at(1), s.events.EventTime.at(1),
                          s.events.EventRecurrence.at(1), s.events.EventSameDate.at(1),
                          s.events.EventRepeatNumber.at(1), s.events.EventRepeatDay.at(1),
                          s.events.EventRepeatDaily.at(1), s.events.EventEnd.at(1), s.events.EventEndDate.at(1),
                          s.events.EventNotes.at(1), s.events.EventReminder.at(1)}),
             QStringList({"1", "1", "2008/03/29", "Concert", "Personal", "7:30 pm", "Day", "False", "First", "Day",
                          "TFTFTFF", "True", "2008/12/31", "bring tickets", "1 Day"}));
}

void TestRecordLoad::assignmentAndSessionFilters()
{
    Drive d;
    writeSchedule(d);
    // With term 1 active, records 1 and 5 remain. Records 2, 3, 4 and 6 each fail for one reason
    // only, named beside them, and none of those reasons is an error.
    d.write(QStringLiteral("Assignments.txt"),
            assignmentRec(1, "10")                       // live class of the active term
                + assignmentRec(2, "11")                 // deleted class
                + assignmentRec(3, "20")                 // class of another term
                + assignmentRec(4, "10", "DELETED RECORD") // deleted assignment
                + assignmentRec(5, " 10 ")               // link with surrounding blanks
                + assignmentRec(6, "99"));               // no such class
    // Sessions 1, 7 and 8 link to the loaded assignments 1 and 5. Links -1 and 0 name no
    // assignment, and links 2, 3 and 4 name assignments that were filtered out, so those sessions
    // are skipped without a message.
    d.write(QStringLiteral("StudySessions.txt"), sessionRec(1, "1") + sessionRec(2, "-1") + sessionRec(3, "0")
                                                     + sessionRec(4, "2") + sessionRec(5, "3") + sessionRec(6, "4")
                                                     + sessionRec(7, "5") + sessionRec(8, "01"));
    d.loadAll(1);
    QCOMPARE(d.messages.count(), 0);
    QCOMPARE(d.store.assignments.AssignmentID.items(), QStringList({"1", "5"}));
    // Links are compared as numbers: "01" is assignment 1.
    QCOMPARE(d.store.studySessions.StudySessionRecordNo.items(), QStringList({"1", "7", "8"}));
    // The counter covers the skipped sessions too: eight stored records make the next number 9.
    QCOMPARE(d.store.NextStudySessionRecord(), 9);
}

void TestRecordLoad::noteIndexCoversEveryTerm()
{
    Drive d;
    writeSchedule(d);
    // Assignment 2 belongs to class 20 in term 2, so it is not loaded while term 1 is active. Its
    // note must be indexed all the same.
    d.write(QStringLiteral("Assignments.txt"), assignmentRec(1, "10") + assignmentRec(2, "20"));
    d.write(QStringLiteral("Notes.txt"), noteRec(1, "1") + noteRec(2, "0", "") + noteRec(3, "2") + noteRec(4, " 00"));
    d.loadAll(1);
    // Notes are not filtered by term. Records 2 and 4 are left out because their links are the
    // number 0; \" 00\" shows that the link is read as a number and not compared as text.
    QCOMPARE(d.store.notes.NoteRecordNo.items(), QStringList({"1", "3"}));
    QCOMPARE(d.store.notes.NoteLinkID.items(), QStringList({"1", "2"}));
    QCOMPARE(d.store.NextNoteRecord(), 5);
}

void TestRecordLoad::noActiveTermLoadsNoAssignments()
{
    Drive d;
    writeSchedule(d);
    d.write(QStringLiteral("Assignments.txt"), assignmentRec(1, "10") + assignmentRec(2, "20"));
    d.write(QStringLiteral("StudySessions.txt"), sessionRec(1, "1") + sessionRec(2, "2"));
    d.write(QStringLiteral("Notes.txt"), noteRec(1, "1") + noteRec(2, "2"));
    // Term 0 matches no class here, so no assignment qualifies and no session has an assignment to
    // link to. That is a normal state and shows no message.
    d.loadAll(0);
    QCOMPARE(d.messages.count(), 0);
    QCOMPARE(d.store.assignments.count(), 0);
    QCOMPARE(d.store.studySessions.count(), 0);
    // Both notes are still indexed, and the counters below still follow the files: two records
    // each, so 3 comes next.
    QCOMPARE(d.store.notes.count(), 2);
    QCOMPARE(d.store.NextAssignmentRecord(), 3);
    QCOMPARE(d.store.NextStudySessionRecord(), 3);
}

void TestRecordLoad::duplicateIdsLoadEachRecordOnce_data()
{
    QTest::addColumn<int>("n");
    // Two is the smallest duplicate. With a hundred, loading an assignment once per matching class
    // would yield 100 * 100 = 10,000 entries, and the sessions would multiply in the same way.
    QTest::newRow("two") << 2;
    QTest::newRow("a hundred") << 100;
}

void TestRecordLoad::duplicateIdsLoadEachRecordOnce()
{
    // Damaged files: n classes of the active term share ID 10, n assignments
    // share ID 1 and n sessions are linked to it. Each record loads once.
    QFETCH(int, n);
    Drive d;
    d.write(QStringLiteral("Terms.txt"), termRec("1", "Spring"));
    d.write(QStringLiteral("Classes.txt"), recordsOf(n, [](int) { return classRec("10", "1", "Math"); }));
    d.write(QStringLiteral("Assignments.txt"), recordsOf(n, [](int i) {
        // Bytes 5 to 9 hold the assignment ID. Exactly five bytes are replaced by five, since any
        // other length would shift every following field and record.
        QByteArray rec = assignmentRec(i, "10");
        return rec.replace(5, 5, "1    ");
    }));
    d.write(QStringLiteral("StudySessions.txt"), recordsOf(n, [](int i) { return sessionRec(i, "1"); }));
    d.loadAll(1);
    QCOMPARE(d.store.classes.count(), n);
    QCOMPARE(d.store.assignments.count(), n);
    // The record numbers still run from 1 to n although the IDs are equal, so the last entry
    // proves that file order is kept and that the entries are different records.
    QCOMPARE(d.store.assignments.AssignmentRecordNo.at(n), QString::number(n));
    QCOMPARE(d.store.studySessions.count(), n);
    QCOMPARE(d.store.studySessions.StudySessionRecordNo.at(n), QString::number(n));
    QCOMPARE(d.messages.count(), 0);
}

void TestRecordLoad::unreadableLinkFailsTheLoad_data()
{
    QTest::addColumn<QByteArray>("classes");
    QTest::addColumn<QByteArray>("assignmentsFile");
    QTest::addColumn<QByteArray>("sessionsFile");
    QTest::addColumn<QString>("failedFile");
    QTest::addColumn<QStringList>("assignmentIds");
    QTest::addColumn<int>("sessionCount");

    // In the rows below, assignmentIds and sessionCount give what is already in the lists when the
    // load stops. Records taken before the unreadable value stay loaded.
    const QByteArray good = classRec("10", "1", "Math");
    const QByteArray live = assignmentRec(1, "10");
    const QByteArray sessions = sessionRec(1, "1");
    // The bad class comes after the matching one, so assignment 1 is already in the list when the
    // load fails. The error names Assignments.txt, because class links are first read as numbers
    // while assignments are matched.
    QTest::newRow("class with empty ID") << QByteArray(good + classRec("", "1", "Art")) << live << sessions
                                         << "Assignments.txt" << QStringList{"1"} << 0;
    // Here the bad class comes first, so the load fails before class 10 is reached and no
    // assignment is kept. The order of the two records is the only reason for the different
    // result.
    QTest::newRow("class with empty term link") << QByteArray(classRec("12", "", "Art") + good) << live << sessions
                                                << "Assignments.txt" << QStringList{} << 0;
    QTest::newRow("class with non-numeric ID") << QByteArray(classRec("x", "1", "Art") + good) << live << sessions
                                               << "Assignments.txt" << QStringList{} << 0;
    // A deletion mark does not excuse a class from having a readable ID: the numbers are read
    // before the mark can rule the class out.
    QTest::newRow("deleted class with empty ID still counts")
        << QByteArray(classRec("", "1", "DELETED RECORD") + good) << live << sessions << "Assignments.txt"
        << QStringList{} << 0;
    QTest::newRow("empty class link") << good << assignmentRec(1, "") << sessions << "Assignments.txt"
                                      << QStringList{} << 0;
    // A deleted assignment is skipped before its link or the classes are looked at. Neither its
    // empty link nor the unreadable class matters then, and the load succeeds with empty lists.
    QTest::newRow("only deleted assignments read") << QByteArray(good + classRec("", "", "Art"))
                                                   << assignmentRec(1, "", "DELETED RECORD") << sessions << QString()
                                                   << QStringList{} << 0;
    // The first session is loaded before the second one fails, hence a count of 1.
    QTest::newRow("non-numeric session link") << good << live << QByteArray(sessions + sessionRec(2, "abc"))
                                              << "StudySessions.txt" << QStringList{"1"} << 1;
    QTest::newRow("empty session link") << good << live << sessionRec(1, "") << "StudySessions.txt"
                                        << QStringList{"1"} << 0;
    // 99999 consists of digits only but lies above 32767, the largest record number, so it counts
    // as unreadable.
    QTest::newRow("session link out of range") << good << live << sessionRec(1, "99999") << "StudySessions.txt"
                                                << QStringList{"1"} << 0;
    // Assignment 2 has a good class link and is loaded with its empty ID. Session 1 matches
    // assignment 1 and is kept, then the comparison with the empty ID fails the load, so session 2
    // is not kept and the error names StudySessions.txt.
    QTest::newRow("loaded assignment with empty ID")
        << good << QByteArray(live + recordOf(160, '\0', {{5, 5, ""}, {10, 5, "10"}, {57, 50, "No number"}}))
        << QByteArray(sessionRec(1, "1") + sessionRec(2, "1")) << "StudySessions.txt" << QStringList{"1", ""} << 1;
}

void TestRecordLoad::unreadableLinkFailsTheLoad()
{
    QFETCH(QByteArray, classes);
    QFETCH(QByteArray, assignmentsFile);
    QFETCH(QByteArray, sessionsFile);
    QFETCH(QString, failedFile);
    QFETCH(QStringList, assignmentIds);
    QFETCH(int, sessionCount);

    Drive d;
    d.write(QStringLiteral("Terms.txt"), termRec("1", "Spring"));
    d.write(QStringLiteral("Classes.txt"), classes);
    d.write(QStringLiteral("Assignments.txt"), assignmentsFile);
    d.write(QStringLiteral("Notes.txt"), noteRec(1, "1"));
    d.write(QStringLiteral("StudySessions.txt"), sessionsFile);
    // This load succeeds even in the rows with unreadable class IDs or term links, because it
    // stores them as text. They fail only in the next load, which needs them as numbers.
    QVERIFY(d.store.LoadTermsAndClasses());
    d.store.ActiveTermID = 1;
    const bool ok = d.store.LoadAssignmentsNotesAndStudySessions();

    QCOMPARE(ok, failedFile.isEmpty());
    QCOMPARE(d.store.assignments.AssignmentID.items(), assignmentIds);
    QCOMPARE(d.store.studySessions.count(), sessionCount);
    if (failedFile.isEmpty()) {
        QCOMPARE(d.messages.count(), 0);
        return;
    }
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().title, QStringLiteral("Brindlecove - File Read Error"));
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("reading"), failedFile));
    QCOMPARE(d.messages.last().icon, MessageIcon::Exclamation);
    // The read order is assignments, notes, sessions. A failure in the first therefore leaves the
    // note index empty, while a failure in the last finds it already filled.
    if (failedFile == QLatin1String("Assignments.txt"))
        QCOMPARE(d.store.notes.count(), 0); // the files after it are not read
    else
        QCOMPARE(d.store.notes.count(), 1);
    // The counters follow the file sizes even though the load stopped.
    QCOMPARE(d.store.NextAssignmentRecord(), int(assignmentsFile.size() / 160) + 1);
    // Assignment records are 160 bytes and session records 55, so two sessions give 110 / 55 + 1 =
    // 3. The note counter is right as well, even where the notes were not read.
    QCOMPARE(d.store.NextStudySessionRecord(), int(sessionsFile.size() / 55) + 1);
    QCOMPARE(d.store.NextNoteRecord(), 2);
}

void TestRecordLoad::failedLoadRefusesWrites_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("refused");
    // The loads form groups: terms then classes; assignments, notes, then sessions; tasks alone;
    // events alone. A failure refuses writes to the failing file and to those after it in its
    // group, whose contents were not loaded either.
    QTest::newRow("Terms.txt") << "Terms.txt" << QStringList{"Terms.txt", "Classes.txt"};
    QTest::newRow("Classes.txt") << "Classes.txt" << QStringList{"Classes.txt"};
    QTest::newRow("Assignments.txt") << "Assignments.txt"
                                     << QStringList{"Assignments.txt", "Notes.txt", "StudySessions.txt"};
    QTest::newRow("Notes.txt") << "Notes.txt" << QStringList{"Notes.txt", "StudySessions.txt"};
    QTest::newRow("StudySessions.txt") << "StudySessions.txt" << QStringList{"StudySessions.txt"};
    QTest::newRow("Tasks.txt") << "Tasks.txt" << QStringList{"Tasks.txt"};
    QTest::newRow("Events.txt") << "Events.txt" << QStringList{"Events.txt"};
}

void TestRecordLoad::failedLoadRefusesWrites()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, refused);
    Drive d;
    writeSchedule(d);
    d.write(QStringLiteral("Assignments.txt"), assignmentRec(1, "10"));
    d.write(QStringLiteral("Notes.txt"), noteRec(1, "1"));
    d.write(QStringLiteral("StudySessions.txt"), sessionRec(1, "1"));
    d.write(QStringLiteral("Tasks.txt"), taskRec(1));
    d.write(QStringLiteral("Events.txt"), eventRec(1));
    // The failing file is a folder in place of the file.
    const QString path = d.paths.dataFile(failing);
    // A folder cannot be opened as a file, so this forces a read error without depending on file
    // permissions. The file has to go first, since mkdir fails while the name is taken.
    QFile::remove(path);
    QVERIFY(QDir().mkdir(path));
    d.loadAll(1);

    // One message in total: the other files of the group are refused silently, and the remaining
    // groups load without trouble.
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("reading"), failing));
    for (int f = 0; f < kRecordFileCount; ++f) {
        const QString name = recordFileName(RecordFile(f));
        // Compares in both directions, so a file refused without need fails the test just like one
        // that should be refused and is not.
        QCOMPARE(d.store.state(RecordFile(f)).refused, refused.contains(name));
    }
}

void TestRecordLoad::folderWhereAFileShouldBe()
{
    Drive d;
    QVERIFY(QDir().mkdir(d.paths.dataFile(QStringLiteral("Tasks.txt"))));
    QVERIFY(!d.store.LoadTasks());
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("reading"), QStringLiteral("Tasks.txt")));
    // The failed load must not replace or remove what it found under the file's name.
    QVERIFY(QFileInfo(d.paths.dataFile(QStringLiteral("Tasks.txt"))).isDir());
}

void TestRecordLoad::missingDataFolderShowsDirectoryError()
{
    Drive d;
    d.write(QStringLiteral("Tasks.txt"), taskRec(1) + taskRec(2));
    const DataPaths paths = d.paths;
    // A copy of the working paths, changed to a folder that does not exist. The original is kept
    // so the store can be pointed back at it later.
    DataPaths elsewhere = paths;
    elsewhere.DataPath = QDir(paths.BaseDataPath).filePath(QStringLiteral("Missing"));
    QVERIFY(!elsewhere.openDataFolder());
    // The copy started out with the dataFolder of the working paths. Dropping it leaves the store
    // nothing of the old folder to work with.
    elsewhere.dataFolder.reset();
    d.store.setPaths(elsewhere);
    QVERIFY(!d.store.LoadTasks());
    QVERIFY(!d.store.LoadTermsAndClasses());
    // One message per load call, and it is the directory error, not the file error that a single
    // unreadable file produces.
    QCOMPARE(d.messages.count(), 2);
    QCOMPARE(d.messages.last().title, QStringLiteral("Brindlecove - Directory Error"));
    QVERIFY(d.messages.last().text.startsWith(QStringLiteral("Error creating or changing the File Directory.")));
    QCOMPARE(d.store.tasks.count(), 0);
    // Missing files are created on load, but a missing data folder is not.
    QVERIFY(!QFileInfo::exists(elsewhere.DataPath));
    // Nothing loaded: an append would land on a stored record, so none is made.
    d.store.setPaths(paths);
    // The folder is reachable again, yet the save is still refused: changing the paths does not
    // undo a failed load, and the file keeps its two records byte for byte.
    d.messages.clear();
    QVERIFY(!d.store.SaveTaskRecord(0));
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), QStringLiteral("Tasks.txt")));
    QCOMPARE(d.read(QStringLiteral("Tasks.txt")), taskRec(1) + taskRec(2));
}

void TestRecordLoad::fullFileLoadsAndOverfullFails()
{
    Drive d;
    QByteArray full;
    full.reserve(qsizetype(kMaxRecords + 1) * 55);
    // Link 0 belongs to no assignment, so the sessions are counted but not kept. That tests the
    // limit without any terms, classes or assignments.
    for (int i = 1; i <= kMaxRecords; ++i)
        full += sessionRec(i, "0");
    d.write(QStringLiteral("StudySessions.txt"), full);
    QVERIFY(d.store.LoadAssignmentsNotesAndStudySessions());
    QCOMPARE(d.messages.count(), 0);
    // kMaxRecords is 32767, the largest number a record can have, so the counter now stands at
    // 32768, a number that cannot be used.
    QCOMPARE(d.store.NextStudySessionRecord(), kMaxRecords + 1);

    // The 32,768th append is refused before anything is written.
    d.store.StudySessionWork.StudySessionWorkRecordNo.append(QStringLiteral("32768"));
    d.store.StudySessionWork.StudySessionWorkLinkID.append(QStringLiteral("1"));
    d.store.StudySessionWork.StudySessionWorkLength.append(QStringLiteral("00 : 30"));
    d.store.StudySessionWork.StudySessionWorkDate.append(QStringLiteral("2008/03/29"));
    // Record number 0 asks for an append, which would become record 32768. Both the counter and
    // the file must be unchanged after the refusal.
    QVERIFY(!d.store.SaveStudySessionRecord(0, 1));
    QCOMPARE(d.messages.count(), 1);
    QVERIFY(d.messages.last().text.startsWith(QStringLiteral("Error writing the file: StudySessions.txt")));
    QVERIFY(d.messages.last().text.contains(QStringLiteral("32,767 records")));
    QCOMPARE(d.store.NextStudySessionRecord(), kMaxRecords + 1);
    QVERIFY(d.read(QStringLiteral("StudySessions.txt")) == full);
    // The last record can still be rewritten in place.
    QVERIFY(d.store.SaveStudySessionRecord(kMaxRecords, 1));
    // The successful rewrite leaves the file marked as changed.
    QVERIFY(d.store.changed(RecordFile::StudySessions));

    // One record more than a record number can address fails the load.
    Drive o;
    // 32768 records are one too many. The load fails with its own explanation in the message
    // instead of loading the first 32767, and later writes are refused.
    o.write(QStringLiteral("StudySessions.txt"), full + sessionRec(kMaxRecords + 1, "0"));
    QVERIFY(!o.store.LoadAssignmentsNotesAndStudySessions());
    QCOMPARE(o.messages.last().text,
             fileErrorText(QStringLiteral("reading"), QStringLiteral("StudySessions.txt"),
                           QStringLiteral("The file holds more than 32,767 records, more than the planner can keep.")));
    QVERIFY(o.store.state(RecordFile::StudySessions).refused);
}

void TestRecordLoad::fileErrorMessageClearsOnlyItsFlag()
{
    Drive d;
    // Both flags are set by hand, so the test can tell clearing the named file's flag from
    // clearing all of them.
    d.store.state(RecordFile::Notes).changed = true;
    d.store.state(RecordFile::Tasks).changed = true;
    d.store.FileErrorMessage(QStringLiteral("Notes.txt"), QStringLiteral("writing"));
    QCOMPARE(d.messages.count(), 1);
    // The title is the same for reading and writing; only the text says which of the two failed.
    QCOMPARE(d.messages.last().title, QStringLiteral("Brindlecove - File Read Error"));
    QVERIFY(d.messages.last().text.startsWith(QStringLiteral("Error writing the file: Notes.txt")));
    QCOMPARE(d.messages.last().icon, MessageIcon::Exclamation);
    QCOMPARE(d.messages.last().buttons, MessageButtons::Ok);
    QVERIFY(!d.store.changed(RecordFile::Notes));
    QVERIFY(d.store.changed(RecordFile::Tasks));
    // Another name (letter case included) clears nothing.
    d.store.FileErrorMessage(QStringLiteral("tasks.txt"), QStringLiteral("reading"));
    QVERIFY(d.store.changed(RecordFile::Tasks));
}

void TestRecordLoad::recordNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    // Valid numbers are those of a signed 16-bit integer, -32768 to 32767, with optional sign,
    // leading zeros and surrounding white space. Anything else is refused as a whole: \"12a\" does
    // not become 12.
    QTest::newRow("plain") << "12" << true << 12;
    QTest::newRow("blanks around") << " 12  " << true << 12;
    // White space around a number is broader than the blanks stripped from text fields: tab and
    // no-break space are accepted here too.
    QTest::newRow("tab and no-break space") << QString::fromUtf8("\t7\u00a0") << true << 7;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("removed link") << "-1" << true << -1;
    QTest::newRow("plus sign") << "+5" << true << 5;
    QTest::newRow("largest") << "32767" << true << 32767;
    QTest::newRow("smallest") << "-32768" << true << -32768;
    QTest::newRow("too large") << "32768" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("letters") << "12a" << false << 0;
    QTest::newRow("decimal") << "1.5" << false << 0;
}

void TestRecordLoad::recordNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int n = 0;
    QCOMPARE(encoding::toRecordNumber(text, n), ok);
    // The value is compared only after success; for refused texts the 0 in the table is just a
    // filler.
    if (ok)
        QCOMPARE(n, value);
    // A link field reads the same from the file's bytes.
    RecordDrive d;
    // The text goes through the file's own encoding, in which the no-break space is the single
    // byte 0xA0.
    d.write(QStringLiteral("Notes.txt"), noteRec(1, codec1252::encode(text)));
    // A note link that cannot be read fails the load just as an assignment or session link does. A
    // readable link is indexed unless it is 0, so -1 still counts as one note.
    QCOMPARE(d.store.LoadAssignmentsNotesAndStudySessions(), ok);
    QCOMPARE(d.store.notes.count(), ok && value != 0 ? 1 : 0);
}

void TestRecordLoad::readNoteRecord()
{
    Drive d;
    d.write(QStringLiteral("Notes.txt"), noteRec(1, "4", "First") + noteRec(2, "7", "Line one\r\nLine two  "));
    // Reads one record straight from the file, with no load before it. Record 2 is used because a
    // wrong offset would return record 1 instead.
    QVERIFY(d.store.ReadNoteRecord(2));
    QCOMPARE(d.store.CurrentNote.CurrentNoteRecordNo, QStringLiteral("2"));
    QCOMPARE(d.store.CurrentNote.CurrentNoteLinkID, QStringLiteral("7"));
    // Line breaks inside the note are kept, and only the blanks at its end are stripped.
    QCOMPARE(d.store.CurrentNote.CurrentNoteText, QStringLiteral("Line one\r\nLine two"));
    QCOMPARE(d.messages.count(), 0);
}

void TestRecordLoad::currentDirectoryStaysPut()
{
    // The record routines open files by their full paths and never make the
    // data folder current, also when they fail.
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // Read back instead of reusing the path that was set: the system may report the directory with
    // symbolic links resolved, and the later comparison needs that form.
    const QString current = QDir::currentPath();
    {
        // The inner block ends the fixture's life before the directory is inspected, so anything
        // done on destruction is covered as well.
        Drive d;
        writeSchedule(d);
        d.write(QStringLiteral("Notes.txt"), noteRec(1, "4"));
        d.loadAll(1);
        QVERIFY(d.store.ReadNoteRecord(1));
        QVERIFY(d.store.SaveNoteRecord(1));
        QVERIFY(d.store.SaveTermsAndClasses());
        QVERIFY(RotateBackups(d.paths, d.store));
        // With the data folder gone, the same calls take their failure paths, where a directory
        // change could otherwise go unnoticed.
        QVERIFY(QDir(d.paths.DataPath).removeRecursively());
        d.loadAll(1);
        QVERIFY(!d.store.ReadNoteRecord(1));
        QCOMPARE(QDir::currentPath(), current);
    }
    // A file opened by its bare name would have been created here, so an empty listing shows that
    // full paths were used.
    QCOMPARE(QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Restored before the temporary directory is deleted, since some systems do not remove a
    // directory that is still current, and so later tests start where they expect to.
    QVERIFY(QDir::setCurrent(before));
}

void TestRecordLoad::failedNoteReadLeavesNoStaleNote_data()
{
    QTest::addColumn<int>("recordNo");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("beyond the end") << 3 << QByteArray(noteRec(1, "4") + noteRec(2, "7"));
    // The second record is cut to 700 bytes. A record that is not whole counts as missing, and its
    // readable beginning must not be handed out.
    QTest::newRow("partial record") << 2 << QByteArray(noteRec(1, "4") + noteRec(2, "7").left(700));
    // Record numbers start at 1, so 0 names no record and must not be taken as an offset.
    QTest::newRow("record 0") << 0 << noteRec(1, "4");
    QTest::newRow("empty file") << 1 << QByteArray();
}

void TestRecordLoad::failedNoteReadLeavesNoStaleNote()
{
    QFETCH(int, recordNo);
    QFETCH(QByteArray, file);
    Drive d;
    d.write(QStringLiteral("Notes.txt"), file);
    // Stands for a note read earlier. If a failed read left it in place, it could be shown or
    // saved under the wrong assignment.
    d.store.CurrentNote = {QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("another assignment's note")};
    QVERIFY(!d.store.ReadNoteRecord(recordNo));
    QCOMPARE(d.store.CurrentNote.CurrentNoteRecordNo, QString());
    QCOMPARE(d.store.CurrentNote.CurrentNoteLinkID, QString());
    QCOMPARE(d.store.CurrentNote.CurrentNoteText, QString());
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("reading"), QStringLiteral("Notes.txt")));
}

// Files of many hundred kilobytes: read and kept in many pieces.
void TestRecordLoad::largeFilesLoadWhole()
{
    Drive d;
    const int n = 700;
    d.write(QStringLiteral("Terms.txt"), recordsOf(n, [](int i) { return termRec(QByteArray::number(i), "T"); }));
    d.write(QStringLiteral("Classes.txt"), recordsOf(n, [](int i) {
                // The notes grow from 1 to 499 characters, are empty at record 500 and start
                // again, so neighbouring records differ in length and a mix-up between them is
                // visible.
                return classRec(QByteArray::number(i), "1", "C", QByteArray(i % 500, 'n'));
            }));
    // All assignments share class 3 and all sessions share assignment 5, so everything passes the
    // filters while hundreds of records point at the same target.
    d.write(QStringLiteral("Assignments.txt"), recordsOf(n, [](int i) { return assignmentRec(i, "3"); }));
    d.write(QStringLiteral("Notes.txt"), recordsOf(n, [](int i) { return noteRec(i, QByteArray::number(i)); }));
    d.write(QStringLiteral("StudySessions.txt"), recordsOf(n, [](int i) { return sessionRec(i, "5"); }));
    d.write(QStringLiteral("Tasks.txt"), recordsOf(n, [](int i) {
                // Odd tasks are deleted, which leaves 350 of 700. The live ones are 2, 4, 6 and so
                // on, so list position i holds task 2 * i.
                return taskRec(i, i % 2 ? QByteArray("DELETED RECORD") : "Task " + QByteArray::number(i));
            }));
    d.write(QStringLiteral("Events.txt"), recordsOf(n, [](int i) {
                // Mixed separators make every date need conversion: record 31 is stored as
                // 2001.01-02 and loads as 2001/01/02.
                return eventRec(i, "Event", QByteArray::number(2000 + i % 30) + ".01-02");
            }));
    d.loadAll(1);
    QCOMPARE(d.messages.count(), 0);

    const RecordStore &s = d.store;
    QCOMPARE(s.terms.count(), n);
    QCOMPARE(s.classes.count(), n);
    QCOMPARE(s.assignments.count(), n);
    QCOMPARE(s.notes.count(), n);
    QCOMPARE(s.studySessions.count(), n);
    QCOMPARE(s.tasks.count(), n / 2);
    QCOMPARE(s.events.count(), n);
    // Every position is checked, not just the ends, because an error where two pieces of a file
    // meet would spoil only a few records in the middle.
    for (int i = 1; i <= n; ++i) {
        QCOMPARE(s.terms.TermID.at(i), QString::number(i));
        QCOMPARE(s.classes.ClassNotes.at(i), QString(i % 500, QLatin1Char('n')));
        QCOMPARE(s.classes.ClassBackColor.at(i), QStringLiteral("White"));
        QCOMPARE(s.notes.NoteLinkID.at(i), QString::number(i));
        QCOMPARE(s.studySessions.StudySessionRecordNo.at(i), QString::number(i));
        QCOMPARE(s.events.EventDate.at(i), QString::number(2000 + i % 30) + QStringLiteral("/01/02"));
        QCOMPARE(s.events.EventReminder.at(i), QStringLiteral("1 Day"));
    }
    for (int i = 1; i <= n / 2; ++i) {
        QCOMPARE(s.tasks.TaskID.at(i), QString::number(2 * i));
        QCOMPARE(s.tasks.TaskDescription.at(i), QStringLiteral("Task ") + QString::number(2 * i));
        QCOMPARE(s.tasks.TaskNotes.at(i), QStringLiteral("notes"));
        QCOMPARE(s.tasks.TaskReminder.at(i), QStringLiteral("3 Days"));
    }
    QCOMPARE(s.assignments.AssignmentID.at(n), QString::number(n));
    QCOMPARE(s.assignments.AssignmentReminder.at(n), QStringLiteral("2 Days"));
    QCOMPARE(s.studySessions.StudySessionDate.at(n), QStringLiteral("2008/03/20"));
}

// The lists of a load stay as they are when other lists are edited or
// emptied, and a list edited after a load reads its edit.
void TestRecordLoad::loadedListsAfterEditsAndClears()
{
    Drive d;
    writeSchedule(d);
    d.write(QStringLiteral("Assignments.txt"), assignmentRec(1, "10", "Essay") + assignmentRec(2, "10", "Lab"));
    d.write(QStringLiteral("Tasks.txt"), taskRec(1, "First") + taskRec(2, "Second") + taskRec(3, "Third"));
    d.loadAll(1);

    TaskLists &t = d.store.tasks;
    // Edits position 2, which moves to position 1 once the first task is removed. The edit must
    // travel with its task.
    t.TaskDescription.replace(2, QStringLiteral("Edited"));
    // The ten task lists are parallel: one position describes one task across all of them.
    // Removing from only some would pair the fields of different tasks.
    for (FieldList *list : {&t.TaskRecordNo, &t.TaskID, &t.TaskDescription, &t.TaskDateExists, &t.TaskDate,
                            &t.TaskType, &t.TaskPriority, &t.TaskDone, &t.TaskNotes, &t.TaskReminder})
        list->removeAt(1);
    QCOMPARE(t.TaskDescription.items(), QStringList({"Edited", "Third"}));
    QCOMPARE(t.TaskID.items(), QStringList({"2", "3"}));

    // The assignments were chosen by means of these lists, but must not depend on them once
    // loaded, so their texts have to survive the clearing.
    d.store.classes.clear();
    d.store.terms.clear();
    QCOMPARE(d.store.assignments.AssignmentDescription.items(), QStringList({"Essay", "Lab"}));

    // Loading the assignments again after emptying them gives the same lists.
    d.store.assignments.clear();
    d.store.notes.clear();
    d.store.studySessions.clear();
    writeSchedule(d);
    // The classes were cleared above, so they have to be loaded again before the assignments, or
    // no assignment would find its class. ActiveTermID still holds 1 from the first load.
    QVERIFY(d.store.LoadTermsAndClasses());
    QVERIFY(d.store.LoadAssignmentsNotesAndStudySessions());
    QCOMPARE(d.store.assignments.AssignmentDescription.items(), QStringList({"Essay", "Lab"}));
    QCOMPARE(d.store.classes.ClassName.items(), QStringList({"Math", "DELETED RECORD", "History"}));
    // The reload covers only terms, classes, assignments, notes and sessions, so the edited task
    // lists keep their edit and their removed entry.
    QCOMPARE(t.TaskDescription.items(), QStringList({"Edited", "Third"}));
}

// The test class is declared in a .cpp file, so the code that moc generates for Q_OBJECT has to be
// included at the end of this same file; without it the program does not link.
BRINDLECOVE_TEST_GUILESS_MAIN(TestRecordLoad)

} // namespace tst_record_load
#include "tst_record_load.moc"
