#include "data_paths.h"
#include "fs_fault.h"
#include "plain_user.h"
#include "record_store.h"
#include "record_test_fixture.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <unistd.h>

namespace tst_data_paths {

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QString kDataDirectoryError = QStringLiteral(
    "Error creating Brindlecove Data Directory\r\n\r\n"
    "Please restart Brindlecove. If the error continues, please contact Brindlecove Software.\r\n\r\n");

// What stands in the way of the data folders, made in the documents folder.
enum class Obstacle
{
    FileForBase,
    FileForData,
    BaseLinkToNothing,
    DataLinkToNothing,
    BaseLinkToItself,
    OverlongPath,
    DocumentsNotWritable,
    DataNotOpenable,
    BaseNotOpenable,
    DocumentsLinkIntoLockedFolder,
    ReadOnlyDrive,
};

} // namespace

} // namespace tst_data_paths
Q_DECLARE_METATYPE(tst_data_paths::Obstacle)
namespace tst_data_paths {

class TestDataPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void createsTheThreeFolders();
    void keepsExistingFolders();
    void refusesBadDocumentPath_data();
    void refusesBadDocumentPath();
    void fileWhereDataFolderShouldBe();
    void namesTheFolderAndTheReason_data();
    void namesTheFolderAndTheReason();
    void namesADataFolderThatCannotBeWritten_data();
    void namesADataFolderThatCannotBeWritten();
    void aBackupFolderMadeOnceTheDataFolderCanBeWritten();
    void aFirstStartInAFolderThatCannotBeWrittenMakesNothing_data();
    void aFirstStartInAFolderThatCannotBeWrittenMakesNothing();
    void namesWhatTheStartCouldNotWrite_data();
    void namesWhatTheStartCouldNotWrite();
    void namesWhatTheExitCouldNotWrite_data();
    void namesWhatTheExitCouldNotWrite();
    void rotationOverFourExits();
    void rotationOnlyOfChangedFiles();
    void failedCopyLeavesGenerationsUntouched();
    void leftoverCopyIsReplaced();
    void missingBackupFolderRotatesNothing();
    void leftoverSaveFilesAreRemoved();
};

void TestDataPaths::createsTheThreeFolders()
{
    RecordingMessageService messages;
    TempDrive drive;
    DataPaths paths;
    QVERIFY(InitDataPaths(drive.env(), paths));
    QCOMPARE(messages.count(), 0);
    const QString base = QDir(drive.env().deviceDocumentPath).filePath(QStringLiteral("Brindlecove"));
    QCOMPARE(paths.BaseDataPath, base);
    QCOMPARE(paths.DataPath, base + QStringLiteral("/Data"));
    QCOMPARE(paths.BackupPath, base + QStringLiteral("/Data/Backup"));
    QCOMPARE(paths.helpFile, drive.env().deviceExecPath + QStringLiteral("/BrindlecoveHelp.html"));
    QVERIFY(QFileInfo(paths.BackupPath).isDir());
    QVERIFY(dataFolderReady(paths));
}

void TestDataPaths::keepsExistingFolders()
{
    RecordingMessageService messages;
    TempDrive drive;
    const DataPaths first = drive.initPaths();
    writeFile(first.dataFile(QStringLiteral("Tasks.txt")), "x");
    DataPaths again;
    QVERIFY(InitDataPaths(drive.env(), again));
    QCOMPARE(readFile(again.dataFile(QStringLiteral("Tasks.txt"))), QByteArray("x"));
    QCOMPARE(messages.count(), 0);
}

void TestDataPaths::refusesBadDocumentPath_data()
{
    QTest::addColumn<QString>("documentPath");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QString()
                           << QStringLiteral(
                                  "No documents folder was given (U3_DEVICE_DOCUMENT_PATH is empty).");
    QTest::newRow("relative") << QStringLiteral("documents")
                              << QStringLiteral("The documents folder documents is not an absolute path.");
}

void TestDataPaths::refusesBadDocumentPath()
{
    QFETCH(QString, documentPath);
    RecordingMessageService messages;
    TempDrive drive;
    U3Environment env = drive.env();
    env.deviceDocumentPath = documentPath;
    DataPaths paths;
    QVERIFY(!InitDataPaths(env, paths));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Brindlecove - Directory Error"));
    QCOMPARE(messages.last().icon, MessageIcon::Exclamation);
    QFETCH(QString, reason);
    QCOMPARE(messages.last().text, kDataDirectoryError + reason);
    QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("documents/Brindlecove"))));
}

void TestDataPaths::fileWhereDataFolderShouldBe()
{
    RecordingMessageService messages;
    TempDrive drive;
    const QString base = QDir(drive.env().deviceDocumentPath).filePath(QStringLiteral("Brindlecove"));
    QVERIFY(QDir().mkpath(base));
    writeFile(base + QStringLiteral("/Data"), "not a folder");
    DataPaths paths;
    QVERIFY(!InitDataPaths(drive.env(), paths));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(readFile(base + QStringLiteral("/Data")), QByteArray("not a folder"));
}

