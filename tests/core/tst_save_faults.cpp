// Saving when the file system fails: a full disk, a short write, an I/O
// error, a failed sync or rename, a read-only file, a save cut off by a kill.
// Runs under the file-system fault library.

#include "data_paths.h"
#include "drive/whole_file.h"
#include "fs_fault.h"
#include "preferences.h"
#include "record_store.h"
#include "record_test_fixture.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>


#include <sys/wait.h>
#include <unistd.h>

namespace tst_save_faults {

namespace {

using Drive = RecordDrive;

const QString kTasks = QStringLiteral("Tasks.txt");
const QString kTerms = QStringLiteral("Terms.txt");
const QString kClasses = QStringLiteral("Classes.txt");

QStringList reloadedTaskIds(const DataPaths &paths)
{
    RecordStore fresh(paths);
    fresh.LoadTasks();
    return fresh.tasks.TaskID.items();
}

// Terms.txt and Classes.txt as loaded, with one term and one class changed in
// the lists; returns the files' bytes before the save.
QByteArray termsAndClassesToSave(Drive &d)
{
    d.write(kTerms, termRec("1", "Spring") + termRec("2", "Fall"));
    d.write(kClasses, classRec("10", "1", "Math"));
    if (!d.store.LoadTermsAndClasses())
        return {};
    d.store.terms.TermName.replace(2, QStringLiteral("Autumn"));
    d.store.classes.ClassName.replace(1, QStringLiteral("Algebra"));
    return d.read(kTerms) + d.read(kClasses);
}

QStringList dataFolderFiles(const Drive &d) { return QDir(d.paths.DataPath).entryList(QDir::Files, QDir::Name); }

QStringList backupFolderFiles(const Drive &d)
{
    return QDir(d.paths.BackupPath).entryList(QDir::Files, QDir::Name);
}

QString taskGeneration(const Drive &d, int n) { return d.paths.backupFile(QStringLiteral("Tasks_backup%1.txt").arg(n)); }

// Tasks.txt changed, with three backup generations holding "1", "2" and "3".
bool tasksWithThreeGenerations(Drive &d)
{
    d.write(kTasks, taskRec(1) + taskRec(2));
    for (int n = 1; n <= 3; ++n) {
        QFile f(taskGeneration(d, n));
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::number(n)) != 1)
            return false;
    }
    d.store.state(RecordFile::Tasks).changed = true;
    return true;
}

// Saves Terms.txt and Classes.txt in a child process that `fault` kills:
// whether it was killed.
bool termsAndClassesSaveKilledAt(const char *fault, Drive &d)
{
    const pid_t child = ::fork();
    if (child == 0) {
        FsFault armed(fault, d.paths.DataPath);
        d.store.SaveTermsAndClasses();
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

class TestSaveFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void init() { REQUIRE_FS_FAULT(); }

    void wholeFileSavesSyncFileAndFolder();
    void failedPreferencesSaveKeepsTheOldFile_data();
    void failedPreferencesSaveKeepsTheOldFile();
    void folderSync_data();
    void folderSync();
    void failedTermsAndClassesSaveKeepsFilesWhole_data();
    void failedTermsAndClassesSaveKeepsFilesWhole();
    void killedSaveLeavesFilesWholeAndItsLeftoverGoes();
    void halfWrittenJournalEntryIsPassedOver();
    void journalNameThatIsALinkIsNeverFollowed_data();
    void journalNameThatIsALinkIsNeverFollowed();
    void fileNotReadAgainIsToldInTheSameBox();
    void failedRecordWriteLeavesTheFileAsItWas_data();
    void failedRecordWriteLeavesTheFileAsItWas();
    void failedPutBackRefusesTheFile_data();
    void failedPutBackRefusesTheFile();
    void failedBackupCopyKeepsTheGenerations_data();
    void failedBackupCopyKeepsTheGenerations();
    void killedRotationLosesNoGeneration_data();
    void killedRotationLosesNoGeneration();
    void failedShiftLosesNoGeneration_data();
    void failedShiftLosesNoGeneration();
    void readOnlyRecordFilesLoad();
};

void TestSaveFaults::wholeFileSavesSyncFileAndFolder()
{
    Drive d;
    termsAndClassesToSave(d);
    const Folder &prefs = d.paths.data();
    // The file, then the folder after the rename.
    QCOMPARE(countCalls("fsync", d.paths.DataPath, [&] { QVERIFY(WritePreferences(prefs, somePreferences("A"))); }), 2);
    // For each of the two files the same, after its old bytes were kept in
    // the save journal (synced, the folder too for the first); the journal,
    // emptied at the end, once more.
    QCOMPARE(countCalls("fsync", d.paths.DataPath, [&] { QVERIFY(d.store.SaveTermsAndClasses()); }), 8);
    QCOMPARE(countCalls("fsync", d.path(kTerms), [&] { QVERIFY(d.store.SaveTermsAndClasses()); }), 1);
}

void TestSaveFaults::failedPreferencesSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("full disk") << QByteArray("write:1+:ENOSPC");
    QTest::newRow("short write, then full") << QByteArray("short:1,write:2+:ENOSPC");
    QTest::newRow("quota") << QByteArray("write:1+:EDQUOT");
    QTest::newRow("I/O error on write") << QByteArray("write:1:EIO");
    QTest::newRow("sync fails") << QByteArray("fsync:1:EIO");
    QTest::newRow("commit fails") << QByteArray("rename:1:EIO");
    QTest::newRow("temporary file cannot be made") << QByteArray("openwrite:1:EACCES");
}

