/*
 * Checks how the user's preferences are written to and read from Preferences.ini, with real files
 * on a temporary drive. The write tests compare the bytes exactly; the read tests start from a
 * Preferences that already holds a centred window placement and check which values the file
 * replaces. Reading reports Complete, Stopped at a bad number, or Missing, and fills in its own
 * defaults in each of these cases. Other tests cover the size limit, a pipe in place of the file,
 * number formats under another locale, and a write into a folder that has gone.
 */
#include "drive/folder.h"
#include "preferences.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

// QTest::addColumn() and QFETCH need these types known to Qt's meta-type system. The macro
// specialises a template of the global namespace, so it has to stand outside tst_preferences.
Q_DECLARE_METATYPE(Preferences)
Q_DECLARE_METATYPE(PreferencesReadResult)

namespace tst_preferences {

namespace {

// The window's default placement before reading: centred on a 1280 x 1024
// screen, 640 x 481.
Preferences centredDefault()
{
    // 320 is (1280 - 640) / 2, and 271 is (1024 - 481) / 2 = 271.5 cut to a whole number.
    // FormMainState, ActiveTerm and CurrentTip keep the values a new Preferences has.
    Preferences p;
    p.FormMainLocationX = 320;
    p.FormMainLocationY = 271;
    p.FormMainSizeX = 640;
    p.FormMainSizeY = 481;
    p.StartDayofWeek = QString(); // the reader sets its own defaults first
    p.ShowTipsAtStartup = QString();
    return p;
}

// The defaults after reading a file that sets nothing.
Preferences readDefaults()
{
    Preferences p = centredDefault();
    // Sunday stands for a key that is absent. A key that is present with a bad value gives Monday
    // instead, as readTable_data() shows.
    p.StartDayofWeek = QStringLiteral("Sunday");
    p.ShowTipsAtStartup = QStringLiteral("Yes");
    return p;
}

QByteArray crlf(const QStringList &lines)
{
    // Each line gets its line end, the last one too, and each Latin-1 character becomes one byte.
    // Rows that need other line ends or exact bytes build their QByteArray directly.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// Writes `file` as Preferences.ini on a fresh drive and reads it.
PreferencesReadResult readFile(const QByteArray &file, QSize screen, Preferences &prefs)
{
    // prefs is input as well as output: a placement that the file leaves out, or that the reader
    // rejects, keeps the value the caller put in.
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    drive.writeDataFile(kPreferencesFileName, file);
    return ReadPreferences(paths.data(), screen, prefs);
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void writtenExactly_data();
    void writtenExactly();
    void readTable_data();
    void readTable();
    void missingFile();
    void readStopsAtTheSizeBound_data();
    void readStopsAtTheSizeBound();
    void pipeOfThatNameIsNotRead();
    void writeReadRoundTrip();
    void numbersIgnoreTheUsersLocale();
    void writeReplacesWholeFileOrNothing();
};

void TestPreferences::writtenExactly_data()
{
    QTest::addColumn<Preferences>("prefs");
    QTest::addColumn<QByteArray>("bytes");

    Preferences normal;
    normal.FormMainState = 0;
    normal.FormMainLocationX = 80;
    normal.FormMainLocationY = 60;
    normal.FormMainSizeX = 640;
    normal.FormMainSizeY = 481;
    normal.ActiveTerm = QStringLiteral("Fall 2006");
    normal.StartDayofWeek = QStringLiteral("Sunday");
    normal.ShowTipsAtStartup = QStringLiteral("Yes");
    normal.CurrentTip = 7;
    QTest::newRow("normal window") << normal
                                   << QByteArray("[Window Position]\r\nFormMainState=0\r\nFormMainLocationX=80\r\n"
                                                 "FormMainLocationY=60\r\nFormMainSizeX=640\r\nFormMainSizeY=481\r\n"
                                                 "\r\n[Options]\r\nActiveTerm=Fall 2006\r\nStartDayofWeek=Sunday\r\n"
                                                 "ShowTipsAtStartup=Yes\r\nCurrentTip=7\r\n");

    // The placement still holds 80, 60, 640 and 481 from the normal window, yet four zeros are
    // expected. Only state 0 among these rows writes its real placement; the reader in turn
    // ignores zeros, so the window keeps its default placement.
    Preferences maximised = normal;
    maximised.FormMainState = 2;
    QTest::newRow("maximised: four zeros")
        << maximised
        << QByteArray("[Window Position]\r\nFormMainState=2\r\nFormMainLocationX=0\r\nFormMainLocationY=0\r\n"
                      "FormMainSizeX=0\r\nFormMainSizeY=0\r\n\r\n[Options]\r\nActiveTerm=Fall 2006\r\n"
                      "StartDayofWeek=Sunday\r\nShowTipsAtStartup=Yes\r\nCurrentTip=7\r\n");

    Preferences minimised = normal;
    minimised.FormMainState = 1;
    minimised.ActiveTerm = QString();
    minimised.StartDayofWeek = QStringLiteral("Saturday");
    minimised.ShowTipsAtStartup = QStringLiteral("No");
    // A negative number is written with its sign and not clamped to zero.
    minimised.CurrentTip = -3;
    QTest::newRow("minimised, no term")
        << minimised
        << QByteArray("[Window Position]\r\nFormMainState=1\r\nFormMainLocationX=0\r\nFormMainLocationY=0\r\n"
                      "FormMainSizeX=0\r\nFormMainSizeY=0\r\n\r\n[Options]\r\nActiveTerm=\r\n"
                      "StartDayofWeek=Saturday\r\nShowTipsAtStartup=No\r\nCurrentTip=-3\r\n");

    Preferences offScreen = normal;
    offScreen.FormMainLocationX = -120;
    offScreen.ActiveTerm = QString::fromUtf8("Été 2007 ");
    // The term is expected as single bytes, 0xC9 and 0xE9, and not as UTF-8 pairs. The hex escapes
    // end where they should because neither 't' nor a blank is a hex digit; a letter from a to f
    // straight after one would be drawn into it.
    QByteArray offBytes("[Window Position]\r\nFormMainState=0\r\nFormMainLocationX=-120\r\nFormMainLocationY=60\r\n"
                        "FormMainSizeX=640\r\nFormMainSizeY=481\r\n\r\n[Options]\r\nActiveTerm=\xC9t\xE9 2007 \r\n"
                        "StartDayofWeek=Sunday\r\nShowTipsAtStartup=Yes\r\nCurrentTip=7\r\n");
    QTest::newRow("left edge off screen, single-byte name with trailing blank") << offScreen << offBytes;
}

void TestPreferences::writtenExactly()
{
    QFETCH(Preferences, prefs);
    QFETCH(QByteArray, bytes);

    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    QVERIFY(WritePreferences(paths.data(), prefs));
    QCOMPARE(drive.readDataFile(QStringLiteral("Preferences.ini")), bytes);
    // The text function is held to the same bytes as the file, since
    // writeReplacesWholeFileOrNothing() uses it as the expected content.
    QCOMPARE(preferencesText(prefs), bytes);
}

void TestPreferences::readTable_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<PreferencesReadResult>("result");
    QTest::addColumn<Preferences>("expected");

    const QSize screen(1280, 1024);
    using R = PreferencesReadResult;

    // The values differ from the defaults where it matters: 700 x 500 against 640 x 481, Monday
    // against Sunday, No against Yes. A line that was skipped would therefore show.
    Preferences full = readDefaults();
    full.FormMainLocationX = 80;
    full.FormMainLocationY = 60;
    full.FormMainSizeX = 700;
    full.FormMainSizeY = 500;
    full.ActiveTerm = QStringLiteral("Fall 2006");
    full.StartDayofWeek = QStringLiteral("Monday");
    full.ShowTipsAtStartup = QStringLiteral("No");
    full.CurrentTip = 7;
    QTest::newRow("complete file")
        << crlf({"[Window Position]", "FormMainState=0", "FormMainLocationX=80", "FormMainLocationY=60",
                 "FormMainSizeX=700", "FormMainSizeY=500", "", "[Options]", "ActiveTerm=Fall 2006",
                 "StartDayofWeek=Monday", "ShowTipsAtStartup=No", "CurrentTip=7"})
        << screen << R::Complete << full;

    Preferences maximised = readDefaults();
    maximised.FormMainState = 2;
    QTest::newRow("maximised: zeros keep the centred placement")
        << crlf({"[Window Position]", "FormMainState=2", "FormMainLocationX=0", "FormMainLocationY=0",
                 "FormMainSizeX=0", "FormMainSizeY=0", "", "[Options]", "ActiveTerm=", "StartDayofWeek=Sunday",
                 "ShowTipsAtStartup=Yes", "CurrentTip=0"})
        << screen << R::Complete << maximised;

    // State 1 is not taken over: the result has the default state, so a window closed while
    // minimised does not come back minimised.
    QTest::newRow("minimised opens normal")
        << crlf({"FormMainState=1", "FormMainLocationX=0"}) << screen << R::Complete << readDefaults();

    Preferences tipOnly = readDefaults();
    tipOnly.CurrentTip = 7;
    QTest::newRow("only CurrentTip") << crlf({"CurrentTip=7"}) << screen << R::Complete << tipOnly;

    // The variable holds the result and not the input: Tuesday is not accepted and becomes Monday,
    // not the default Sunday. The next row shows that the accepted day names are matched with
    // their case.
    Preferences tuesday = readDefaults();
    tuesday.StartDayofWeek = QStringLiteral("Monday");
    QTest::newRow("bad start day gives Monday") << crlf({"StartDayofWeek=Tuesday"}) << screen << R::Complete
                                                << tuesday;
    QTest::newRow("start day in other case gives Monday")
        << crlf({"StartDayofWeek=saturday"}) << screen << R::Complete << tuesday;
    // Sunday, and not Monday, is expected here: the key itself goes unrecognised, so the bad-value
    // rule never comes into play. Key names are compared with their case, as the "Of" in the next
    // row also shows.
    QTest::newRow("key in lower case matches nothing")
        << crlf({"startdayofweek=Saturday"}) << screen << R::Complete << readDefaults();
    QTest::newRow("key StartDayOfWeek matches nothing")
        << crlf({"StartDayOfWeek=Saturday"}) << screen << R::Complete << readDefaults();

    Preferences tipsNo = readDefaults();
    tipsNo.ShowTipsAtStartup = QStringLiteral("No");
    QTest::newRow("tips No") << crlf({"ShowTipsAtStartup=No"}) << screen << R::Complete << tipsNo;
    // The first line sets No, so the Yes that is expected comes from the bad second value and is
    // not just a default left in place.
    QTest::newRow("bad tips value gives Yes")
        << crlf({"ShowTipsAtStartup=No", "ShowTipsAtStartup=no"}) << screen << R::Complete << readDefaults();

    // Reading stops at "sixty". The term and the left edge before it stay applied, while Saturday
    // and tip 4 after it are not reached, so the day remains Sunday.
    Preferences stopped = readDefaults();
    stopped.FormMainLocationX = 80;
    stopped.ActiveTerm = QStringLiteral("Spring");
    QTest::newRow("bad number stops, earlier lines applied")
        << crlf({"ActiveTerm=Spring", "FormMainLocationX=80", "FormMainLocationY=sixty", "StartDayofWeek=Saturday",
                 "CurrentTip=4"})
        << screen << R::Stopped << stopped;
    // An empty number is an error and not a zero; a zero would have been ignored and reading would
    // have gone on to Saturday.
    QTest::newRow("empty number stops")
        << crlf({"FormMainSizeX=", "StartDayofWeek=Saturday"}) << screen << R::Stopped << readDefaults();
    // 32768 is one more than the largest signed 16-bit number, 32767.
    QTest::newRow("number beyond 16 bits stops")
        << crlf({"CurrentTip=32768", "StartDayofWeek=Saturday"}) << screen << R::Stopped << readDefaults();
    QTest::newRow("bad tip number stops")
        << crlf({"ShowTipsAtStartup=No", "CurrentTip=seven", "StartDayofWeek=Saturday"}) << screen << R::Stopped
        << tipsNo;

    // 80.53333 goes up to 81. The two exact halves go to the even neighbour: 60.5 gives 60 and
    // 642.5 gives 642, where rounding halves up would give 61 and 643.
    Preferences rounded = readDefaults();
    rounded.FormMainLocationX = 81;
    rounded.FormMainLocationY = 60;
    rounded.FormMainSizeX = 642;
    QTest::newRow("decimals round half to even")
        << crlf({"FormMainLocationX=80.53333", "FormMainLocationY=60.5", "FormMainSizeX=642.5"}) << screen
        << R::Complete << rounded;

    // Each number has to lie strictly between 0 and the screen's extent in its direction: 0 and
    // -20 are too small, 1280 and 1024 equal the extent. Such numbers are dropped without stopping
    // the read, so the result is still Complete.
    QTest::newRow("placement outside the screen ignored")
        << crlf({"FormMainLocationX=0", "FormMainLocationY=-20", "FormMainSizeX=1280", "FormMainSizeY=1024"})
        << screen << R::Complete << readDefaults();

    Preferences edge = readDefaults();
    edge.FormMainLocationX = 1;
    edge.FormMainLocationY = 1023;
    edge.FormMainSizeX = 1279;
    edge.FormMainSizeY = 200;
    // These are the neighbours of the rejected values: 1 is the smallest accepted, 1023 and 1279
    // the largest on a 1280 x 1024 screen. No minimum window size is enforced, so a height of 200
    // is taken.
    QTest::newRow("placement just inside the screen, small size applied")
        << crlf({"FormMainLocationX=1", "FormMainLocationY=1023", "FormMainSizeX=1279", "FormMainSizeY=200"})
        << screen << R::Complete << edge;

    // 2500 would be outside the 1280-pixel screen of the other rows. It is accepted because the
    // limit comes from the screen size passed in, here 3840 wide.
    Preferences wide = readDefaults();
    wide.FormMainLocationX = 2500;
    wide.StartDayofWeek = QStringLiteral("Saturday");
    QTest::newRow("wide screen: large left edge applied, later keys read")
        << crlf({"FormMainLocationX=2500", "StartDayofWeek=Saturday"}) << QSize(3840, 2160) << R::Complete << wide;

    Preferences blank = readDefaults();
    blank.ActiveTerm = QStringLiteral("Fall 2006 ");
    QTest::newRow("trailing blank in the term name kept")
        << crlf({"ActiveTerm=Fall 2006 "}) << screen << R::Complete << blank;

    Preferences later = readDefaults();
    later.ActiveTerm = QStringLiteral("Second");
    later.StartDayofWeek = QStringLiteral("Saturday");
    // Keys are recognised under the wrong heading, and the second ActiveTerm replaces the first. A
    // line without "=" is passed over, and so is the one starting with a semicolon: read as a
    // number, its "x" would have stopped the read.
    QTest::newRow("sections play no part, the later line wins")
        << crlf({"[Options]", "ActiveTerm=First", "StartDayofWeek=Saturday", "[Window Position]",
                 "ActiveTerm=Second", "junk", "; FormMainState=x"})
        << screen << R::Complete << later;

    Preferences lf = readDefaults();
    lf.CurrentTip = 3;
    lf.ActiveTerm = QStringLiteral("Fall");
    // The last line counts although nothing ends it. That holds at the end of the file; a line cut
    // off by the size limit is treated differently, see readStopsAtTheSizeBound_data().
    QTest::newRow("line feeds only, no final line end")
        << QByteArray("ActiveTerm=Fall\nCurrentTip=3") << screen << R::Complete << lf;

    Preferences latin = readDefaults();
    latin.ActiveTerm = QString::fromUtf8("Été");
    QTest::newRow("single-byte term name") << QByteArray("ActiveTerm=\xC9t\xE9\r\n") << screen << R::Complete
                                           << latin;

    // A file that exists but is empty is Complete; Missing is kept for a file that cannot be read
    // as one.
    QTest::newRow("empty file") << QByteArray() << screen << R::Complete << readDefaults();
}

void TestPreferences::readTable()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, screen);
    QFETCH(PreferencesReadResult, result);
    QFETCH(Preferences, expected);

