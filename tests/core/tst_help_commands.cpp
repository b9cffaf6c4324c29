/*
 * Tests the commands that play videos and open help pages, and the reading of the settings that
 * name the programs for them. A command takes the program from the settings and passes it one
 * file; a successful start leaves an empty marker file, named by the process id, in the host
 * folder. The tests work in temporary folders and read what was started, opened or shown from
 * recording objects. These are not passed to the commands, so they have to exist before a command
 * is called.
 */
#include "data_paths.h"
#include "help_commands.h"
#include "program_settings.h"
#include "recording_launcher.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

namespace tst_help_commands {

namespace {

// Returns nothing because QVERIFY leaves the function with a bare return. The file is closed when
// f goes out of scope, so its contents are complete once the caller goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives bare file names in name order, so results can be compared with a fixed list. A folder
// named like a marker is not counted.
QStringList markersIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.PID")}, QDir::Files, QDir::Name);
}

} // namespace

// Tests that start programs make their own launcher, and a fresh launcher's first process id is
// 5001. That is why the same marker names can be expected in test after test.
class TestHelpCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void settingsFromFile_data();
    void settingsFromFile();
    void settingsWithoutFileAreTheDefaults();

    void videoStartsPlayerWithItsPathAlone_data();
    void videoStartsPlayerWithItsPathAlone();
    void videoTwiceLeavesTwoMarkers();
    void missingVideoStartsNothing();
    void playerThatWontStartIsReported();
    void markerThatCannotBeWrittenKeepsTheVideo();

    void helpViewerGetsThePageAsOneArgument();
    void helpTopicOpensItsSection();
    void helpViewerThatWontStartIsQuiet();
    void homeworkHelpPageOpensUnchanged();
};

void TestHelpCommands::settingsFromFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("helpViewer");
    QTest::addColumn<QString>("mediaPlayer");
    QTest::addColumn<QString>("homeworkHelp");

    // Supplies the defaults for the rows, so that they need no change when a default does.
    const ProgramSettings d;
    // The address contains "=" and a comma: only the first "=" of a line parts key from value, and
    // the rest is kept whole. The section line is passed over and the carriage returns do not end
    // up in the values.
    QTest::newRow("every key, CR LF") << QByteArray("[Programs]\r\nHelpViewer=firefox\r\nMediaPlayer=/usr/bin/vlc\r\n"
                                                    "HomeworkHelpPageAddress=https://help.example.org/a?b=1,2\r\n")
                                      << "firefox" << "/usr/bin/vlc" << "https://help.example.org/a?b=1,2";
    // Blanks are cut at both ends of key and value, but the one inside "my player" belongs to the
    // path.
    QTest::newRow("blanks around key and value")
        << QByteArray("  MediaPlayer =  /opt/my player/play  \n") << d.HelpViewer << "/opt/my player/play"
        << d.HomeworkHelpPageAddress;
    // Keys are matched by exact letter case, so "helpviewer" counts as unknown, and a line without
    // "=" is no error. All three settings keep their defaults.
    QTest::newRow("comments, unknown and misspelt keys skipped")
        << QByteArray("; HelpViewer=a\n# MediaPlayer=b\nhelpviewer=c\nPlayer=d\nnothing here\n") << d.HelpViewer
        << d.MediaPlayer << d.HomeworkHelpPageAddress;
    QTest::newRow("empty value keeps the default") << QByteArray("HelpViewer=\nMediaPlayer=mpv\n") << d.HelpViewer
                                                    << "mpv" << d.HomeworkHelpPageAddress;
    QTest::newRow("later line wins") << QByteArray("HelpViewer=a\nHelpViewer=b\n") << "b" << d.MediaPlayer
                                     << d.HomeworkHelpPageAddress;
    // The bytes C3 A4 are one character in UTF-8, U+00E4; read as Latin-1 they would become two
    // and the path would be wrong.
    QTest::newRow("UTF-8 path") << QByteArray("MediaPlayer=/opt/sp\xc3\xa4ter/play\n") << d.HelpViewer
                                << QStringLiteral("/opt/sp\u00e4ter/play") << d.HomeworkHelpPageAddress;
}

