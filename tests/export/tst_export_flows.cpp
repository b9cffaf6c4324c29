/*
 * Runs ExportListPage and ExportCalendarPage from start to end on a temporary drive: ask for a
 * file name, read the template, write the page, open it. init gives each test a new drive, new
 * fake dialogs and two small templates, and points the shared context at them. A test queues the
 * user's choice, makes the call and then looks at the result, the file, the opened pages and the
 * messages. When a step fails, the later ones must not happen.
 */
#include "export_fixtures.h"
#include "export_flows.h"
#include "fake_export_dialogs.h"
#include "share_test_lines.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace tst_export_flows {

class TestExportFlows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useTestLocale();
        InitCalendarExportMaps();
    }
    // Qt Test calls this before each test and before each data row, so a template that one test
    // removes is back for the next.
    void init()
    {
        messages.clear();
        // The old object is destroyed before the new one is built. With an assignment alone, the
        // new one would be built while the old one still existed. The drive below is handled in
        // the same way.
        dialogs.reset();
        dialogs = std::make_unique<FakeExportDialogs>();
        drive.reset();
        drive = std::make_unique<TempDrive>();
        context.baseDataPath = drive->initPaths().BaseDataPath;
        context.deviceExecPath = drive->env().deviceExecPath;
        // The smallest list template: ~ takes the date text, and the rows go in after the line
        // with INSERT.
        QVERIFY(writeBytes(templatePath(QStringLiteral("Task List Template.html")),
                           "<html>\n<p>~</p>\n<!-- INSERT -->\n</html>\n"));
        // One line for each of the 303 calendar cells.
        QVERIFY(writeBytes(templatePath(QStringLiteral("Tasks-Events Calendar Template.html")),
                           QByteArray("<h1>~</h1>\n").repeated(303)));
    }

    void listPageWrittenAndOpened();
    void calendarPageWrittenAndOpened();
    void cancelWritesNothing();
    void missingTemplateWritesAndOpensNothing_data();
    void missingTemplateWritesAndOpensNothing();
    void templateIsNeverWrittenOver();
    void failedWriteOpensNothing();
    void failedOpenIsReported();

private:
    QString templatePath(const QString &name) const { return QDir(context.deviceExecPath).filePath(name); }
    // The file does not exist when a test begins, so its presence shows that an export wrote it.
    // The space in the name is part of the test.
    QString output() const { return QDir(context.baseDataPath).filePath(QStringLiteral("out page.html")); }
    // Five cells, one for each column of the task page.
    static QList<QStringList> oneRow() { return {{"Pack", "Home", "High", " ", ""}}; }
    CalendarExportInput march() const
    {
        CalendarExportInput in;
        for (int g = 0; g < 42; ++g)
            in.CalDates[size_t(g)] = QDate(2024, 2, 25).addDays(g);
        in.dayHeaders =
            QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        in.ClickedDate = QDate(2024, 3, 5);
        in.today = QDate(2024, 3, 1);
        return in;
    }

    RecordingMessageService messages;
    // Fixes the date in the "Created on" line, which would otherwise change with the day of the
    // run.
    ScopedFixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(8, 0))};
    std::unique_ptr<FakeExportDialogs> dialogs;
    std::unique_ptr<TempDrive> drive;
    // Its paths are empty until init fills them from the new drive.
    ExportContext context;
};

// The rows are handed over as a function, not as a list, so that the export can ask for them when
// it needs them.
void TestExportFlows::listPageWrittenAndOpened()
{
    dialogs->choose(output());
    QVERIFY(ExportListPage(ListExport::Tasks, context, oneRow));
    const FileDialogRequest &asked = dialogs->fileRequests.last();
    QCOMPARE(asked.title, QStringLiteral("Export Tasks to HTML File"));
    // The proposed name is a full path in the data folder, not just a file name.
    QCOMPARE(asked.fileName, QDir(context.baseDataPath).filePath(QStringLiteral("Task List.html")));
    QCOMPARE(asked.flags, kOfnOverwritePrompt);
    QCOMPARE(asked.filter,
             QStringLiteral("HTML Files (*.html)|*.html|HTM Files (*.htm)|*.htm|All Files (*.*)|*.*"));
    QCOMPARE(asked.initialFolder, context.baseDataPath);
    const QByteArray page = fileBytes(output());
    // The marker line stays in the page and the first row follows it directly. The template's LF
    // line ends have become CR LF.
    QVERIFY(page.startsWith("<html>\r\n<p>Created on Tuesday, March 5, 2024</p>\r\n<!-- INSERT -->\r\n<tr "));
    QVERIFY(page.contains("  <td class=xl29>High</td>\r\n"));
    QCOMPARE(dialogs->opened, QStringList{output()});
    QCOMPARE(messages.count(), 0);
}