    Preferences prefs = centredDefault();
    QCOMPARE(readFile(file, screen, prefs), result);
    // The fields are compared one by one so that a failure names the field that differs.
    QCOMPARE(prefs.FormMainState, expected.FormMainState);
    QCOMPARE(prefs.FormMainLocationX, expected.FormMainLocationX);
    QCOMPARE(prefs.FormMainLocationY, expected.FormMainLocationY);
    QCOMPARE(prefs.FormMainSizeX, expected.FormMainSizeX);
    QCOMPARE(prefs.FormMainSizeY, expected.FormMainSizeY);
    QCOMPARE(prefs.ActiveTerm, expected.ActiveTerm);
    QCOMPARE(prefs.StartDayofWeek, expected.StartDayofWeek);
    QCOMPARE(prefs.ShowTipsAtStartup, expected.ShowTipsAtStartup);
    QCOMPARE(prefs.CurrentTip, expected.CurrentTip);
}

void TestPreferences::missingFile()
{
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    Preferences prefs = centredDefault();
    QCOMPARE(ReadPreferences(paths.data(), QSize(1280, 1024), prefs),
             PreferencesReadResult::Missing);
    // The defaults for the start day and the tips are set even when there is no file to read.
    QCOMPARE(prefs, readDefaults());
}

