/*
 * Tests the dialog wrappers and PrintScreen without real dialogs. FakeExportDialogs records what
 * was asked and gives the answers queued beforehand, while RecordingMessageService keeps the
 * messages that a user would see. A test that needs an answer has to queue it before the call;
 * with none queued the dialog acts as cancelled. The rule checked throughout is that a cancel
 * stays silent and a failure gives one message.
 */
#include "export_dialogs.h"
#include "fake_export_dialogs.h"
#include "print_screen.h"
#include "test_main.h"
#include "test_support.h"

#include <QFile>
#include <QTest>
#include <QWidget>

namespace tst_export_dialogs {

class TestExportDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The locale is fixed before any test, since texts are compared in full.
    void initTestCase() { useTestLocale(); }

    void errorDescriptions_data();
    void errorDescriptions();
    void fileDialogChoiceCancelAndFailure();
    void nameFilters_data();
    void nameFilters();
    void printDialogAdjustsPagesAndFlags_data();
    void printDialogAdjustsPagesAndFlags();
    void printDialogCancelAndFailure();
    void printScreenPrintsOnePagePerCopy_data();
    void printScreenPrintsOnePagePerCopy();
    void printScreenCancelPrintsNothing();
    void printerFailureIsReported();
};

// A carriage return alone separates the lines of a description. A code that is not in the table
// gives "Unknown Error" rather than an empty text.
void TestExportDialogs::errorDescriptions_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("description");
    QTest::newRow("invalid file name") << 0x3002 << QStringLiteral("A filename is invalid.");
    QTest::newRow("no devices") << 0x1007 << QStringLiteral("No printer drivers were found.");
    QTest::newRow("two lines") << 0x1005
                               << QStringLiteral(
                                      "The printer driver failed to initialize a DEVMODE structure.\r"
                                      "This error code applies only to printer drivers written for "
                                      "Windows versions 3.0 and later.");
    QTest::newRow("dialog failure")
        << 0xFFFF
        << QString::fromUtf8(
               "The dialog box could not be created.\rThe common dialog box function\u2019s call to "
               "the DialogBox function failed. For example, this error occurs if the common dialog "
               "box call specifies an invalid window handle.");
    QTest::newRow("not in the table") << 0x4000 << QStringLiteral("Unknown Error");
}

void TestExportDialogs::errorDescriptions()
{
    QFETCH(int, code);
    QFETCH(QString, description);
    QCOMPARE(CommDlgErrorDescription(code), description);
}

// One request goes through the three outcomes in turn: a chosen file, a cancel and an error. Both
// of the latter return no value, so a caller can tell them apart only by the message.
void TestExportDialogs::fileDialogChoiceCancelAndFailure()
{
    RecordingMessageService messages;
    FakeExportDialogs dialogs;
    FileDialogRequest request;
    // The flag has to reach the dialog unchanged, or an existing file would be replaced without a
    // question.
    request.flags = kOfnOverwritePrompt;
    request.fileName = QStringLiteral("/drive/Brindlecove/Task List.html");
    request.title = QStringLiteral("Export Tasks to HTML File");
    request.filter = QStringLiteral("HTML Files (*.html)|*.html|");
    request.initialFolder = QStringLiteral("/drive/Brindlecove");

    dialogs.choose(QStringLiteral("/drive/out/My List.html"));
    std::optional<ChosenFile> chosen = DLG_GetOpenFileName(request);
    QVERIFY(chosen);
    QCOMPARE(chosen->fileName, QStringLiteral("/drive/out/My List.html"));
    // The title is the file name without its folder.
    QCOMPARE(chosen->fileTitle, QStringLiteral("My List.html"));
    QCOMPARE(dialogs.fileRequests.size(), 1);
    QCOMPARE(dialogs.fileRequests[0].title, request.title);
    QCOMPARE(dialogs.fileRequests[0].flags, kOfnOverwritePrompt);
    // Despite the function's name, this request asks for a dialog to save, not to open.
    QCOMPARE(dialogs.fileRequests[0].open, false);

    dialogs.cancel();
    QVERIFY(!DLG_GetOpenFileName(request));
    // Checked before the failure is queued, so that the count of 1 further down belongs to the
    // failure alone.
    QCOMPARE(messages.count(), 0);

    dialogs.fail(kFnErrInvalidFileName);
    QVERIFY(!DLG_GetOpenFileName(request));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("  Common Dialog Error"));
    QCOMPARE(messages.last().icon, MessageIcon::Exclamation);
    QCOMPARE(messages.last().buttons, MessageButtons::Ok);
    // The code is shown in decimal: 0x3002 is 3 * 4096 + 2 = 12290.
    QCOMPARE(messages.last().text,
             QStringLiteral("COMDLG32.DLL encountered the following error while calling the "
                            "'DLG_GetOpenFileName' function:\r\rError Number = 12290\r"
                            "Error Description = A filename is invalid."));
}

