// Share files under file-system faults: whichever call fails, the file is
// either the old one or the whole new one, never a part, and a save that
// reports success has the new one in place. (A failed sync of the folder
// comes after the replacement: reported, with the new file in place.)

#include "export_dialogs.h"
#include "fake_export_dialogs.h"
#include "fs_fault.h"
#include "share_file.h"
#include "share_test_lines.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace tst_share_file_faults {

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestShareFileFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void init() { REQUIRE_FS_FAULT(); }

    void everyFailingCallKeepsTheOldFile_data();
    void everyFailingCallKeepsTheOldFile();
    void failedShareWriteIsReported_data();
    void failedShareWriteIsReported();
};

void TestShareFileFaults::everyFailingCallKeepsTheOldFile_data()
{
    QTest::addColumn<QByteArray>("op");
    for (const char *op : {"write", "short", "fsync", "fdatasync", "rename", "link", "truncate"})
        QTest::newRow(op) << QByteArray(op);
}

void TestShareFileFaults::everyFailingCallKeepsTheOldFile()
{
    QFETCH(QByteArray, op);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.txt"));
    const QByteArray line = planTripLine();
    QVERIFY(WriteShareFile(saveTargetAt(path), "old"));
    const long calls = countCalls(op == "short" ? "write" : op.constData(), dir.path(),
                                  [&] { QVERIFY(WriteShareFile(saveTargetAt(path), line)); });
    QVERIFY(WriteShareFile(saveTargetAt(path), "old"));
    int failures = 0;
    for (long i = 1; i <= calls; ++i) {
        const QByteArray spec = op + ':' + QByteArray::number(qlonglong(i)) + ":EIO";
        FsFault fault(spec.constData(), dir.path());
        QVERIFY(fault.armed());
        const bool written = WriteShareFile(saveTargetAt(path), line);
        QCOMPARE(fault.fired(), 1);
        const QByteArray now = readAll(path);
        if (written || now != "old\r\n")
            QCOMPARE(now, line + "\r\n");
        if (!written) {
            ++failures;
            QVERIFY(WriteShareFile(saveTargetAt(path), "old"));
        }
    }
    // Failed writes and syncs are never taken for success.
    if (op == "write" || op == "fsync")
        QCOMPARE(failures, calls);
}

void TestShareFileFaults::failedShareWriteIsReported_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("existing"); // a file of that name was there before
    for (bool existing : {false, true}) {
        const char *file = existing ? "over an old file" : "new file";
        QTest::addRow("%s: full disk", file) << QByteArray("write:1:ENOSPC") << existing;
        QTest::addRow("%s: sync fails", file) << QByteArray("fsync:1:EIO") << existing;
        QTest::addRow("%s: rename fails", file) << QByteArray("rename:1:EIO") << existing;
    }
}

// Through the Share button: the user is told, and the old file is whole.
void TestShareFileFaults::failedShareWriteIsReported()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, existing);
    RecordingMessageService messages;
    FakeExportDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    const QByteArray old = EncodeTaskShareLine(planTrip()) + "\r\n";
    if (existing)
        QVERIFY(WriteShareFile(saveTargetAt(path), EncodeTaskShareLine(planTrip())));
    dialogs.choose(path);
    TaskShare changed = planTrip();
    changed.Description = QStringLiteral("Plan a longer trip");
    {
        FsFault armed(fault.constData(), dir.path());
        QVERIFY(!WriteTaskShareFile(ShareContext{nullptr, dir.path()}, changed));
        QCOMPARE(armed.fired(), 1);
    }
    // Over an old file: the question to replace it (Yes), then the failure.
    QCOMPARE(messages.count(), existing ? 2 : 1);
    QCOMPARE(messages.last().title, QStringLiteral("Brindlecove - File Read Error"));
    QCOMPARE(messages.last().text, QString(QStringLiteral("Error writing the file: ") + path
                                           + QStringLiteral("\r\n\r\nThe share file was not saved.")));
    QCOMPARE(readAll(path), existing ? old : QByteArray("<missing>"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), existing ? QStringList{"t.txt"} : QStringList());
}

BRINDLECOVE_TEST_MAIN(TestShareFileFaults)

} // namespace tst_share_file_faults
#include "tst_share_file_faults.moc"