void TestPreferences::readStopsAtTheSizeBound_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("startDay");
    QTest::addColumn<QString>("activeTerm");

    // The head comes before the filler and shows that reading began. The key comes after it and
    // tells, by Monday or the default Sunday, whether reading got that far.
    const QByteArray head = "ActiveTerm=Spring\r\n";
    const QByteArray key = "StartDayofWeek=Monday\r\n";
    // Filler lines that are no key, up to the given size.
    auto filler = [](qint64 size) -> QByteArray {
        // Lines of 100 bytes are added while they fit, then one shorter line makes up the rest.
        // For 250 that is two full lines, 48 times 'y' and a line end. The remainder of size
        // divided by 100 must be at least 2, to leave room for that last line end.
        QByteArray bytes;
        const QByteArray line = QByteArray(98, 'x') + "\r\n";
        while (bytes.size() + line.size() <= size)
            bytes += line;
        return bytes + QByteArray(size - bytes.size() - 2, 'y') + "\r\n";
    };
    const qint64 bound = kPreferencesReadLimit;
    // The sizes add up to exactly the bound, so the key's line feed is the last byte that may be
    // read.
    QTest::newRow("key ends at the bound")
        << head + filler(bound - head.size() - key.size()) + key << "Monday" << "Spring";
    // One byte more, and the line feed of the key lies past the bound. The whole line is then
    // dropped, although its text would fit.
    QTest::newRow("key ends one byte past it")
        << head + filler(bound - head.size() - key.size() + 1) + key << "Sunday" << "Spring";
    QTest::newRow("key after the bound")
        << head + filler(3 * bound) + key << "Sunday" << "Spring";
    // A single line twice as long as the bound must not carry reading past it in search of a line
    // end.
    QTest::newRow("one endless line, then a key")
        << head + QByteArray(2 * bound, 'z') + "\r\n" + key << "Sunday" << "Spring";
    // "ActiveTerm=" is 11 bytes long, so the bound falls right after the "=" and the term name
    // lies wholly beyond it.
    QTest::newRow("line cut by the bound is not read")
        << filler(bound - 11) + "ActiveTerm=Spring 2026\r\n" << "Sunday" << "";
}

