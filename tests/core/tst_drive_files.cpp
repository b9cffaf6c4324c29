// The files in the data folder as a prepared or damaged drive may hold them:
// links that lead off the drive, a data folder that is itself a link, and
// named pipes where files should be. Nothing is written through a link out of
// the data folder, and no read waits on something that is not a file.

#include "data_paths.h"
#include "drive/whole_file.h"
#include "preferences.h"
#include "program_settings.h"
#include "record_store.h"
#include "record_test_fixture.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace tst_drive_files {

namespace {

using Drive = RecordDrive;

const QString kTasks = QStringLiteral("Tasks.txt");
const QString kTerms = QStringLiteral("Terms.txt");
// The marker that stands for a file of the user's. Tests compare it byte for byte after each
// session, so even a truncated or appended write through a link shows up.
const QByteArray kOutside = "the user's own file, off the drive\n";

// A failed QVERIFY or QCOMPARE in here returns from this helper only: the failure is recorded, but
// the calling test runs on. Opening follows links, so the path given decides whether a link's
// target is what gets written.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Follows links, as any plain open does. A path that can't be opened, such as a dangling link,
// gives the marker text instead of an empty array, so an absent file and an empty one compare
// differently.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A named pipe at `path` that no one writes to: opening it for reading the
// usual way waits for a writer for ever.
void makePipe(const QString &path) { QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

// Ends the test program should a read wait after all, so that the test fails
// rather than hangs.
struct HangGuard
{
    // The default action of SIGALRM ends the process, so a read blocked on a pipe stops the whole
    // run after 60 seconds.
    HangGuard() { ::alarm(60); }
    // Cancels the pending alarm. Without this, a test that had already passed would leave the
    // alarm running and it would end a later one. It also runs when a failed check returns early.
    ~HangGuard() { ::alarm(0); }
};

} // namespace

class TestDriveFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void recordFileLinkedOffTheDriveIsRefused_data();
    void recordFileLinkedOffTheDriveIsRefused();
    void termsLinkedOffTheDriveAreNeverWritten();
    void linkInsideTheDataFolderIsFollowed();
    void preferencesLinkedOffTheDrive();
    void backupLinkedOffTheDriveIsNeverWritten();
    void dataFolderThatIsALinkKeepsWorking();
    void pipesWhereFilesShouldBe();
    void everyFileThroughEachLinkShape_data();
    void everyFileThroughEachLinkShape();
};

void TestDriveFiles::recordFileLinkedOffTheDriveIsRefused_data()
{
    // A dangling link needs its own row because a write through it would create the target: there
    // is no old content to compare, only a file that must not appear.
    QTest::addColumn<bool>("dangling");
    QTest::newRow("link to a file off the drive") << false;
    QTest::newRow("link to a file not yet made off the drive") << true;
}

void TestDriveFiles::recordFileLinkedOffTheDriveIsRefused()
{
    QFETCH(bool, dangling);
    Drive d;
    QTemporaryDir home;
    const QString outside = home.filePath(QStringLiteral("bashrc"));
    // In the dangling row the target is left out; the link below can still be made, since a
    // symbolic link may name a path that does not exist.
    if (!dangling)
        writeFile(outside, taskRec(1) + taskRec(2));
    // QFile::link takes the target first and the name of the new link second.
    QVERIFY(QFile::link(outside, d.path(kTasks)));

    // Neither read nor written: refused with the file's message, for the run.
    QVERIFY(!d.store.LoadTasks());
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("reading"), kTasks));
    QCOMPARE(d.store.tasks.count(), 0);
    // The record file stays refused after the failed load, and the message now names writing
    // instead of reading.
    QVERIFY(!saveTask(d.store, 3, 0));
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("writing"), kTasks));

    // Even a store that never loaded it does not write through the link.
    RecordStore other(d.paths);
    // This store has no earlier failed load to remember, so the refusal has to come from the save
    // itself looking at the link.
    QVERIFY(!saveTask(other, 1, 0));
    // With a real target both records must be unchanged; with a dangling one the marker proves
    // that the save did not create the file.
    QCOMPARE(readFile(outside), dangling ? QByteArray("<missing>") : taskRec(1) + taskRec(2));
    QVERIFY(QFileInfo(d.path(kTasks)).isSymLink());
}

