/*
 * Starts the planner on temporary drives and checks how each start ends: running, refused, or
 * given up with its marker, window and lock gone again. A test that starts it first prepares the
 * drive and the inputs of a StartedPlanner, because start() acts on what it finds there, and then
 * looks at the outcome, the recorded messages, the window and the files. SplashWatchingMessages
 * takes the recorder's place where the splash or a quit signal during a message matters. The tests
 * share one process, so windows are compared by count before and after, and a quit must leave the
 * event loop usable. The last tests cover the message the launcher passes as an argument, which is
 * shown without a start.
 */
#include "app_fixture.h"
#include "test_main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLockFile>
#include <QScreen>
#include <QtTest>

#include <csignal>

namespace tst_startup {

namespace {

// Records, beside each message, whether the splash window was on the screen
// while the message showed. With `quitSignal` set, the message raises it and
// waits in its own event loop, as an open message box does, until the loop
// is ended.
class SplashWatchingMessages : public RecordingMessageService
{
public:
    MessageAnswer show(const MessageRequest &request) override
    {
        // The splash is known here only by its object name, so all top-level windows are searched.
        // It counts as shown only while it is visible, not while it merely exists.
        bool splashShown = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            splashShown = splashShown || (w->objectName() == QStringLiteral("frmSplash") && w->isVisible());
        splashShownDuring.append(splashShown);
        if (quitSignal) {
            // A zero timer fires only once an event loop runs, so the signal is raised inside the
            // loop below and not before it. Raised directly, it would come while no message was
            // waiting.
            QTimer::singleShot(0, [this] { ::raise(quitSignal); });
            QEventLoop box;
            // Nothing in this function ends the loop. It returns when the program's quit ends the
            // running event loops, or when the test's guard timer does.
            box.exec();
        }
        // Recorded after the wait, so a message that was ended by the signal still counts as one
        // message.
        return RecordingMessageService::show(request);
    }

    // One entry for each message, in the order shown.
    QList<bool> splashShownDuring;
    // Zero means that no signal is raised and the message returns at once.
    int quitSignal = 0;
};

// The two messages a load can show: the data folder cannot be made (the
// program then ends), or a record file cannot be read (the load goes on).
enum class LoadFault { DataFolder, TasksFile };

// Puts the drive into the state that brings up the wanted message. It has to run before start().
void makeFault(const StartedPlanner &planner, LoadFault fault)
{
    if (fault == LoadFault::DataFolder) {
        const QString documents = planner.drive.env().deviceDocumentPath;
        QVERIFY(QDir(documents).removeRecursively());
        // A file now stands where the document folder was, and no folder can be made below a file.
        QFile blocker(documents);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        planner.drive.initPaths();
        // A folder in the record file's place exists under the right name but cannot be read as a
        // file. initPaths comes first, because mkdir needs the data folder to be there.
        QVERIFY(QDir().mkdir(planner.dataFile(QStringLiteral("Tasks.txt"))));
    }
}

} // namespace

} // namespace tst_startup
// The macro has to stand in the global namespace, so tst_startup is closed and opened again around
// it. It also has to come before the first use of LoadFault as a column type.
Q_DECLARE_METATYPE(tst_startup::LoadFault)
namespace tst_startup {

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the locale and the fonts are set for every planner
    // started here.
    void initTestCase()
    {
        useTestLocale();
        installFontSubstitutions();
    }

    void refusals_data();
    void refusals();
    void staleLockIsTakenOver();
    void directoryErrorEndsWithoutMarker();
    void freshDriveOpens();
    void leftoverSaveFilesGoAtStart();
    void writesThatFailAreNamedAtStartAndAtExit();
    void helpContextNumbers();
    void savedPlacementAndTermAreRestored();
    void maximisedAtLastExitOpensMaximised();
    void savedPlacementNeverLiesOffScreen_data();
    void savedPlacementNeverLiesOffScreen();
    void loadMessagesShowAboveTheSplash_data();
    void loadMessagesShowAboveTheSplash();
    void quitSignalDuringLoadRemovesMarker_data();
    void quitSignalDuringLoadRemovesMarker();
    void launcherMessageFromArguments_data();
    void launcherMessageFromArguments();
    void launcherMessageShownAsDirectoryError();
};

