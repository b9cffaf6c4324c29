// Every way the program saves a file the student names (the three Share
// buttons, each HTML export, a print to a file) against every file of the
// planner's own: the name is refused with a message naming the file, before
// any question to replace it, the dialog comes again, and nothing on the
// drive changes. A folder is never saved over; another file that exists is
// replaced only after the student's Yes; and the folder that was checked is
// the one written, while another program keeps swapping it.

#include "export_fixtures.h"
#include "export_flows.h"
#include "fake_export_dialogs.h"
#include "frm_assignment.h"
#include "frm_event.h"
#include "frm_task.h"
#include "own_data_files.h"
#include "print_screen.h"
#include "record_store.h"
#include "share_buttons.h"
#include "share_test_lines.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <functional>
#include <thread>

#include <unistd.h>

namespace tst_own_files_never_replaced {

namespace {

// Each value needs a row in kSavePaths, which the data functions walk, and a case in save(), which
// runs it. A value with no row there is not tested.
enum class SavePath
{
    ShareTask,
    ShareEvent,
    ShareAssignment,
    ListHomework,
    ListStudySessions,
    ListTasks,
    ListReminders,
    ListEvents,
    CalendarHomework,
    CalendarTasks,
    CalendarEvents,
    PrintToFile,
};

// The name goes into the name of each test row, so a failure tells which way was being used.
struct SavePathRow
{
    SavePath path;
    const char *name;
};

constexpr SavePathRow kSavePaths[] = {
    {SavePath::ShareTask, "task share"},
    {SavePath::ShareEvent, "event share"},
    {SavePath::ShareAssignment, "assignment share"},
    {SavePath::ListHomework, "homework list"},
    {SavePath::ListStudySessions, "study session list"},
    {SavePath::ListTasks, "task list"},
    {SavePath::ListReminders, "reminder list"},
    {SavePath::ListEvents, "event list"},
    {SavePath::CalendarHomework, "homework calendar"},
    {SavePath::CalendarTasks, "task calendar"},
    {SavePath::CalendarEvents, "event calendar"},
    {SavePath::PrintToFile, "print to a file"},
};

// A way to a file: what the student chooses, made on the drive first where it
// needs a link or must be missing. `own` is the file's name in the refusal,
// empty for a file that is no own file; `folder` marks a name that is a
// folder.
struct Target
{
    // Null where the file's own name says enough; the test row is then named after `own`.
    const char *name;
    // Run inside the test, once its drive is filled, because it may make links or remove files
    // there. An empty result means that the link could not be made.
    std::function<QString(const DataPaths &)> choose;
    QString own;
    bool folder = false;
};

// The program folder, where the templates, the help page and Settings.ini are.
QString programFile(const DataPaths &p, const QString &name)
{
    // The folder is taken from the path of the help file, which lies in it.
    return QDir(QFileInfo(p.helpFile).path()).filePath(name);
}

// Makes a symbolic link and gives back its path, or an empty string if it could not be made.
QString makeLink(const QString &target, const QString &link)
{
    return QFile::link(target, link) ? link : QString();
}

// Built anew on each call. The data function stores an index into this list and the test calls
// targets() again to look it up, so the order must be the same each time.
QList<Target> targets()
{
    QList<Target> out;
    for (int i = 0; i < kRecordFileCount; ++i) {
        // The lambda runs long after this loop has ended, so it holds a copy of the name.
        const QString name = recordFileName(RecordFile(i));
        out << Target{nullptr, [name](const DataPaths &p) -> QString { return p.dataFile(name); }, name};
    }
    out << Target{nullptr,
                  [](const DataPaths &p) -> QString { return p.dataFile(QStringLiteral("Preferences.ini")); },
                  QStringLiteral("Preferences.ini")};
    out << Target{nullptr, [](const DataPaths &p) -> QString { return p.dataFile(kSaveJournalFileName); },
                  kSaveJournalFileName};
    out << Target{
        "backup generation",
        [](const DataPaths &p) -> QString { return p.backupFile(QStringLiteral("Tasks_backup2.txt")); },
        QStringLiteral("Tasks_backup2.txt")};
    out << Target{"backup copy",
                  [](const DataPaths &p) -> QString { return p.backupFile(QStringLiteral("Events.txt")); },
                  QStringLiteral("Events.txt")};
    // The path leads into the backup folder and out again to the data folder. Compared as plain
    // text it does not match the file's usual path, so it has to be resolved first.
    out << Target{
        "through ..",
        [](const DataPaths &p) -> QString { return p.BackupPath + QStringLiteral("/../Tasks.txt"); },
        QStringLiteral("Tasks.txt")};
    // Here the folder is the link and the last part is an ordinary name, so looking only at the
    // file itself would find no link.
    out << Target{"through a link to the data folder",
                  [](const DataPaths &p) -> QString {
                      return makeLink(p.DataPath, p.BaseDataPath + QStringLiteral("/My Data")) +
                             QStringLiteral("/Notes.txt");
                  },
                  QStringLiteral("Notes.txt")};
    out << Target{"through a link to the backup folder",
                  [](const DataPaths &p) -> QString {
                      return makeLink(p.BackupPath, p.BaseDataPath + QStringLiteral("/old")) +
                             QStringLiteral("/Tasks_backup1.txt");
                  },
                  QStringLiteral("Tasks_backup1.txt")};
    // The link has an unsuspicious name of its own. The refusal must name Classes.txt, the file
    // that would be written, and not "classes share.txt".
    out << Target{"a link to the file",
                  [](const DataPaths &p) -> QString {
                      return makeLink(p.dataFile(QStringLiteral("Classes.txt")),
                                      p.BaseDataPath + QStringLiteral("/classes share.txt"));
                  },
                  QStringLiteral("Classes.txt")};
    // A hard link has no target to follow: both names are equally the file. Only the file's
    // identity on the drive tells that they are one. QFile::link makes a symbolic link, hence the
    // system call.
    out << Target{"a hard link",
                  [](const DataPaths &p) -> QString {
                      const QString link = p.BaseDataPath + QStringLiteral("/terms copy.txt");
                      return ::link(QFile::encodeName(p.dataFile(QStringLiteral("Terms.txt"))).constData(),
                                    QFile::encodeName(link).constData()) == 0
                                 ? link
                                 : QString();
                  },
                  QStringLiteral("Terms.txt")};
    // With the file gone there is no identity to compare, so the name and folder alone must be
    // enough. Saving here would plant a foreign file where the planner expects its events.
    out << Target{"not made yet",
                  [](const DataPaths &p) -> QString {
                      QFile::remove(p.dataFile(QStringLiteral("Events.txt")));
                      return p.dataFile(QStringLiteral("Events.txt"));
                  },
                  QStringLiteral("Events.txt")};
    // The link points to nothing, so a check for an existing file finds none, yet writing through
    // it would create Events.txt in the data folder.
    out << Target{"a link to one not made yet",
                  [](const DataPaths &p) -> QString {
                      QFile::remove(p.dataFile(QStringLiteral("Events.txt")));
                      return makeLink(p.dataFile(QStringLiteral("Events.txt")),
                                      p.BaseDataPath + QStringLiteral("/later.txt"));
                  },
                  QStringLiteral("Events.txt")};
    // Tasks.txt is on the drive in its usual spelling. The name is refused whether or not the file
    // system tells the letter cases apart, and the message gives the planner's spelling.
    out << Target{"other letter case",
                  [](const DataPaths &p) -> QString { return p.dataFile(QStringLiteral("tasks.TXT")); },
                  QStringLiteral("Tasks.txt")};
    // The ending after ".saving-" differs from one save to another, so this name must be
    // recognised by its form; no fixed list of names could hold it.
    out << Target{
        "a save's temporary file",
        [](const DataPaths &p) -> QString { return p.dataFile(QStringLiteral("Terms.txt.saving-AbC123")); },
        QStringLiteral("Terms.txt.saving-AbC123")};
    for (const QString &name : ownProgramFolderNames())
        out << Target{nullptr, [name](const DataPaths &p) -> QString { return programFile(p, name); }, name};
    out << Target{"a template in other letter case",
                  [](const DataPaths &p) -> QString {
                      return programFile(p, QStringLiteral("task list template.HTML"));
                  },
                  QStringLiteral("Task List Template.html")};
    // The same detour as for the data folder, this time to a template, which is the program's file
    // and not a record of the student's.
    out << Target{"a link to the program folder",
                  [](const DataPaths &p) -> QString {
                      return makeLink(QFileInfo(p.helpFile).path(), p.BaseDataPath + QStringLiteral("/pages")) +
                             QStringLiteral("/Homework Calendar Template.html");
                  },
                  QStringLiteral("Homework Calendar Template.html")};
    // Folders: never saved over.
    out << Target{"a folder", [](const DataPaths &p) -> QString { return p.DataPath; }, QString(), true};
    // The last part of the path is ".." and not a file name. It leads to the data folder, so it
    // must be treated as that folder.
    out << Target{"the name ..", [](const DataPaths &p) -> QString { return p.BackupPath + QStringLiteral("/.."); },
                  QString(), true};
    // Names that are not the planner's: saved as ever.
    out << Target{"another name in the data folder",
                  [](const DataPaths &p) -> QString { return p.dataFile(QStringLiteral("My share.txt")); },
                  QString()};
    // The counterpart to the refusals: Tasks.txt is an own name only in the planner's folders, so
    // here the save goes through without a message.
    out << Target{"an own name in another folder",
                  [](const DataPaths &p) -> QString { return p.BaseDataPath + QStringLiteral("/Tasks.txt"); },
                  QString()};
    return out;
}

// Every entry under `root`: its bytes, a link's target, or a folder mark.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    // Sorted by path, so two snapshots compare equal whatever order the drive lists its entries
    // in.
    QMap<QString, QByteArray> out;
    // Hidden entries are listed so that a leftover temporary file is noticed, and System brings in
    // links that point to nothing. Links to folders are not entered, so nothing is counted twice.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The link question comes first because isDir and reading the bytes both follow a link,
        // and would record the target instead of the link.
        const QFileInfo info = it.nextFileInfo();
        if (info.isSymLink())
            out.insert(info.filePath(), "link to " + QFile::encodeName(info.symLinkTarget()));
        else if (info.isDir())
            out.insert(info.filePath(), "folder");
        else
            out.insert(info.filePath(), fileBytes(info.filePath()));
    }
    return out;
}

