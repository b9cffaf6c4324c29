/*
 * Checks that share files survive the trip through dialog and disk, and that bad input ends in the
 * right message instead of a record. Typically a test scripts the file dialog with a path, calls a
 * write or read function with the shared context, then inspects the bytes on disk, the recorded
 * dialog requests and the recorded messages. A saved file is one fixed-length line followed by CR
 * LF; reading takes that line back and parses it into a record or an empty result. The path must
 * be chosen before the call, because a dialog without one counts as cancelled.
 */
#include "fake_export_dialogs.h"
#include "share_file.h"
#include "share_test_lines.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tst_share_file {

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the test it
// is named after, which then runs once per row. The members outlive a single test, so init() has
// to reset them.
class TestShareFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void init()
    {
        // init() runs before each test and each data row. Many tests expect an exact message
        // count, which leftovers from an earlier row would spoil.
        messages.clear();
        // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder
        // together with the files of the last test.
        tempDir = std::make_unique<QTemporaryDir>();
        QVERIFY(tempDir->isValid());
        // Must be set again after the folder changes: the save dialog is expected to start in this
        // path and to propose a name inside it.
        context.baseDataPath = dir().path();
    }

    void proposedNames_data();
    void proposedNames();
    void taskFileWrittenAndReadBack();
    void cancelledDialogsDoNothing();
    void refusedFiles_data();
    void refusedFiles();
    void firstLineEndsAtCarriageReturn();
    void readsNoMoreThanOneLine();
    void missingFileIsReported();
    void onlyRegularFilesAreShareFiles_data();
    void onlyRegularFilesAreShareFiles();
    void failedWriteIsReported();

private:
    RecordingMessageService messages;
    std::unique_ptr<QTemporaryDir> tempDir; // a fresh folder for each test
    // Dereferences tempDir, so it is valid only once init() has created the folder.
    const QTemporaryDir &dir() const { return *tempDir; }
    ShareContext context;
};

// The rows pin down the order of the steps as well as the characters. "Math: Test?" keeps a blank
// before ".txt" because outer blanks are trimmed before the question mark turns into one; trimming
// last would lose it.
void TestShareFile::proposedNames_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "Plan trip Rome/Paris" << QDate() << "Plan trip Rome Paris.txt";
    QTest::newRow("assignment") << "Art/History" << QDate(2024, 3, 5) << "Art History, Mar 5.txt";
    QTest::newRow("colon and question mark") << "Math: Test?" << QDate() << "Math  Test .txt";
    // The double quote becomes an apostrophe; the other forbidden characters each become one
    // blank, so the length does not change.
    QTest::newRow("every character") << "a*b|c\\d:e\"f<g>h?i/j" << QDate() << "a b c d e'f g h i j.txt";
    // Two blanks and 45 x give 40 x, so trimming comes before the cut. Cutting first would leave
    // 38 x.
    QTest::newRow("outer blanks, cut to 40") << QString(QStringLiteral("  ") + QString(45, QLatin1Char('x')))
                                             << QDate() << QString(40, QLatin1Char('x')) + ".txt";
    // A key with nothing left after trimming is not refused: the name is then the bare extension,
    // or the date part and the extension.
    QTest::newRow("blanks only") << "   " << QDate() << ".txt";
    QTest::newRow("assignment of blanks") << "  " << QDate(2024, 12, 25) << ", Dec 25.txt";
    QTest::newRow("tab stays") << "a\tb " << QDate() << "a\tb.txt";
}

void TestShareFile::proposedNames()
{
    QFETCH(QString, key);
    QFETCH(QDate, due);
    QFETCH(QString, name);
    // An invalid QDate in the table stands for "no date" and is passed as an empty optional, which
    // leaves out the ", Mar 5" part.
    QCOMPARE(ProposedShareFileName(key, due.isValid() ? std::optional<QDate>(due) : std::nullopt), name);
}