void TestStartup::refusals_data()
{
    QTest::addColumn<bool>("lockHeldElsewhere");
    QTest::addColumn<bool>("hostPathSet");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");

    QTest::newRow("another planner runs") << true << true << int(Startup::Outcome::AlreadyRunning)
                                          << kAlreadyRunningText;
    QTest::newRow("not started by the launcher")
        << false << false << int(Startup::Outcome::NotLaunchedFromDrive) << kLaunchFromDriveText;
    // Both reasons to refuse hold in this row, so the message shows which one is looked at first.
    QTest::newRow("running instance is checked first")
        << true << false << int(Startup::Outcome::AlreadyRunning) << kAlreadyRunningText;
}

void TestStartup::refusals()
{
    QFETCH(bool, lockHeldElsewhere);
    QFETCH(bool, hostPathSet);
    QFETCH(int, outcome);
    QFETCH(QString, message);

    StartedPlanner planner;
    // Stands for the other planner. The lock is taken through an object of its own, and tryLock(0)
    // does not wait.
    QLockFile other(planner.inputs.lockFilePath);
    if (lockHeldElsewhere)
        QVERIFY(other.tryLock(0));
    // An empty host path is how a start without the launcher looks to the program.
    if (!hostPathSet)
        planner.inputs.env.hostExecPath.clear();
    // Taken after the setup and right before the start, so a difference later can only come from
    // the start.
    const QStringList driveBefore = treeOf(planner.drive.root());
    const int windowsBefore = int(QApplication::topLevelWidgets().size());

    QCOMPARE(int(planner.start()), outcome);

    QCOMPARE(planner.messages.count(), 1);
    const MessageRequest &box = planner.messages.last();
    QCOMPARE(box.title, QStringLiteral("Brindlecove"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, MessageIcon::None);
    QCOMPARE(box.buttons, MessageButtons::Ok);

    // Nothing touched on the drive: no marker, no data folder; no window.
    QCOMPARE(treeOf(planner.drive.root()), driveBefore);
    QVERIFY(!planner.startup.window());
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);

    // A refused start leaves the lock to whoever holds it, or free.
    if (lockHeldElsewhere) {
        // A refused start must not break or remove a lock that it did not take.
        QVERIFY(other.isLocked());
    } else {
        // Getting the lock without waiting proves that it is free. This lock goes again at the end
        // of the block.
        QLockFile again(planner.inputs.lockFilePath);
        QVERIFY(again.tryLock(0));
    }
}

// A planner that was killed leaves its lock file behind. The lock names a process that has ended,
// so the next start may take it over and needs no message; otherwise one crash would block every
// later start.
void TestStartup::staleLockIsTakenOver()
{
    StartedPlanner planner;
    QVERIFY(writeLockOfEndedProcess(planner.inputs.lockFilePath));

    QCOMPARE(planner.start(), Startup::Outcome::Running);
    QCOMPARE(planner.messages.count(), 0);
    QVERIFY(planner.startup.lock()->isHeld());
}

// The start ends in the middle of its work here, after more has been set up than in a refusal, so
// the marker, the window and the lock are each checked.
void TestStartup::directoryErrorEndsWithoutMarker()
{
    StartedPlanner planner;
    // The document folder is a file: the data folder cannot be made.
    const QString documents = planner.drive.env().deviceDocumentPath;
    QVERIFY(QDir(documents).removeRecursively());
    QFile blocker(documents);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QCOMPARE(planner.start(), Startup::Outcome::LoadFailed);
    QCOMPARE(planner.messages.count(), 1);
    QVERIFY(planner.messages.last().text.startsWith(QStringLiteral("Error creating Brindlecove Data Directory")));
    QVERIFY2(!QFileInfo::exists(planner.markerPath()), "the marker goes on the directory-error exit too");
    QVERIFY(!planner.startup.window());
    // The planner object still exists at this point, so the lock must have been given up by the
    // failed start itself and not by a destructor.
    QLockFile again(planner.inputs.lockFilePath);
    QVERIFY(again.tryLock(0));
}