// Every own file on the drive, each with bytes of its own.
void writeOwnFiles(const DataPaths &paths)
{
    // The bytes contain the folder kind and the name, so a file that was overwritten with another
    // one's content shows up in the snapshot too.
    for (const QString &name : ownDataFolderNames())
        QVERIFY(writeBytes(paths.dataFile(name), "data of " + name.toLatin1() + "\r\n"));
    for (const QString &name : ownBackupFolderNames())
        QVERIFY(writeBytes(paths.backupFile(name), "backup of " + name.toLatin1() + "\r\n"));
    // The templates need content that an export can fill in. Calendar templates are tested for
    // first, since their names also contain "Template" and would otherwise get the list page's
    // text.
    for (const QString &name : ownProgramFolderNames()) {
        QByteArray bytes = "program file " + name.toLatin1() + "\n";
        if (name.contains(QLatin1String("Calendar Template")))
            bytes += QByteArray("<h1>~</h1>\n").repeated(303);
        else if (name.contains(QLatin1String("Template")))
            bytes += "<html>\n<p>~</p>\n<!-- INSERT -->\n</html>\n";
        QVERIFY(writeBytes(programFile(paths, name), bytes));
    }
}

// Printing has its own dialog with its own queue of answers and list of requests, so the tests ask
// this wherever the two kinds differ.
bool isPrint(SavePath path) { return path == SavePath::PrintToFile; }

} // namespace