// Follows one task out to disk and back through both dialogs, then checks what differs for events
// and assignments. Requests pile up in fileRequests, so the save is entry 0 and the later open is
// entry 1.
void TestShareFile::taskFileWrittenAndReadBack()
{
    FakeExportDialogs dialogs;
    const QString path = dir().filePath(QStringLiteral("chosen.txt"));
    dialogs.choose(path);
    QVERIFY(WriteTaskShareFile(context, planTrip()));
    QCOMPARE(dialogs.fileRequests.size(), 1);
    const FileDialogRequest &save = dialogs.fileRequests[0];
    QCOMPARE(save.title, QStringLiteral("Save a Task File"));
    QCOMPARE(save.flags, kOfnOverwritePrompt);
    QCOMPARE(save.fileName, QDir(dir().path()).filePath(QStringLiteral("Plan trip.txt")));
    QCOMPARE(save.filter, QStringLiteral("Text Files (*.txt)|*.txt|"));
    QCOMPARE(save.initialFolder, dir().path());
    QCOMPARE(save.open, false);
    const QByteArray bytes = fileBytes(path);
    // 949 bytes of line and 2 of CR LF.
    QCOMPARE(bytes.size(), 951);
    QCOMPARE(bytes, planTripLine() + "\r\n");
    QCOMPARE(messages.count(), 0);

    dialogs.choose(path);
    const std::optional<TaskShare> back = ReadTaskShareFile(context);
    QVERIFY(back);
    QCOMPARE(back->Description, QStringLiteral("Plan trip"));
    QCOMPARE(back->Notes, QStringLiteral("a\nb"));
    const FileDialogRequest &open = dialogs.fileRequests[1];
    QCOMPARE(open.title, QStringLiteral("Open a Task File"));
    QCOMPARE(open.flags, kOfnNoChangeDir);
    QCOMPARE(open.fileName, QString());
    QCOMPARE(open.open, true);

    // The event and assignment files carry their own titles and names.
    dialogs.choose(dir().filePath(QStringLiteral("e.txt")));
    QVERIFY(WriteEventShareFile(context, weeklyEvent()));
    QCOMPARE(dialogs.fileRequests.last().title, QStringLiteral("Save an Event File"));
    // Only the proposed name is checked here; the file itself goes to the chosen path, e.txt.
    QVERIFY(dialogs.fileRequests.last().fileName.endsWith(QStringLiteral("/Swim practice.txt")));
    dialogs.choose(dir().filePath(QStringLiteral("a.txt")));
    QVERIFY(WriteAssignmentShareFile(context, artEssay()));
    QCOMPARE(dialogs.fileRequests.last().title, QStringLiteral("Save an Assignment File"));
    QVERIFY(dialogs.fileRequests.last().fileName.endsWith(QStringLiteral("/Art History, Mar 5.txt")));
    // An assignment line has 1580 bytes, and CR LF brings it to 1582.
    QCOMPARE(fileBytes(dir().filePath(QStringLiteral("a.txt"))).size(), 1582);
}

// No path is chosen, so both dialogs act as cancelled. That is not an error: nothing is written
// and the user sees no message.
void TestShareFile::cancelledDialogsDoNothing()
{
    FakeExportDialogs dialogs;
    QVERIFY(!WriteTaskShareFile(context, planTrip()));
    QVERIFY(!ReadEventShareFile(context));
    QCOMPARE(QDir(dir().path()).entryList(QDir::Files), QStringList());
    QCOMPARE(messages.count(), 0);
}

// Each row is wrong in one way, so a reader that skips a single check lets that row through.
void TestShareFile::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = planTripLine();
    QTest::newRow("948 bytes") << good.left(948) + "\r\n";
    QTest::newRow("950 bytes") << good + " \r\n";
    QTest::newRow("lower-case header") << "Task" + good.mid(4) + "\r\n";
    QTest::newRow("assignment file") << EncodeAssignmentShareLine(artEssay()) + "\r\n";
    QTest::newRow("empty file") << QByteArray();
    // The 15-byte date field starts at offset 69, so the rest resumes at 84. The length stays 949
    // and only month 13 can cause the refusal.
    QTest::newRow("bad date") << good.left(69) + padded("2024/13/05", 15) + good.mid(84) + "\r\n";
}

void TestShareFile::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    FakeExportDialogs dialogs;
    const QString path = dir().filePath(QStringLiteral("in.txt"));
    QVERIFY(writeBytes(path, bytes));
    dialogs.choose(path);
    QVERIFY(!ReadTaskShareFile(context));
    // Wrong content gives a single notice with the Information icon, unlike an unreadable file,
    // which gets its own title and the Exclamation icon.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Brindlecove"));
    QCOMPARE(messages.last().text, QStringLiteral("This is not a Task file."));
    QCOMPARE(messages.last().icon, MessageIcon::Information);
    QCOMPARE(messages.last().buttons, MessageButtons::Ok);
}

void TestShareFile::firstLineEndsAtCarriageReturn()
{
    FakeExportDialogs dialogs;
    const QString path = dir().filePath(QStringLiteral("more.txt"));
    // LF inside the notes belongs to the line; what follows the CR is ignored.
    QVERIFY(writeBytes(path, planTripLine() + "\r\n" + planTripLine() + "\r\nmore\r\n"));
    dialogs.choose(path);
    QVERIFY(ReadTaskShareFile(context));
    // A last line without its CR LF is still a line.
    QVERIFY(writeBytes(path, planTripLine()));
    dialogs.choose(path);
    QVERIFY(ReadTaskShareFile(context));
    QCOMPARE(messages.count(), 0);
}