void TestPreferences::readStopsAtTheSizeBound()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, startDay);
    QFETCH(QString, activeTerm);

    Preferences prefs = centredDefault();
    // Running into the bound is not an error: the result is Complete, not Stopped.
    QCOMPARE(readFile(file, QSize(1280, 1024), prefs), PreferencesReadResult::Complete);
    QCOMPARE(prefs.StartDayofWeek, startDay);
    QCOMPARE(prefs.ActiveTerm, activeTerm);
}

void TestPreferences::pipeOfThatNameIsNotRead()
{
    // Opening a pipe for reading waits for a writer: the start would hang.
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    const QString path = paths.dataFile(kPreferencesFileName);
    // mkfifo() fails if the name already exists, so nothing may have written Preferences.ini on
    // this drive before.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    Preferences prefs = centredDefault();
    QCOMPARE(ReadPreferences(paths.data(), QSize(1280, 1024), prefs), PreferencesReadResult::Missing);
    QCOMPARE(prefs, readDefaults());
}

void TestPreferences::writeReadRoundTrip()
{
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    const Folder &path = paths.data();
    Preferences written;
    written.FormMainLocationX = 12;
    written.FormMainLocationY = 34;
    written.FormMainSizeX = 800;
    written.FormMainSizeY = 600;
    // Blanks on both sides of the term must survive the trip.
    written.ActiveTerm = QStringLiteral("  Spring 2007  ");
    written.StartDayofWeek = QStringLiteral("Saturday");
    written.ShowTipsAtStartup = QStringLiteral("No");
    written.CurrentTip = 12;
    QVERIFY(WritePreferences(path, written));

    Preferences read = centredDefault();
    // The screen must be larger than the placement written above, or the reader would ignore those
    // numbers and the comparison would fail. The state matters as well: a maximised window is
    // written with zeros and could not come back equal.
    QCOMPARE(ReadPreferences(path, QSize(1920, 1080), read), PreferencesReadResult::Complete);
    QCOMPARE(read, written);
}