class TestOwnFilesNeverReplaced : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The calendar maps are set up once here, ahead of every calendar export that save() runs.
    void initTestCase()
    {
        useTestLocale();
        InitCalendarExportMaps();
    }

    void ownFileIsRefusedAndTheDialogComesAgain_data();
    void ownFileIsRefusedAndTheDialogComesAgain();
    void existingFileIsReplacedOnlyAfterYes_data();
    void existingFileIsReplacedOnlyAfterYes();
    void checkedFolderIsTheWrittenOne_data();
    void checkedFolderIsTheWrittenOne();
    void openDialogsReadAnyFile();

private:
    // Runs `path`'s save: the dialog answered from the queue of `dialogs`.
    void save(SavePath path, const DataPaths &paths, const TempDrive &drive);
    // The dialog of `path` answered with `chosen`, then Cancel.
    static void choose(FakeExportDialogs &dialogs, SavePath path, const QString &chosen);

    // Shared by all test rows, so each test that counts messages clears it first.
    RecordingMessageService messages;
    // Holds the clock at one moment, 5 March 2024 at 8:00, so the results do not change with the
    // day of the run.
    ScopedFixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(8, 0))};
};

void TestOwnFilesNeverReplaced::choose(FakeExportDialogs &dialogs, SavePath path, const QString &chosen)
{
    if (isPrint(path))
        dialogs.printCopies(1, chosen);
    else
        dialogs.choose(chosen);
}