void TestSaveFaults::failedPreferencesSaveKeepsTheOldFile()
{
    QFETCH(QByteArray, fault);
    Drive d;
    const Folder &path = d.paths.data();
    QVERIFY(WritePreferences(path, somePreferences(QStringLiteral("Spring"))));
    const QByteArray before = d.read(kPreferencesFileName);
    QVERIFY(before.size() > 150);

    FsFault armed(fault.constData(), d.paths.DataPath);
    QVERIFY(armed.armed());
    QVERIFY(!WritePreferences(path, somePreferences(QStringLiteral("Fall semester"))));
    QVERIFY(armed.fired() >= 1);
    QCOMPARE(d.read(kPreferencesFileName), before);
    QCOMPARE(dataFolderFiles(d), QStringList{kPreferencesFileName});
}

void TestSaveFaults::folderSync_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("saved");
    QTest::newRow("I/O error: reported") << QByteArray("fsync:2:EIO") << false;
    QTest::newRow("folder sync not supported: no failure") << QByteArray("fsync:2:EINVAL") << true;
}

void TestSaveFaults::folderSync()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, saved);
    Drive d;
    const Folder &path = d.paths.data();
    QVERIFY(WritePreferences(path, somePreferences(QStringLiteral("Spring"))));
    FsFault armed(fault.constData(), d.paths.DataPath);
    QCOMPARE(WritePreferences(path, somePreferences(QStringLiteral("Fall"))), saved);
    QCOMPARE(armed.fired(), 1);
    // The folder is synced after the new file took the old one's place.
    QCOMPARE(d.read(kPreferencesFileName), preferencesText(somePreferences(QStringLiteral("Fall"))));
}

void TestSaveFaults::failedTermsAndClassesSaveKeepsFilesWhole_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("failing"); // the file whose calls fail
    // Each save: write, sync the file, commit, sync the folder.
    QTest::newRow("Terms.txt: full disk") << QByteArray("write:1+:ENOSPC") << kTerms;
    QTest::newRow("Terms.txt: sync fails") << QByteArray("fsync:1:EIO") << kTerms;
    QTest::newRow("Terms.txt: commit fails") << QByteArray("rename:1:EIO") << kTerms;
    QTest::newRow("Classes.txt: short write, then full") << QByteArray("short:1,write:2+:ENOSPC") << kClasses;
    QTest::newRow("Classes.txt: sync fails") << QByteArray("fsync:1:EIO") << kClasses;
    QTest::newRow("Classes.txt: commit fails") << QByteArray("rename:1:EXDEV") << kClasses;
}

