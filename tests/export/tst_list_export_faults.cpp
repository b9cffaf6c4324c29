// A long list page under file-system faults: whichever write or sync fails,
// the old page stays as it was, no part of the new one is left behind, the
// failure is reported and nothing is opened.

#include "fs_fault.h"
#include "task_page_drive.h"
#include "test_main.h"

#include <QDir>
#include <QTest>

namespace tst_list_export_faults {

namespace {

constexpr int kRows = 5000; // a page of several blocks of bytes

ListExportRows longRows()
{
    return {kRows, [](qsizetype n) {
                return QStringList{QStringLiteral("Task %1").arg(n), QStringLiteral("Home"),
                                   QStringLiteral("High"), QStringLiteral(" "), QString()};
            }};
}

} // namespace

class TestListExportFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void init() { REQUIRE_FS_FAULT(); }

    void failedCallKeepsTheOldPage_data();
    void failedCallKeepsTheOldPage();
};

void TestListExportFaults::failedCallKeepsTheOldPage_data()
{
    // "LAST" stands for the number of the save's last write.
    QTest::addColumn<QByteArray>("spec");
    QTest::newRow("first write") << QByteArray("write:1:ENOSPC");
    QTest::newRow("last write") << QByteArray("write:LAST:ENOSPC");
    QTest::newRow("disk full in the middle") << QByteArray("short:2,write:3:ENOSPC");
    QTest::newRow("fsync") << QByteArray("fsync:1:EIO");
}

void TestListExportFaults::failedCallKeepsTheOldPage()
{
    QFETCH(QByteArray, spec);
    TaskPageDrive d("<table>\n<!-- INSERT -->\n</table>\n");
    QVERIFY(d.written);
    const QDir folder(d.context.baseDataPath);
    const QString path = d.output(QStringLiteral("page.html"));

    const QString filter = d.context.baseDataPath;
    const long writes = countCalls("write", filter, [&] {
        d.dialogs.choose(path);
        QVERIFY(ExportListPage(ListExport::Tasks, d.context, longRows));
    });
    QVERIFY2(writes > 3, "the page is written in several pieces");
    QVERIFY(writeBytes(path, "old page"));
    const QStringList before = folder.entryList(QDir::Files);
    const int openedBefore = int(d.dialogs.opened.size());

    spec.replace("LAST", QByteArray::number(qlonglong(writes)));
    FsFault fault(spec.constData(), filter);
    QVERIFY(fault.armed());
    d.dialogs.choose(path);
    QVERIFY(!ExportListPage(ListExport::Tasks, d.context, longRows));
    QVERIFY(fault.fired() >= 1);
    QCOMPARE(fileBytes(path), QByteArray("old page"));
    QCOMPARE(folder.entryList(QDir::Files), before);
    QCOMPARE(int(d.dialogs.opened.size()), openedBefore);
    // The question to replace the old page (Yes), then the failure.
    QCOMPARE(d.messages.count(), 2);
    QCOMPARE(d.messages.last().text, QString(QStringLiteral("Error writing the file: ") + path +
                                             QStringLiteral("\r\n\r\nThe page was not exported.")));
}

BRINDLECOVE_TEST_MAIN(TestListExportFaults)

} // namespace tst_list_export_faults
#include "tst_list_export_faults.moc"