// Pins the defaults of a drive with no records and no preferences. A changed default shows up here
// first.
void TestStartup::freshDriveOpens()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    QCOMPARE(planner.messages.count(), 0);
    frmMain &w = planner.window();

    // Folders and the empty marker named after the process.
    QVERIFY(QFileInfo(QDir(planner.dataPath()).filePath(QStringLiteral("Backup"))).isDir());
    QVERIFY(QFileInfo::exists(planner.markerPath()));
    QCOMPARE(QFileInfo(planner.markerPath()).size(), 0);

    // 640 x 481, centred, not to be made smaller.
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("Brindlecove Homework System"));
    QCOMPARE(w.size(), QSize(640, 481));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Whole-number division rounds down: on a screen of 800 x 600 the window goes to 80, 59, since
    // (600 - 481) / 2 is 59.5.
    QCOMPARE(w.pos(), QPoint((screen.width() - 640) / 2, (screen.height() - 481) / 2));
    QCOMPARE(w.minimumSize(), QSize(640, 481));
    // The window's icon: the Homework book, drawn at the usual sizes.
    const QIcon icon = w.windowIcon();
    QVERIFY(!icon.isNull());
    for (int side : {16, 32, 48})
        QVERIFY(icon.availableSizes().contains(QSize(side, side)));
    // Two pixels tell a drawn book from a blank or filled square: the corner is transparent, and a
    // point near the middle is opaque with a strong blue part.
    const QImage book = icon.pixmap(QSize(32, 32)).toImage();
    QCOMPARE(book.pixelColor(0, 0).alpha(), 0);
    QVERIFY(book.pixelColor(16, 20).alpha() == 255 && book.pixelColor(16, 20).blue() > 150);

    // Homework mode, its default choices, no term, today, weeks from Sunday.
    QCOMPARE(w.mode(), std::optional<ViewMode>(ViewMode::Homework));
    QVERIFY(w.MenuHomework->isChecked());
    // The modes exclude one another, so a second checked entry would be as wrong as a missing one.
    for (QAction *other : {w.MenuReminders, w.MenuStudySessions, w.MenuTasks, w.MenuEvents})
        QVERIFY(!other->isChecked());
    QCOMPARE(w.ComboList->currentText(), QStringLiteral("All"));
    QCOMPARE(w.ComboDateRange->currentText(), QStringLiteral("Term"));
    QCOMPARE(w.LabelTerm->text(), QStringLiteral("No Term Selected"));
    QCOMPARE(w.LabelDaysLeft->text(), QString());
    QCOMPARE(w.ActiveTermName, QString());
    QCOMPARE(w.ClickedDate, QDate(2026, 3, 10));
    QCOMPARE(w.CalendarDate, QDate(2026, 3, 10));
    QCOMPARE(w.StartDayOfWeek, QStringLiteral("Sunday"));
    QVERIFY(w.MenuStartSun->isChecked());
    QVERIFY(!w.MenuStartMon->isChecked() && !w.MenuStartSat->isChecked());
    QStringList header;
    for (QLabel *day : w.LabelCalDay)
        header << day->text();
    QCOMPARE(header.join(QString()), QStringLiteral("SMTWTFS"));
    // The single letters are ambiguous, S for two days and T for two, so the full name is kept in
    // the label's tag.
    QCOMPARE(w.LabelCalDay[0]->property("tag").toString(), QStringLiteral("Sunday"));
    // With Sunday first, labels 1 and 6 are Monday and Saturday, the two other first days the menu
    // offers. Sunday, the day in use, is not underlined.
    QVERIFY(w.LabelCalDay[1]->font().underline() && w.LabelCalDay[6]->font().underline());
    QVERIFY(!w.LabelCalDay[0]->font().underline());

    QCOMPARE(w.SortColumn(), 7);
    QCOMPARE(w.SortDirection(), 1);
    QCOMPARE(w.TopRow, 1);
    QCOMPARE(w.MouseDownRow, 999);
    QCOMPARE(w.refreshReason(), RefreshReason::None);
    QCOMPARE(w.StatusTexts.value(1), QStringLiteral("Homework Mode"));
    QCOMPARE(w.ShowTipsAtStartup, QStringLiteral("Yes"));
    // Two timers run after a start: the status bar's, every 10000 ms or ten seconds, and the one
    // for the tip, which fires once. The other two wait for something to happen.
    QVERIFY(w.TimerStatusBar->isActive());
    QCOMPARE(w.TimerStatusBar->interval(), 10000);
    QVERIFY(w.TimerTip->isActive() && w.TimerTip->isSingleShot());
    QVERIFY(!w.TimerButton->isActive() && !w.Timer1->isActive());
}

