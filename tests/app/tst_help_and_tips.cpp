/*
 * Drives a started planner through its Help menu, its What's This mode and its startup tip, and
 * checks what leaves the program. A test writes settings, preferences or videos into the fixture's
 * folders before it calls start(), then triggers a menu action, click or help event. The outcome
 * is read from the launcher's record (programs in starts, web addresses in opened), from the
 * fixture's messages and forms, and from files left on disk. For help topics, the file handed to
 * the viewer is parsed again to find the section it leads to. The tip and about windows are also
 * built directly, to check their texts, layout and buttons.
 */
#include "app_fixture.h"
#include "test_main.h"

#include "context_help.h"
#include "frm_about.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_select_course_schedule.h"
#include "frm_task.h"
#include "frm_tip.h"
#include "help_commands.h"
#include "program_settings.h"
#include "recording_launcher.h"
#include "tile_button.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QWhatsThis>
#include <QtTest>

namespace tst_help_and_tips {

namespace {

// Replaces the file's whole content. A failed QVERIFY returns from this helper alone: the running
// test is marked failed, but its next lines still run. The data is on disk when the call returns,
// because QFile closes as it goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Where the page at `path`, handed to a help viewer, sends the browser: the
// address of its link, which its refresh and its script follow too. Empty
// when it is no such page or they disagree.
QUrl forwardedAddress(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString page = QString::fromUtf8(file.readAll());
    // captured(1) is an empty string when the pattern does not match, so a page lacking the link
    // or the refresh needs no separate case here.
    const QString link = QRegularExpression(QStringLiteral("<a id=\"help\" href=\"([^\"]*)\">")).match(page).captured(1);
    const QString refresh =
        QRegularExpression(QStringLiteral("http-equiv=\"refresh\" content=\"0; url=([^\"]*)\"")).match(page).captured(1);
    // The link is tested for emptiness first: on a page with neither link nor refresh both strings
    // are empty and would count as agreeing. The script carries no address of its own but reads
    // the link's href, so finding its text is enough.
    if (link.isEmpty() || refresh != link ||
        !page.contains(QStringLiteral("location.replace(document.getElementById(\"help\").href)")))
        return {};
    // In strict mode a malformed address gives an invalid, empty QUrl instead of a silently
    // repaired one, so a badly encoded link shows up in the caller's comparison.
    return QUrl(link, QUrl::StrictMode);
}

// The topic at which the help viewer's argument, a forwarding page, opens
// the help page; 0 for none.
int topicOfStart(const RecordingLauncher::Start &start)
{
    // value(0) yields an empty string for a start without arguments. The file then fails to open,
    // the address and its fragment are empty, and the result is 0.
    const QString fragment = forwardedAddress(start.arguments.value(0)).fragment();
    // "topic106" loses its first five characters and gives 106. A fragment such as "topicx" gives
    // 0 too, since toInt() returns 0 for text that is no number.
    return fragment.startsWith(QStringLiteral("topic")) ? fragment.mid(5).toInt() : 0;
}

// The ids of the help page's sections, "topic<number>", each once.
QList<int> helpPageSections()
{
    // The path is resolved by Qt Test against the test's source or build folder. If the page is
    // not found, the open fails and the list is empty, so a caller that looks up a topic in it
    // fails.
    QFile file(QFINDTESTDATA("../../data/exec/BrindlecoveHelp.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QList<int> sections;
    const QRegularExpression sectionId(QStringLiteral("id=\"topic(\\d+)\""));
    // Ids are appended in page order and a repeated id is kept twice, which lets a caller detect
    // duplicates by comparing the list's size with that of a set.
    for (const QRegularExpressionMatch &m : sectionId.globalMatch(text))
        sections.append(m.captured(1).toInt());
    return sections;
}

// The label's text fits its box when wrapped at its width.
bool textFits(const QLabel *label)
{
    // The height of 10000 leaves the wrapped text free to grow downwards, so the result is the
    // height it needs. The width must be compared as well: a single word longer than the label
    // cannot be wrapped and makes the rectangle wider than the label.
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                           Qt::TextWordWrap | int(label->alignment()), label->text());
    return needed.width() <= label->width() && needed.height() <= label->height();
}

} // namespace

} // namespace tst_help_and_tips
// The macro specializes a Qt template and has to stand at global scope, which is why the namespace
// is closed before it and opened again after it. It lets a test table hold dialog factories as a
// column.
Q_DECLARE_METATYPE(std::function<QDialog *()>)
namespace tst_help_and_tips {

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// the table for the slot of the same name without the ending, which then runs once per row, so the
// two must be renamed together.
class TestHelpAndTips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. Several tests measure text against label sizes, so the
    // fonts have to be settled before a window is built.
    void initTestCase()
    {
        useTestLocale();
        installFontSubstitutions();
    }