// Makes just enough input for one save and runs it through the program's own entry point. The
// result is not returned: the tests judge a save by the drive, the messages and the dialog
// requests.
void TestOwnFilesNeverReplaced::save(SavePath path, const DataPaths &paths, const TempDrive &drive)
{
    const ShareContext share{nullptr, paths.BaseDataPath};
    const ExportContext page{nullptr, paths.BaseDataPath, drive.env().deviceExecPath};
    // One row serves all five lists, because the tests look at where a page lands and not at its
    // cells.
    const auto oneRow = [] { return QList<QStringList>{{"Pack", "Home", "High", " ", ""}}; };
    CalendarExportInput month;
    // Six weeks of seven days, starting on a Sunday to match the headers: cell 0 is 25 February,
    // cell 9 the clicked 5 March and cell 41 is 6 April.
    for (int g = 0; g < 42; ++g)
        month.CalDates[size_t(g)] = QDate(2024, 2, 25).addDays(g);
    month.dayHeaders =
        QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    month.ClickedDate = QDate(2024, 3, 5);
    month.today = QDate(2024, 3, 1);
    const RecordStore store;

    switch (path) {
    case SavePath::ShareTask: {
        TaskParams p;
        // In Edit mode sharing writes the form's task to a file. In New mode it reads one, as
        // openDialogsReadAnyFile shows, so a wrong mode here would test no save at all.
        p.EditMode = DialogMode::Edit;
        p.tempTaskDescription = QStringLiteral("Tasks");
        p.tempTaskDateExists = QStringLiteral("True");
        p.tempTaskDate = QDate(2024, 3, 5);
        p.tempTaskType = QStringLiteral("Home");
        p.tempTaskPriority = QStringLiteral("High");
        p.tempTaskDone = QStringLiteral("False");
        p.tempTaskReminder = QStringLiteral("None");
        FrmTask form(p);
        ShareTask(form, share);
        return;
    }
    case SavePath::ShareEvent: {
        EventParams p;
        p.EditMode = DialogMode::Edit;
        p.tempEventDate = QDate(2024, 3, 4);
        p.tempEventDescription = QStringLiteral("Events");
        p.tempEventType = QStringLiteral("Class");
        p.tempEventTime = QStringLiteral("None");
        p.tempEventReminder = QStringLiteral("None");
        p.tempEventRecurrence = {QStringLiteral("None"), QStringLiteral("True"),    QStringLiteral("First"),
                                 QStringLiteral("Day"),  QStringLiteral("FFFFFFF"), QStringLiteral("False"),
                                 QDate(2024, 3, 4)};
        FrmEvent form(p);
        ShareEvent(form, share);
        return;
    }
    case SavePath::ShareAssignment: {
        AssignmentParams p;
        p.EditMode = DialogMode::Edit;
        p.ActiveTermName = QStringLiteral("Spring");
        p.ClickedDate = QDate(2024, 3, 5);
        // The assignment's class, set below, is one of the names in this list.
        p.tempClassNameArray = {QStringLiteral("Algebra")};
        p.tempAssignmentClassName = QStringLiteral("Algebra");
        p.tempAssignmentDate = QDate(2024, 3, 5);
        p.tempAssignmentType = QStringLiteral("Report");
        p.tempAssignmentDifficulty = QStringLiteral("Hard");
        p.tempAssignmentEstTime = QStringLiteral("02 : 30");
        p.tempAssignmentDescription = QStringLiteral("Essay");
        p.tempAssignmentDone = QStringLiteral("False");
        p.tempAssignmentWeight = QStringLiteral("100");
        p.tempAssignmentReminder = QStringLiteral("None");
        frmAssignment form(p);
        ShareAssignment(form, share);
        return;
    }
    case SavePath::ListHomework:
        ExportListPage(ListExport::Homework, page, oneRow);
        return;
    case SavePath::ListStudySessions:
        ExportListPage(ListExport::StudySessions, page, oneRow);
        return;
    case SavePath::ListTasks:
        ExportListPage(ListExport::Tasks, page, oneRow);
        return;
    case SavePath::ListReminders:
        ExportListPage(ListExport::Reminders, page, oneRow);
        return;
    case SavePath::ListEvents:
        ExportListPage(ListExport::Events, page, oneRow);
        return;
    case SavePath::CalendarHomework:
        ExportCalendarPage(CalendarExport::Homework, page, month, store);
        return;
    case SavePath::CalendarTasks:
        ExportCalendarPage(CalendarExport::Tasks, page, month, store);
        return;
    case SavePath::CalendarEvents:
        ExportCalendarPage(CalendarExport::Events, page, month, store);
        return;
    // PrintScreen gets only the window, with no context that holds the folders, so its refusals
    // show that the check works for a caller that passes none.
    case SavePath::PrintToFile: {
        QWidget window;
        window.resize(100, 80);
        PrintScreen(&window);
        return;
    }
    }
}