void TestHelpCommands::settingsFromFile()
{
    QFETCH(QByteArray, text);
    TempDrive drive;
    const QString path = QDir(drive.env().deviceExecPath).filePath(kProgramSettingsFileName);
    writeFile(path, text);
    const ProgramSettings s = ReadProgramSettings(path);
    // QTEST compares with the column of that name in the current row.
    QTEST(s.HelpViewer, "helpViewer");
    QTEST(s.MediaPlayer, "mediaPlayer");
    QTEST(s.HomeworkHelpPageAddress, "homeworkHelp");
}

void TestHelpCommands::settingsWithoutFileAreTheDefaults()
{
    // Nothing is written to this drive's settings file, so the path given to the reader leads to
    // no file.
    TempDrive drive;
    const ProgramSettings s =
        ReadProgramSettings(QDir(drive.env().deviceExecPath).filePath(kProgramSettingsFileName));
    QCOMPARE(s, ProgramSettings());
    QCOMPARE(s.HelpViewer, QStringLiteral("xdg-open"));
    QCOMPARE(s.MediaPlayer, QStringLiteral("xdg-open"));
    // Checks the host taken from the parsed address, so the name appearing elsewhere in the
    // address would not do.
    for (const QString &address : {s.HomeworkHelpPageAddress, s.WebSiteAddress, s.ContactPageAddress})
        QVERIFY2(QUrl(address).host().endsWith(QStringLiteral("example.org")), qPrintable(address));
}

void TestHelpCommands::videoStartsPlayerWithItsPathAlone_data()
{
    QTest::addColumn<QString>("hostFolder");
    QTest::addColumn<QString>("video");
    QTest::newRow("plain") << "host" << kVideoAddAssignment;
    // The quotes and the blank must reach the player unchanged, which works only if the path
    // travels as one argument and not as part of a command line.
    QTest::newRow("blank and quote in the folder") << "my \"drive\" host" << kVideoClassSchedule;
    QTest::newRow("third video") << "host" << kVideoFinishAssignment;
}

void TestHelpCommands::videoStartsPlayerWithItsPathAlone()
{
    QFETCH(QString, hostFolder);
    QFETCH(QString, video);
    TempDrive drive;
    const QString host = QDir(drive.root()).filePath(hostFolder);
    QVERIFY(QDir().mkpath(host));
    writeFile(QDir(host).filePath(video), "video");
    RecordingLauncher launcher;
    RecordingMessageService messages;
    ProgramSettings settings;
    // The blank in the program's own path must not split it into a program and an argument.
    settings.MediaPlayer = QStringLiteral("/opt/media player/play");

    const std::optional<StartedProgram> started = PlayVideo(settings, host, video);
    QVERIFY(started);
    // The recorder hands out process ids from 5001 upwards, and the marker's name below is built
    // from this one.
    QCOMPARE(started->pid, 5001);
    QVERIFY(started->markerWritten);
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(launcher.starts[0].program, settings.MediaPlayer);
    // Exactly one argument, the full path of the video, with no options beside it.
    QCOMPARE(launcher.starts[0].arguments, QStringList{host + u'/' + video});
    QCOMPARE(markersIn(host), QStringList{QStringLiteral("5001.PID")});
    // The marker holds no data; its name alone carries the process id.
    QCOMPARE(QFileInfo(QDir(host).filePath(QStringLiteral("5001.PID"))).size(), 0);
    QCOMPARE(messages.count(), 0);
}

void TestHelpCommands::videoTwiceLeavesTwoMarkers()
{
    TempDrive drive;
    const QString host = drive.env().hostExecPath;
    writeFile(QDir(host).filePath(kVideoAddAssignment), "video");
    RecordingLauncher launcher;
    RecordingMessageService messages;
    QVERIFY(PlayVideo(ProgramSettings(), host, kVideoAddAssignment));
    // The second start gets the id 5002 and so a marker of its own, while the first marker stays.
    QVERIFY(PlayVideo(ProgramSettings(), host, kVideoAddAssignment));
    QCOMPARE(launcher.starts.size(), 2);
    QCOMPARE(markersIn(host), QStringList({QStringLiteral("5001.PID"), QStringLiteral("5002.PID")}));
}