// The filter is a list of "description|patterns" pairs, each of which becomes "description
// (patterns)". The closing bar may be missing.
void TestExportDialogs::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << QString() << QStringList();
    // The patterns are added even if the description already names them, hence the doubled
    // "(*.txt)".
    QTest::newRow("one pair") << QStringLiteral("Text Files (*.txt)|*.txt|")
                              << QStringList{QStringLiteral("Text Files (*.txt) (*.txt)")};
    // "*.*" becomes "*", which also matches names without a dot.
    QTest::newRow("no closing bar, all files")
        << QStringLiteral("HTML Files (*.html)|*.html|HTM Files (*.htm)|*.htm|All Files (*.*)|*.*")
        << QStringList{QStringLiteral("HTML Files (*.html) (*.html)"),
                       QStringLiteral("HTM Files (*.htm) (*.htm)"), QStringLiteral("All Files (*.*) (*)")};
    // Semicolons separate patterns in the filter, spaces in the Qt form.
    QTest::newRow("several patterns")
        << QStringLiteral("Pages|*.html;*.htm|") << QStringList{QStringLiteral("Pages (*.html *.htm)")};
}

void TestExportDialogs::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(qtNameFilters(filter), expected);
}

// The rows give the range passed in and the range that the dialog must be asked with. The page
// range is first fitted to the limits, and the flags are then set from the range and from collate.
void TestExportDialogs::printDialogAdjustsPagesAndFlags_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<int>("askedFrom");
    QTest::addColumn<int>("askedTo");
    QTest::addColumn<quint32>("askedFlags");
    QTest::newRow("one page") << 1 << 1 << 1 << 1 << false << 1 << 1 << kPdPageNums;
    // 9 lies above the maximum of 5 and is lowered to it.
    QTest::newRow("to above max") << 1 << 9 << 1 << 5 << false << 1 << 5 << kPdPageNums;
    // 0 lies below the minimum of 2 and is raised to it.
    QTest::newRow("from below min") << 0 << 4 << 2 << 5 << true << 2 << 4 << (kPdPageNums | kPdCollate);
    // 0 is allowed by this minimum and stays, but the page-range flag is then left out.
    QTest::newRow("0 to 1: no range") << 0 << 1 << 0 << 1 << true << 0 << 1 << kPdCollate;
}

void TestExportDialogs::printDialogAdjustsPagesAndFlags()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, collate);
    FakeExportDialogs dialogs;
    PrintSettings s;
    s.fromPage = from;
    s.toPage = to;
    s.minPage = min;
    s.maxPage = max;
    s.collate = collate;
    // With collate true the flag is not passed in, so finding it in the request shows that it came
    // from the collate field.
    s.flags = collate ? 0 : kPdCollate; // collate false clears a flag passed in
    // Nothing is queued, so this ends as a cancel. The result does not matter, because the request
    // is recorded all the same.
    DLG_PrintDialog(nullptr, s);
    QCOMPARE(dialogs.printRequests.size(), 1);
    QTEST(dialogs.printRequests[0].fromPage, "askedFrom");
    QTEST(dialogs.printRequests[0].toPage, "askedTo");
    QTEST(dialogs.printRequests[0].flags, "askedFlags");
}