void TestDriveFiles::termsLinkedOffTheDriveAreNeverWritten()
{
    Drive d;
    QTemporaryDir home;
    const QString outside = home.filePath(QStringLiteral("profile"));
    writeFile(outside, kOutside);
    QVERIFY(QFile::link(outside, d.path(kTerms)));
    QVERIFY(!d.store.LoadTermsAndClasses());
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("reading"), kTerms));
    // A term is spread over parallel lists, so one entry goes onto each of the four to keep them
    // the same length.
    d.store.terms.TermID.append(QStringLiteral("1"));
    d.store.terms.TermName.append(QStringLiteral("$(touch OWNED)"));
    d.store.terms.TermStart.append(QStringLiteral("2026/01/12"));
    d.store.terms.TermEnd.append(QStringLiteral("2026/05/29"));
    QVERIFY(!d.store.SaveTermsAndClasses());
    QCOMPARE(readFile(outside), kOutside);

    // The whole-file save itself replaces such a link, never what it leads to.
    QVERIFY(saveWholeFile(d.path(kTerms), termRec("1", "Spring")));
    // The link was swapped for a regular file: the outside bytes stand, the path is no longer a
    // link, and the new record is found under the data folder's own name.
    QCOMPARE(readFile(outside), kOutside);
    QVERIFY(!QFileInfo(d.path(kTerms)).isSymLink());
    QCOMPARE(d.read(kTerms), termRec("1", "Spring"));
}

void TestDriveFiles::linkInsideTheDataFolderIsFollowed()
{
    Drive d;
    const QString real = d.path(QStringLiteral("Tasks-kept.txt"));
    writeFile(real, taskRec(1));
    // The target is relative, so it is resolved against the folder that holds the link and stays
    // inside the data folder.
    QVERIFY(QFile::link(QStringLiteral("Tasks-kept.txt"), d.path(kTasks)));
    QVERIFY(d.store.LoadTasks());
    QCOMPARE(d.store.tasks.count(), 1);
    QVERIFY(saveTask(d.store, 2, 0));
    // Read by the real name, not through the link: one record of 1000 bytes was there and the save
    // added another, so 2000 shows that the target itself grew.
    QCOMPARE(readFile(real).size(), 2000);
    QCOMPARE(d.messages.count(), 0);

    // A whole-file save writes the file the link leads to.
    QVERIFY(QFile::link(QStringLiteral("Terms-kept.txt"), d.path(kTerms)));
    writeFile(d.path(QStringLiteral("Terms-kept.txt")), termRec("1", "Old"));
    QVERIFY(saveWholeFile(d.path(kTerms), termRec("1", "New")));
    // Unlike a link that leads off the drive, this one must survive the save, with the new bytes
    // in the file behind it.
    QVERIFY(QFileInfo(d.path(kTerms)).isSymLink());
    QCOMPARE(readFile(d.path(QStringLiteral("Terms-kept.txt"))), termRec("1", "New"));
}

void TestDriveFiles::preferencesLinkedOffTheDrive()
{
    Drive d;
    QTemporaryDir home;
    const QString bashrc = home.filePath(QStringLiteral(".bashrc"));
    // Valid preferences with a value other than the default: were the link followed, Monday would
    // be read instead of Sunday.
    writeFile(bashrc, "FormMainState=2\r\nStartDayofWeek=Monday\r\n");
    const QString prefs = d.path(kPreferencesFileName);
    QVERIFY(QFile::link(bashrc, prefs));

    // Not read: the defaults stand.
    Preferences read;
    // A refused link is reported the same way as a file that isn't there, so the caller carries on
    // with defaults.
    QCOMPARE(ReadPreferences(d.paths.data(), QSize(1280, 1024), read), PreferencesReadResult::Missing);
    QCOMPARE(read.StartDayofWeek, QStringLiteral("Sunday"));

    // Written in the link's place; the file it led to is untouched.
    QVERIFY(WritePreferences(d.paths.data(), somePreferences(QStringLiteral("$(touch OWNED)"))));
    QCOMPARE(readFile(bashrc), QByteArray("FormMainState=2\r\nStartDayofWeek=Monday\r\n"));
    QVERIFY(!QFileInfo(prefs).isSymLink());
    QCOMPARE(d.read(kPreferencesFileName), preferencesText(somePreferences(QStringLiteral("$(touch OWNED)"))));
}