void TestSaveFaults::failedTermsAndClassesSaveKeepsFilesWhole()
{
    QFETCH(QByteArray, fault);
    QFETCH(QString, failing);
    Drive d;
    const QByteArray terms = termRec("1", "Spring") + termRec("2", "Fall");
    const QByteArray classes = classRec("10", "1", "Math");
    termsAndClassesToSave(d);
    {
        FsFault armed(fault.constData(), d.path(failing));
        QVERIFY(!d.store.SaveTermsAndClasses());
        QVERIFY(armed.fired() >= 1);
    }
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), failing));
    // Both files as they were, also when Terms.txt was saved first; the
    // lists, counters and flags are what the files hold.
    QCOMPARE(d.read(kTerms), terms);
    QCOMPARE(d.read(kClasses), classes);
    QCOMPARE(d.store.NextTermRecord(), 3);
    QCOMPARE(d.store.NextClassRecord(), 2);
    QVERIFY(!d.store.changed(RecordFile::Terms));
    QVERIFY(!d.store.changed(RecordFile::Classes));
    QCOMPARE(d.store.terms.TermName.items(), QStringList({"Spring", "Fall"}));
    QCOMPARE(d.store.classes.ClassName.items(), QStringList{"Math"});
    QCOMPARE(dataFolderFiles(d), QStringList({kClasses, kTerms}));

    // Once the disk is well again the same save goes through.
    d.messages.clear();
    d.store.terms.TermName.replace(2, QStringLiteral("Autumn"));
    d.store.classes.ClassName.replace(1, QStringLiteral("Algebra"));
    QVERIFY(d.store.SaveTermsAndClasses());
    QCOMPARE(d.read(kTerms), termRec("1", "Spring") + termRec("2", "Autumn"));
    QCOMPARE(d.read(kClasses), classRec("10", "1", "Algebra"));
    QCOMPARE(d.messages.count(), 0);
    QCOMPARE(dataFolderFiles(d), QStringList({kClasses, kTerms}));
}

void TestSaveFaults::killedSaveLeavesFilesWholeAndItsLeftoverGoes()
{
    Drive d;
    const QByteArray before = termsAndClassesToSave(d);
    QVERIFY(!before.isEmpty());

    // The program is killed just before the rename that would put the new
    // Terms.txt in place.
    QVERIFY(termsAndClassesSaveKilledAt("rename:1:KILL", d));

    QCOMPARE(d.read(kTerms) + d.read(kClasses), before);
    const QStringList files = dataFolderFiles(d);
    QCOMPARE(files.size(), 4);
    QCOMPARE(files.at(1), kSaveJournalFileName);
    QVERIFY(isLeftoverSaveFile(files.at(3), kTerms));

    // The next start removes the temporary file and puts back what the
    // journal holds (Terms.txt as it still is), and the journal goes.
    QCOMPARE(RemoveLeftoverSaveFiles(d.paths), 1);
    RecordStore fresh(d.paths);
    QVERIFY(fresh.PutBackUnfinishedSave());
    QCOMPARE(dataFolderFiles(d), QStringList({kClasses, kTerms}));
    QCOMPARE(d.read(kTerms) + d.read(kClasses), before);
    QVERIFY(fresh.LoadTermsAndClasses());
    QCOMPARE(fresh.terms.TermName.items(), QStringList({"Spring", "Fall"}));
}

// Killed while the journal entry of the second file is half written (a
// write cut short, the rest never made): the next start puts back the first
// file from its whole entry and passes over the half one.
void TestSaveFaults::halfWrittenJournalEntryIsPassedOver()
{
    Drive d;
    const QByteArray before = termsAndClassesToSave(d);
    QVERIFY(!before.isEmpty());
    // Writes: Terms.txt's entry, the new Terms.txt, Classes.txt's entry.
    QVERIFY(termsAndClassesSaveKilledAt("short:3,write:4:KILL", d));
    QCOMPARE(d.read(kTerms), termRec("1", "Spring") + termRec("2", "Autumn"));
    const QByteArray journal = d.read(kSaveJournalFileName);
    QVERIFY(journal.size() > d.read(kTerms).size());

    QCOMPARE(RemoveLeftoverSaveFiles(d.paths), 0);
    RecordStore restarted(d.paths);
    QVERIFY(restarted.PutBackUnfinishedSave());
    QCOMPARE(d.read(kTerms) + d.read(kClasses), before);
    QCOMPARE(dataFolderFiles(d), QStringList({kClasses, kTerms}));
    QCOMPARE(d.messages.count(), 0);
}

void TestSaveFaults::journalNameThatIsALinkIsNeverFollowed_data()
{
    QTest::addColumn<bool>("inside"); // the link leads to Tasks.txt itself, else out of the data folder
    QTest::newRow("a link to a file outside") << false;
    QTest::newRow("a link to a record file") << true;
}