void TestStartup::leftoverSaveFilesGoAtStart()
{
    // A save of Terms.txt cut off by a kill, and a file of the user's.
    StartedPlanner planner;
    writeTerms(planner.drive, {{"1", "Spring", "2026/01/05", "2026/05/29"}});
    // The names differ only after "Terms.txt.": the first has the form of an unfinished save and
    // must go, the second does not and must stay.
    for (const char *name : {"Terms.txt.saving-Xy12Zq", "Terms.txt.mine"}) {
        QFile f(planner.dataFile(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    // The whole list is compared, so a leftover under another name, or a file of the user's
    // removed by mistake, also fails the test.
    QCOMPARE(QDir(planner.dataPath()).entryList(QDir::Files, QDir::Name),
             QStringList({"Assignments.txt", "Classes.txt", "Events.txt", "Notes.txt", "StudySessions.txt",
                          "Tasks.txt", "Terms.txt", "Terms.txt.mine"}));
}

// The window names what its start could not write once its records are
// read (here a file in the Backup folder's place), and what its exit could
// not write as it closes (here a folder in Preferences.ini's place), each in
// one Directory Error box; the Backup folder is not named again at exit.
void TestStartup::writesThatFailAreNamedAtStartAndAtExit()
{
    StartedPlanner planner;
    planner.drive.initPaths();
    const QString backup = QDir(planner.dataPath()).filePath(QStringLiteral("Backup"));
    // initPaths has made the Backup folder, so it is removed before a file can take its name.
    QVERIFY(QDir(backup).removeRecursively());
    QFile file(backup);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // This fault is in place from the beginning, yet the start names only the Backup folder: the
    // single message checked below shows it.
    QVERIFY(QDir(planner.dataPath()).mkdir(QStringLiteral("Preferences.ini")));
    // Neither fault stops the planner. Without backups or settings the records can still be used.
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    QCOMPARE(planner.messages.count(), 1);
    QCOMPARE(planner.messages.last().title, QStringLiteral("Brindlecove - Directory Error"));
    QVERIFY(planner.messages.last().text.startsWith(
        QStringLiteral("Brindlecove cannot keep backup copies of your records\r\n\r\nCould not open the folder %1: "
                       "it is a file, not a folder.")
            .arg(backup)));
    // Closing the window writes the settings, which brings the second message. A count of 2 also
    // shows that the Backup folder is not named again.
    planner.window().close();
    QCOMPARE(planner.messages.count(), 2);
    QCOMPARE(planner.messages.last().text,
             QStringLiteral("Brindlecove could not save everything as it closed\r\n\r\nCould not save the file "
                            "%1/Preferences.ini: it is a folder, not a file. The window's place and size and the "
                            "other settings of this run are not kept for the next start.")
                 .arg(planner.dataPath()));
}

void TestStartup::helpContextNumbers()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();

    // A QMap is sorted by key, so firstKey and lastKey below are the lowest and the highest number
    // in use.
    QMap<int, QString> byNumber;
    // The search goes through all levels of children and takes in objects that are not widgets,
    // such as menu actions.
    for (QObject *o : w.findChildren<QObject *>()) {
        // The dialogs the window owns number their own controls.
        if (const auto *widget = qobject_cast<QWidget *>(o); widget && widget->window() != &w)
            continue;
        // An object without the property returns an invalid QVariant and is left out, so it is not
        // mistaken for number 0.
        const QVariant id = o->property("helpContextId");
        if (id.isValid())
            byNumber.insert(id.toInt(), o->objectName());
    }
    // 101 to 149 are 49 numbers; without the four unused ones below, 45 remain. Together the
    // checks show that there is no other gap.
    QCOMPARE(byNumber.size(), 45);
    QCOMPARE(byNumber.firstKey(), 101);
    QCOMPARE(byNumber.lastKey(), 149);
    for (int unused : {114, 130, 131, 132})
        QVERIFY(!byNumber.contains(unused));
    QCOMPARE(byNumber.value(101), QStringLiteral("ButtonNewAssignment"));
    QCOMPARE(byNumber.value(112), QStringLiteral("picCalMonthDown"));
    QCOMPARE(byNumber.value(113), QStringLiteral("picCalMonthUp"));
    QCOMPARE(byNumber.value(115), QStringLiteral("LabelCalDayBG"));
    QCOMPARE(byNumber.value(129), QStringLiteral("PictureBoxStudySessions"));
    QCOMPARE(byNumber.value(133), QStringLiteral("picStatusBar"));
    QCOMPARE(byNumber.value(148), QStringLiteral("picLock"));
    QCOMPARE(byNumber.value(149), QStringLiteral("PictureBarWeb"));
}

void TestStartup::savedPlacementAndTermAreRestored()
{
    StartedPlanner planner;
    writeTerms(planner.drive, {{"1", "Fall 2006", "2006/08/28", "2006/12/20"},
                               {"2", "Spring 2026", "2026/01/12", "2026/04/03"}});
    // The placement fits the screen as it is: 80 + 700 = 780 of 800 and 60 + 500 = 560 of 600. It
    // can therefore be expected back unchanged.
    planner.drive.writeDataFile(QStringLiteral("Preferences.ini"),
                                "[Window Position]\r\nFormMainState=0\r\nFormMainLocationX=80\r\n"
                                "FormMainLocationY=60\r\nFormMainSizeX=700\r\nFormMainSizeY=500\r\n\r\n"
                                "[Options]\r\nActiveTerm=Spring 2026\r\nStartDayofWeek=Monday\r\n"
                                "ShowTipsAtStartup=No\r\nCurrentTip=7\r\n");
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();

    QCOMPARE(w.pos(), QPoint(80, 60));
    QCOMPARE(w.size(), QSize(700, 500));
    QCOMPARE(w.ActiveTermName, QStringLiteral("Spring 2026"));
    QCOMPARE(w.LabelTerm->text(), QStringLiteral("Spring 2026"));
    // From 2026/03/10 to 2026/04/03 there are 21 days to the end of March and 3 more, 24 in all.
    // The last day of the term counts, today does not.
    QCOMPARE(w.LabelDaysLeft->text(), QStringLiteral("24 Days Left in Term"));
    QCOMPARE(w.StartDayOfWeek, QStringLiteral("Monday"));
    QVERIFY(w.MenuStartMon->isChecked());
    // The week now starts on Monday, so the first label has moved on with it and not just the
    // menu's check mark.
    QCOMPARE(w.LabelCalDay[0]->text(), QStringLiteral("M"));
    QCOMPARE(w.ShowTipsAtStartup, QStringLiteral("No"));
    QCOMPARE(w.CurrentTip, 7);
    // Whatever was shown at the last exit, the planner opens in Homework mode.
    QCOMPARE(w.mode(), std::optional<ViewMode>(ViewMode::Homework));
}

// State 2 alone decides: the place and size saved with it are all 0 and must not keep the window
// from opening maximised.
void TestStartup::maximisedAtLastExitOpensMaximised()
{
    StartedPlanner planner;
    planner.drive.writeDataFile(QStringLiteral("Preferences.ini"),
                                "[Window Position]\r\nFormMainState=2\r\nFormMainLocationX=0\r\n"
                                "FormMainLocationY=0\r\nFormMainSizeX=0\r\nFormMainSizeY=0\r\n");
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    QVERIFY(planner.window().isMaximized());
}

// Both rows would reach past the screen if used as saved. The first, kept at the centred 80, 59,
// would end at 870 and 649; the second would end at 1340 and 981.
void TestStartup::savedPlacementNeverLiesOffScreen_data()
{
    QTest::addColumn<QByteArray>("placement");
    // The offscreen screen is 800 x 600. Edges of 0 are ignored: the window
    // keeps the centred default edges for the starting size, 640 x 481.
    QTest::newRow("large window saved at the top-left corner")
        << QByteArray("FormMainLocationX=0\r\nFormMainLocationY=0\r\nFormMainSizeX=790\r\nFormMainSizeY=590\r\n");
    QTest::newRow("saved near the bottom-right corner")
        << QByteArray("FormMainLocationX=700\r\nFormMainLocationY=500\r\nFormMainSizeX=640\r\nFormMainSizeY=481\r\n");
}

void TestStartup::savedPlacementNeverLiesOffScreen()
{
    QFETCH(QByteArray, placement);
    StartedPlanner planner;
    planner.drive.writeDataFile(QStringLiteral("Preferences.ini"),
                                "[Window Position]\r\nFormMainState=0\r\n" + placement);
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    const frmMain &w = planner.window();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame is checked, not just the inside of the window, because a title bar off the screen
    // could not be used to move it back. On failure the message gives the frame's place and size.
    QVERIFY2(available.contains(w.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(w.x())
                            .arg(w.y())
                            .arg(w.frameGeometry().width())
                            .arg(w.frameGeometry().height())));
    // Fitting the window to the screen must not make it smaller than its minimum size.
    QVERIFY(w.width() >= 640 && w.height() >= 481);
}

// The two faults end differently, a failed load and a running planner, so the splash is checked on
// both ways out.
void TestStartup::loadMessagesShowAboveTheSplash_data()
{
    QTest::addColumn<LoadFault>("fault");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("outcome");
    QTest::newRow("Directory Error") << LoadFault::DataFolder << "Brindlecove - Directory Error"
                                     << int(Startup::Outcome::LoadFailed);
    QTest::newRow("File Read Error") << LoadFault::TasksFile << "Brindlecove - File Read Error"
                                     << int(Startup::Outcome::Running);
}

void TestStartup::loadMessagesShowAboveTheSplash()
{
    QFETCH(LoadFault, fault);
    QFETCH(QString, title);
    QFETCH(int, outcome);

    StartedPlanner planner;
    // Made after the planner, so it receives the messages in place of the planner's own recorder,
    // and the checks below read this one.
    SplashWatchingMessages messages;
    planner.inputs.showSplash = true;
    makeFault(planner, fault);

    QCOMPARE(int(planner.start()), outcome);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, title);
    // The splash stays above every window: it is off the screen while the
    // message shows, and gone once the load ends.
    QCOMPARE(messages.splashShownDuring, QList<bool>{false});
    // Not even a hidden splash may be left, so the test looks for the window's name and not for
    // its visibility.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QStringLiteral("frmSplash"));
}

void TestStartup::quitSignalDuringLoadRemovesMarker_data()
{
    QTest::addColumn<LoadFault>("fault");
    QTest::addColumn<int>("outcome");
    QTest::newRow("during the Directory Error") << LoadFault::DataFolder << int(Startup::Outcome::LoadFailed);
    // Without the signal this load would go on and end as Running, so this outcome shows that the
    // quit was noticed. The Directory Error ends the load with or without it.
    QTest::newRow("during a File Read Error") << LoadFault::TasksFile << int(Startup::Outcome::EndedDuringLoad);
}

void TestStartup::quitSignalDuringLoadRemovesMarker()
{
    QFETCH(LoadFault, fault);
    QFETCH(int, outcome);

    StartedPlanner planner;
    SplashWatchingMessages messages;
    // The signal is raised in the test's own process, so the planner has to turn it into an
    // orderly quit; its default action would end the test program.
    messages.quitSignal = SIGTERM;
    planner.inputs.showSplash = true;
    makeFault(planner, fault);
    // Only if the signal did not end the message: a test that fails instead
    // of hanging.
    QTimer guard;
    // The guard needs no loop of its own: its timer fires in the loop in which the message waits.
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);

    QCOMPARE(int(planner.start()), outcome);
    // Stopped here so that it cannot fire in the exec() below and end that with 99.
    guard.stop();
    QCOMPARE(messages.count(), 1);
    QVERIFY2(!QFileInfo::exists(planner.markerPath()), "the marker goes");
    QVERIFY(!planner.startup.window());
    // As after a refused start, the lock must be free while the planner object still exists.
    QLockFile again(planner.inputs.lockFilePath);
    QVERIFY(again.tryLock(0));
    if (fault == LoadFault::TasksFile) // shut down in order: the settings are written
        QVERIFY(QFileInfo::exists(planner.dataFile(QStringLiteral("Preferences.ini"))));

    // The quit ended every event loop; the next one runs again.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // A quit that still had an effect could end this loop before the zero timer ran. The 0 comes
    // from that timer's exit, while the guard's would give 99.
    QCOMPARE(QCoreApplication::exec(), 0);
}