void TestPreferences::numbersIgnoreTheUsersLocale()
{
    // A user whose locale writes "1.234,5" must still read and write plain
    // integers.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    const Folder &path = paths.data();
    Preferences written;
    // Numbers above 999 are needed here: the German locale could write 1200 as "1.200", while a
    // small number looks the same either way.
    written.FormMainLocationX = 1200;
    written.FormMainSizeX = 1024;
    written.FormMainSizeY = 768;
    written.CurrentTip = 1234;
    QVERIFY(WritePreferences(path, written));
    const QByteArray bytes = drive.readDataFile(kPreferencesFileName);
    QVERIFY(bytes.contains("FormMainLocationX=1200\r\n"));
    QVERIFY(bytes.contains("CurrentTip=1234\r\n"));

    Preferences read;
    QCOMPARE(ReadPreferences(path, QSize(1920, 1080), read), PreferencesReadResult::Complete);
    QCOMPARE(read.FormMainLocationX, 1200);
    QCOMPARE(read.CurrentTip, 1234);

    // A decimal comma or a group separator is not a number.
    drive.writeDataFile(kPreferencesFileName, crlf({"FormMainSizeX=80,5", "StartDayofWeek=Saturday"}));
    read = Preferences();
    QCOMPARE(ReadPreferences(path, QSize(1920, 1080), read), PreferencesReadResult::Stopped);
    drive.writeDataFile(kPreferencesFileName, crlf({"FormMainSizeX=1,000", "StartDayofWeek=Saturday"}));
    QCOMPARE(ReadPreferences(path, QSize(1920, 1080), read), PreferencesReadResult::Stopped);
    // Had "1,000" been accepted as a number, the next line would have set Saturday.
    QCOMPARE(read.StartDayofWeek, QStringLiteral("Sunday"));
    // The default locale belongs to the whole process, so the German one must not stay in force
    // for the next test.
    useTestLocale();
}

