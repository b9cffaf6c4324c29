// A list page written a row at a time: the bytes of a long page with text
// outside ASCII and text to escape, the rows made in order and only as they
// are written, and a device that stops taking bytes.

#include "event_rows.h"
#include "export_fixtures.h"
#include "html_export.h"
#include "task_page_drive.h"
#include "test_main.h"

#include <QBuffer>
#include <QTest>

namespace tst_list_export_stream {

namespace {

constexpr int kRows = 3000; // a page of about 2 MB: many blocks of bytes

QStringList cellsOf(qsizetype n)
{
    return {QString::fromUtf8("Café & <co> %1").arg(n), QString::fromUtf8("日本"), QStringLiteral("\"q\""),
            QString::fromUtf8("😀"), QString()};
}

// The page of kRows rows after each of its two marker lines, spelled out.
QByteArray expectedPage()
{
    QByteArray rows;
    for (int n = 0; n < kRows; ++n) {
        rows +=
            "<tr height=21 style='mso-height-source:userset;height:15.95pt'>\r\n"
            "  <td height=21 class=xl29 style='height:15.95pt;border-top:none'>Caf\xC3\xA9 &amp; &lt;co&gt; ";
        rows += QByteArray::number(n);
        rows += "</td>\r\n"
                "  <td class=xl29>\xE6\x97\xA5\xE6\x9C\xAC</td>\r\n"
                "  <td class=xl29>&quot;q&quot;</td>\r\n"
                "  <td class=xl29>\xF0\x9F\x98\x80</td>\r\n"
                "  <td class=xl29></td>\r\n"
                "</tr>\r\n";
    }
    return "<p>Created on Tuesday, March 5, 2024</p>\r\n<!-- INSERT -->\r\n" + rows + "<!-- insert -->\r\n" +
           rows + "</html>\r\n";
}

const QString kTemplate = QStringLiteral("<p>~</p>\n<!-- INSERT -->\n<!-- insert -->\n</html>\n");

// Takes `limit` bytes, then refuses every write.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }
    qint64 taken = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        if (taken + size > m_limit)
            return -1;
        taken += size;
        return size;
    }

private:
    qint64 m_limit;
};

} // namespace

class TestListExportStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void longPageBytes();
    void exportedFileIsTheSameForEitherRowShape();
    void fullDeviceStopsTheRows();
    void eventCellMakerGivesTheEventCells();
};

void TestListExportStream::longPageBytes()
{
    QList<qsizetype> asked;
    const ListExportRows rows{kRows, [&asked](qsizetype n) {
                                  asked << n;
                                  return cellsOf(n);
                              }};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(WriteListExport(buffer, kTemplate, ListExport::Tasks, rows, QDate(2024, 3, 5)));
    QCOMPARE(bytes, expectedPage());
    // Each row made once for each marker line, in order.
    QCOMPARE(asked.size(), 2 * kRows);
    for (qsizetype i = 0; i < asked.size(); ++i)
        QCOMPARE(asked[i], i % kRows);
}

void TestListExportStream::exportedFileIsTheSameForEitherRowShape()
{
    TaskPageDrive d(kTemplate.toUtf8());
    QVERIFY(d.written);
    const QString streamed = d.output(QStringLiteral("streamed.html"));
    const QString whole = d.output(QStringLiteral("whole.html"));

    d.dialogs.choose(streamed);
    QVERIFY(ExportListPage(ListExport::Tasks, d.context, [] { return ListExportRows{kRows, cellsOf}; }));
    d.dialogs.choose(whole);
    QVERIFY(ExportListPage(ListExport::Tasks, d.context, [] {
        QList<QStringList> rows;
        for (int n = 0; n < kRows; ++n)
            rows << cellsOf(n);
        return rows;
    }));
    QCOMPARE(fileBytes(streamed), expectedPage());
    QCOMPARE(fileBytes(whole), expectedPage());
    QCOMPARE(d.dialogs.opened, QStringList({streamed, whole}));
    QCOMPARE(d.messages.count(), 0);
}

void TestListExportStream::fullDeviceStopsTheRows()
{
    int asked = 0;
    const ListExportRows rows{kRows, [&asked](qsizetype n) {
                                  ++asked;
                                  return cellsOf(n);
                              }};
    FullDevice device(300 * 1024);
    QVERIFY(!WriteListExport(device, kTemplate, ListExport::Tasks, rows, QDate(2024, 3, 5)));
    QVERIFY(device.taken <= 300 * 1024);
    // No rows are made for a page that can no longer be written.
    QVERIFY2(asked < kRows, qPrintable(QString::number(asked)));
}

void TestListExportStream::eventCellMakerGivesTheEventCells()
{
    RecordStore store;
    addOneOffEvent(store, QStringLiteral("2024/03/07"), QStringLiteral("Recital"), QStringLiteral("4:30 pm"));
    addOneOffEvent(store, QStringLiteral("2024/03/07"), QStringLiteral("Club & <co>"), QStringLiteral("None"),
                   QStringLiteral("Month"));
    addOneOffEvent(store, QStringLiteral("2024/03/01"), QStringLiteral("Run"), QStringLiteral(" 9:05 AM "),
                   QStringLiteral("Day"));
    // Days and events again and again, in no order: what is made once is
    // given again unchanged.
    const QList<EventRow> rows = {{3, QDate(2024, 3, 9)}, {1, QDate(2024, 3, 7)}, {2, QDate(2024, 4, 7)},
                                  {3, QDate(2024, 3, 7)}, {3, QDate(2024, 3, 9)}, {2, QDate(2024, 3, 7)},
                                  {1, QDate(2024, 3, 7)}, {3, QDate(2025, 3, 9)}};
    EventListCellMaker maker(store.events);
    for (const EventRow &row : rows)
        QCOMPARE(maker(row), EventListCells(store.events, row));
    QCOMPARE(maker(rows[0]), QStringList({"Run", "Class", "09-Mar-24", "09:05 AM", "Day"}));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestListExportStream)

} // namespace tst_list_export_stream
#include "tst_list_export_stream.moc"