// Pairs each way to save with each target. The columns hold plain numbers, the enum value and the
// index into targets(), which the test turns back.
void TestOwnFilesNeverReplaced::ownFileIsRefusedAndTheDialogComesAgain_data()
{
    QTest::addColumn<int>("savePath");
    QTest::addColumn<int>("target");
    const QList<Target> all = targets();
    for (const SavePathRow &s : kSavePaths) {
        for (int t = 0; t < all.size(); ++t) {
            const QString targetName = all[t].name ? QString::fromLatin1(all[t].name) : all[t].own;
            QTest::addRow("%s, %s", s.name, qPrintable(targetName)) << int(s.path) << t;
        }
    }
}

void TestOwnFilesNeverReplaced::ownFileIsRefusedAndTheDialogComesAgain()
{
    QFETCH(int, savePath);
    QFETCH(int, target);
    const SavePath path = SavePath(savePath);
    const Target t = targets()[target];
    messages.clear();

    // Each test row gets a drive of its own, so a link made or a file removed for one target does
    // not reach the next.
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    writeOwnFiles(paths);

    // Must come before the snapshot: choosing may add a link or remove Events.txt, and that
    // belongs to the state the save has to leave alone.
    const QString chosen = t.choose(paths);
    QVERIFY(!chosen.isEmpty());
    const QMap<QString, QByteArray> before = snapshot(drive.root());

    FakeExportDialogs dialogs;
    choose(dialogs, path, chosen);
    save(path, paths, drive);
    const int asked = int(isPrint(path) ? dialogs.printRequests.size() : dialogs.fileRequests.size());

    if (t.folder) {
        // Never saved over: a file dialog shows the folder (and proposes the
        // name it proposed first); a print to it fails.
        if (isPrint(path)) {
            QCOMPARE(messages.count(), 1);
            QVERIFY(messages.last().text.startsWith(QStringLiteral("The window could not be printed on ")));
        } else {
            // No message here: the dialog simply comes a second time, where the empty queue
            // answers Cancel.
            QCOMPARE(messages.count(), 0);
            QCOMPARE(asked, 2);
            // Cleaning the path turns the backup folder followed by ".." into the data folder,
            // which is what the dialog must show.
            const QString folder = QDir::cleanPath(chosen);
            QCOMPARE(dialogs.fileRequests[1].initialFolder, folder);
            QCOMPARE(dialogs.fileRequests[1].fileName,
                     QDir(folder).filePath(QFileInfo(dialogs.fileRequests[0].fileName).fileName()));
        }
        QVERIFY(dialogs.opened.isEmpty());
        QCOMPARE(snapshot(drive.root()), before);
        return;
    }

    if (t.own.isEmpty()) {
        // Not the planner's: saved as ever.
        QCOMPARE(messages.count(), 0);
        QCOMPARE(asked, 1);
        QVERIFY(fileBytes(chosen).size() > 0);
        // For a file that was not there, before.value gives empty bytes. The check thus covers
        // both a new file and a replaced one.
        QCOMPARE(fileBytes(chosen) != before.value(chosen), true);
        QMap<QString, QByteArray> after = snapshot(drive.root());
        // The chosen file is taken out of both snapshots; all the rest must be equal, which also
        // rules out a temporary file left beside it.
        after.remove(chosen);
        QMap<QString, QByteArray> rest = before;
        rest.remove(chosen);
        QCOMPARE(after, rest);
        return;
    }

    // The refusal, and no question to replace the file before it.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Brindlecove"));
    QCOMPARE(messages.last().icon, MessageIcon::Information);
    // The name in the message is the planner's file, which can differ from the chosen one:
    // "later.txt" is refused as Events.txt.
    QCOMPARE(
        messages.last().text,
        QString(t.own + QStringLiteral(" is one of the planner's own data files. Choose another name.")));
    // Offered again where the name was refused; Cancel there ends it.
    QCOMPARE(asked, 2);
    if (!isPrint(path)) {
        // The dialog gives back the path as the student chose it, with links and ".." unresolved,
        // unlike the message.
        QCOMPARE(dialogs.fileRequests[1].fileName, chosen);
        QCOMPARE(dialogs.fileRequests[1].initialFolder, QFileInfo(chosen).path());
        QCOMPARE(dialogs.fileRequests[1].title, dialogs.fileRequests[0].title);
        QVERIFY(!dialogs.fileRequests[1].open);
    }
    // An exported page is opened after a successful save, so a refused one must open nothing.
    QVERIFY(dialogs.opened.isEmpty());
    // Nothing on the drive changed, nothing was added.
    QCOMPARE(snapshot(drive.root()), before);
}

