/*
 * Checks the order of the program's closing steps and the handling of the process marker file. A
 * fake set of steps logs the name of each call and answers with preset flags, so the data-driven
 * order test can compare the whole call sequence, and the outcome handed back, with one row of
 * expected values. The marker test works on real files in the host folder of a temporary drive
 * instead.
 */
#include "shutdown.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace tst_shutdown {

namespace {

class FakeShutdownSteps : public ShutdownSteps
{
public:
    // Answers the fake gives, success unless a test clears one; a step that reports failure is
    // still logged in calls.
    bool markerOk = true;
    bool folderOk = true;
    bool preferencesOk = true;
    bool rotationOk = true;
    QStringList calls;

    void stopTimers() override { calls << QStringLiteral("timers"); }
    bool deleteProcessMarker() override
    {
        calls << QStringLiteral("marker");
        return markerOk;
    }
    bool dataFolderReady() override
    {
        calls << QStringLiteral("folder");
        return folderOk;
    }
    bool writePreferences() override
    {
        calls << QStringLiteral("preferences");
        return preferencesOk;
    }
    bool rotateBackups() override
    {
        calls << QStringLiteral("backups");
        return rotationOk;
    }
    void nameFailedWrites() override { calls << QStringLiteral("named"); }
    void restoreWindowProcedure() override { calls << QStringLiteral("window"); }
    void unloadForms() override { calls << QStringLiteral("forms"); }
};

} // namespace

class TestShutdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void order_data();
    void order();
    void runsOnce();
    void processMarker();
};

void TestShutdown::order_data()
{
    QTest::addColumn<bool>("markerOk");
    QTest::addColumn<bool>("folderOk");
    QTest::addColumn<bool>("preferencesOk");
    QTest::addColumn<bool>("rotationOk");
    QTest::addColumn<QString>("calls");

    // Failures of the marker, the preferences or the rotation leave this sequence whole. Just a
    // missing data folder shortens it: preferences, backups and named drop out, while window and
    // forms still run.
    const QString all = QStringLiteral("timers marker folder preferences backups named window forms");
    QTest::newRow("everything succeeds") << true << true << true << true << all;
    QTest::newRow("marker not deleted: preferences and backups still written") << false << true << true << true
                                                                              << all;
    QTest::newRow("data folder gone: no preferences, no rotation")
        << true << false << true << true << QStringLiteral("timers marker folder window forms");
    QTest::newRow("marker and data folder both fail")
        << false << false << true << true << QStringLiteral("timers marker folder window forms");
    QTest::newRow("preferences not written: backups still rotated") << true << true << false << true << all;
    QTest::newRow("rotation fails: window and forms still done") << true << true << true << false << all;
}

void TestShutdown::order()
{
    FakeShutdownSteps steps;
    QFETCH(bool, markerOk);
    QFETCH(bool, folderOk);
    QFETCH(bool, preferencesOk);
    QFETCH(bool, rotationOk);
    steps.markerOk = markerOk;
    steps.folderOk = folderOk;
    steps.preferencesOk = preferencesOk;
    steps.rotationOk = rotationOk;

    Shutdown shutdown;
    const ShutdownOutcome outcome = shutdown.run(steps);
    QTEST(steps.calls.join(QLatin1Char(' ')), "calls");
    QVERIFY(outcome.ran);
    QCOMPARE(outcome.markerDeleted, markerOk);
    QCOMPARE(outcome.dataFolderReady, folderOk);
    // The two write results depend on the folder as well, since their steps are not called without
    // it: folderOk false with preferencesOk true must give false.
    QCOMPARE(outcome.preferencesWritten, folderOk && preferencesOk);
    QCOMPARE(outcome.backupsRotated, folderOk && rotationOk);
}

void TestShutdown::runsOnce()
{
    // File > Exit unloads the window, whose close then arrives as well.
    FakeShutdownSteps steps;
    Shutdown shutdown;
    QVERIFY(!shutdown.hasRun());
    QVERIFY(shutdown.run(steps).ran);
    QVERIFY(shutdown.hasRun());
    // The log's length is kept to show that the second run calls no step at all, beyond reporting
    // ran as false.
    const int callsAfterFirst = int(steps.calls.size());
    QVERIFY(!shutdown.run(steps).ran);
    QCOMPARE(int(steps.calls.size()), callsAfterFirst);
}

void TestShutdown::processMarker()
{
    TempDrive drive;
    const QString host = drive.env().hostExecPath;
    QCOMPARE(processMarkerPath(host, 4242), QDir(host).filePath(QStringLiteral("4242.PID")));

    // An old file of that name is emptied.
    QFile old(processMarkerPath(host, 4242));
    // Nine bytes go in and the file is closed before the marker is made, so a size of 0 afterwards
    // shows that the old content was dropped.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("left over");
    old.close();
    QVERIFY(createProcessMarker(host, 4242));
    QCOMPARE(QFileInfo(processMarkerPath(host, 4242)).size(), 0);

    QVERIFY(deleteProcessMarker(host, 4242));
    QVERIFY(!QFile::exists(processMarkerPath(host, 4242)));
    // Already gone is no failure.
    QVERIFY(deleteProcessMarker(host, 4242));
    // A host folder that is gone: the marker cannot be made.
    QVERIFY(!createProcessMarker(QDir(host).filePath(QStringLiteral("missing")), 1));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestShutdown)

} // namespace tst_shutdown
#include "tst_shutdown.moc"