void TestHelpCommands::missingVideoStartsNothing()
{
    TempDrive drive;
    const QString host = drive.env().hostExecPath;
    // A folder of the video's name is no video either.
    QVERIFY(QDir(host).mkdir(kVideoFinishAssignment));
    RecordingLauncher launcher;
    RecordingMessageService messages;
    // The first video does not exist and the second is a folder. Each call shows one message,
    // which makes the two counted below.
    for (const QString &video : {kVideoClassSchedule, kVideoFinishAssignment})
        QVERIFY(!PlayVideo(ProgramSettings(), host, video));
    // The file is checked before the launcher is asked, so not even an attempt is recorded.
    QVERIFY(launcher.starts.isEmpty());
    QVERIFY(markersIn(host).isEmpty());
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.last().title, QStringLiteral("File Error"));
    QCOMPARE(messages.last().text, QStringLiteral("Sorry, could not find the video file."));
    QCOMPARE(messages.last().icon, MessageIcon::Exclamation);
    QCOMPARE(messages.last().buttons, MessageButtons::Ok);
}

void TestHelpCommands::playerThatWontStartIsReported()
{
    TempDrive drive;
    const QString host = drive.env().hostExecPath;
    writeFile(QDir(host).filePath(kVideoClassSchedule), "video");
    RecordingLauncher launcher;
    // The recorder still notes the attempt but reports failure, hence the one start counted below.
    launcher.failStarts = true;
    RecordingMessageService messages;
    QVERIFY(!PlayVideo(ProgramSettings(), host, kVideoClassSchedule));
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(messages.count(), 1);
    // The user sees the same text as for a missing video, though here the file exists and the
    // player failed.
    QCOMPARE(messages.last().text, kVideoNotFoundText);
    // Without a started process there is no id to name a marker by.
    QCOMPARE(markersIn(host), QStringList());
}

void TestHelpCommands::markerThatCannotBeWrittenKeepsTheVideo()
{
    TempDrive drive;
    const QString host = drive.env().hostExecPath;
    writeFile(QDir(host).filePath(kVideoAddAssignment), "video");
    // A folder where the marker should go: the marker cannot be created.
    QVERIFY(QDir(host).mkdir(QStringLiteral("5001.PID")));
    RecordingLauncher launcher;
    RecordingMessageService messages;
    // The folder holds the name that the first start, 5001, will want. The video counts as started
    // all the same, and only markerWritten tells of the failure; no message is shown.
    const std::optional<StartedProgram> started = PlayVideo(ProgramSettings(), host, kVideoAddAssignment);
    QVERIFY(started);
    QVERIFY(!started->markerWritten);
    QCOMPARE(messages.count(), 0);
}

void TestHelpCommands::helpViewerGetsThePageAsOneArgument()
{
    TempDrive drive;
    U3Environment env = drive.env();
    // Has to be set before InitDataPaths, which builds the help file's path from it. The blank in
    // "my exec" then tests that the page still arrives as one argument.
    env.deviceExecPath = QDir(drive.root()).filePath(QStringLiteral("device/my exec"));
    DataPaths paths;
    QVERIFY(InitDataPaths(env, paths));
    QCOMPARE(paths.helpFile, env.deviceExecPath + QStringLiteral("/BrindlecoveHelp.html"));
    RecordingLauncher launcher;
    RecordingMessageService messages;
    ProgramSettings settings;
    settings.HelpViewer = QStringLiteral("firefox");
    // The last argument is the folder that receives the marker, here the host folder and not the
    // one that holds the page.
    const std::optional<StartedProgram> started = OpenHelpFile(settings, paths.helpFile, env.hostExecPath);
    QVERIFY(started);
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(launcher.starts[0].program, QStringLiteral("firefox"));
    QCOMPARE(launcher.starts[0].arguments, QStringList{paths.helpFile});
    QCOMPARE(markersIn(env.hostExecPath), QStringList{QStringLiteral("5001.PID")});
    QCOMPARE(messages.count(), 0);
}