    void videoMenuStartsPlayerOnTheVideo_data();
    void videoMenuStartsPlayerOnTheVideo();
    void missingVideoIsReported();
    void helpMenuOpensThePage();
    void homeworkHelpFromMenuAndWebButton();
    void settingsFileChangesProgramsAndAddresses();
    void whatsThisOpensTheControlsTopic_data();
    void whatsThisOpensTheControlsTopic();
    void whatsThisInADialogStaysInIt();
    void whatsThisReachesTheViewerAtTheTopic();
    void topicPageFolderThatIsALinkIsNotUsed();
    void helpPageHasEveryTopicOfTheMainWindow();
    void helpPageHasEveryTopicOfEachDialog_data();
    void helpPageHasEveryTopicOfEachDialog();

    void tipOpensOnceAfterStart();
    void tipsOffAtStartupButMenuOpensIt();
    void tipWindowShowsAndMovesOn_data();
    void tipWindowShowsAndMovesOn();
    void nextTipCyclesAndTheBoxIsRead();
    void everyTipFitsItsLabel();

    void aboutBoxTexts();
    void aboutLinkOpensWebSite();
};

void TestHelpAndTips::videoMenuStartsPlayerOnTheVideo_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("video");
    QTest::newRow("1) Add a Class Schedule") << "MenuVideo1" << "ClassSchedule.wmv";
    QTest::newRow("2) Add an Assignment") << "MenuVideo2" << "AddAssignment.wmv";
    QTest::newRow("3) Finish an Assignment") << "MenuVideo3" << "FinishAssignment.wmv";
}

// The video is put into the host folder before the start, and the menu item must hand the player
// its full path there. The launcher is passed to nobody: it records by being alive, so it has to
// exist before the action is triggered.
void TestHelpAndTips::videoMenuStartsPlayerOnTheVideo()
{
    QFETCH(QString, item);
    QFETCH(QString, video);
    StartedPlanner planner;
    const QString host = planner.drive.env().hostExecPath;
    writeFile(QDir(host).filePath(video), "video");
    RecordingLauncher launcher;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();

    QAction *menu = w.MenuVideos->findChild<QAction *>(item);
    // findChild() returns null for an unknown name, and the check also rules out a disabled
    // action, on which trigger() would do nothing.
    QVERIFY(menu && menu->isEnabled());
    menu->trigger();
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(launcher.starts[0].program, QStringLiteral("xdg-open"));
    QCOMPARE(launcher.starts[0].arguments, QStringList{host + u'/' + video});
    // A launch leaves a marker file in the host folder, here 5001.PID for the recorded start.
    QVERIFY(QFileInfo::exists(QDir(host).filePath(QStringLiteral("5001.PID"))));
    QCOMPARE(planner.messages.count(), 0);
}

// No video is written here, so the menu item finds no file. The outcome must be one message and no
// started program.
void TestHelpAndTips::missingVideoIsReported()
{
    StartedPlanner planner;
    RecordingLauncher launcher;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    planner.window().MenuVideo2->trigger();
    QVERIFY(launcher.starts.isEmpty());
    QCOMPARE(planner.messages.count(), 1);
    QCOMPARE(planner.messages.last().title, QStringLiteral("File Error"));
    QCOMPARE(planner.messages.last().text, QStringLiteral("Sorry, could not find the video file."));
    QCOMPARE(planner.messages.last().icon, MessageIcon::Exclamation);
}