// A link in the journal's place is never written through, nor read: the save
// is refused with the file's box and writes nothing; the start says the
// journal cannot be read, and puts nothing back.
void TestSaveFaults::journalNameThatIsALinkIsNeverFollowed()
{
    QFETCH(bool, inside);
    Drive d;
    d.write(kTasks, taskRec(1));
    QVERIFY(d.store.LoadTasks());
    const QString outside = QDir(d.drive.root()).filePath(QStringLiteral("outside.txt"));
    QFile out(outside);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write("mine") == 4);
    out.close();
    QVERIFY(QFile::link(inside ? kTasks : outside, d.path(kSaveJournalFileName)));

    QVERIFY(!saveTask(d.store, 2, 0));
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), kTasks));
    QCOMPARE(d.read(kTasks), taskRec(1));
    QCOMPARE(readAll(outside), QByteArray("mine"));
    QVERIFY(QFileInfo(d.path(kSaveJournalFileName)).isSymLink());

    RecordStore restarted(d.paths);
    QVERIFY(!restarted.PutBackUnfinishedSave());
    QCOMPARE(d.messages.count(), 2);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("reading"), kSaveJournalFileName));
    QCOMPARE(d.read(kTasks), taskRec(1));
    QCOMPARE(readAll(outside), QByteArray("mine"));
}

// An assignment and its note saved together, the assignment's write failing:
// the note is put back, and the homework files are read again; the study
// sessions, damaged, cannot be, and the save's one box says so.
void TestSaveFaults::fileNotReadAgainIsToldInTheSameBox()
{
    Drive d;
    d.write(kTerms, termRec("1", "Spring"));
    d.write(kClasses, classRec("10", "1", "Math"));
    const QString assignmentsFile = QStringLiteral("Assignments.txt");
    const QString notesFile = QStringLiteral("Notes.txt");
    d.write(assignmentsFile, assignmentRec(1, "10"));
    d.write(notesFile, noteRec(1, "1"));
    d.write(QStringLiteral("StudySessions.txt"), sessionRec(1, "1") + sessionRec(2, "x"));
    d.store.ActiveTermID = 1;
    QVERIFY(d.store.LoadTermsAndClasses());
    QVERIFY(!d.store.LoadAssignmentsNotesAndStudySessions()); // the damaged session is named
    d.messages.clear();
    const QByteArray assignments = d.read(assignmentsFile);
    const QByteArray notes = d.read(notesFile);

    {
        FsFault armed("write:1:EIO", d.path(assignmentsFile));
        QVERIFY(!d.store.saveTogether([&] {
            d.store.CurrentNote = NoteBuffer{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Changed")};
            AssignmentBuffer &a = d.store.CurrentAssignment;
            a = AssignmentBuffer{};
            a.CurrentAssignmentRecordNo = a.CurrentAssignmentID = QStringLiteral("1");
            a.CurrentAssignmentClassLink = QStringLiteral("10");
            a.CurrentAssignmentDate = QDate(2008, 3, 29);
            a.CurrentAssignmentDescription = QStringLiteral("Changed");
            return d.store.SaveNoteRecord(1) && d.store.SaveAssignmentRecord(1);
        }));
        QCOMPARE(armed.fired(), 1);
    }
    QCOMPARE(d.read(notesFile), notes);
    QCOMPARE(d.read(assignmentsFile), assignments);
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().text,
             fileErrorText(QStringLiteral("writing"), assignmentsFile,
                           QStringLiteral("Reading the file StudySessions.txt again afterwards failed as well: "
                                          "Brindlecove shows its records only as far as they could be read.")));
    QCOMPARE(d.store.assignments.AssignmentDescription.items(), QStringList{QStringLiteral("Homework")});
}

void TestSaveFaults::failedRecordWriteLeavesTheFileAsItWas_data()
{
    QTest::addColumn<int>("recordNo");
    QTest::addColumn<QByteArray>("fault");
    for (int recordNo : {0, 2}) {
        const char *what = recordNo == 0 ? "append" : "overwrite";
        QTest::addRow("%s: full disk", what) << recordNo << QByteArray("write:1:ENOSPC");
        QTest::addRow("%s: short write, then full", what) << recordNo << QByteArray("short:1,write:2:ENOSPC");
        QTest::addRow("%s: I/O error", what) << recordNo << QByteArray("write:1:EIO");
        QTest::addRow("%s: sync fails after a complete write", what) << recordNo << QByteArray("fsync:1:EIO");
    }
}

