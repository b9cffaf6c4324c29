#include "data_paths.h"
#include "record_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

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

} // namespace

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
    QTest::newRow("empty") << QString();
    QTest::newRow("relative") << QStringLiteral("documents");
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
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Error creating Brindlecove Data Directory\r\n\r\n")));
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

QTEST_GUILESS_MAIN(TestDataPaths)
#include "tst_data_paths.moc"