// A message is accepted in one form only: the program, the option, then the text, three arguments
// in all. The rows that fail each break that form in one way.
void TestStartup::launcherMessageFromArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("isMessage");
    QTest::addColumn<QString>("text");

    const QString program = QStringLiteral("/usr/libexec/brindlecove/brindlecove");
    const QString text = QStringLiteral("Error creating the folder /home/kim/Papers: it is a file, not a folder.");
    QTest::newRow("the launcher's message") << QStringList{program, kDirectoryErrorOption, text} << true << text;
    // The leading dash, the blank line and the space at the end must all survive: the text is
    // neither read as an option nor trimmed.
    QTest::newRow("a message of blank lines and a leading dash, as given")
        << QStringList{program, kDirectoryErrorOption, QStringLiteral("-a\n\nb ")} << true
        << QStringLiteral("-a\n\nb ");
    QTest::newRow("a plain start") << QStringList{program} << false << QString();
    QTest::newRow("the option without a message") << QStringList{program, kDirectoryErrorOption} << false << QString();
    QTest::newRow("the option not first") << QStringList{program, text, kDirectoryErrorOption} << false << QString();
    QTest::newRow("more after the message")
        << QStringList{program, kDirectoryErrorOption, text, text} << false << QString();
}

// Only the launcher's own form of start shows its message; the text is
// taken as it was given.
void TestStartup::launcherMessageFromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, isMessage);
    QFETCH(QString, text);
    const std::optional<QString> message = launcherMessage(arguments);
    // Checked before the text is compared, because reading an empty optional is undefined. Rows
    // without a message stop here, and their text column is not used.
    QCOMPARE(message.has_value(), isMessage);
    if (isMessage)
        QCOMPARE(*message, text);
}