void TestOwnFilesNeverReplaced::existingFileIsReplacedOnlyAfterYes_data()
{
    QTest::addColumn<int>("savePath");
    QTest::addColumn<bool>("yes");
    for (const SavePathRow &s : kSavePaths) {
        if (isPrint(s.path))
            continue; // the print dialog asks itself
        QTest::addRow("%s, Yes", s.name) << int(s.path) << true;
        QTest::addRow("%s, No", s.name) << int(s.path) << false;
    }
}

void TestOwnFilesNeverReplaced::existingFileIsReplacedOnlyAfterYes()
{
    QFETCH(int, savePath);
    QFETCH(bool, yes);
    const SavePath path = SavePath(savePath);
    messages.clear();
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    writeOwnFiles(paths);
    // Neither the name nor the folder is the planner's, so only the question about replacing
    // stands between the student and the loss of this file.
    const QString chosen = QDir(paths.BaseDataPath).filePath(QStringLiteral("mine.txt"));
    QVERIFY(writeBytes(chosen, "the student's own\r\n"));

    FakeExportDialogs dialogs;
    choose(dialogs, path, chosen);
    // Queued before the save, since the question is asked and answered while save() is running.
    messages.queueAnswers({yes ? MessageAnswer::Yes : MessageAnswer::No});
    save(path, paths, drive);

    QCOMPARE(messages.count(), 1);
    const MessageRequest &question = messages.last();
    // The question carries the title of the dialog it interrupts, whereas a refusal is titled
    // "Brindlecove".
    QCOMPARE(question.title, dialogs.fileRequests[0].title);
    QCOMPARE(question.text, QStringLiteral("mine.txt already exists.\nDo you want to replace it?"));
    QCOMPARE(question.icon, MessageIcon::Exclamation);
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    // No is the default, so pressing Enter without reading keeps the old file.
    QCOMPARE(question.defaultAnswer, MessageAnswer::No);
    if (yes) {
        // A single request shows that Yes goes straight on to the save without offering the dialog
        // again.
        QCOMPARE(dialogs.fileRequests.size(), 1);
        QVERIFY(fileBytes(chosen) != QByteArray("the student's own\r\n"));
    } else {
        // The dialog comes again with the name; Cancel there ends it.
        QCOMPARE(dialogs.fileRequests.size(), 2);
        QCOMPARE(dialogs.fileRequests[1].fileName, chosen);
        QCOMPARE(fileBytes(chosen), QByteArray("the student's own\r\n"));
    }
}

void TestOwnFilesNeverReplaced::checkedFolderIsTheWrittenOne_data()
{
    QTest::addColumn<int>("savePath");
    for (const SavePathRow &s : kSavePaths)
        QTest::addRow("%s", s.name) << int(s.path);
}