void TestSaveFaults::failedRecordWriteLeavesTheFileAsItWas()
{
    QFETCH(int, recordNo);
    QFETCH(QByteArray, fault);
    Drive d;
    // Three tasks and the start of a fourth that an earlier run left cut
    // off: an append covers those bytes.
    const QByteArray before = taskRec(1) + taskRec(2) + taskRec(3) + QByteArray("4    4    ");
    d.write(kTasks, before);
    QVERIFY(d.store.LoadTasks());
    QVERIFY(saveTask(d.store, 1, 1));
    QVERIFY(d.store.changed(RecordFile::Tasks));
    const QByteArray saved = d.read(kTasks);

    {
        FsFault armed(fault.constData(), d.path(kTasks));
        QVERIFY(!saveTask(d.store, recordNo == 0 ? 4 : 22, recordNo));
        QVERIFY(armed.fired() >= 1);
    }
    QCOMPARE(d.read(kTasks), saved);
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), kTasks));
    QCOMPARE(d.store.NextTaskRecord(), 4);
    QVERIFY(!d.store.changed(RecordFile::Tasks));
    // The record reported as not saved is not there after a restart.
    QCOMPARE(reloadedTaskIds(d.paths), QStringList({"1", "2", "3"}));

    // The file is still written to; an append takes the same number.
    QVERIFY(saveTask(d.store, recordNo == 0 ? 4 : 22, recordNo));
    QCOMPARE(d.store.NextTaskRecord(), recordNo == 0 ? 5 : 4);
    QCOMPARE(reloadedTaskIds(d.paths), recordNo == 0 ? QStringList({"1", "2", "3", "4"})
                                                     : QStringList({"1", "22", "3"}));
}

void TestSaveFaults::failedPutBackRefusesTheFile_data()
{
    QTest::addColumn<int>("recordNo");
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("append: the disk stays unsyncable") << 0 << QByteArray("fsync:1+:EIO");
    QTest::newRow("append: cannot be cut off again") << 0 << QByteArray("fsync:1,truncate:1");
    QTest::newRow("overwrite: old bytes cannot be written back") << 2 << QByteArray("fsync:1,write:2:EIO");
}

void TestSaveFaults::failedPutBackRefusesTheFile()
{
    QFETCH(int, recordNo);
    QFETCH(QByteArray, fault);
    Drive d;
    d.write(kTasks, taskRec(1) + taskRec(2));
    QVERIFY(d.store.LoadTasks());
    {
        FsFault armed(fault.constData(), d.path(kTasks));
        QVERIFY(!saveTask(d.store, 3, recordNo));
    }
    QCOMPARE(d.messages.count(), 1);
    QVERIFY(d.store.state(RecordFile::Tasks).refused);
    QCOMPARE(d.store.NextTaskRecord(), 3);

    // What the file holds is unknown now: it is not touched again this run.
    FsFault watch("", d.path(kTasks));
    QVERIFY(!saveTask(d.store, 3, 0));
    QVERIFY(!saveTask(d.store, 1, 1));
    QCOMPARE(watch.calls("openwrite"), 0);
    QCOMPARE(watch.calls("write"), 0);
    QCOMPARE(d.messages.count(), 3);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), kTasks));
}

void TestSaveFaults::failedBackupCopyKeepsTheGenerations_data()
{
    QTest::addColumn<QByteArray>("fault");
    // The copy: made under a temporary name, written, synced; only then do
    // the generations shift.
    QTest::newRow("full disk at once") << QByteArray("write:1+:ENOSPC");
    QTest::newRow("full disk part way") << QByteArray("short:1,write:2+:ENOSPC");
    QTest::newRow("I/O error") << QByteArray("write:1+:EIO");
    QTest::newRow("copy cannot be made") << QByteArray("openwrite:1:EACCES");
    QTest::newRow("copy's sync fails") << QByteArray("fsync:1:EIO");
}

void TestSaveFaults::failedBackupCopyKeepsTheGenerations()
{
    QFETCH(QByteArray, fault);
    Drive d;
    QVERIFY(tasksWithThreeGenerations(d));
    {
        FsFault armed(fault.constData(), d.paths.BackupPath);
        QVERIFY(RotateBackups(d.paths, d.store));
        QVERIFY(armed.fired() >= 1);
    }
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(readAll(taskGeneration(d, n)), QByteArray::number(n));
    QCOMPARE(backupFolderFiles(d), QStringList({"Tasks_backup1.txt", "Tasks_backup2.txt", "Tasks_backup3.txt"}));

    // The next exit rotates as usual.
    QVERIFY(RotateBackups(d.paths, d.store));
    QCOMPARE(readAll(taskGeneration(d, 1)), d.read(kTasks));
    QCOMPARE(readAll(taskGeneration(d, 2)), QByteArray("1"));
}