// The launcher's message is shown as the program's own folder messages are,
// and nothing else happens: no lock, no marker, no window.
void TestStartup::launcherMessageShownAsDirectoryError()
{
    // This planner is not started. It supplies the message recorder, a drive and a lock path on
    // which to see that nothing happens.
    StartedPlanner planner;
    const QStringList driveBefore = treeOf(planner.drive.root());
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    const QString text = QStringLiteral("The folder /home/kim/Documents is not there: it is a link to "
                                        "/media/kim/USB/Documents, which is not there.\n\nIf it is on a drive or "
                                        "a network that is not connected, connect it, then start Brindlecove again.");

    showLauncherMessage(text);

    QCOMPARE(planner.messages.count(), 1);
    const MessageRequest &box = planner.messages.last();
    QCOMPARE(box.title, QStringLiteral("Brindlecove - Directory Error"));
    QCOMPARE(box.text, text);
    // The exclamation mark sets this box apart from the refusals, which have the same button but
    // no icon.
    QCOMPARE(box.icon, MessageIcon::Exclamation);
    QCOMPARE(box.buttons, MessageButtons::Ok);
    QCOMPARE(treeOf(planner.drive.root()), driveBefore);
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);
    // The lock can be taken at once, so showing the message has not taken it.
    QLockFile lock(planner.inputs.lockFilePath);
    QVERIFY(lock.tryLock(0));
}

BRINDLECOVE_TEST_MAIN(TestStartup)

} // namespace tst_startup
#include "tst_startup.moc"