void TestDriveFiles::backupLinkedOffTheDriveIsNeverWritten()
{
    Drive d;
    QTemporaryDir home;
    d.write(kTasks, taskRec(1));
    // Marks the file as changed so that the rotation has something to copy.
    d.store.state(RecordFile::Tasks).changed = true;
    QStringList outside;
    // Links are planted under the plain name as well as the three numbered ones, so that a copy
    // made under any of these names would meet one.
    for (const QString &name : {QStringLiteral("Tasks.txt"), QStringLiteral("Tasks_backup1.txt"),
                                QStringLiteral("Tasks_backup2.txt"), QStringLiteral("Tasks_backup3.txt")}) {
        outside << home.filePath(name);
        writeFile(outside.last(), kOutside);
        QVERIFY(QFile::link(outside.last(), d.paths.backupFile(name)));
    }
    // Four rounds for three numbered backups: the copies move through every number and one more
    // round runs over slots that are already filled.
    for (int exit = 1; exit <= 4; ++exit)
        QVERIFY(RotateBackups(d.paths, d.store));
    for (const QString &file : outside)
        QCOMPARE(readFile(file), kOutside);
    // readFile follows links, so a planted link still in place would give the outside text here.
    // Getting the record back shows that a real file took its place.
    QCOMPARE(readFile(d.paths.backupFile(QStringLiteral("Tasks_backup1.txt"))), taskRec(1));
    QCOMPARE(readFile(d.paths.backupFile(QStringLiteral("Tasks_backup3.txt"))), taskRec(1));
}

// Built from TempDrive rather than the ready-made fixture, because the link has to be in place
// before InitDataPaths first looks at the folder.
void TestDriveFiles::dataFolderThatIsALinkKeepsWorking()
{
    // The data folder was moved elsewhere and a link left in its place.
    TempDrive drive;
    QTemporaryDir elsewhere;
    const QString base = QDir(drive.env().deviceDocumentPath).filePath(QStringLiteral("Brindlecove"));
    QVERIFY(QDir().mkpath(base));
    const QString moved = elsewhere.filePath(QStringLiteral("Data"));
    QVERIFY(QDir().mkpath(moved + QStringLiteral("/Backup")));
    QVERIFY(QFile::link(moved, base + QStringLiteral("/Data")));
    writeFile(moved + QStringLiteral("/Tasks.txt"), taskRec(1));

    RecordingMessageService messages;
    DataPaths paths;
    QVERIFY(InitDataPaths(drive.env(), paths));
    RecordStore store(paths);
    QVERIFY(store.LoadTermsAndClasses());
    QVERIFY(store.LoadTasks());
    QVERIFY(saveTask(store, 2, 0));
    store.terms.TermID.append(QStringLiteral("1"));
    store.terms.TermName.append(QStringLiteral("Spring"));
    store.terms.TermStart.append(QStringLiteral("2026/01/12"));
    store.terms.TermEnd.append(QStringLiteral("2026/05/29"));
    QVERIFY(store.SaveTermsAndClasses());
    QVERIFY(WritePreferences(paths.data(), somePreferences(QStringLiteral("Spring"))));
    Preferences read;
    QCOMPARE(ReadPreferences(paths.data(), QSize(1280, 1024), read), PreferencesReadResult::Complete);
    QCOMPARE(read.ActiveTerm, QStringLiteral("Spring"));
    QVERIFY(RotateBackups(paths, store));
    QCOMPARE(messages.count(), 0);

    // From here on the files are read at their real location, not through the link, to show that
    // the session's writes landed in the moved folder.
    const QByteArray tasks = readFile(moved + QStringLiteral("/Tasks.txt"));
    QCOMPARE(tasks.size(), 2000);
    // The save added its record at the end and left the first 1000 bytes as they were.
    QCOMPARE(tasks.left(1000), taskRec(1));
    QCOMPARE(readFile(moved + QStringLiteral("/Terms.txt")), termRec("1", "Spring", "2026/01/12", "2026/05/29"));
    // The backup was taken after the save, so it holds both records, 2 x 1000 bytes.
    QCOMPARE(readFile(moved + QStringLiteral("/Backup/Tasks_backup1.txt")).size(), 2000);
    QVERIFY(QFileInfo(base + QStringLiteral("/Data")).isSymLink());
}