void TestPreferences::writeReplacesWholeFileOrNothing()
{
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    const Folder &path = paths.data();
    const QByteArray old = crlf({"[Window Position]", "FormMainState=0", "ActiveTerm=Old term with a long name",
                                 "CurrentTip=99", "extra line", "another extra line"});
    drive.writeDataFile(kPreferencesFileName, old);

    // A shorter new file leaves nothing of the old one behind.
    Preferences prefs;
    prefs.ActiveTerm = QStringLiteral("New");
    QVERIFY(WritePreferences(path, prefs));
    // The comparison is for the whole file: the extra lines of the old content must be gone, not
    // kept beside the new keys.
    QCOMPARE(drive.readDataFile(kPreferencesFileName), preferencesText(prefs));

    // A folder that is gone: the write fails and reports it.
    const QString gone = QDir(paths.DataPath).filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkdir(gone));
    // The folder is opened while it still exists and removed afterwards, so the write meets a
    // Folder that was good once. It must return false and must not create the directory again,
    // which the next checks confirm.
    const Folder folder = Folder::open(gone);
    QVERIFY(QDir().rmdir(gone));
    QVERIFY(!WritePreferences(folder, prefs));
    QVERIFY(!QFileInfo::exists(gone));
    // A Folder that was never opened on anything must fail in the same way.
    QVERIFY(!WritePreferences(Folder(), prefs));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestPreferences)

} // namespace tst_preferences
#include "tst_preferences.moc"