// As with the file dialog, a cancel gives no message and an error gives one that names the
// function.
void TestExportDialogs::printDialogCancelAndFailure()
{
    RecordingMessageService messages;
    FakeExportDialogs dialogs;
    QVERIFY(!DLG_PrintDialog(nullptr, PrintSettings{}));
    QCOMPARE(messages.count(), 0);

    // Not accepted, no settings, and an error code: this is what makes it a failure rather than a
    // cancel. The code is 0x100B, 4096 + 11 = 4107 in the message.
    dialogs.printAnswers << FakeExportDialogs::QueuedPrint{
        PrintDialogOutcome{false, {}, kPdErrPrinterNotFound}, {}};
    QVERIFY(!DLG_PrintDialog(nullptr, PrintSettings{}));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.contains(
        QStringLiteral("'DLG_PrintDialog' function:\r\rError Number = 4107\r")));

    // The answer carries the printer name and the copies, and both must come back to the caller.
    dialogs.printCopies(2);
    const std::optional<PrintSettings> chosen = DLG_PrintDialog(nullptr, PrintSettings{});
    QVERIFY(chosen);
    QCOMPARE(chosen->deviceName, QStringLiteral("PDF"));
    QCOMPARE(chosen->copies, 2);
}

void TestExportDialogs::printScreenPrintsOnePagePerCopy_data()
{
    QTest::addColumn<int>("copies");
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

// The dialog is asked with one copy on one Letter page, upright. The number of copies comes from
// the answer, and PrintScreen then prints that many pages itself.
void TestExportDialogs::printScreenPrintsOnePagePerCopy()
{
    QFETCH(int, copies);
    RecordingMessageService messages;
    FakeExportDialogs dialogs;
    // The window is never shown; PrintScreen has to make its picture from the widget alone.
    QWidget window;
    window.resize(640, 481);
    window.setStyleSheet(QStringLiteral("background: #F0E8E2"));
    dialogs.printCopies(copies);
    PrintScreen(&window);

    QCOMPARE(messages.count(), 0);
    QCOMPARE(dialogs.printRequests.size(), 1);
    const PrintSettings &asked = dialogs.printRequests[0];
    QCOMPARE(asked.fromPage, 1);
    QCOMPARE(asked.toPage, 1);
    QCOMPARE(asked.copies, 1);
    QCOMPARE(asked.orientation, PrintOrientation::Portrait);
    QCOMPARE(asked.paperSize, QPageSize::Letter);
    QCOMPARE(asked.flags, kPdPageNums);
    // The copies are pages of one job: the printer itself makes one copy.
    QCOMPARE(dialogs.printedPages(), copies);
    // Were the count passed on to the printer as well, three copies could become nine.
    QCOMPARE(dialogs.printer().copyCount(), 1);
}

// No answer is queued, so the dialog is cancelled. Printing must not even have begun, since that
// would leave a PDF file behind.
void TestExportDialogs::printScreenCancelPrintsNothing()
{
    RecordingMessageService messages;
    FakeExportDialogs dialogs;
    QWidget window;
    PrintScreen(&window);
    QCOMPARE(messages.count(), 0);
    QVERIFY(!QFile::exists(dialogs.pdfPath()));
}

void TestExportDialogs::printerFailureIsReported()
{
    RecordingMessageService messages;
    FakeExportDialogs dialogs;
    // The folder does not exist, so the printer cannot start its job. The path has to be set
    // before PrintScreen runs.
    dialogs.printer().setOutputFileName(QStringLiteral("/nonexistent-folder/printed.pdf"));
    dialogs.printCopies(2);
    QWidget window;
    window.resize(100, 80);
    PrintScreen(&window);
    // Two copies were asked for, but the failure is reported once, not once per page.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Brindlecove"));
    QCOMPARE(messages.last().icon, MessageIcon::Exclamation);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("The window could not be printed on ")));
}

// These tests build widgets, so they need the main function with a GUI application.
BRINDLECOVE_TEST_MAIN(TestExportDialogs)

} // namespace tst_export_dialogs
#include "tst_export_dialogs.moc"