// The page is expected in the device folder, while the marker files lie in the host folder; the
// two paths are not interchangeable.
void TestHelpAndTips::helpMenuOpensThePage()
{
    StartedPlanner planner;
    RecordingLauncher launcher;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    planner.window().MenuHelpDB->trigger();
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(launcher.starts[0].program, QStringLiteral("xdg-open"));
    QCOMPARE(launcher.starts[0].arguments,
             QStringList{planner.drive.env().deviceExecPath + QStringLiteral("/BrindlecoveHelp.html")});
    // Its marker beside the planner's own.
    QCOMPARE(QDir(planner.drive.env().hostExecPath).entryList({QStringLiteral("*.PID")}, QDir::Files, QDir::Name),
             QStringList({QStringLiteral("4242.PID"), QStringLiteral("5001.PID")}));
}

// Both ways in must lead to the same configured address, so it appears twice in opened. Web
// addresses do not go through a started program, hence the empty starts.
void TestHelpAndTips::homeworkHelpFromMenuAndWebButton()
{
    StartedPlanner planner;
    RecordingLauncher launcher;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    w.MenuHomeworkHelp->trigger();
    QVERIFY(w.PictureBarWeb->isEnabled());
    QTest::mouseClick(w.PictureBarWeb, Qt::LeftButton, {}, QPoint(10, 10));
    const QString address = ProgramSettings().HomeworkHelpPageAddress;
    QCOMPARE(launcher.opened, QStringList({address, address}));
    QVERIFY(launcher.starts.isEmpty());
}

void TestHelpAndTips::settingsFileChangesProgramsAndAddresses()
{
    // Settings.ini belongs in the device folder, the video in the host folder and Preferences.ini
    // in the data folder, and they are in place before start(). Startup tips are turned off so
    // that the menu's tip window is the one entry in contactPages.
    StartedPlanner planner;
    writeFile(QDir(planner.drive.env().deviceExecPath).filePath(QStringLiteral("Settings.ini")),
              "MediaPlayer=/opt/player/play\nHelpViewer=firefox\nHomeworkHelpPageAddress=https://help.example.org/x\n"
              "WebSiteAddress=https://site.example.org/\nContactPageAddress=https://site.example.org/ask\n");
    writeFile(QDir(planner.drive.env().hostExecPath).filePath(QStringLiteral("AddAssignment.wmv")), "video");
    planner.drive.writeDataFile(QStringLiteral("Preferences.ini"), "ShowTipsAtStartup=No\r\n");
    RecordingLauncher launcher;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();

    w.MenuVideo2->trigger();
    w.MenuHelpDB->trigger();
    w.MenuHomeworkHelp->trigger();
    w.MenuAbout->trigger();
    w.MenuShowTips->trigger();
    // The video and the help page are the two started programs, in the order of the menu calls, so
    // index 0 is the media player and index 1 the help viewer.
    QCOMPARE(launcher.starts.size(), 2);
    QCOMPARE(launcher.starts[0].program, QStringLiteral("/opt/player/play"));
    QCOMPARE(launcher.starts[1].program, QStringLiteral("firefox"));
    QCOMPARE(launcher.opened, QStringList{QStringLiteral("https://help.example.org/x")});
    QCOMPARE(planner.forms.aboutShown, QStringList{QStringLiteral("https://site.example.org/")});
    QCOMPARE(planner.forms.contactPages, QStringList{QStringLiteral("https://site.example.org/ask")});
}

// The last two rows click a control inside another and expect the outer control's topic:
// picColHeader0 must answer with 108, the same as picGrid itself.
void TestHelpAndTips::whatsThisOpensTheControlsTopic_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("topic");
    QTest::newRow("picGrid") << "picGrid" << 108;
    QTest::newRow("PictureBarWeb") << "PictureBarWeb" << 149;
    QTest::newRow("ButtonSelectTerm") << "ButtonSelectTerm" << 104;
    QTest::newRow("ButtonNewAssignment") << "ButtonNewAssignment" << 101;
    QTest::newRow("picStatusBar") << "picStatusBar" << 133;
    QTest::newRow("header inside picGrid") << "picColHeader0" << 108;
    QTest::newRow("day cell inside picCalendar") << "LabelCalDate10" << 122;
}