void TestDriveFiles::pipesWhereFilesShouldBe()
{
    Drive d;
    // Declared before any pipe is made, so that it covers every call below that might block on
    // one.
    HangGuard guard;
    makePipe(d.path(kTasks));
    makePipe(d.path(QStringLiteral("Notes.txt")));
    makePipe(d.path(kPreferencesFileName));
    // The program settings are looked for beside the program, not in the data folder, so this pipe
    // covers a separate reader.
    const QString settings = QDir(d.drive.env().deviceExecPath).filePath(kProgramSettingsFileName);
    makePipe(settings);

    QVERIFY(!d.store.LoadTasks());
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("reading"), kTasks));
    QVERIFY(!saveTask(d.store, 1, 0));
    QVERIFY(!d.store.ReadNoteRecord(1));
    QCOMPARE(d.messages.last().text, fileErrorText(QStringLiteral("reading"), QStringLiteral("Notes.txt")));

    Preferences read;
    QCOMPARE(ReadPreferences(d.paths.data(), QSize(1280, 1024), read), PreferencesReadResult::Missing);
    QCOMPARE(read.StartDayofWeek, QStringLiteral("Sunday"));
    // With a pipe in the way the settings come back with the default value, compared against a
    // freshly built ProgramSettings.
    QCOMPARE(ReadProgramSettings(settings).HelpViewer, ProgramSettings{}.HelpViewer);

    // A changed file that became a pipe is not copied into the backups.
    d.store.state(RecordFile::Tasks).changed = true;
    QVERIFY(RotateBackups(d.paths, d.store));
    // QDir::System is needed in the filter because on Unix Qt lists pipes as system entries. With
    // QDir::Files alone, a pipe recreated in the backup folder would go unnoticed.
    QVERIFY(QDir(d.paths.BackupPath).entryList(QDir::Files | QDir::System).isEmpty());
}

// The two flags are independent. Links outside give false and true: the files are refused, yet the
// rotation still succeeds with nothing to copy. A backup folder linked outside gives true and
// false: the files work as usual, but the rotation reports failure.
void TestDriveFiles::everyFileThroughEachLinkShape_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("followed"); // the files are reached (through the links, if any)
    QTest::addColumn<bool>("rotates");  // the backup folder is entered
    QTest::newRow("links inside") << "inside" << true << true;
    QTest::newRow("links to links inside") << "hop inside" << true << true;
    QTest::newRow("links outside") << "outside" << false << true;
    QTest::newRow("links to links outside") << "hop outside" << false << true;
    QTest::newRow("dangling links inside") << "dangling" << false << true;
    QTest::newRow("dangling links outside") << "dangling outside" << false << true;
    QTest::newRow("backup folder linked inside") << "backup inside" << true << true;
    QTest::newRow("backup folder linked outside") << "backup outside" << true << false;
    QTest::newRow("data folder linked elsewhere") << "data" << true << true;
}

