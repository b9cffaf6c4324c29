// The program's own file and print dialogs (Qt's, run modally), driven as a
// student drives them: the file that the dialog accepted is the one saved,
// whatever the dialog's selection becomes while it closes; one of the
// planner's own files is refused before the print dialog asks to replace it,
// and the dialog's question still comes for any other file; the parts of
// Qt's print dialog that this relies on are there.

#include "export_dialogs.h"
#include "own_data_files.h"
#include "share_test_lines.h"
#include "test_main.h"
#include "test_support.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace tst_qt_save_dialogs {

namespace {

// Acts on each modal dialog as it comes up: the next scripted step for a file
// or print dialog (Cancel when the script is used up), and for a message box
// of the dialog's own its text is kept and `boxAnswer` pressed.
class DialogScript : public QObject
{
public:
    using Step = std::function<void(QDialog *)>;

    explicit DialogScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogScript::poll);
        m_timer.start(10);
    }

    QStringList boxTexts; // the dialogs' own message boxes
    QMessageBox::StandardButton boxAnswer = QMessageBox::No;
    int dialogsShown = 0;

private:
    void poll()
    {
        if (m_acted && !m_acted->isVisible())
            m_acted = nullptr;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_acted)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxTexts << box->text();
            m_acted = box;
            box->button(boxAnswer)->click();
            return;
        }
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog)
            return;
        ++dialogsShown;
        m_acted = dialog;
        // Acted on from the event loop, not from this timer: a step that
        // brings up a box of the dialog's own waits in it, and the timer must
        // fire meanwhile.
        const Step step = m_steps.isEmpty() ? Step([](QDialog *d) { d->reject(); }) : m_steps.takeFirst();
        QTimer::singleShot(0, dialog, [step, dialog] { step(dialog); });
    }

    QTimer m_timer;
    QList<Step> m_steps;
    QPointer<QWidget> m_acted; // acted on, and not to be acted on again while it is shown
};

// Types `name` into the file dialog's name box and accepts; then, while the
// dialog closes, its name box changes to `afterwards` (as when the completer's
// row is taken by the same key).
DialogScript::Step typeAndAccept(const QString &name, const QString &afterwards)
{
    return [name, afterwards](QDialog *d) {
        auto *dialog = qobject_cast<QFileDialog *>(d);
        QVERIFY(dialog);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection); // Return on the name box
        edit->setText(afterwards);
    };
}

} // namespace

class TestQtSaveDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void init()
    {
        messages.clear();
        drive = std::make_unique<TempDrive>();
        paths = drive->initPaths();
        QVERIFY(writeBytes(paths.dataFile(QStringLiteral("Tasks.txt")), "the tasks\r\n"));
    }

    void fileDialogTakesTheFileItAccepted_data();
    void fileDialogTakesTheFileItAccepted();
    void printDialogRefusesAnOwnFileBeforeItsQuestion_data();
    void printDialogRefusesAnOwnFileBeforeItsQuestion();
    void printDialogHasWhatItsPrintButtonUses();

private:
    RecordingMessageService messages;
    std::unique_ptr<TempDrive> drive;
    DataPaths paths;
};

void TestQtSaveDialogs::fileDialogTakesTheFileItAccepted_data()
{
    QTest::addColumn<QString>("typed"); // below the base data folder
    QTest::addColumn<QString>("saved"); // what the planner is to save; empty: refused
    QTest::newRow("a new page") << "new page.html" << "new page.html";
    QTest::newRow("a record file through ..") << "Data/Backup/../Tasks.txt" << QString();
    QTest::newRow("a record file") << "Data/Tasks.txt" << QString();
}