void TestSaveFaults::killedRotationLosesNoGeneration_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArrayList>("generations");
    QTest::addColumn<bool>("copyLeft"); // the copy, under its temporary name
    QTest::addColumn<QByteArrayList>("afterNext"); // the generations after the next exit with a change
    const QByteArray data = taskRec(1) + taskRec(2);
    const QByteArray none("(missing)");
    // The copy is made, written and synced under a temporary name; then the
    // generations shift (renames 1 and 2) and the copy takes the newest one's
    // name (rename 3); last the folder is synced.
    QTest::newRow("at making the copy") << QByteArray("openwrite:1:KILL") << QByteArrayList{"1", "2", "3"} << false
                                        << QByteArrayList{data, "1", "2"};
    QTest::newRow("at writing the copy") << QByteArray("write:1:KILL") << QByteArrayList{"1", "2", "3"} << true
                                         << QByteArrayList{data, "1", "2"};
    QTest::newRow("at the copy's sync") << QByteArray("fsync:1:KILL") << QByteArrayList{"1", "2", "3"} << true
                                        << QByteArrayList{data, "1", "2"};
    QTest::newRow("at the shift of the second") << QByteArray("rename:1:KILL") << QByteArrayList{"1", "2", "3"}
                                                << true << QByteArrayList{data, "1", "2"};
    QTest::newRow("at the shift of the newest") << QByteArray("rename:2:KILL") << QByteArrayList{"1", none, "2"}
                                                << true << QByteArrayList{data, "1", "2"};
    QTest::newRow("at the copy taking the newest's name")
        << QByteArray("rename:3:KILL") << QByteArrayList{none, "1", "2"} << true << QByteArrayList{data, none, "1"};
    QTest::newRow("at the folder sync after the shift")
        << QByteArray("fsync:2:KILL") << QByteArrayList{data, "1", "2"} << false << QByteArrayList{data, data, "1"};
}

void TestSaveFaults::killedRotationLosesNoGeneration()
{
    QFETCH(QByteArray, fault);
    QFETCH(QByteArrayList, generations);
    QFETCH(bool, copyLeft);
    QFETCH(QByteArrayList, afterNext);
    Drive d;
    QVERIFY(tasksWithThreeGenerations(d));

    // The program is killed at that call: what is on the disk then.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        FsFault armed(fault.constData(), d.paths.BackupPath);
        RotateBackups(d.paths, d.store);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // Each generation is in its old place or its new one; only the oldest
    // may be gone. The copy, if any, lies under its temporary name.
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(readAll(taskGeneration(d, n)), generations.at(n - 1));
    const int generationCount = int(generations.size() - generations.count("(missing)"));
    QStringList files = backupFolderFiles(d);
    QCOMPARE(files.size(), generationCount + (copyLeft ? 1 : 0));
    if (copyLeft)
        QVERIFY(isLeftoverSaveFile(files.at(0), kTasks));

    // The next start, then an exit that changed nothing: nothing stray is
    // left, and the generations stay as the kill left them.
    {
        DataPaths paths;
        QVERIFY(InitDataPaths(d.drive.env(), paths));
        QCOMPARE(RemoveLeftoverSaveFiles(paths), copyLeft ? 1 : 0);
        RecordStore unchanged(paths);
        QVERIFY(unchanged.LoadTasks());
        QVERIFY(RotateBackups(paths, unchanged));
    }
    QCOMPARE(backupFolderFiles(d).size(), generationCount);
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(readAll(taskGeneration(d, n)), generations.at(n - 1));

    // An exit with a change rotates as usual.
    QVERIFY(RotateBackups(d.paths, d.store));
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(readAll(taskGeneration(d, n)), afterNext.at(n - 1));
    QCOMPARE(backupFolderFiles(d).size(), int(afterNext.size() - afterNext.count("(missing)")));
}

