#include "app_fixture.h"

#include "context_help.h"
#include "frm_about.h"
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

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The topic in the address the help viewer was given; 0 for none.
int topicOfStart(const RecordingLauncher::Start &start)
{
    const QString fragment = QUrl(start.arguments.value(0)).fragment();
    return fragment.startsWith(QStringLiteral("topic")) ? fragment.mid(5).toInt() : 0;
}

// The label's text fits its box when wrapped at its width.
bool textFits(const QLabel *label)
{
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                           Qt::TextWordWrap | int(label->alignment()), label->text());
    return needed.width() <= label->width() && needed.height() <= label->height();
}

} // namespace

class TestHelpAndTips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
    void helpPageHasEveryTopicOfTheMainWindow();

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
    QVERIFY(menu && menu->isEnabled());
    menu->trigger();
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(launcher.starts[0].program, QStringLiteral("xdg-open"));
    QCOMPARE(launcher.starts[0].arguments, QStringList{host + u'/' + video});
    QVERIFY(QFileInfo::exists(QDir(host).filePath(QStringLiteral("5001.PID"))));
    QCOMPARE(planner.messages.count(), 0);
}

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
    QCOMPARE(launcher.starts.size(), 2);
    QCOMPARE(launcher.starts[0].program, QStringLiteral("/opt/player/play"));
    QCOMPARE(launcher.starts[1].program, QStringLiteral("firefox"));
    QCOMPARE(launcher.opened, QStringList{QStringLiteral("https://help.example.org/x")});
    QCOMPARE(planner.forms.aboutShown, QStringList{QStringLiteral("https://site.example.org/")});
    QCOMPARE(planner.forms.contactPages, QStringList{QStringLiteral("https://site.example.org/ask")});
}

void TestHelpAndTips::whatsThisOpensTheControlsTopic_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("topic");
    QTest::newRow("picGrid") << "picGrid" << 108;
    QTest::newRow("PictureBarWeb") << "PictureBarWeb" << 149;
    QTest::newRow("ButtonSelectTerm") << "ButtonSelectTerm" << 104;
    QTest::newRow("a button not yet working") << "ButtonNewAssignment" << 101;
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
    target->show();
    target->raise();
    target->resize(target->size().expandedTo(QSize(20, 12)));

    QVERIFY(w.picHelp->isEnabled());
    QTest::mouseClick(w.picHelp, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!QWhatsThis::inWhatsThisMode());

    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(launcher.starts[0].program, QStringLiteral("xdg-open"));
    QCOMPARE(QUrl(launcher.starts[0].arguments.value(0)).toLocalFile(), w.paths.helpFile);
    QCOMPARE(topicOfStart(launcher.starts[0]), topic);
    QVERIFY(QFileInfo::exists(QDir(planner.drive.env().hostExecPath).filePath(QStringLiteral("5001.PID"))));
    // The click went to help, not to the control: the web page did not open.
    QVERIFY(launcher.opened.isEmpty());
}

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

    for (QWidget *control : {static_cast<QWidget *>(ok), static_cast<QWidget *>(plain)}) {
        QHelpEvent event(QEvent::WhatsThis, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(control, &event);
    }
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(topicOfStart(launcher.starts[0]), 603);
}

void TestHelpAndTips::helpPageHasEveryTopicOfTheMainWindow()
{
    const QString page = QFINDTESTDATA("../../data/exec/BrindlecoveHelp.html");
    QVERIFY(!page.isEmpty());
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QList<int> sections;
    const QRegularExpression sectionId(QStringLiteral("id=\"topic(\\d+)\""));
    for (const QRegularExpressionMatch &m : sectionId.globalMatch(text))
        sections.append(m.captured(1).toInt());
    QCOMPARE(QSet<int>(sections.begin(), sections.end()).size(), sections.size());

    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    QList<int> topics;
    for (const QObject *control : planner.window().findChildren<QObject *>()) {
        const int topic = control->property(kHelpContextIdProperty).toInt();
        // The dialogs the window owns (checked against the page too) have topics of their own.
        const auto *widget = qobject_cast<const QWidget *>(control);
        if (topic > 0 && widget && widget->window() != &planner.window()) {
            QVERIFY2(sections.contains(topic), qPrintable(control->objectName()));
            continue;
        }
        if (topic > 0) {
            topics.append(topic);
            QVERIFY2(sections.contains(topic), qPrintable(control->objectName()));
        }
    }
    QCOMPARE(topics.size(), 45);

    // The editors' controls too.
    FrmTask task{TaskParams()};
    int taskTopics = 0;
    for (const QObject *control : task.findChildren<QObject *>()) {
        const int topic = control->property(kHelpContextIdProperty).toInt();
        if (topic > 0) {
            ++taskTopics;
            QVERIFY2(sections.contains(topic), qPrintable(control->objectName()));
        }
    }
    QVERIFY(taskTopics > 0);
}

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
    QTEST(tip.LabelTip->text(), "shown");
    QTEST(tip.tempCurrentTip, "stored");
    QVERIFY(tip.CheckBoxShowTips->isChecked());
    QCOMPARE(tip.tempShowTipsAtStartup, QStringLiteral("Yes"));
    QCOMPARE(tip.TotalTips, 30);
    QCOMPARE(tip.LabelTitle->text(), QStringLiteral("Did you know..."));
    QCOMPARE(tip.LabelVideo->text(), QStringLiteral("Don't miss the Video Tutorials in the Help Menu!"));
}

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
    for (QWidget *control : tip.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(tip.rect().contains(control->geometry()), qPrintable(control->objectName()));
    QVERIFY(textFits(tip.LabelVideo));
    QVERIFY(textFits(tip.LabelTitle));
}

void TestHelpAndTips::aboutBoxTexts()
{
    QCOMPARE(versionText({2, 6, 0}), QStringLiteral("Version 2.6.0"));

    frmAbout about(QStringLiteral("https://www.example.org/"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About Brindlecove"));
    QCOMPARE(about.lblTitle->text(), QStringLiteral("Brindlecove for u3"));
    const ProgramVersion v = programVersion();
    QCOMPARE(about.lblVersion->text(), QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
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
    QVERIFY(launcher.starts.isEmpty());
}

QTEST_MAIN(TestHelpAndTips)
#include "tst_help_and_tips.moc"