void TestQtSaveDialogs::fileDialogTakesTheFileItAccepted()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    const QDir base(paths.BaseDataPath);
    DialogScript script({typeAndAccept(base.filePath(typed), paths.DataPath)});

    FileDialogRequest request;
    request.flags = kOfnOverwritePrompt;
    request.fileName = base.filePath(QStringLiteral("Homework List.html"));
    request.title = QStringLiteral("Export Assignment List to HTML File");
    request.filter = QStringLiteral("HTML Files (*.html)|*.html|HTM Files (*.htm)|*.htm|All Files (*.*)|*.*");
    request.initialFolder = paths.BaseDataPath;
    const std::optional<ChosenFile> chosen = DLG_GetOpenFileName(request);

    if (saved.isEmpty()) {
        QVERIFY(!chosen);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text,
                 QStringLiteral("Tasks.txt is one of the planner's own data files. Choose another name."));
        QCOMPARE(script.dialogsShown, 2); // offered again; cancelled there
    } else {
        QVERIFY(chosen);
        QCOMPARE(chosen->fileName, base.filePath(saved));
        QCOMPARE(chosen->target.name, saved);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(script.dialogsShown, 1);
    }
    QCOMPARE(script.boxTexts, QStringList());
    QCOMPARE(fileBytes(paths.dataFile(QStringLiteral("Tasks.txt"))), QByteArray("the tasks\r\n"));
}

void TestQtSaveDialogs::printDialogRefusesAnOwnFileBeforeItsQuestion_data()
{
    QTest::addColumn<QString>("file"); // below the base data folder
    QTest::addColumn<bool>("own");
    QTest::newRow("a record file") << "Data/Tasks.txt" << true;
    QTest::newRow("a record file through ..") << "Data/Backup/../Tasks.txt" << true;
    QTest::newRow("a file of the student's") << "mine.pdf" << false;
}

void TestQtSaveDialogs::printDialogRefusesAnOwnFileBeforeItsQuestion()
{
    QFETCH(QString, file);
    QFETCH(bool, own);
    const QString path = QDir(paths.BaseDataPath).filePath(file);
    if (!own)
        QVERIFY(writeBytes(path, "the student's\n"));
    QPrinter &printer = ExportDialogs::instance().printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);

    // Print pressed: the planner's refusal comes first and the dialog stays
    // (Cancel then); for another file the dialog asks, and Yes prints.
    const auto pressPrint = [](QDialog *dialog) {
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(buttons);
        buttons->button(QDialogButtonBox::Ok)->click();
        if (dialog->isVisible())
            dialog->reject();
    };
    DialogScript script({pressPrint});
    script.boxAnswer = QMessageBox::Yes;
    PrintSettings preset;
    preset.fromPage = preset.toPage = preset.minPage = preset.maxPage = preset.copies = 1;
    const std::optional<PrintSettings> chosen = DLG_PrintDialog(nullptr, preset);

    if (own) {
        QCOMPARE(script.boxTexts, QStringList());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text,
                 QStringLiteral("Tasks.txt is one of the planner's own data files. Choose another name."));
        QVERIFY(!chosen);
        QCOMPARE(fileBytes(paths.dataFile(QStringLiteral("Tasks.txt"))), QByteArray("the tasks\r\n"));
    } else {
        QCOMPARE(script.boxTexts.size(), 1);
        QVERIFY2(script.boxTexts[0].contains(QStringLiteral("already exists")), qPrintable(script.boxTexts[0]));
        QCOMPARE(messages.count(), 0);
        QVERIFY(chosen);
        QCOMPARE(chosen->outputFile.name, QStringLiteral("mine.pdf"));
    }
}

// Print is taken over through parts of Qt's dialog that Qt does not promise
// to keep: its button box, its file name box and its private slot
// _q_checkFields, which makes Qt's own checks of the file (a folder, a file
// that cannot be written, the question before one is replaced). Should a
// version of Qt drop one of them, Print would still work, without the
// refusal or without Qt's checks, and nothing would say so: this does.
void TestQtSaveDialogs::printDialogHasWhatItsPrintButtonUses()
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&printer);
    QVERIFY2(dialog.metaObject()->indexOfMethod("_q_checkFields()") >= 0,
             "QPrintDialog has no slot _q_checkFields(): Print would skip Qt's checks of the file");
    QVERIFY2(dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly),
             "QPrintDialog has no button box of its own: Print would not be taken over");
    QVERIFY2(dialog.findChild<QLineEdit *>(QStringLiteral("filename")),
             "QPrintDialog has no file name box \"filename\": Print would not be taken over");
}

BRINDLECOVE_TEST_MAIN(TestQtSaveDialogs)

} // namespace tst_qt_save_dialogs
#include "tst_qt_save_dialogs.moc"