void TestSaveFaults::failedShiftLosesNoGeneration_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArrayList>("generations");
    QTest::addColumn<QByteArrayList>("afterNext"); // the generations after the next exit
    const QByteArray data = taskRec(1) + taskRec(2);
    const QByteArray none("(missing)");
    // Renames: 2 -> 3, 1 -> 2, copy -> 1.
    QTest::newRow("second to third") << QByteArray("rename:1:EIO") << QByteArrayList{"1", "2", "3"}
                                     << QByteArrayList{data, "1", "2"};
    QTest::newRow("second to third, read-only folder")
        << QByteArray("rename:1:EROFS") << QByteArrayList{"1", "2", "3"} << QByteArrayList{data, "1", "2"};
    QTest::newRow("newest to second") << QByteArray("rename:2:EIO") << QByteArrayList{"1", none, "2"}
                                      << QByteArrayList{data, "1", "2"};
    QTest::newRow("copy to newest") << QByteArray("rename:3:ENOSPC") << QByteArrayList{none, "1", "2"}
                                    << QByteArrayList{data, none, "1"};
    QTest::newRow("every shift") << QByteArray("rename:1+:EXDEV") << QByteArrayList{"1", "2", "3"}
                                 << QByteArrayList{"1", "2", "3"};
}

void TestSaveFaults::failedShiftLosesNoGeneration()
{
    QFETCH(QByteArray, fault);
    QFETCH(QByteArrayList, generations);
    QFETCH(QByteArrayList, afterNext);
    Drive d;
    QVERIFY(tasksWithThreeGenerations(d));
    {
        FsFault armed(fault.constData(), d.paths.BackupPath);
        QVERIFY(RotateBackups(d.paths, d.store));
        QCOMPARE(armed.fired(), 1);
    }
    // Each generation is in its old place or its new one, and the copy went:
    // nothing stray is left in the folder.
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(readAll(taskGeneration(d, n)), generations.at(n - 1));
    QCOMPARE(backupFolderFiles(d).size(), int(generations.size() - generations.count("(missing)")));

    // The next exit shifts what is there (unless the fault stays).
    {
        FsFault armed(fault.endsWith("+:EXDEV") ? fault.constData() : "", d.paths.BackupPath);
        QVERIFY(RotateBackups(d.paths, d.store));
    }
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(readAll(taskGeneration(d, n)), afterNext.at(n - 1));
    QCOMPARE(backupFolderFiles(d).size(), int(afterNext.size() - afterNext.count("(missing)")));
}

void TestSaveFaults::readOnlyRecordFilesLoad()
{
    Drive d;
    d.write(kTerms, termRec("1", "Spring"));
    d.write(kClasses, classRec("10", "1", "Math"));
    d.write(QStringLiteral("Assignments.txt"), assignmentRec(1, "10"));
    d.write(QStringLiteral("StudySessions.txt"), sessionRec(1, "1"));
    d.write(QStringLiteral("Notes.txt"), noteRec(1, "1"));
    d.write(kTasks, taskRec(1));
    d.write(QStringLiteral("Events.txt"), eventRec(1));

    // Every file in the data folder may only be read (for root too).
    FsFault readOnly("openwrite:1+:EACCES", d.paths.DataPath);
    d.store.ActiveTermID = 1;
    QVERIFY(d.store.LoadTermsAndClasses());
    QVERIFY(d.store.LoadAssignmentsNotesAndStudySessions());
    QVERIFY(d.store.LoadTasks());
    QVERIFY(d.store.LoadEvents());
    QVERIFY(d.store.ReadNoteRecord(1));
    QCOMPARE(readOnly.calls("openwrite"), 0);
    QCOMPARE(d.messages.count(), 0);
    QCOMPARE(d.store.terms.count(), 1);
    QCOMPARE(d.store.classes.count(), 1);
    QCOMPARE(d.store.assignments.count(), 1);
    QCOMPARE(d.store.studySessions.count(), 1);
    QCOMPARE(d.store.notes.count(), 1);
    QCOMPARE(d.store.tasks.count(), 1);
    QCOMPARE(d.store.events.count(), 1);
    QCOMPARE(d.store.CurrentNote.CurrentNoteText, QStringLiteral("Read chapter 4"));

    // Writing is what fails, and is reported.
    QVERIFY(!saveTask(d.store, 2, 0));
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), kTasks));
    QCOMPARE(d.read(kTasks), taskRec(1));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestSaveFaults)

} // namespace tst_save_faults
#include "tst_save_faults.moc"