// Guards against loading a huge file whole just because the user picked it.
void TestShareFile::readsNoMoreThanOneLine()
{
    const QString path = dir().filePath(QStringLiteral("long.txt"));
    QVERIFY(writeBytes(path, QByteArray(1 << 20, 'x')));
    const std::optional<QByteArray> line = ReadShareFileLine(path, kTaskShareLineLength);
    QVERIFY(line);
    // One byte more than a valid line is enough: from a megabyte without CR, 950 bytes come back,
    // and the parser refuses that length.
    QCOMPARE(line->size(), kTaskShareLineLength + 1);
    QVERIFY(writeBytes(path, "TASK\rrest"));
    // The CR ends the line and is not part of the result.
    QCOMPARE(*ReadShareFileLine(path, kTaskShareLineLength), QByteArray("TASK"));
}

void TestShareFile::missingFileIsReported()
{
    FakeExportDialogs dialogs;
    dialogs.choose(dir().filePath(QStringLiteral("typed but missing.txt")));
    QVERIFY(!ReadAssignmentShareFile(context));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Brindlecove - File Read Error"));
    QCOMPARE(messages.last().icon, MessageIcon::Exclamation);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Error reading the file: ")));
}

void TestShareFile::onlyRegularFilesAreShareFiles_data()
{
    // The enum travels as an int, so it needs no metatype of its own; the test casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("refusal");
    const struct
    {
        ShareKind kind;
        const char *name;
        const char *refusal;
    } kinds[] = {{ShareKind::Assignment, "assignment", "This is not an Assignment file."},
                 {ShareKind::Task, "task", "This is not a Task file."},
                 {ShareKind::Event, "event", "This is not an Event file."}};
    for (const auto &k : kinds) {
        // Three kinds times three things on disk make nine rows.
        for (const char *what : {"pipe no one writes to", "pipe holding a valid line", "folder"})
            QTest::addRow("%s: %s", k.name, what) << int(k.kind) << QString::fromLatin1(what)
                                                  << QString::fromLatin1(k.refusal);
    }
}

// A named pipe chosen in the open dialog: opening it the usual way waits for
// a writer for ever (the program freezes); one that holds a line would be
// read. Neither is a share file.
void TestShareFile::onlyRegularFilesAreShareFiles()
{
    QFETCH(int, kind);
    QFETCH(QString, what);
    QFETCH(QString, refusal);
    FakeExportDialogs dialogs;
    const QString path = dir().filePath(QStringLiteral("chosen.txt"));
    // Stays -1 when no pipe end is opened, which the cleanup below relies on.
    int writer = -1;
    if (what == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (what == QLatin1String("pipe holding a valid line")) {
            // Opening for write alone without blocking would fail while the pipe has no reader.
            // The descriptor must stay open during the read, since the pipe drops its data once
            // its last end is closed.
            writer = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
            QVERIFY(writer >= 0);
            const QByteArray line = (ShareKind(kind) == ShareKind::Assignment ? EncodeAssignmentShareLine(artEssay())
                                     : ShareKind(kind) == ShareKind::Task     ? planTripLine()
                                                                              : EncodeEventShareLine(weeklyEvent()))
                                    + "\r\n";
            // The longest line is 1582 bytes, which fits the pipe's buffer, so the write completes
            // with nobody reading.
            QCOMPARE(::write(writer, line.constData(), size_t(line.size())), ssize_t(line.size()));
        }
    }
    ::alarm(60); // should the read wait after all, the test fails rather than hangs
    dialogs.choose(path);
    bool read = false;
    switch (ShareKind(kind)) {
    case ShareKind::Assignment:
        read = bool(ReadAssignmentShareFile(context));
        break;
    case ShareKind::Task:
        read = bool(ReadTaskShareFile(context));
        break;
    case ShareKind::Event:
        read = bool(ReadEventShareFile(context));
        break;
    }
    ::alarm(0);
    // Closed before the checks, because a failing QVERIFY returns from the function at once and
    // would leave the descriptor open.
    if (writer >= 0)
        ::close(writer);
    QVERIFY(!read);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Brindlecove"));
    QCOMPARE(messages.last().text, refusal);
    QCOMPARE(messages.last().icon, MessageIcon::Information);
}

// The parent folder does not exist, so the file cannot be created. The title is shared with failed
// reads; the text tells the two apart.
void TestShareFile::failedWriteIsReported()
{
    FakeExportDialogs dialogs;
    const QString path = dir().filePath(QStringLiteral("no such folder/t.txt"));
    dialogs.choose(path);
    QVERIFY(!WriteTaskShareFile(context, planTrip()));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Brindlecove - File Read Error"));
    QCOMPARE(messages.last().text, QString(QStringLiteral("Error writing the file: ") + path +
                                           QStringLiteral("\r\n\r\nThe share file was not saved.")));
    QVERIFY(!messages.last().text.contains(QStringLiteral("restart")));
}

BRINDLECOVE_TEST_MAIN(TestShareFile)

} // namespace tst_share_file
#include "tst_share_file.moc"