void TestHelpAndTips::whatsThisOpensTheControlsTopic()
{
    QFETCH(QString, control);
    QFETCH(int, topic);
    StartedPlanner planner;
    RecordingLauncher launcher;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *target = w.findChild<QWidget *>(control);
    QVERIFY(target);
    // Makes sure the click at (3, 3) lands on the control: it is shown, raised above its siblings
    // and made at least 20 by 12 pixels. expandedTo() takes the larger value in each direction, so
    // a bigger control keeps its size.
    target->show();
    target->raise();
    target->resize(target->size().expandedTo(QSize(20, 12)));

    QVERIFY(w.picHelp->isEnabled());
    // The first click enters What's This mode. The second is taken by that mode, which turns it
    // into a help request for the control under it and ends.
    QTest::mouseClick(w.picHelp, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!QWhatsThis::inWhatsThisMode());

    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(launcher.starts[0].program, QStringLiteral("xdg-open"));
    // toLocalFile() leaves out the fragment, so the file and the topic number are compared
    // separately.
    QCOMPARE(forwardedAddress(launcher.starts[0].arguments.value(0)).toLocalFile(), w.paths.helpFile);
    QCOMPARE(topicOfStart(launcher.starts[0]), topic);
    QVERIFY(QFileInfo::exists(QDir(planner.drive.env().hostExecPath).filePath(QStringLiteral("5001.PID"))));
    // The click went to help, not to the control: the web page did not open.
    QVERIFY(launcher.opened.isEmpty());
}