void TestDataPaths::namesTheFolderAndTheReason_data()
{
    // %1: the documents folder; %2: the long path's names as shown; %3: the
    // drive's tree.
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file for Brindlecove")
        << Obstacle::FileForBase
        << "Could not make the folder %1/Brindlecove/Data: %1/Brindlecove is a file, not a folder.";
    QTest::newRow("a file for Data")
        << Obstacle::FileForData
        << "Could not open the folder %1/Brindlecove/Data: it is a file, not a folder.";
    QTest::newRow("Brindlecove a link to nothing")
        << Obstacle::BaseLinkToNothing
        << "Could not make the folder %1/Brindlecove/Data: %1/Brindlecove is not there.";
    QTest::newRow("Data a link to nothing")
        << Obstacle::DataLinkToNothing << "Could not open the folder %1/Brindlecove/Data: it is not there.";
    QTest::newRow("Brindlecove a link to itself")
        << Obstacle::BaseLinkToItself
        << "Could not make the folder %1/Brindlecove/Data: its path leads into a loop of links.";
    QTest::newRow("a path longer than the system allows")
        << Obstacle::OverlongPath
        << "Could not make the folder %1%2/Brindlecove: its path, or a name in it, is longer than the system "
           "allows.";
    QTest::newRow("a documents folder one may not make folders in")
        << Obstacle::DocumentsNotWritable
        << "Could not make the folder %1/Brindlecove: you have no permission to make folders in %1.";
    QTest::newRow("a Data folder one may not open")
        << Obstacle::DataNotOpenable
        << "Could not open the folder %1/Brindlecove/Data: you have no permission to open it.";
    // The folder that cannot be looked into is named, not the one looked for in it.
    QTest::newRow("a Brindlecove folder one may not open")
        << Obstacle::BaseNotOpenable
        << "Could not open the folder %1/Brindlecove: you have no permission to open it.";
    // The documents folder is there, as a link: it is the folder that could
    // not be opened, for what stops the way beyond it.
    QTest::newRow("a documents folder that is a link into a folder one may not open")
        << Obstacle::DocumentsLinkIntoLockedFolder
        << "Could not open the folder %1: you have no permission to open the folder %3/locked.";
    QTest::newRow("a drive that can only be read")
        << Obstacle::ReadOnlyDrive
        << "Could not make the folder %1/Brindlecove: %1 is on a drive that can only be read.";
}

// A failure that the launcher could not foresee (the drive changed between
// its check and the start) is shown with the folder and the reason from the
// call that failed on it, after the text the planner has always shown; what
// stands in the way is left as it is.
void TestDataPaths::namesTheFolderAndTheReason()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, reason);
    const bool root = ::geteuid() == 0;
    // Where the mode matters the start runs as a plain user, whose folders they are.
    const bool modes = obstacle == Obstacle::DocumentsNotWritable || obstacle == Obstacle::DataNotOpenable
                       || obstacle == Obstacle::BaseNotOpenable
                       || obstacle == Obstacle::DocumentsLinkIntoLockedFolder;
    TempDrive drive;
    U3Environment env = drive.env();
    const QString documents = env.deviceDocumentPath;
    const QString base = documents + QStringLiteral("/Brindlecove");
    const QString data = base + QStringLiteral("/Data");
    const QString gone = drive.root() + QStringLiteral("/gone");
    const QString locked = drive.root() + QStringLiteral("/locked");
    QString longNames;
    TmpfsMount mount;
    switch (obstacle) {
    case Obstacle::FileForBase:
        writeFile(base, "not a folder");
        break;
    case Obstacle::FileForData:
        QVERIFY(QDir().mkpath(base));
        writeFile(data, "not a folder");
        break;
    case Obstacle::BaseLinkToNothing:
        QVERIFY(QFile::link(gone, base));
        break;
    case Obstacle::DataLinkToNothing:
        QVERIFY(QDir().mkpath(base));
        QVERIFY(QFile::link(gone, data));
        break;
    case Obstacle::BaseLinkToItself:
        QVERIFY(QFile::link(base, base));
        break;
    case Obstacle::OverlongPath:
        for (int i = 0; i < 17; ++i) {
            env.deviceDocumentPath += QLatin1Char('/') + QString(250, QLatin1Char('d'));
            longNames += QLatin1Char('/') + QString(40, QLatin1Char('d')) + QStringLiteral("...");
        }
        break;
    case Obstacle::DocumentsNotWritable:
        QVERIFY(QFile::setPermissions(documents, QFile::ReadOwner | QFile::ExeOwner));
        break;
    case Obstacle::DataNotOpenable:
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QFile::setPermissions(data, {}));
        break;
    case Obstacle::BaseNotOpenable:
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QFile::setPermissions(base, {}));
        break;
    case Obstacle::DocumentsLinkIntoLockedFolder:
        QVERIFY(QDir(documents).removeRecursively());
        QVERIFY(QDir().mkpath(locked + QStringLiteral("/Docs")));
        QVERIFY(QFile::link(locked + QStringLiteral("/Docs"), documents));
        break;
    case Obstacle::ReadOnlyDrive:
        if (!root || !mount.mount(documents, QStringLiteral("ro")))
            QSKIP("a read-only file system can only be mounted by root");
        break;
    }

    if (modes) // the folders are the plain user's own
        QVERIFY(giveToPlainUser(drive.root()));
    if (obstacle == Obstacle::DocumentsLinkIntoLockedFolder)
        QVERIFY(QFile::setPermissions(locked, {}));
    const QStringList before = folderTree(drive.root());
    // What the start showed: the one box's text, or why not.
    auto start = [&] {
        RecordingMessageService messages;
        DataPaths paths;
        if (InitDataPaths(env, paths))
            return QStringLiteral("(ready)");
        if (messages.count() != 1)
            return QStringLiteral("(%1 messages)").arg(messages.count());
        if (messages.last().title != QStringLiteral("Brindlecove - Directory Error")
            || messages.last().icon != MessageIcon::Exclamation)
            return QStringLiteral("(not the Directory Error box)");
        return messages.last().text;
    };
    const QString shown = modes ? asPlainUser(start) : start();
    const QStringList after = folderTree(drive.root());
    QFile::setPermissions(documents, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    reason.replace(QStringLiteral("%2"), longNames)
        .replace(QStringLiteral("%3"), drive.root())
        .replace(QStringLiteral("%1"), documents);
    QCOMPARE(shown, kDataDirectoryError + reason);
    QCOMPARE(after, before); // a failed start makes nothing
    if (obstacle == Obstacle::FileForBase)
        QCOMPARE(readFile(base), QByteArray("not a folder"));
    if (obstacle == Obstacle::FileForData)
        QCOMPARE(readFile(data), QByteArray("not a folder"));
}