// Terms.txt, Tasks.txt, Notes.txt and Preferences.ini, or the backup or the
// data folder, in one shape of link; then a start, a session and an exit.
void TestDriveFiles::everyFileThroughEachLinkShape()
{
    QFETCH(QString, shape);
    QFETCH(bool, followed);
    QFETCH(bool, rotates);
    Drive d;
    QTemporaryDir home;
    const QDir user(home.path());
    const QStringList names = {kTerms, kTasks, QStringLiteral("Notes.txt"), kPreferencesFileName};
    const QList<QByteArray> contents = {termRec("1", "Spring"), taskRec(1), noteRec(1, "1"),
                                        "StartDayofWeek=Monday\r\n"};
    // A regular file in every shape, so whether terms and classes load depends on the link at
    // Terms.txt alone.
    d.write(QStringLiteral("Classes.txt"), classRec("10", "1", "Math"));

    // The folder where the files really are. It differs from DataPath only in the "data" shape,
    // and the checks at the end go through it.
    QDir data(d.paths.DataPath);
    if (shape == QLatin1String("data")) {
        // The data folder moved elsewhere, a link left in its place.
        QVERIFY(QDir(d.paths.DataPath).removeRecursively());
        QVERIFY(user.mkpath(QStringLiteral("Data/Backup")));
        QVERIFY(QFile::link(user.filePath(QStringLiteral("Data")), d.paths.DataPath));
        data = QDir(user.filePath(QStringLiteral("Data")));
        d.write(QStringLiteral("Classes.txt"), classRec("10", "1", "Math"));
    }
    // True for the six shapes that link the files one by one, false for the two backup shapes and
    // for "data", where the files are regular.
    const bool linkedFiles = !shape.startsWith(QLatin1String("backup")) && shape != QLatin1String("data");
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        const QString kept = name + QStringLiteral(".kept");
        if (!linkedFiles) {
            writeFile(data.filePath(name), contents.at(i));
        } else if (shape == QLatin1String("inside") || shape == QLatin1String("hop inside")) {
            writeFile(data.filePath(kept), contents.at(i));
        } else if (shape == QLatin1String("outside") || shape == QLatin1String("hop outside")) {
            writeFile(user.filePath(name), kOutside);
        }
        // The bare names are relative and stay in the data folder. Both hop shapes fall through to
        // the last case: for "hop inside", Tasks.txt leads to Tasks.txt.hop, which leads to
        // Tasks.txt.kept. "dangling outside" uses the same path as "outside", but no file was
        // written there.
        const QString to = shape == QLatin1String("inside")             ? kept
                           : shape == QLatin1String("outside")          ? user.filePath(name)
                           : shape == QLatin1String("dangling")         ? name + QStringLiteral(".gone")
                           : shape == QLatin1String("dangling outside") ? user.filePath(name)
                                                                        : name + QStringLiteral(".hop");
        if (!linkedFiles)
            continue;
        QVERIFY(QFile::link(to, data.filePath(name)));
        // The second link of the chain. In "hop outside" the first link stays in the data folder
        // and only this one leaves it, so checking just the first step would not be enough.
        if (shape.startsWith(QLatin1String("hop")))
            QVERIFY(QFile::link(shape == QLatin1String("hop inside") ? kept : user.filePath(name),
                                data.filePath(name + QStringLiteral(".hop"))));
    }
    // Becomes the real backup folder, so that the checks at the end don't depend on the link.
    QString backup = d.paths.BackupPath;
    if (shape.startsWith(QLatin1String("backup"))) {
        QVERIFY(QDir(d.paths.BackupPath).removeRecursively());
        backup = shape == QLatin1String("backup inside") ? data.filePath(QStringLiteral("Backup.kept"))
                                                         : user.filePath(QStringLiteral("Backup"));
        QVERIFY(QDir().mkpath(backup));
        QVERIFY(QFile::link(shape == QLatin1String("backup inside") ? QStringLiteral("Backup.kept") : backup,
                            d.paths.BackupPath));
    } else if (shape == QLatin1String("data")) {
        backup = data.filePath(QStringLiteral("Backup"));
    }
    // Taken before the session starts, so that a file created by it shows as a difference. In
    // "dangling outside" the list is empty and has to stay so.
    const QStringList userFiles = user.entryList(QDir::Files);

    // A start, a session and an exit.
    DataPaths paths;
    // The paths are set up anew, now that the links are in place, as a program start on such a
    // drive would do.
    QVERIFY(InitDataPaths(d.drive.env(), paths));
    RemoveLeftoverSaveFiles(paths);
    RecordStore store(paths);
    QCOMPARE(store.LoadTermsAndClasses(), followed);
    QCOMPARE(store.LoadTasks(), followed);
    QCOMPARE(store.ReadNoteRecord(1), followed);
    Preferences read;
    QCOMPARE(ReadPreferences(paths.data(), QSize(1280, 1024), read),
             followed ? PreferencesReadResult::Complete : PreferencesReadResult::Missing);
    QCOMPARE(read.StartDayofWeek, followed ? QStringLiteral("Monday") : QStringLiteral("Sunday"));
    QCOMPARE(saveTask(store, 2, 0), followed);
    store.terms.TermID.append(QStringLiteral("2"));
    store.terms.TermName.append(QStringLiteral("Fall"));
    store.terms.TermStart.append(QStringLiteral("2008/01/01"));
    store.terms.TermEnd.append(QStringLiteral("2008/06/30"));
    QCOMPARE(store.SaveTermsAndClasses(), followed);
    // Expected to succeed in every shape: a whole-file save either reaches the file through the
    // link or takes the link's place.
    QVERIFY(WritePreferences(paths.data(), somePreferences(QStringLiteral("Fall"))));
    // Set by hand because in the refused shapes the save above fails, and the rotation should
    // still be asked to deal with the file.
    store.state(RecordFile::Tasks).changed = true;
    QCOMPARE(RotateBackups(paths, store), rotates);

    // Where the files are: through the links, or in the links' places.
    const QString reached = linkedFiles ? QStringLiteral(".kept") : QString();
    if (followed) {
        QCOMPARE(readFile(data.filePath(kTerms + reached)), termRec("1", "Spring") + termRec("2", "Fall"));
        QCOMPARE(readFile(data.filePath(kTasks + reached)).size(), 2000);
        QCOMPARE(readFile(data.filePath(kPreferencesFileName + reached)),
                 preferencesText(somePreferences(QStringLiteral("Fall"))));
        // Links that were followed must still be links after the saves, and regular files must not
        // have become links.
        for (const QString &name : names)
            QCOMPARE(QFileInfo(data.filePath(name)).isSymLink(), linkedFiles);
    } else {
        // A link not followed: refused for reading and for writing in
        // place; a whole-file save puts its file in the link's place.
        QVERIFY(QFileInfo(data.filePath(kTasks)).isSymLink());
        QVERIFY(!QFileInfo(data.filePath(kPreferencesFileName)).isSymLink());
        QCOMPARE(readFile(data.filePath(kPreferencesFileName)),
                 preferencesText(somePreferences(QStringLiteral("Fall"))));
        // In the "dangling" shape the targets would have been inside the data folder, and even
        // there no write may create them.
        for (const QString &name : names)
            QVERIFY(!QFileInfo::exists(data.filePath(name + QStringLiteral(".gone"))));
    }
    const QString newest = QDir(backup).filePath(QStringLiteral("Tasks_backup1.txt"));
    // The backup holds both records only if the file was reached and the folder entered. Otherwise
    // there must be no backup, and readFile's 9-byte marker gives the expected size.
    QCOMPARE(readFile(newest).size(), followed && rotates ? 2000 : QByteArray("<missing>").size());

    // Nothing of the user's was touched, and nothing was made among them.
    QCOMPARE(user.entryList(QDir::Files), userFiles);
    for (const QString &file : userFiles)
        QCOMPARE(readFile(user.filePath(file)), kOutside);
    // The listing above covers only files directly in the user's folder, so the linked backup
    // folder below it has to be checked separately.
    if (shape == QLatin1String("backup outside"))
        QVERIFY(QDir(backup).isEmpty());
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestDriveFiles)

} // namespace tst_drive_files
#include "tst_drive_files.moc"