// topicOf() must stop at the dialog's edge. The dialog is a child of the main window, so a search
// that simply followed parents would end up among the main window's controls.
void TestHelpAndTips::whatsThisInADialogStaysInIt()
{
    StartedPlanner planner;
    RecordingLauncher launcher;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();

    // A dialog of the main window: its controls carry their own topics; one
    // without a topic does not fall back on the main window's.
    QDialog dialog(&w);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setProperty(kHelpContextIdProperty, 603);
    auto *plain = new QLabel(QStringLiteral("x"), &dialog);
    QCOMPARE(ContextHelp::topicOf(ok), 603);
    QCOMPARE(ContextHelp::topicOf(plain), 0);

    // sendEvent() delivers at once, so the record can be read straight after the loop. Both
    // controls are asked for help, but the one start must come from the button, with its topic
    // 603.
    for (QWidget *control : {static_cast<QWidget *>(ok), static_cast<QWidget *>(plain)}) {
        QHelpEvent event(QEvent::WhatsThis, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(control, &event);
    }
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(topicOfStart(launcher.starts[0]), 603);
}

// No recording launcher is made here, so a real process is started and the test has to wait for
// it.
void TestHelpAndTips::whatsThisReachesTheViewerAtTheTopic()
{
    // A stand-in viewer, started as the real one is, that writes down what it
    // is given.
    StartedPlanner planner;
    const QString received = QDir(planner.drive.root()).filePath(QStringLiteral("received.txt"));
    const QString viewer = QDir(planner.drive.root()).filePath(QStringLiteral("viewer.sh"));
    // The script prints its arguments one to a line into a side file and then renames it. Both
    // names lie in the same folder, so the awaited file appears in one step and is complete as
    // soon as it exists.
    writeFile(viewer, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\nmv \"$0.part\" " +
                          QFile::encodeName(received) + "\n");
    // A newly written file has no execute permission; without this the script could not be
    // started.
    QVERIFY(QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    writeFile(QDir(planner.drive.env().deviceExecPath).filePath(QStringLiteral("Settings.ini")),
              "HelpViewer=" + QFile::encodeName(viewer) + "\n");
    // The real page is copied to where this planner looks for it, because the end of the test
    // opens the file the link names and searches it for the section.
    QVERIFY(QFile::copy(QFINDTESTDATA("../../data/exec/BrindlecoveHelp.html"),
                        QDir(planner.drive.env().deviceExecPath).filePath(QStringLiteral("BrindlecoveHelp.html"))));
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();

    QHelpEvent event(QEvent::WhatsThis, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(w.ComboGPA, &event);
    // Polls while events are processed, until the other process has written its file. The limit is
    // generous for a slow machine; a normal run goes on as soon as the file exists.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(received), 20000);

    // One argument: a plain file path, with no address part a viewer could drop.
    QFile file(received);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(arguments.size(), 1);
    const QString page = arguments[0];
    QVERIFY2(QDir::isAbsolutePath(page) && !page.contains(QLatin1Char('#')), qPrintable(page));
    QVERIFY(QFileInfo(page).isFile());
    // The page handed over must lie directly in HelpTopics in the host folder, not merely
    // somewhere beneath it.
    QCOMPARE(QFileInfo(page).absolutePath(),
             QDir(planner.drive.env().hostExecPath).filePath(QStringLiteral("HelpTopics")));

    // The page opens the help page at the topic's section.
    const QUrl target = forwardedAddress(page);
    QCOMPARE(target.toLocalFile(), w.paths.helpFile);
    QCOMPARE(target.fragment(), QStringLiteral("topic106"));
    QFile help(target.toLocalFile());
    QVERIFY(help.open(QIODevice::ReadOnly));
    QVERIFY(help.readAll().contains("id=\"topic106\""));
}

// The link takes the name HelpTopics before the start, so the planner meets it when it first needs
// the folder. The help request must still succeed: the viewer gets the page's address with topic
// 106 instead of a forwarding page.
void TestHelpAndTips::topicPageFolderThatIsALinkIsNotUsed()
{
    // The pages are written only into a folder of the planner's own; through
    // a link elsewhere nothing is written, and the viewer gets the address.
    StartedPlanner planner;
    RecordingLauncher launcher;
    QTemporaryDir elsewhere;
    QVERIFY(QFile::link(elsewhere.path(),
                        QDir(planner.drive.env().hostExecPath).filePath(QStringLiteral("HelpTopics"))));
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QHelpEvent event(QEvent::WhatsThis, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(w.ComboGPA, &event);
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(launcher.starts[0].arguments, QStringList{helpTopicAddress(w.paths.helpFile, 106)});
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

void TestHelpAndTips::helpPageHasEveryTopicOfTheMainWindow()
{
    const QList<int> sections = helpPageSections();
    QVERIFY(!sections.isEmpty());
    // A set drops repeats, so equal sizes prove that no section id occurs twice. With a repeated
    // id the browser would go to the first one.
    QCOMPARE(QSet<int>(sections.begin(), sections.end()).size(), sections.size());

    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    QList<int> topics;
    // The search goes through the whole object tree and takes QObject, so menu actions are covered
    // as well as widgets. An object without the property gives an invalid value, which toInt()
    // turns into 0.
    for (const QObject *control : planner.window().findChildren<QObject *>()) {
        const int topic = control->property(kHelpContextIdProperty).toInt();
        // The dialogs the window owns (checked against the page too) have topics of their own.
        const auto *widget = qobject_cast<const QWidget *>(control);
        // Controls in another top-level window are checked against the page but left out of the
        // count, so the total below does not depend on which dialogs already exist.
        if (topic > 0 && widget && widget->window() != &planner.window()) {
            QVERIFY2(sections.contains(topic), qPrintable(control->objectName()));
            continue;
        }
        if (topic > 0) {
            topics.append(topic);
            QVERIFY2(sections.contains(topic), qPrintable(control->objectName()));
        }
    }
    // Counts controls, not distinct topics: two controls sharing a topic add two. Giving a control
    // of the main window a topic, or taking one away, changes this number.
    QCOMPARE(topics.size(), 45);
}

void TestHelpAndTips::helpPageHasEveryTopicOfEachDialog_data()
{
    // Every dialog with topics, made here: whether the main window has made
    // one yet plays no part.
    using Make = std::function<QDialog *()>;
    // The rows hold functions, not dialogs, so a dialog is built when its own row runs. The type
    // fetched in the test must be exactly this one, or QFETCH stops the run.
    QTest::addColumn<Make>("make");
    QTest::newRow("frmAssignment") << Make([] { return new frmAssignment(AssignmentParams()); });
    QTest::newRow("frmSelectCourseSchedule") << Make([] { return new frmSelectCourseSchedule(); });
    QTest::newRow("frmCourseSchedule") << Make([] { return new frmCourseSchedule(); });
    QTest::newRow("FrmTask") << Make([] { return new FrmTask(TaskParams()); });
    QTest::newRow("FrmEvent") << Make([] { return new FrmEvent(EventParams()); });
}

void TestHelpAndTips::helpPageHasEveryTopicOfEachDialog()
{
    QFETCH(std::function<QDialog *()>, make);
    const QList<int> sections = helpPageSections();
    // The factory returns a new dialog without a parent, so the pointer owns it and deletes it at
    // the end of the row.
    const std::unique_ptr<QDialog> dialog(make());
    int topics = 0;
    for (const QObject *control : dialog->findChildren<QObject *>()) {
        const int topic = control->property(kHelpContextIdProperty).toInt();
        if (topic <= 0)
            continue;
        ++topics;
        QVERIFY2(sections.contains(topic), qPrintable(QStringLiteral("%1 %2").arg(control->objectName()).arg(topic)));
    }
    // Without this a dialog that had lost its topics would pass, since the loop would have nothing
    // to compare.
    QVERIFY(topics > 0);
}

// The tip is opened by a timer, so nothing is shown until the event loop runs. A stored index of 7
// shows tip 7 and leaves 8 as the next.
void TestHelpAndTips::tipOpensOnceAfterStart()
{
    StartedPlanner planner;
    planner.drive.writeDataFile(QStringLiteral("Preferences.ini"), "CurrentTip=7\r\n");
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QVERIFY(w.TimerTip->isActive());
    QCOMPARE(w.TimerTip->interval(), 500);
    QVERIFY(planner.forms.tipsShown.isEmpty());

    QTRY_COMPARE(planner.forms.tipsShown.size(), 1);
    QCOMPARE(planner.forms.tipsShown[0].tempCurrentTip, 7);
    QCOMPARE(planner.forms.tipsShown[0].tempShowTipsAtStartup, QStringLiteral("Yes"));
    QCOMPARE(planner.forms.contactPages, QStringList{ProgramSettings().ContactPageAddress});
    QVERIFY(!w.TimerTip->isActive());
    QCOMPARE(w.CurrentTip, 8);

    // Once per run; the next tip index is kept at exit.
    QTest::qWait(600);
    QCOMPARE(planner.forms.tipsShown.size(), 1);
    w.MenuExit->trigger();
    QVERIFY(planner.drive.readDataFile(QStringLiteral("Preferences.ini")).contains("CurrentTip=8\r\n"));
}

// With the setting off, neither the timer nor a direct call of ShowTipOfTheDay() opens the window;
// the wait of 700 ms outlasts the timer's interval. The menu command must open it all the same.
void TestHelpAndTips::tipsOffAtStartupButMenuOpensIt()
{
    StartedPlanner planner;
    planner.drive.writeDataFile(QStringLiteral("Preferences.ini"), "ShowTipsAtStartup=No\r\nCurrentTip=30\r\n");
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QTest::qWait(700);
    QVERIFY(planner.forms.tipsShown.isEmpty());
    w.ShowTipOfTheDay();
    QVERIFY(planner.forms.tipsShown.isEmpty());

    // The menu turns the setting on and opens the window; its end state is
    // taken back, here the box unticked.
    planner.forms.tipAnswer = TipParams{0, kNo};
    w.MenuShowTips->trigger();
    QCOMPARE(planner.forms.tipsShown.size(), 1);
    QCOMPARE(planner.forms.tipsShown[0].tempCurrentTip, 30);
    QCOMPARE(planner.forms.tipsShown[0].tempShowTipsAtStartup, QStringLiteral("Yes"));
    QCOMPARE(w.ShowTipsAtStartup, QStringLiteral("No"));
    QCOMPARE(w.CurrentTip, 0);
    w.MenuExit->trigger();
    const QByteArray prefs = planner.drive.readDataFile(QStringLiteral("Preferences.ini"));
    QVERIFY(prefs.contains("ShowTipsAtStartup=No\r\nCurrentTip=0\r\n"));
}

// Valid indexes run from 0 to 30, and "stored" is the index kept for the next showing. Normally
// that is one more, so 13 gives 14; from 30 upwards it returns to 0, which also keeps 32767 from
// overflowing 16 bits. Negative indexes show the fallback text and still count up, so -3 gives -2.
void TestHelpAndTips::tipWindowShowsAndMovesOn_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    const QString fallback = QStringLiteral("Have any questions? Please ask! Just go to https://contact.example.org/");
    QTest::newRow("first") << 0 << "Create a new Term and Class Schedule before adding assignments." << 1;
    QTest::newRow("middle") << 13 << "Today's date has a black box around it in the Calendar." << 14;
    QTest::newRow("last") << 30
                          << "Do you know everything now? Uncheck the box below to turn off the Tip of the Day "
                             "feature."
                          << 0;
    QTest::newRow("one past the last") << 31 << fallback << 0;
    QTest::newRow("largest stored") << 32767 << fallback << 0;
    QTest::newRow("negative") << -3 << fallback << -2;
    QTest::newRow("smallest stored") << -32768 << fallback << -32767;
}

void TestHelpAndTips::tipWindowShowsAndMovesOn()
{
    QFETCH(int, index);
    frmTip tip;
    tip.tempCurrentTip = index;
    tip.tempShowTipsAtStartup = kNo; // every showing ticks the box again
    tip.ContactPageAddress = QStringLiteral("https://contact.example.org/");
    tip.show();
    QCOMPARE(tip.windowTitle(), QStringLiteral("Brindlecove Tip of the Day"));
    // QTEST compares with the named column of the current row. The stored index has already moved
    // on here, because showing the window displays a tip and advances.
    QTEST(tip.LabelTip->text(), "shown");
    QTEST(tip.tempCurrentTip, "stored");
    QVERIFY(tip.CheckBoxShowTips->isChecked());
    QCOMPARE(tip.tempShowTipsAtStartup, QStringLiteral("Yes"));
    // TotalTips is the last valid index, not the number of tips: indexes 0 to 30 make 31 texts.
    QCOMPARE(tip.TotalTips, 30);
    QCOMPARE(tip.LabelTitle->text(), QStringLiteral("Did you know..."));
    QCOMPARE(tip.LabelVideo->text(), QStringLiteral("Don't miss the Video Tutorials in the Help Menu!"));
}

// Starts at 29 to cross the end of the list: the window shows 29, then 30, then 0, and the index
// kept is then 1. A tip on display is therefore one behind tempCurrentTip, except at the wrap.
void TestHelpAndTips::nextTipCyclesAndTheBoxIsRead()
{
    frmTip tip;
    tip.tempCurrentTip = 29;
    tip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    QCOMPARE(tip.LabelTip->text(), tipText(29, QString()));
    QTest::mouseClick(tip.ButtonNextTip, Qt::LeftButton);
    QCOMPARE(tip.LabelTip->text(), tipText(30, QString()));
    QTest::mouseClick(tip.ButtonNextTip, Qt::LeftButton);
    QCOMPARE(tip.LabelTip->text(), QStringLiteral("Create a new Term and Class Schedule before adding assignments."));
    QCOMPARE(tip.tempCurrentTip, 1);

    // Unticked, then Next Tip: still "No"; Close hides the window.
    QTest::mouseClick(tip.CheckBoxShowTips, Qt::LeftButton);
    QCOMPARE(tip.tempShowTipsAtStartup, QStringLiteral("No"));
    // Moving to another tip must not tick the box again; that happens when the window is shown, as
    // the end of this test checks.
    QTest::mouseClick(tip.ButtonNextTip, Qt::LeftButton);
    QCOMPARE(tip.tempShowTipsAtStartup, QStringLiteral("No"));
    QCOMPARE(tip.tempCurrentTip, 2);
    QTest::mouseClick(tip.ButtonClose, Qt::LeftButton);
    QVERIFY(!tip.isVisible());

    // Shown again: ticked, and on from where it stopped.
    tip.show();
    QVERIFY(tip.CheckBoxShowTips->isChecked());
    QCOMPARE(tip.tempShowTipsAtStartup, QStringLiteral("Yes"));
    QCOMPARE(tip.LabelTip->text(), tipText(2, QString()));
    QCOMPARE(tip.tempCurrentTip, 3);
}

// The contact address is set first because the fallback text, reached with index -1, contains it
// and has to fit as well. The index is set anew on each pass, since ShowNextTip() moves it on.
void TestHelpAndTips::everyTipFitsItsLabel()
{
    frmTip tip;
    tip.ContactPageAddress = ProgramSettings().ContactPageAddress;
    for (int i = -1; i <= kTotalTips; ++i) {
        tip.tempCurrentTip = i;
        tip.ShowNextTip();
        QVERIFY2(textFits(tip.LabelTip), qPrintable(tip.LabelTip->text()));
    }
    tip.show();
    // Direct children only: geometry() is relative to a control's parent, so a deeper child's
    // rectangle could not be compared with the window's.
    for (QWidget *control : tip.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(tip.rect().contains(control->geometry()), qPrintable(control->objectName()));
    QVERIFY(textFits(tip.LabelVideo));
    QVERIFY(textFits(tip.LabelTitle));
}

// The version format is checked with fixed numbers first, then the label against the program's
// current version, so a new version number needs no change here.
void TestHelpAndTips::aboutBoxTexts()
{
    QCOMPARE(versionText({2, 6, 0}), QStringLiteral("Version 2.6.0"));

    frmAbout about(QStringLiteral("https://www.example.org/"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About Brindlecove"));
    QCOMPARE(about.lblTitle->text(), QStringLiteral("Brindlecove for u3"));
    const ProgramVersion v = programVersion();
    QCOMPARE(about.lblVersion->text(), QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    // The comparison is exact, including the two spaces after "organizer" and the blank line
    // before the last sentence. The address at the end is the one given to the constructor.
    QCOMPARE(about.lblDescription->text(),
             QStringLiteral("Brindlecove is the essential homework management tool. It combines the best features of "
                            "a student planner and homework organizer  into one, easy to use program.\n\n"
                            "For questions, orders and upgrades, visit the website at https://www.example.org/"));
    QCOMPARE(about.cmdOK->text(), QStringLiteral("OK"));
    about.show();
    for (QWidget *control : about.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(about.rect().contains(control->geometry()), qPrintable(control->objectName()));
    for (const QLabel *label : {about.lblTitle, about.lblVersion, about.lblDescription})
        QVERIFY2(textFits(label), qPrintable(label->objectName()));
}

// The menu command goes to the scripted forms, which record the address and open no real window.
// The link and the OK button are therefore tried on a window built here, with a different address
// to show that its own is used.
void TestHelpAndTips::aboutLinkOpensWebSite()
{
    StartedPlanner planner;
    RecordingLauncher launcher;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    planner.window().MenuAbout->trigger();
    QCOMPARE(planner.forms.aboutShown, QStringList{ProgramSettings().WebSiteAddress});

    frmAbout about(QStringLiteral("https://site.example.org/"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.lblDescription, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(launcher.opened, QStringList{QStringLiteral("https://site.example.org/")});
    QTest::mouseClick(about.cmdOK, Qt::LeftButton);
    QVERIFY(!about.isVisible());
    // The link must go out as a web address and not as a started program.
    QVERIFY(launcher.starts.isEmpty());
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header. It defines the meta-object through which Qt Test finds the slots to run.
BRINDLECOVE_TEST_MAIN(TestHelpAndTips)

} // namespace tst_help_and_tips
#include "tst_help_and_tips.moc"