enum class Unwritable { Writable, Mode500, ReadOnlyDrive, FullDrive, NoRoomForFiles };

void TestDataPaths::namesADataFolderThatCannotBeWritten_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("backup");    // the Backup folder is there
    QTest::addColumn<QString>("reason"); // "" when it can be written
    QTest::newRow("a folder one may write in") << int(Unwritable::Writable) << true << QString();
    QTest::newRow("mode 500 (plain user)") << int(Unwritable::Mode500) << true
                                           << QStringLiteral("you have no permission to write in it");
    QTest::newRow("a drive that can only be read")
        << int(Unwritable::ReadOnlyDrive) << true << QStringLiteral("it is on a drive that can only be read");
    QTest::newRow("a full drive") << int(Unwritable::FullDrive) << true << QStringLiteral("the drive is full");
    // Out of room for new files (inodes), with space left: the same words.
    QTest::newRow("a drive with no room for another file")
        << int(Unwritable::NoRoomForFiles) << true << QStringLiteral("the drive is full");
    // A Backup folder that cannot be made stops nothing: the folder is named
    // as one that cannot be written, and nothing is made in it.
    QTest::newRow("mode 500, no Backup folder (plain user)")
        << int(Unwritable::Mode500) << false << QStringLiteral("you have no permission to write in it");
    QTest::newRow("a drive that can only be read, no Backup folder")
        << int(Unwritable::ReadOnlyDrive) << false << QStringLiteral("it is on a drive that can only be read");
    QTest::newRow("a full drive, no Backup folder")
        << int(Unwritable::FullDrive) << false << QStringLiteral("the drive is full");
}

// The folder opens, its records can be read, and the reason it cannot be
// written is found without anything being written in it.
void TestDataPaths::namesADataFolderThatCannotBeWritten()
{
    QFETCH(int, how);
    QFETCH(bool, backup);
    QFETCH(QString, reason);
    TempDrive drive;
    QVERIFY(QFile::setPermissions(drive.root(), QFileDevice::Permissions(0x7755)));
    const QString data = drive.env().deviceDocumentPath + QStringLiteral("/Brindlecove/Data");
    QVERIFY(QDir().mkpath(data));
    TmpfsMount mount;
    if (Unwritable(how) == Unwritable::NoRoomForFiles) {
        // The folder itself, Backup and Tasks.txt: three files, no room for a fourth.
        if (!mount.mount(data, QStringLiteral("size=64k,nr_inodes=3,mode=755")))
            QSKIP("a drive is mounted by root");
    }
    if (Unwritable(how) == Unwritable::ReadOnlyDrive || Unwritable(how) == Unwritable::FullDrive) {
        if (!mount.mount(data, QStringLiteral("size=64k,mode=755")))
            QSKIP("a drive is mounted by root");
    }
    if (backup)
        QVERIFY(QDir().mkpath(data + QStringLiteral("/Backup")));
    writeFile(data + QStringLiteral("/Tasks.txt"), "a task");
    QVERIFY(giveToPlainUser(drive.root()));
    switch (Unwritable(how)) {
    case Unwritable::Writable:
        break;
    case Unwritable::Mode500:
        QVERIFY(QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        break;
    case Unwritable::ReadOnlyDrive:
        QVERIFY(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"),
                                                            data}) == 0);
        break;
    case Unwritable::FullDrive:
        writeFile(data + QStringLiteral("/filler"), QByteArray(64 * 1024, 'f'));
        break;
    case Unwritable::NoRoomForFiles:
        break;
    }
    const QStringList before = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QString got = asPlainUser([&] {
        RecordingMessageService messages;
        DataPaths paths;
        if (!InitDataPaths(drive.env(), paths))
            return QStringLiteral("(not opened)");
        return dataFolderNotWritable(paths).value_or(QString());
    });
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(got, reason);
    QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QCOMPARE(readFile(data + QStringLiteral("/Tasks.txt")), QByteArray("a task"));
}