void TestExportFlows::calendarPageWrittenAndOpened()
{
    RecordStore store;
    // The accented letter takes two bytes in UTF-8, so a page written in another encoding would
    // fail the comparison below.
    addTask(store, {.date = QStringLiteral("2024/03/05"), .description = QStringLiteral("Café")});
    dialogs->choose(output());
    QVERIFY(ExportCalendarPage(CalendarExport::Tasks, context, march(), store));
    QCOMPARE(dialogs->fileRequests.last().title, QStringLiteral("Export Tasks to HTML Calendar File"));
    QVERIFY(dialogs->fileRequests.last().fileName.endsWith(QStringLiteral("/March Task Calendar.html")));
    const QString page = QString::fromUtf8(fileBytes(output()));
    QVERIFY(page.startsWith(QStringLiteral("<h1>March 2024 Task Calendar</h1>\r\n")));
    QVERIFY(page.contains(QStringLiteral(">Café</a>"))); // written as UTF-8, as the templates declare
    QCOMPARE(dialogs->opened, QStringList{output()});
}

// No choice is queued, so the dialog is cancelled. The rows must not be collected for a page that
// nobody wants.
void TestExportFlows::cancelWritesNothing()
{
    QVERIFY(!ExportListPage(ListExport::Tasks, context, [] {
        // QVERIFY leaves the function with a plain return, which does not fit a lambda that
        // returns a list, so the failure is recorded directly.
        QTest::qFail("rows asked for", __FILE__, __LINE__);
        return QList<QStringList>();
    }));
    QVERIFY(!QFile::exists(output()));
    QVERIFY(dialogs->opened.isEmpty());
    QCOMPARE(messages.count(), 0);
}

void TestExportFlows::missingTemplateWritesAndOpensNothing_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::newRow("missing") << false;
    // Opening it the usual way would wait for a writer for ever.
    QTest::newRow("a named pipe in its place") << true;
}

void TestExportFlows::missingTemplateWritesAndOpensNothing()
{
    QFETCH(bool, pipe);
    const QString tmpl = templatePath(QStringLiteral("Task List Template.html"));
    // The template must go first in both rows: mkfifo fails if the path already exists.
    QVERIFY(QFile::remove(tmpl));
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(tmpl).constData(), 0600), 0);
    dialogs->choose(output());
    ::alarm(60); // should the read wait after all, the test fails rather than hangs
    // The alarm's signal would end the whole test program, so it is switched off again once this
    // check has passed.
    QVERIFY(!ExportListPage(ListExport::Tasks, context, oneRow));
    ::alarm(0);
    QVERIFY(!QFile::exists(output()));
    QVERIFY(dialogs->opened.isEmpty());
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Brindlecove - File Read Error"));
    QCOMPARE(messages.last().icon, MessageIcon::Exclamation);
    // Only the start is compared: the message must name the template, not the file that the user
    // chose.
    QVERIFY(
        messages.last().text.startsWith(QString(QStringLiteral("Error reading the file: ") +
                                                templatePath(QStringLiteral("Task List Template.html")))));
}

// The user picks the template itself as the output. The export must refuse, because writing the
// page there would lose the placeholders for later exports.
void TestExportFlows::templateIsNeverWrittenOver()
{
    const QString tmpl = templatePath(QStringLiteral("Task List Template.html"));
    const QByteArray before = fileBytes(tmpl);
    dialogs->choose(tmpl);
    QVERIFY(!ExportListPage(ListExport::Tasks, context, oneRow));
    QCOMPARE(fileBytes(tmpl), before);
    QVERIFY(dialogs->opened.isEmpty());
    QCOMPARE(messages.count(), 1);
}

void TestExportFlows::failedWriteOpensNothing()
{
    // The parent folder is missing and the export does not create it, so the file cannot be
    // written.
    const QString path = QDir(context.baseDataPath).filePath(QStringLiteral("no folder/page.html"));
    dialogs->choose(path);
    QVERIFY(!ExportListPage(ListExport::Tasks, context, oneRow));
    QVERIFY(dialogs->opened.isEmpty());
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QString(QStringLiteral("Error writing the file: ") + path +
                                           QStringLiteral("\r\n\r\nThe page was not exported.")));
}

// The result is false although the page was written, so false does not mean that there is no file.
// The page is kept, and the message tells where it is.
void TestExportFlows::failedOpenIsReported()
{
    dialogs->openSucceeds = false;
    dialogs->choose(output());
    QVERIFY(!ExportListPage(ListExport::Tasks, context, oneRow));
    QVERIFY(QFile::exists(output()));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QString(QStringLiteral("The page was saved as ") + output() +
                                           QStringLiteral(", but no program could be started to show it.")));
}

BRINDLECOVE_TEST_MAIN(TestExportFlows)

} // namespace tst_export_flows
#include "tst_export_flows.moc"