void TestHelpCommands::helpTopicOpensItsSection()
{
    // The path becomes a file address, so its blank turns into %20, and the topic number becomes
    // the fragment after "#".
    QCOMPARE(helpTopicAddress(QStringLiteral("/media/my drive/BrindlecoveHelp.html"), 108),
             QStringLiteral("file:///media/my%20drive/BrindlecoveHelp.html#topic108"));

    TempDrive drive;
    RecordingLauncher launcher;
    const QString page = QDir(drive.env().deviceExecPath).filePath(kHelpFileName);
    // Several things must follow from this call: the forwarding file is written under HelpTopics,
    // the viewer starts with that file, and a marker is left in the host folder itself.
    QVERIFY(OpenHelpTopic(ProgramSettings(), page, drive.env().hostExecPath, 149));
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(launcher.starts[0].program, QStringLiteral("xdg-open"));
    // The viewer gets a plain file that forwards to the section.
    const QString forwarding = QDir(drive.env().hostExecPath).filePath(QStringLiteral("HelpTopics/topic149.html"));
    QCOMPARE(launcher.starts[0].arguments, QStringList{forwarding});
    QFile written(forwarding);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Compares the file with the function that makes its text, which shows only that it was
    // written whole. The text itself is checked against literals below.
    QCOMPARE(written.readAll(), helpTopicPage(page, 149));
    QCOMPARE(markersIn(drive.env().hostExecPath), QStringList{QStringLiteral("5001.PID")});

    // The page's address stands escaped in its link and its refresh.
    const QByteArray text = helpTopicPage(QStringLiteral("/media/a & b/BrindlecoveHelp.html"), 108);
    // Escaped twice over: the blanks become %20 for the address, and the "&", which an address may
    // contain, becomes "&amp;" for HTML.
    const QByteArray target = "file:///media/a%20&amp;%20b/BrindlecoveHelp.html#topic108";
    QVERIFY(text.contains(QByteArray("<meta http-equiv=\"refresh\" content=\"0; url=" + target + "\">")));
    QVERIFY(text.contains(QByteArray("<a id=\"help\" href=\"" + target + "\">")));
}

void TestHelpCommands::helpViewerThatWontStartIsQuiet()
{
    TempDrive drive;
    RecordingLauncher launcher;
    // The failure comes from the launcher, so what the made-up path leads to does not matter.
    launcher.failStarts = true;
    RecordingMessageService messages;
    QVERIFY(!OpenHelpFile(ProgramSettings(), QStringLiteral("/nowhere/BrindlecoveHelp.html"),
                          drive.env().hostExecPath));
    // Unlike a player that fails to start, a failing help viewer shows no message; the caller
    // learns of it only from the empty result.
    QCOMPARE(messages.count(), 0);
    QVERIFY(markersIn(drive.env().hostExecPath).isEmpty());
}

void TestHelpCommands::homeworkHelpPageOpensUnchanged()
{
    RecordingLauncher launcher;
    ProgramSettings settings;
    // The blank and the %41 would give away any rewriting: a trip through QUrl could encode the
    // one or turn the other into "A".
    settings.HomeworkHelpPageAddress = QStringLiteral("https://help.example.org/ask?q=a b&x=%41");
    OpenHomeworkHelpPage(settings);
    QCOMPARE(launcher.opened, QStringList{settings.HomeworkHelpPageAddress});
    // The address goes out through the launcher's way of opening addresses, recorded in opened, so
    // neither program from the settings is started.
    QVERIFY(launcher.starts.isEmpty());
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestHelpCommands)

} // namespace tst_help_commands
#include "tst_help_commands.moc"