void TestOwnFilesNeverReplaced::checkedFolderIsTheWrittenOne()
{
    // Another program keeps swapping the folder the student chose, "out",
    // between a link to a folder of the student's and a link to the data
    // folder, while the planner saves "out/Tasks.txt" again and again: each
    // save is refused, or lands in the student's folder, never in the data
    // folder, whatever the timing.
    QFETCH(int, savePath);
    const SavePath path = SavePath(savePath);
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    writeOwnFiles(paths);
    const QDir base(paths.BaseDataPath);
    QVERIFY(base.mkdir(QStringLiteral("pages")));
    // The paths are encoded before the thread starts, so that it only reads finished byte strings
    // and calls the system directly.
    const QByteArray out = QFile::encodeName(base.filePath(QStringLiteral("out")));
    const QByteArray spare = QFile::encodeName(base.filePath(QStringLiteral("out.next")));
    const QByteArray toPages = QFile::encodeName(base.filePath(QStringLiteral("pages")));
    const QByteArray toData = QFile::encodeName(paths.DataPath);
    QCOMPARE(::symlink(toPages.constData(), out.constData()), 0);
    // Only the data folder is recorded, because the student's folder is meant to change as saves
    // land in it.
    const QMap<QString, QByteArray> data = snapshot(paths.DataPath);

    // Written by one thread and read by the other, hence atomic.
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        // Turns the link to the data folder first and then back and forth. The spare link is
        // removed at the start of each pass, since symlink fails if the name is taken.
        for (bool toTheData = true; !stop; toTheData = !toTheData) {
            ::unlink(spare.constData());
            // The new link is made under the spare name and renamed over "out" in one step. So
            // "out" exists at every moment and leads to one folder or the other, and a save cannot
            // fail merely because it is missing.
            if (::symlink((toTheData ? toData : toPages).constData(), spare.constData()) == 0
                && ::rename(spare.constData(), out.constData()) == 0)
                ++swaps;
        }
    });
    // Stops and joins the swapper however the test ends.
    const auto guard = qScopeGuard([&] {
        // A failed check returns from the test early, and destroying a thread that is still
        // joinable ends the whole program. On the normal path the thread is already joined, hence
        // the test before joining.
        stop = true;
        if (swapper.joinable())
            swapper.join();
    });

    // The swapping runs before the first round and until after the last.
    QTRY_VERIFY_WITH_TIMEOUT(swaps >= 2, 60000);
    constexpr int kRounds = 150;
    const QString chosen = QFile::decodeName(out) + QStringLiteral("/Tasks.txt");
    FakeExportDialogs dialogs;
    for (int round = 0; round < kRounds; ++round) {
        // Queued afresh for each round; if the name is refused, the dialog comes again, finds no
        // answer left and is cancelled.
        choose(dialogs, path, chosen);
        save(path, paths, drive);
        // An answer that a round did not use must not be taken by the next one.
        dialogs.fileAnswers.clear();
        dialogs.printAnswers.clear();
    }
    // The swapper has to be finished before "out" is set by hand below, or it could turn the link
    // again in between.
    stop = true;
    swapper.join();
    QCOMPARE(snapshot(paths.DataPath), data);

    // With the folder left alone, the save lands in it.
    QCOMPARE(::unlink(out.constData()), 0);
    QCOMPARE(::symlink(toPages.constData(), out.constData()), 0);
    choose(dialogs, path, chosen);
    save(path, paths, drive);
    // Looked up through the real folder and not through "out", to show where the bytes went.
    // Without this check a planner that refused every save would pass the rounds above.
    QVERIFY(QFile::exists(base.filePath(QStringLiteral("pages/Tasks.txt"))));
    QCOMPARE(snapshot(paths.DataPath), data);
}

void TestOwnFilesNeverReplaced::openDialogsReadAnyFile()
{
    // Reading a share file from the data folder is no save: no refusal.
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    QVERIFY(writeBytes(paths.dataFile(QStringLiteral("Tasks.txt")), "TASK\r\n"));
    FakeExportDialogs dialogs;
    dialogs.choose(paths.dataFile(QStringLiteral("Tasks.txt")));
    messages.clear();
    TaskParams p;
    // In New mode the dialog picks a file to read and fill the form from.
    p.EditMode = DialogMode::New;
    p.ClickedDate = QDate(2024, 3, 5);
    FrmTask form(p);
    ShareTask(form, ShareContext{nullptr, paths.BaseDataPath});
    QCOMPARE(dialogs.fileRequests.size(), 1);
    QCOMPARE(messages.count(), 1);
    // The complaint is about the content, so the file was opened and read and not turned away for
    // its name or folder.
    QCOMPARE(messages.last().text, QStringLiteral("This is not a Task file."));
    QCOMPARE(fileBytes(paths.dataFile(QStringLiteral("Tasks.txt"))), QByteArray("TASK\r\n"));
}

BRINDLECOVE_TEST_MAIN(TestOwnFilesNeverReplaced)

} // namespace tst_own_files_never_replaced
#include "tst_own_files_never_replaced.moc"