// A data folder at mode 500 without its Backup folder: the start goes on
// without one; the rotation at exit rotates nothing and makes nothing while
// the folder cannot be written, and once it can be (its mode changed while
// the planner ran) makes the Backup folder when there is a file to back up.
void TestDataPaths::aBackupFolderMadeOnceTheDataFolderCanBeWritten()
{
    TempDrive drive;
    QVERIFY(QFile::setPermissions(drive.root(), QFileDevice::Permissions(0x7755)));
    const QString data = drive.env().deviceDocumentPath + QStringLiteral("/Brindlecove/Data");
    QVERIFY(QDir().mkpath(data));
    writeFile(data + QStringLiteral("/Tasks.txt"), "a task");
    QVERIFY(giveToPlainUser(drive.root()));
    QVERIFY(QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString got = asPlainUser([&] {
        RecordingMessageService messages;
        DataPaths paths;
        if (!InitDataPaths(drive.env(), paths))
            return QStringLiteral("(not opened)");
        if (paths.backup().isOpen() || QFileInfo::exists(paths.BackupPath))
            return QStringLiteral("(a Backup folder)");
        RecordStore store(paths);
        store.state(RecordFile::Tasks).changed = true;
        if (RotateBackups(paths, store) || QFileInfo::exists(paths.BackupPath))
            return QStringLiteral("(rotated in a folder that cannot be written)");
        if (!QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return QStringLiteral("(mode not changed)");
        store.state(RecordFile::Tasks).changed = false;
        RotateBackups(paths, store);
        if (QFileInfo::exists(paths.BackupPath))
            return QStringLiteral("(a Backup folder made with nothing to back up)");
        store.state(RecordFile::Tasks).changed = true;
        if (!RotateBackups(paths, store))
            return QStringLiteral("(not rotated once the folder can be written)");
        return QStringLiteral("%1, %2 messages")
            .arg(QString::fromLatin1(readFile(paths.backupFile(QStringLiteral("Tasks_backup1.txt")))))
            .arg(messages.count());
    });
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(got, QStringLiteral("a task, 0 messages"));
}

enum class FirstStart { FullDrive, NoRoomForFiles, Mode500 };

void TestDataPaths::aFirstStartInAFolderThatCannotBeWrittenMakesNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a full drive") << int(FirstStart::FullDrive) << QStringLiteral("the drive is full");
    QTest::newRow("a drive with no room for another file")
        << int(FirstStart::NoRoomForFiles) << QStringLiteral("the drive is full");
    QTest::newRow("an empty Data folder at mode 500 (plain user)")
        << int(FirstStart::Mode500) << QStringLiteral("you have no permission to write in it");
}

// A first start in a data folder that cannot be written (no records yet):
// the folder is named with what is so, the records load as none, nothing is
// made in the folder (no empty record file, no Backup folder), and a record
// that cannot be saved leaves no file behind.
void TestDataPaths::aFirstStartInAFolderThatCannotBeWrittenMakesNothing()
{
    QFETCH(int, how);
    QFETCH(QString, reason);
    TempDrive drive;
    QVERIFY(QFile::setPermissions(drive.root(), QFileDevice::Permissions(0x7755)));
    const QString documents = drive.env().deviceDocumentPath;
    const QString data = documents + QStringLiteral("/Brindlecove/Data");
    TmpfsMount mount;
    switch (FirstStart(how)) {
    case FirstStart::FullDrive:
        if (!mount.mount(documents, QStringLiteral("size=64k,mode=755")))
            QSKIP("a drive is mounted by root");
        writeFile(documents + QStringLiteral("/filler"), QByteArray(64 * 1024, 'f'));
        break;
    case FirstStart::NoRoomForFiles:
        // Its own folder, Brindlecove and Data: no room for a fourth file.
        if (!mount.mount(documents, QStringLiteral("size=64k,nr_inodes=3,mode=755")))
            QSKIP("a drive is mounted by root");
        break;
    case FirstStart::Mode500:
        QVERIFY(QDir().mkpath(data));
        break;
    }
    QVERIFY(giveToPlainUser(drive.root()));
    if (FirstStart(how) == FirstStart::Mode500)
        QVERIFY(QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString got = asPlainUser([&] {
        RecordingMessageService messages;
        DataPaths paths;
        if (!InitDataPaths(drive.env(), paths))
            return QStringLiteral("(not opened)");
        if (!warnIfDataFolderNotWritable(paths))
            return QStringLiteral("(not named)");
        RecordStore store(paths);
        const bool loaded = store.LoadTermsAndClasses() && store.LoadAssignmentsNotesAndStudySessions()
                            && store.LoadTasks() && store.LoadEvents();
        QStringList shown;
        for (const MessageRequest &message : messages.shown)
            shown << message.title;
        const QString first = messages.count() > 0 ? messages.shown.first().text : QString();
        store.CurrentTask.CurrentTaskDescription = QStringLiteral("Read chapter 4");
        const bool saved = store.SaveTaskRecord(0);
        return QStringLiteral("%1\n%2; %3; counter %4; %5; then %6 message")
            .arg(first, loaded ? QStringLiteral("loaded") : QStringLiteral("not loaded"),
                 shown.join(QStringLiteral(", ")))
            .arg(store.state(RecordFile::Tasks).next)
            .arg(saved ? QStringLiteral("a task saved") : QStringLiteral("no task saved"))
            .arg(messages.count() - int(shown.size()));
    });
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString named = QStringLiteral("Brindlecove cannot save in its data folder\r\n\r\n"
                                         "The folder %1 can be read but not written: %2.\r\n\r\n"
                                         "It holds no records yet. Brindlecove opens without any, and what you "
                                         "add may fail to save until Brindlecove can write in the folder.")
                              .arg(data, reason);
    QCOMPARE(got, named + QStringLiteral("\nloaded; Brindlecove - Directory Error; counter 1; no task saved; "
                                         "then 1 message"));
    QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

enum class StartFault { QuotaForFiles, SpacePartWay, SpaceForTheLast, FewInodes, BackupMode000, BackupAFile, BackupMode500 };

void TestDataPaths::namesWhatTheStartCouldNotWrite_data()
{
    // %1: the data folder, %2: the Backup folder.
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("made"); // the data folder's entries after the start
    const QString notMade = QStringLiteral(
        "Brindlecove could not make all of its files\r\n\r\nCould not make the files <files> in the folder %1: <why>. "
        "Brindlecove opens without them, and what you add may fail to save until Brindlecove can write in the "
        "folder.");
    auto filesNotMade = [&notMade](const QString &files, const QString &why) {
        return QString(notMade).replace(QStringLiteral("<files>"), files).replace(QStringLiteral("<why>"), why);
    };
    const QStringList all = {"Assignments.txt", "Backup",    "Classes.txt", "Events.txt",
                             "Notes.txt",       "StudySessions.txt", "Tasks.txt",   "Terms.txt"};
    // The quota cannot be made on this machine: the files' opens fail as a
    // drive out of the space allowed to the user fails them.
    QTest::newRow("a quota used up: no record file can be made")
        << int(StartFault::QuotaForFiles)
        << filesNotMade(QStringLiteral("Terms.txt, Classes.txt, Assignments.txt, Notes.txt, StudySessions.txt and "
                                      "Events.txt"),
                       QStringLiteral("the space allowed to you on the drive is used up"))
        << QStringList{"Backup", "Tasks.txt"};
    QTest::newRow("a drive that fills up after two files")
        << int(StartFault::SpacePartWay)
        << filesNotMade(QStringLiteral("Assignments.txt, Notes.txt, StudySessions.txt and Events.txt"),
                       QStringLiteral("the drive is full"))
        << QStringList{"Backup", "Classes.txt", "Tasks.txt", "Terms.txt"};
    QTest::newRow("a drive that fills up before the last file")
        << int(StartFault::SpaceForTheLast)
        << QStringLiteral("Brindlecove could not make all of its files\r\n\r\nCould not make the file Events.txt in "
                          "the folder %1: the drive is full. Brindlecove opens without it, and what you add may fail "
                          "to save until Brindlecove can write in the folder.")
        << QStringList{"Assignments.txt",   "Backup",    "Classes.txt", "Notes.txt",
                       "StudySessions.txt", "Tasks.txt", "Terms.txt"};
    // A first start: the folders and two files take the last free ones.
    QTest::newRow("a first start with five files' room left (root)")
        << int(StartFault::FewInodes)
        << filesNotMade(QStringLiteral("Assignments.txt, Notes.txt, StudySessions.txt, Tasks.txt and Events.txt"),
                       QStringLiteral("the drive is full"))
        << QStringList{"Backup", "Classes.txt", "Terms.txt"};
    const QString noCopies = QStringLiteral(
        "Brindlecove cannot keep backup copies of your records\r\n\r\n%3 Your records are opened and saved as "
        "usual, but no backup copies of them are kept until Brindlecove can use the folder.");
    QTest::newRow("a Backup folder at mode 000 (plain user)")
        << int(StartFault::BackupMode000)
        << noCopies.arg(QStringLiteral("Could not open the folder %2: you have no permission to open it.")) << all;
    QTest::newRow("a file named Backup")
        << int(StartFault::BackupAFile)
        << noCopies.arg(QStringLiteral("Could not open the folder %2: it is a file, not a folder.")) << all;
    QTest::newRow("a Backup folder at mode 500 (plain user)")
        << int(StartFault::BackupMode500)
        << noCopies.arg(QStringLiteral("The folder %2 can be read but not written: you have no permission to write "
                                       "in it."))
        << all;
}

// A start in a data folder that can be written, where a write of the start
// fails: one message names each failure with the reason the failing call
// gave, after the loads, and no read error is shown; the records there stay
// as they were, what was made stays, and the planner still saves. The exit
// names nothing already named.
void TestDataPaths::namesWhatTheStartCouldNotWrite()
{
    REQUIRE_FS_FAULT();
    QFETCH(int, how);
    QFETCH(QString, message);
    QFETCH(QStringList, made);
    const StartFault fault = StartFault(how);
    TempDrive drive;
    QVERIFY(QFile::setPermissions(drive.root(), QFileDevice::Permissions(0x7755)));
    const QString documents = drive.env().deviceDocumentPath;
    const QString data = documents + QStringLiteral("/Brindlecove/Data");
    const QString backup = data + QStringLiteral("/Backup");
    const QByteArray tasks = taskRec(1) + taskRec(2, "Read chapter 4");
    TmpfsMount mount;
    if (fault == StartFault::FewInodes) {
        // Its own folder, Brindlecove, Data, Backup and two files.
        if (!mount.mount(documents, QStringLiteral("size=1m,nr_inodes=6,mode=755")))
            QSKIP("a drive is mounted by root");
    } else {
        QVERIFY(QDir().mkpath(data));
        writeFile(data + QStringLiteral("/Tasks.txt"), tasks);
    }
    if (fault == StartFault::BackupAFile)
        writeFile(backup, "not a folder");
    else if (fault != StartFault::FewInodes)
        QVERIFY(QDir().mkpath(backup));
    QVERIFY(giveToPlainUser(drive.root()));
    if (fault == StartFault::BackupMode000)
        QVERIFY(QFile::setPermissions(backup, {}));
    if (fault == StartFault::BackupMode500)
        QVERIFY(QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool backupFault = fault == StartFault::BackupMode000 || fault == StartFault::BackupAFile
                             || fault == StartFault::BackupMode500;

    const QString got = asPlainUser([&] {
        RecordingMessageService messages;
        DataPaths paths;
        RecordStore store(paths);
        bool loaded = false;
        {
            const char *spec = fault == StartFault::QuotaForFiles  ? "openwrite:1+:EDQUOT"
                               : fault == StartFault::SpacePartWay ? "openwrite:3+:ENOSPC"
                               : fault == StartFault::SpaceForTheLast ? "openwrite:6:ENOSPC"
                                                                   : "";
            const FsFault armed(spec, data + QLatin1Char('/'));
            // The start as the main window makes it.
            if (!InitDataPaths(drive.env(), paths))
                return QStringLiteral("(not opened)");
            store.setPaths(paths);
            warnIfDataFolderNotWritable(paths);
            RemoveLeftoverSaveFiles(paths);
            loaded = store.LoadTermsAndClasses() && store.LoadAssignmentsNotesAndStudySessions()
                     && store.LoadTasks() && store.LoadEvents();
            warnOfFailedStartWrites(paths);
        }
        QStringList shown;
        for (const MessageRequest &request : messages.shown)
            shown << request.title + QStringLiteral(": ") + request.text;
        const int loadedTasks = store.tasks.count();
        QString saved = QStringLiteral("-");
        if (backupFault) {
            // The records still save; at exit the Backup folder is not named again.
            store.CurrentTask.CurrentTaskDescription = QStringLiteral("Buy paper");
            saved = store.SaveTaskRecord(0) ? QStringLiteral("a task saved") : QStringLiteral("no task saved");
            RotateBackups(paths, store);
            warnOfFailedExitWrites(paths);
            saved += QStringLiteral(", then %1 message").arg(messages.count() - shown.size());
        }
        return QStringLiteral("%1\n%2; %3; tasks %4")
            .arg(shown.join(QStringLiteral("\n--\n")), loaded ? QStringLiteral("loaded") : QStringLiteral("not loaded"),
                 saved)
            .arg(loadedTasks);
    });
    QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    message.replace(QStringLiteral("%2"), backup).replace(QStringLiteral("%1"), data);
    const bool fixture = fault != StartFault::FewInodes;
    QCOMPARE(got, QStringLiteral("Brindlecove - Directory Error: %1\nloaded; %2; tasks %3")
                      .arg(message, backupFault ? QStringLiteral("a task saved, then 0 message") : QStringLiteral("-"))
                      .arg(fixture ? 2 : 0));
    QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), made);
    // The records there are as they were (one added where the planner saved);
    // the files made are whole, and empty.
    if (fixture) {
        const QByteArray after = readFile(data + QStringLiteral("/Tasks.txt"));
        QCOMPARE(after.left(tasks.size()), tasks);
        QCOMPARE(after.size(), tasks.size() + (backupFault ? recordLength(RecordFile::Tasks) : 0));
    }
    for (const QString &name : made) {
        if (name != QStringLiteral("Tasks.txt") && name != QStringLiteral("Backup"))
            QCOMPARE(readFile(data + QLatin1Char('/') + name), QByteArray());
    }
}

enum class ExitFault {
    PreferencesQuota,
    PreferencesSpace,
    PreferencesReadOnly,
    PreferencesAFolder,
    CopiesSpace,
    BothQuota,
    BackupMode000,
};

void TestDataPaths::namesWhatTheExitCouldNotWrite_data()
{
    // %1: the data folder, %2: the Backup folder.
    QTest::addColumn<int>("how");
    QTest::addColumn<QByteArray>("faults");
    QTest::addColumn<QString>("path"); // where the faults are
    QTest::addColumn<QStringList>("changed"); // the record files written in the run, by their base names
    QTest::addColumn<QStringList>("earlier"); // those with an earlier copy in the Backup folder
    QTest::addColumn<QString>("message");
    const QString closed = QStringLiteral("Brindlecove could not save everything as it closed\r\n\r\n");
    auto preferences = [](const QString &why) {
        return QStringLiteral("Could not save the file %1/Preferences.ini: <why>. The window's place and size and "
                              "the other settings of this run are not kept for the next start.")
            .replace(QStringLiteral("<why>"), why);
    };
    auto copies = [](const QString &why, const QString &earlier) -> QString {
        return QStringLiteral("Could not make the backup copies of Tasks.txt and Events.txt in the folder %2: "
                              "<why>.")
                   .replace(QStringLiteral("<why>"), why)
               + earlier;
    };
    const QString kept = QStringLiteral(" The earlier copies are kept as they were.");
    const QString keptOfTasks =
        QStringLiteral(" The earlier copies of Tasks.txt are kept as they were. There is no backup copy of Events.txt.");
    const QString none = QStringLiteral(" There are no backup copies of Tasks.txt and Events.txt.");
    const QString quota = QStringLiteral("the space allowed to you on the drive is used up");
    const QString full = QStringLiteral("the drive is full");
    const QString noPermission = QStringLiteral("you have no permission to write in it");
    const QStringList both = {"Tasks", "Events"};
    const QStringList tasks = {"Tasks"};
    QTest::newRow("Preferences.ini out of quota") << int(ExitFault::PreferencesQuota)
                                                  << QByteArray("openwrite:1+:EDQUOT") << "Preferences.ini" << both
                                                  << tasks << closed + preferences(quota);
    QTest::newRow("Preferences.ini on a drive that fills up as it is written")
        << int(ExitFault::PreferencesSpace) << QByteArray("write:1+:ENOSPC") << "Preferences.ini" << both << tasks
        << closed + preferences(full);
    // Without a fault: what stands in the file's place refuses the save.
    QTest::newRow("Preferences.ini marked read-only")
        << int(ExitFault::PreferencesReadOnly) << QByteArray() << QString() << both << tasks
        << closed + preferences(QStringLiteral("you have no permission to write in it"));
    QTest::newRow("a folder named Preferences.ini")
        << int(ExitFault::PreferencesAFolder) << QByteArray() << QString() << both << tasks
        << closed + preferences(QStringLiteral("it is a folder, not a file"));
    // What the words say of the earlier copies is what the Backup folder holds.
    QTest::newRow("the backup copies on a drive that fills up, earlier copies of one")
        << int(ExitFault::CopiesSpace) << QByteArray("write:1+:ENOSPC") << "/Backup/" << both << tasks
        << closed + copies(full, keptOfTasks);
    QTest::newRow("the backup copies on a drive that fills up, earlier copies of both")
        << int(ExitFault::CopiesSpace) << QByteArray("write:1+:ENOSPC") << "/Backup/" << both << both
        << closed + copies(full, kept);
    QTest::newRow("the backup copies on a drive that fills up, no earlier copy")
        << int(ExitFault::CopiesSpace) << QByteArray("write:1+:ENOSPC") << "/Backup/" << both << QStringList()
        << closed + copies(full, none);
    QTest::newRow("the backup copy of one file on a drive that fills up, no earlier copy")
        << int(ExitFault::CopiesSpace) << QByteArray("write:1+:ENOSPC") << "/Backup/" << tasks << QStringList()
        << closed
               + QStringLiteral("Could not make the backup copy of Tasks.txt in the folder %2: the drive is full. "
                                "There is no backup copy of Tasks.txt.");
    QTest::newRow("both out of quota, in one message")
        << int(ExitFault::BothQuota) << QByteArray("openwrite:1+:EDQUOT") << "/Data/" << both << tasks
        << closed + preferences(quota) + QStringLiteral("\r\n\r\n") + copies(quota, keptOfTasks);
    // The folder was opened at start; what it holds is read through it.
    QTest::newRow("a Backup folder made 000 since the start, earlier copies of one (plain user)")
        << int(ExitFault::BackupMode000) << QByteArray() << QString() << both << tasks
        << closed + copies(noPermission, keptOfTasks);
    QTest::newRow("a Backup folder made 000 since the start, no earlier copy (plain user)")
        << int(ExitFault::BackupMode000) << QByteArray() << QString() << both << QStringList()
        << closed + copies(noPermission, none);
}

// What the exit could not write (Preferences.ini, the backup copies) is named
// in one message with the reason the failing call gave, and with what the
// Backup folder holds of each file whose copy failed; the file and the
// earlier copies stay as they were, the records too, and nothing is left
// behind.
void TestDataPaths::namesWhatTheExitCouldNotWrite()
{
    REQUIRE_FS_FAULT();
    QFETCH(int, how);
    QFETCH(QByteArray, faults);
    QFETCH(QString, path);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, earlier);
    QFETCH(QString, message);
    RecordingMessageService messages;
    TempDrive drive;
    QVERIFY(QFile::setPermissions(drive.root(), QFileDevice::Permissions(0x7755)));
    const DataPaths paths = drive.initPaths();
    RecordStore store(paths);
    const QByteArray records[] = {taskRec(1), eventRec(1)};
    const QByteArray oldPreferences = "[Options]\r\nStartDayofWeek=Monday\r\n";
    writeFile(paths.dataFile(QStringLiteral("Tasks.txt")), records[0]);
    writeFile(paths.dataFile(QStringLiteral("Events.txt")), records[1]);
    if (ExitFault(how) == ExitFault::PreferencesAFolder) {
        QVERIFY(QDir(paths.DataPath).mkdir(kPreferencesFileName));
    } else {
        writeFile(paths.dataFile(kPreferencesFileName), oldPreferences);
        if (ExitFault(how) == ExitFault::PreferencesReadOnly)
            QVERIFY(QFile::setPermissions(paths.dataFile(kPreferencesFileName), QFileDevice::ReadOwner));
    }
    auto generation = [](const QString &file, int n) -> QString { return file + QStringLiteral("_backup%1.txt").arg(n); };
    for (const QString &file : earlier)
        writeFile(paths.backupFile(generation(file, 1)), "older " + file.toLatin1());
    for (const QString &file : changed)
        store.state(file == QStringLiteral("Tasks") ? RecordFile::Tasks : RecordFile::Events).changed = true;
    QVERIFY(giveToPlainUser(drive.root()));
    const bool mode000 = ExitFault(how) == ExitFault::BackupMode000;
    if (mode000)
        QVERIFY(QFile::setPermissions(paths.BackupPath, {}));
    // The exit, as a plain user where the Backup folder's mode counts.
    auto exit = [&] {
        {
            const FsFault armed(faults.constData(), path);
            if (!armed.armed())
                return QStringLiteral("(not armed)");
            savePreferences(paths, somePreferences(QStringLiteral("Spring")));
            RotateBackups(paths, store);
            if ((armed.fired() > 0) != !faults.isEmpty())
                return QStringLiteral("(%1 faults fired)").arg(armed.fired());
        }
        if (!warnOfFailedExitWrites(paths))
            return QStringLiteral("(nothing named)");
        if (warnOfFailedExitWrites(paths))
            return QStringLiteral("(named twice)");
        if (messages.count() != 1 || messages.last().title != QStringLiteral("Brindlecove - Directory Error"))
            return QStringLiteral("(%1 messages)").arg(messages.count());
        return messages.last().text;
    };
    const QString shown = mode000 ? asPlainUser(exit) : exit();
    QFile::setPermissions(paths.BackupPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    message.replace(QStringLiteral("%2"), paths.BackupPath).replace(QStringLiteral("%1"), paths.DataPath);
    QCOMPARE(shown, message);
    // What failed stays as it was, with nothing left beside it; what did not
    // fail is written.
    const bool preferencesFailed = ExitFault(how) != ExitFault::CopiesSpace && !mode000;
    const bool copiesFailed =
        ExitFault(how) == ExitFault::CopiesSpace || ExitFault(how) == ExitFault::BothQuota || mode000;
    if (ExitFault(how) == ExitFault::PreferencesAFolder)
        QVERIFY(QFileInfo(paths.dataFile(kPreferencesFileName)).isDir());
    else
        QCOMPARE(readFile(paths.dataFile(kPreferencesFileName)),
                 preferencesFailed ? oldPreferences : preferencesText(somePreferences(QStringLiteral("Spring"))));
    QStringList files = changed;
    for (const QString &file : earlier) {
        if (!files.contains(file))
            files << file;
    }
    QStringList copiesThere;
    for (const QString &file : std::as_const(files)) {
        const bool copied = !copiesFailed && changed.contains(file);
        if (copied)
            copiesThere << generation(file, 1);
        if (earlier.contains(file)) {
            const QString older = generation(file, copied ? 2 : 1);
            copiesThere << older;
            QCOMPARE(readFile(paths.backupFile(older)), "older " + file.toLatin1());
        }
    }
    copiesThere.sort();
    QCOMPARE(QDir(paths.BackupPath).entryList(QDir::Files | QDir::Hidden, QDir::Name), copiesThere);
    QCOMPARE(QDir(paths.DataPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             QStringList({"Backup", "Events.txt", "Preferences.ini", "Tasks.txt"}));
    QCOMPARE(readFile(paths.dataFile(QStringLiteral("Tasks.txt"))), records[0]);
    QCOMPARE(readFile(paths.dataFile(QStringLiteral("Events.txt"))), records[1]);
}

void TestDataPaths::rotationOverFourExits()
{
    RecordingMessageService messages;
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    RecordStore store(paths);
    store.state(RecordFile::Tasks).changed = true;
    auto gen = [&](int n) { return readFile(paths.backupFile(QStringLiteral("Tasks_backup%1.txt").arg(n))); };

    for (int exitNo = 1; exitNo <= 4; ++exitNo) {
        writeFile(paths.dataFile(QStringLiteral("Tasks.txt")), QByteArray::number(exitNo));
        QVERIFY(RotateBackups(paths, store));
    }
    QCOMPARE(gen(1), QByteArray("4"));
    QCOMPARE(gen(2), QByteArray("3"));
    QCOMPARE(gen(3), QByteArray("2"));
    QVERIFY(!QFileInfo::exists(paths.backupFile(QStringLiteral("Tasks.txt"))));
    QCOMPARE(messages.count(), 0);
}

void TestDataPaths::rotationOnlyOfChangedFiles()
{
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    RecordStore store(paths);
    writeFile(paths.dataFile(QStringLiteral("Events.txt")), "events");
    writeFile(paths.dataFile(QStringLiteral("Terms.txt")), "terms");
    writeFile(paths.backupFile(QStringLiteral("Events_backup1.txt")), "old");
    store.state(RecordFile::Terms).changed = true;
    QVERIFY(RotateBackups(paths, store));
    QCOMPARE(readFile(paths.backupFile(QStringLiteral("Terms_backup1.txt"))), QByteArray("terms"));
    QCOMPARE(readFile(paths.backupFile(QStringLiteral("Events_backup1.txt"))), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(paths.backupFile(QStringLiteral("Events_backup2.txt"))));
}

void TestDataPaths::failedCopyLeavesGenerationsUntouched()
{
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    RecordStore store(paths);
    store.state(RecordFile::Notes).changed = true;
    for (int n = 1; n <= 3; ++n)
        writeFile(paths.backupFile(QStringLiteral("Notes_backup%1.txt").arg(n)), QByteArray::number(n));
    // Notes.txt is missing from the data folder: the copy fails.
    QVERIFY(RotateBackups(paths, store));
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(readFile(paths.backupFile(QStringLiteral("Notes_backup%1.txt").arg(n))), QByteArray::number(n));
}

void TestDataPaths::leftoverCopyIsReplaced()
{
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    RecordStore store(paths);
    store.state(RecordFile::Classes).changed = true;
    writeFile(paths.backupFile(QStringLiteral("Classes.txt")), "stale copy from an interrupted exit");
    writeFile(paths.dataFile(QStringLiteral("Classes.txt")), "fresh");
    QVERIFY(RotateBackups(paths, store));
    QCOMPARE(readFile(paths.backupFile(QStringLiteral("Classes_backup1.txt"))), QByteArray("fresh"));
    QVERIFY(!QFileInfo::exists(paths.backupFile(QStringLiteral("Classes.txt"))));
}

void TestDataPaths::missingBackupFolderRotatesNothing()
{
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    RecordStore store(paths);
    store.state(RecordFile::Tasks).changed = true;
    writeFile(paths.dataFile(QStringLiteral("Tasks.txt")), "t");
    QVERIFY(QDir(paths.BackupPath).removeRecursively());
    QVERIFY(!RotateBackups(paths, store));
    QVERIFY(!QFileInfo::exists(paths.BackupPath));
}

void TestDataPaths::leftoverSaveFilesAreRemoved()
{
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    const QStringList ours = {"Terms.txt.saving-AbCdEf", "Classes.txt.saving-zzZZ09",
                              "Preferences.ini.saving-q1W2e3"};
    const QStringList others = {"Tasks.txt.saving-AbCdEf", "Terms.txt.saving-AbCdE", "Terms.txt.saving-AbCdEfg",
                                "Terms.txt.saving-Ab-dEf", "Terms.txt.backup",        "Terms.txt.AbCdEf",
                                "terms.txt.saving-AbCdEf", "Terms.txt",               "Preferences.ini"};
    for (const QString &name : ours + others)
        writeFile(paths.dataFile(name), "x");
    QVERIFY(QDir(paths.DataPath).mkdir(QStringLiteral("Classes.txt.saving-Folder")));
    // In the backup folder: the copies an interrupted rotation left, under
    // the temporary name or (from older runs) the record file's own.
    const QStringList copies = {"Tasks.txt.saving-AbCdEf", "Events.txt.saving-000000", "Terms.txt"};
    const QStringList generations = {"Tasks_backup1.txt", "Tasks.txt.saving-AbC", "Preferences.ini.saving-q1W2e3",
                                     "Tasks_backup1.txt.saving-AbCdEf"};
    for (const QString &name : copies + generations)
        writeFile(paths.backupFile(name), "x");

    QCOMPARE(RemoveLeftoverSaveFiles(paths), 6);
    QStringList left = QDir(paths.DataPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    QStringList expected = others + QStringList{"Backup", "Classes.txt.saving-Folder"};
    expected.sort();
    QCOMPARE(left, expected);
    left = QDir(paths.BackupPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    expected = generations;
    expected.sort();
    QCOMPARE(left, expected);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestDataPaths)

} // namespace tst_data_paths
#include "tst_data_paths.moc"
