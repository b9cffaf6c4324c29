// The way to the drive's folders, walked name by name on a temporary tree:
// every failure names the folder or link where the way ends and the reason
// the system gave, a failed check makes nothing, and a failed make takes
// back what it made. Where a folder's mode matters the walk runs as a plain
// user; a drive that can only be read, or one that is full, is mounted
// (root only). The program's own files are copied whole or not at all.

#include "drive/folder_way.h"
#include "drive/launchpad.h"
#include "plain_user.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <utime.h>

namespace tst_folder_way {

namespace {

const QString kUnplugged = QStringLiteral(
    "\n\nIf it is on a drive or a network that is not connected, connect it, then start Brindlecove again.");

void link(const QString &target, const QString &at) { QVERIFY(QFile::link(target, at)); }
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// The check of one folder, then the make: the message of the first failure,
// or "" when both went through.
QString checkAndMake(const QString &folder)
{
    FolderWalk walk;
    if (const std::optional<WayFailure> failure = walk.check(folder, true))
        return wayFailureMessage(folder, *failure);
    if (const std::optional<FolderWalk::MakeFailure> failure = walk.make())
        return wayFailureMessage(failure->folder, failure->failure);
    return QString();
}

enum class Tree {
    LinkToNothing,
    ChainToNothing,
    LinkToItself,
    LoopOnTheWay,
    FileOnTheWay,
    FolderIsAFile,
    LongName,
    LongPath,
    NoPermissionToMake,
    NoPermissionToOpen,
    LinkIntoLockedFolder,
    LinkToAFile,
    ReadOnlyDrive,
};

} // namespace

} // namespace tst_folder_way
Q_DECLARE_METATYPE(tst_folder_way::Tree)
namespace tst_folder_way {

class TestFolderWay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesWhereTheWayEnds_data();
    void namesWhereTheWayEnds();
    void makesThroughLinksInTheFolderOpened();
    void aFolderPlannedForAnEarlierWayIsNotLookedFor();
    void aFullDriveTakesBackWhatWasMade();
    void makesOnlyBelowAFolderThatMustBeThere();
    void theFolderReachedIsTheOneWalkedTo();
    void shownPathCutsLongNames();
    void ownFilesAreCopiedWhole_data();
    void ownFilesAreCopiedWhole();
    void aFailedCopyKeepsTheEarlierOne();
    void aFirstCopyOnAFullDriveSaysThereWereNone_data();
    void aFirstCopyOnAFullDriveSaysThereWereNone();
    void whatStandsInACopysPlace_data();
    void whatStandsInACopysPlace();
    void namesTheFolderThatCannotBeLookedInto_data();
    void namesTheFolderThatCannotBeLookedInto();
};

void TestFolderWay::namesWhereTheWayEnds_data()
{
    // %1: the home folder of the case, %2: the tree's root.
    QTest::addColumn<Tree>("setup");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    QTest::newRow("a link to a folder that is not there")
        << Tree::LinkToNothing << "%1/Documents/Brindlecove"
        << "The folder %1/Documents/Brindlecove is not there: %1/Documents is a link to %2/usb stick/Documents, "
           "which is not there." + kUnplugged;
    QTest::newRow("a chain of links, named by its last link")
        << Tree::ChainToNothing << "%1/Documents"
        << "The folder %1/Documents is not there: %1/docs link is a link to %2/media gone, which is not there."
               + kUnplugged;
    QTest::newRow("a link to itself")
        << Tree::LinkToItself << "%1/Documents"
        << "Error opening the folder %1/Documents: it is a link that leads into a loop of links, never to a folder.";
    QTest::newRow("a loop of links on the way, named by the link that leads into it")
        << Tree::LoopOnTheWay << "%1/Cloud/School"
        << "Error creating the folder %1/Cloud/School: %1/Cloud is a link that leads into a loop of links, never "
           "to a folder.";
    QTest::newRow("a file on the way")
        << Tree::FileOnTheWay << "%1/.local/share/drive"
        << "Error creating the folder %1/.local/share/drive: %1/.local is a file, not a folder.";
    QTest::newRow("the folder a file") << Tree::FolderIsAFile << "%1/Documents"
                                       << "Error opening the folder %1/Documents: it is a file, not a folder.";
    QTest::newRow("a name longer than the file system allows")
        << Tree::LongName << "%1/" + QString(260, QLatin1Char('n')) + "/School"
        << "Error creating the folder %1/" + QString(40, QLatin1Char('n'))
               + QStringLiteral(".../School: a name in it is longer than the file system allows (255 bytes).");
    QString longPath = QStringLiteral("%1");
    QString shown = QStringLiteral("%1");
    for (int i = 0; i < 17; ++i) {
        longPath += QLatin1Char('/') + QString(250, QLatin1Char('d'));
        shown += QLatin1Char('/') + QString(40, QLatin1Char('d')) + QStringLiteral("...");
    }
    QTest::newRow("a path longer than the system allows")
        << Tree::LongPath << longPath
        << "Error creating the folder " + shown + ": its path is longer than the system allows (4096 bytes).";
    QTest::newRow("a folder one may not make folders in (plain user)")
        << Tree::NoPermissionToMake << "%1/locked/device"
        << "Error creating the folder %1/locked/device: you have no permission to make folders in %1/locked.";
    QTest::newRow("a folder one may not open (plain user)")
        << Tree::NoPermissionToOpen << "%1/Documents/Brindlecove"
        << "Error creating the folder %1/Documents/Brindlecove: you have no permission to open the folder "
           "%1/Documents.";
    // The folder is there, as a link: whatever stops the way beyond it, it
    // is a folder that could not be opened.
    QTest::newRow("a link into a folder one may not open (plain user)")
        << Tree::LinkIntoLockedFolder << "%1/Documents"
        << "Error opening the folder %1/Documents: you have no permission to open the folder %2/locked.";
    QTest::newRow("a link to a file")
        << Tree::LinkToAFile << "%1/Documents"
        << "Error opening the folder %1/Documents: %2/notes.txt is a file, not a folder.";
    QTest::newRow("a folder on the way a link into a folder one may not open (plain user)")
        << Tree::LinkIntoLockedFolder << "%1/Documents/Brindlecove"
        << "Error creating the folder %1/Documents/Brindlecove: you have no permission to open the folder "
           "%2/locked.";
    QTest::newRow("a drive that can only be read (plain user)")
        << Tree::ReadOnlyDrive << "%2/read-only/Brindlecove"
        << "Error creating the folder %2/read-only/Brindlecove: %2/read-only is on a drive that can only be read.";
}

void TestFolderWay::namesWhereTheWayEnds()
{
    QFETCH(Tree, setup);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString root = tmp.path();
    QVERIFY(QFile::setPermissions(root, QFileDevice::Permissions(0x7755)));
    const QString home = root + QStringLiteral("/home");
    QVERIFY(QDir().mkpath(home));
    TmpfsMount mount;
    switch (setup) {
    case Tree::LinkToNothing:
        link(root + QStringLiteral("/usb stick/Documents"), home + QStringLiteral("/Documents"));
        break;
    case Tree::ChainToNothing:
        link(QStringLiteral("docs link"), home + QStringLiteral("/Documents"));
        link(root + QStringLiteral("/media gone"), home + QStringLiteral("/docs link"));
        break;
    case Tree::LinkToItself:
        link(QStringLiteral("Documents"), home + QStringLiteral("/Documents"));
        break;
    case Tree::LoopOnTheWay:
        link(QStringLiteral("loop one"), home + QStringLiteral("/Cloud"));
        link(QStringLiteral("loop two"), home + QStringLiteral("/loop one"));
        link(QStringLiteral("loop one"), home + QStringLiteral("/loop two"));
        break;
    case Tree::FileOnTheWay:
        writeFile(home + QStringLiteral("/.local"), "a file");
        break;
    case Tree::FolderIsAFile:
        writeFile(home + QStringLiteral("/Documents"), "a file");
        break;
    case Tree::LongName:
    case Tree::LongPath:
        break;
    case Tree::NoPermissionToMake:
        QVERIFY(QDir().mkpath(home + QStringLiteral("/locked")));
        QVERIFY(QFile::setPermissions(home + QStringLiteral("/locked"), QFileDevice::Permissions(0x5555)));
        break;
    case Tree::NoPermissionToOpen:
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Documents")));
        QVERIFY(QFile::setPermissions(home + QStringLiteral("/Documents"), {}));
        break;
    case Tree::LinkIntoLockedFolder:
        QVERIFY(QDir().mkpath(root + QStringLiteral("/locked/Docs")));
        link(root + QStringLiteral("/locked/Docs"), home + QStringLiteral("/Documents"));
        QVERIFY(QFile::setPermissions(root + QStringLiteral("/locked"), {}));
        break;
    case Tree::LinkToAFile:
        writeFile(root + QStringLiteral("/notes.txt"), "a file");
        link(root + QStringLiteral("/notes.txt"), home + QStringLiteral("/Documents"));
        break;
    case Tree::ReadOnlyDrive:
        QVERIFY(QDir().mkpath(root + QStringLiteral("/read-only")));
        if (!mount.mount(root + QStringLiteral("/read-only"), QStringLiteral("ro,mode=777")))
            QSKIP("a drive that can only be read is mounted by root");
        break;
    }
    QVERIFY(giveToPlainUser(home));
    folder.replace(QStringLiteral("%1"), home).replace(QStringLiteral("%2"), root);
    message.replace(QStringLiteral("%1"), home).replace(QStringLiteral("%2"), root);

    const QStringList before = folderTree(root);
    const QString got = asPlainUser([&] { return checkAndMake(folder); });
    // Seen as before: by a plain user, a locked folder hides what it holds.
    const QStringList after = folderTree(root);
    for (const QString &locked : {QStringLiteral("/home/locked"), QStringLiteral("/home/Documents"),
                                  QStringLiteral("/locked")}) {
        if (QFileInfo(root + locked).isDir() && !QFileInfo(root + locked).isSymLink())
            QFile::setPermissions(root + locked, QFileDevice::Permissions(0x7755));
    }
    QVERIFY2(got == message, qPrintable(got));
    QCOMPARE(after, before); // a failed walk makes nothing
}

// A link on the way is followed to its folder, and what is missing beyond it
// is made there; the folders are made in order, each once.
void TestFolderWay::makesThroughLinksInTheFolderOpened()
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    QVERIFY(QDir().mkpath(root + QStringLiteral("/stick/School")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/home")));
    link(root + QStringLiteral("/stick"), root + QStringLiteral("/home/Documents"));

    FolderWalk walk;
    QVERIFY(!walk.check(root + QStringLiteral("/home/Documents/School/Brindlecove/Data"), true));
    QVERIFY(!walk.check(root + QStringLiteral("/home/Documents/School/Brindlecove/Data/Backup"), true));
    QCOMPARE(walk.planned(), QStringList({root + QStringLiteral("/home/Documents/School/Brindlecove"),
                                          root + QStringLiteral("/home/Documents/School/Brindlecove/Data"),
                                          root + QStringLiteral("/home/Documents/School/Brindlecove/Data/Backup")}));
    QVERIFY(!QFileInfo::exists(root + QStringLiteral("/stick/School/Brindlecove"))); // a check makes nothing
    QVERIFY(!walk.make());
    QVERIFY(QFileInfo(root + QStringLiteral("/stick/School/Brindlecove/Data/Backup")).isDir());
    QVERIFY(QFileInfo(root + QStringLiteral("/home/Documents")).isSymLink());
}

// A folder someone else makes later (the program makes Brindlecove/Data) is
// planned once: a way through it is checked as far as it goes and names
// what stands in its way inside.
void TestFolderWay::aFolderPlannedForAnEarlierWayIsNotLookedFor()
{
    QTemporaryDir tmp;
    const QString documents = tmp.path() + QStringLiteral("/Documents");
    FolderWalk walk;
    QVERIFY(!walk.check(documents, true));
    QVERIFY(!walk.check(documents + QStringLiteral("/Brindlecove"), false));
    QVERIFY(!walk.check(documents + QStringLiteral("/Brindlecove/Data"), false));
    QCOMPARE(walk.planned(), QStringList{documents});
    const std::optional<WayFailure> longName =
        walk.check(documents + QStringLiteral("/Brindlecove/") + QString(300, QLatin1Char('x')), false);
    QVERIFY(longName);
    QCOMPARE(longName->kind, WayFailure::Kind::NameTooLong);
    QVERIFY(!walk.make());
    QVERIFY(QFileInfo(documents).isDir());
    QVERIFY(!QFileInfo::exists(documents + QStringLiteral("/Brindlecove")));
}

// A drive with no room for the third folder (out of room for new files,
// not of space): named in the words of any full drive, and the two made
// before are taken away again.
void TestFolderWay::aFullDriveTakesBackWhatWasMade()
{
    QTemporaryDir tmp;
    const QString full = tmp.path() + QStringLiteral("/full");
    QVERIFY(QDir().mkpath(full));
    TmpfsMount mount;
    if (!mount.mount(full, QStringLiteral("size=1m,nr_inodes=3")))
        QSKIP("a small drive is mounted by root");
    const QString drive = full + QStringLiteral("/drive");
    FolderWalk walk;
    for (const QString &folder : QStringList{drive + QStringLiteral("/host"), drive + QStringLiteral("/device")})
        QVERIFY(!walk.check(folder, true));
    const std::optional<FolderWalk::MakeFailure> failure = walk.make();
    QVERIFY(failure);
    QCOMPARE(wayFailureMessage(failure->folder, failure->failure),
             "Error creating the folder " + drive + "/device: the drive is full.");
    QCOMPARE(folderTree(full), QStringList());
}

// The program makes only what lies below the documents folder: a missing
// documents folder (or one above it) is named, and a failed check plans
// nothing, not even the folders it had planned before it failed.
void TestFolderWay::makesOnlyBelowAFolderThatMustBeThere()
{
    QTemporaryDir tmp;
    const QString documents = tmp.path() + QStringLiteral("/home/Documents");
    const QString data = documents + QStringLiteral("/Brindlecove/Data");
    FolderWalk walk;
    std::optional<WayFailure> failure = walk.check(data, true, documents);
    QVERIFY(failure);
    QCOMPARE(failure->kind, WayFailure::Kind::NotThere);
    QCOMPARE(failure->error, ENOENT);
    QCOMPARE(failure->written, tmp.path() + QStringLiteral("/home"));
    QCOMPARE(walk.planned(), QStringList());

    QVERIFY(QDir().mkpath(documents));
    failure = walk.check(data + QLatin1Char('/') + QString(300, QLatin1Char('x')), true, documents);
    QVERIFY(failure);
    QCOMPARE(failure->kind, WayFailure::Kind::NameTooLong);
    QCOMPARE(walk.planned(), QStringList());
    QVERIFY(!walk.check(data, true, documents));
    QCOMPARE(walk.planned(), QStringList({documents + QStringLiteral("/Brindlecove"), data}));
    QVERIFY(!walk.make());
    QCOMPARE(folderTree(tmp.path()), QStringList({tmp.path() + QStringLiteral("/home"), documents,
                                                  documents + QStringLiteral("/Brindlecove"), data}));
}

// What is opened after the walk is the folder the walk made or went
// through, whatever the path names by then.
void TestFolderWay::theFolderReachedIsTheOneWalkedTo()
{
    QTemporaryDir tmp;
    const QString data = tmp.path() + QStringLiteral("/Brindlecove/Data");
    FolderWalk walk;
    QVERIFY(!walk.check(data, true));
    QVERIFY(!walk.make());
    QVERIFY(QFile::rename(data, data + QStringLiteral(" moved")));
    QVERIFY(QDir().mkdir(data));
    const Folder reached = walk.reached(data);
    QVERIFY(reached.isOpen());
    QCOMPARE(reached.path(), data);
    QVERIFY(!reached.isAtPath());
    QCOMPARE(reached.identity(), Folder::open(data + QStringLiteral(" moved")).identity());
    QVERIFY(!walk.reached(tmp.path()).isOpen()); // not a folder walked to
}

void TestFolderWay::shownPathCutsLongNames()
{
    QCOMPARE(shownPath(QStringLiteral("/a/") + QString(41, QLatin1Char('b')) + QStringLiteral("/c")),
             QStringLiteral("/a/") + QString(40, QLatin1Char('b')) + QStringLiteral(".../c"));
    QCOMPARE(shownPath(QStringLiteral("/a/") + QString(40, QLatin1Char('b'))),
             QStringLiteral("/a/") + QString(40, QLatin1Char('b')));
    // Characters beyond the first plane count as one, and are never cut in two.
    const QString music = QString::fromUcs4(U"\U0001D11E");
    QCOMPARE(shownPath(QStringLiteral("/") + music.repeated(41)), QStringLiteral("/") + music.repeated(40) + "...");
}

// Every copy ends with the program's bytes: one that differs in any way is
// replaced, whatever its time; one with the same bytes is not written.
void TestFolderWay::ownFilesAreCopiedWhole_data()
{
    QTest::addColumn<QByteArray>("copyThere"); // with copyAge 0: none
    QTest::addColumn<int>("copyAge");          // seconds the copy is newer (+) or older (-) than the program's
    QTest::newRow("no copy yet") << QByteArray() << 0;
    QTest::newRow("an older copy") << QByteArray("<p>old help</p>\n") << -60;
    QTest::newRow("a copy changed on the drive since, newer") << QByteArray("<p>my help</p>\n") << 60;
    QTest::newRow("a longer copy, newer") << QByteArray("<p>help</p>\n<p>more</p>\n") << 60;
    QTest::newRow("an empty copy, newer") << QByteArray("") << 60;
    QTest::newRow("a cut-off copy, newer") << QByteArray("<p>he") << 60;
    QTest::newRow("the same bytes, newer") << QByteArray("<p>help</p>\n") << 60;
    QTest::newRow("the same bytes, older") << QByteArray("<p>help</p>\n") << -60;
}

void TestFolderWay::ownFilesAreCopiedWhole()
{
    QFETCH(QByteArray, copyThere);
    QFETCH(int, copyAge);
    const QByteArray program = "<p>help</p>\n";
    QTemporaryDir tmp;
    const QString own = tmp.path() + QStringLiteral("/own");
    const QString exec = tmp.path() + QStringLiteral("/exec");
    QVERIFY(QDir().mkpath(own) && QDir().mkpath(exec));
    writeFile(own + QStringLiteral("/help.html"), program);
    const time_t programTime = 1600000000;
    const struct utimbuf programTimes{programTime, programTime};
    QCOMPARE(::utime(QFile::encodeName(own + QStringLiteral("/help.html")).constData(), &programTimes), 0);
    if (copyAge != 0) {
        writeFile(exec + QStringLiteral("/help.html"), copyThere);
        const struct utimbuf copyTimes{programTime + copyAge, programTime + copyAge};
        QCOMPARE(::utime(QFile::encodeName(exec + QStringLiteral("/help.html")).constData(), &copyTimes), 0);
    }
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(exec).constData(), &before), 0);
    QCOMPARE(copyOwnFiles(own, exec), std::nullopt);
    QCOMPARE(readFile(exec + QStringLiteral("/help.html")), program);
    QCOMPARE(QDir(exec).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("help.html")});
    // A copy takes the program file's time; one with the same bytes is left
    // as it was, its time too, and nothing is written in the folder.
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(exec + QStringLiteral("/help.html")).constData(), &st), 0);
    const bool same = copyAge != 0 && copyThere == program;
    QCOMPARE(qint64(st.st_mtime), qint64(same ? programTime + copyAge : programTime));
    if (same) {
        struct stat after;
        QCOMPARE(::stat(QFile::encodeName(exec).constData(), &after), 0);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    }
}

// On a full drive no copy is left short: the earlier copies stay whole,
// the failure is named, and the next start with room repairs them.
void TestFolderWay::aFailedCopyKeepsTheEarlierOne()
{
    QTemporaryDir tmp;
    const QString own = tmp.path() + QStringLiteral("/own");
    const QString exec = tmp.path() + QStringLiteral("/exec");
    QVERIFY(QDir().mkpath(own) && QDir().mkpath(exec));
    TmpfsMount mount;
    if (!mount.mount(exec, QStringLiteral("size=64k")))
        QSKIP("a small drive is mounted by root");
    const QByteArray big(48 * 1024, 'x');
    writeFile(own + QStringLiteral("/Task List Template.html"), big);
    writeFile(own + QStringLiteral("/help.html"), "<p>new help</p>\n");
    writeFile(exec + QStringLiteral("/help.html"), "<p>old help</p>\n");
    const struct utimbuf older{1600000000, 1600000000};
    QCOMPARE(::utime(QFile::encodeName(exec + QStringLiteral("/help.html")).constData(), &older), 0);
    writeFile(exec + QStringLiteral("/Task List Template.html"), "");
    writeFile(exec + QStringLiteral("/filler"), QByteArray(40 * 1024, 'f'));

    const std::optional<QString> failure = copyOwnFiles(own, exec);
    QVERIFY(failure);
    QVERIFY2(failure->startsWith("Error copying the program's files into the folder " + exec + ": the drive is full."),
             qPrintable(*failure));
    QVERIFY2(failure->contains(QStringLiteral("Not copied: Task List Template.html.")), qPrintable(*failure));
    QCOMPARE(readFile(exec + QStringLiteral("/Task List Template.html")), QByteArray());
    QCOMPARE(readFile(exec + QStringLiteral("/help.html")), QByteArray("<p>new help</p>\n"));
    QCOMPARE(QDir(exec).entryList(QDir::Files | QDir::Hidden).size(), 3); // no temporary file left

    QVERIFY(QFile::remove(exec + QStringLiteral("/filler")));
    QCOMPARE(copyOwnFiles(own, exec), std::nullopt);
    QCOMPARE(readFile(exec + QStringLiteral("/Task List Template.html")), big);
}

// A first start on a full drive, out of space or out of room for new files:
// the words are those of a full drive, and say that there were no copies.
void TestFolderWay::aFirstCopyOnAFullDriveSaysThereWereNone_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("fill");
    QTest::newRow("out of space") << QStringLiteral("size=64k") << true;
    QTest::newRow("out of room for new files") << QStringLiteral("size=64k,nr_inodes=1") << false;
}

void TestFolderWay::aFirstCopyOnAFullDriveSaysThereWereNone()
{
    QFETCH(QString, options);
    QFETCH(bool, fill);
    QTemporaryDir tmp;
    const QString own = tmp.path() + QStringLiteral("/own");
    const QString exec = tmp.path() + QStringLiteral("/exec");
    QVERIFY(QDir().mkpath(own) && QDir().mkpath(exec));
    TmpfsMount mount;
    if (!mount.mount(exec, options))
        QSKIP("a small drive is mounted by root");
    writeFile(own + QStringLiteral("/help.html"), "<p>help</p>\n");
    writeFile(own + QStringLiteral("/Task List Template.html"), "<p>tasks</p>\n");
    if (fill) {
        // Filled to the last block; the filler is not the program's.
        writeFile(exec + QStringLiteral("/filler"), QByteArray(64 * 1024, 'f'));
    }
    const QStringList before = QDir(exec).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(copyOwnFiles(own, exec),
             "Error copying the program's files into the folder " + exec
                 + ": the drive is full.\n\nNot copied: Task List Template.html, help.html. There were no copies "
                   "there before.");
    QCOMPARE(QDir(exec).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

enum class InPlace { Folder, NamedPipe, LinkOutside };

// A folder or a named pipe where one of the program's files belongs is the
// student's: it is named at every start, beside the copies that did go, and
// left as it is. A link there is replaced itself, what it leads to untouched.
void TestFolderWay::whatStandsInACopysPlace_data()
{
    QTest::addColumn<int>("inPlace");
    QTest::addColumn<QString>("message"); // %1: the exec folder
    const QString left = QStringLiteral(
        " What stands in the place of help.html is left as it is: move it elsewhere, and the next start copies "
        "the file.");
    QTest::newRow("a folder") << int(InPlace::Folder)
                              << "Error copying the program's files into the folder %1: help.html is a folder, not "
                                 "a file.\n\nNot copied: help.html." + left;
    QTest::newRow("a named pipe") << int(InPlace::NamedPipe)
                                  << "Error copying the program's files into the folder %1: help.html is not a "
                                     "file.\n\nNot copied: help.html." + left;
    QTest::newRow("a link to a file outside") << int(InPlace::LinkOutside) << QString();
}

void TestFolderWay::whatStandsInACopysPlace()
{
    QFETCH(int, inPlace);
    QFETCH(QString, message);
    QTemporaryDir tmp;
    const QString own = tmp.path() + QStringLiteral("/own");
    const QString exec = tmp.path() + QStringLiteral("/exec");
    const QString help = exec + QStringLiteral("/help.html");
    const QString outside = tmp.path() + QStringLiteral("/my page.html");
    QVERIFY(QDir().mkpath(own) && QDir().mkpath(exec));
    writeFile(own + QStringLiteral("/help.html"), "<p>help</p>\n");
    writeFile(own + QStringLiteral("/template.html"), "<p>template</p>\n");
    switch (InPlace(inPlace)) {
    case InPlace::Folder:
        QVERIFY(QDir().mkpath(help));
        writeFile(help + QStringLiteral("/notes.txt"), "mine");
        break;
    case InPlace::NamedPipe:
        QCOMPARE(::mkfifo(QFile::encodeName(help).constData(), 0644), 0);
        break;
    case InPlace::LinkOutside:
        writeFile(outside, "<p>my page</p>\n");
        link(outside, help);
        break;
    }
    message.replace(QStringLiteral("%1"), exec);
    for (int start = 1; start <= 2; ++start) {
        QCOMPARE(copyOwnFiles(own, exec).value_or(QString()), message);
        QCOMPARE(readFile(exec + QStringLiteral("/template.html")), QByteArray("<p>template</p>\n"));
    }
    const QFileInfo there(help);
    switch (InPlace(inPlace)) {
    case InPlace::Folder:
        QVERIFY(there.isDir());
        QCOMPARE(readFile(help + QStringLiteral("/notes.txt")), QByteArray("mine"));
        break;
    case InPlace::NamedPipe: {
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(help).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        break;
    }
    case InPlace::LinkOutside:
        QVERIFY(!there.isSymLink());
        QCOMPARE(readFile(help), QByteArray("<p>help</p>\n"));
        QCOMPARE(readFile(outside), QByteArray("<p>my page</p>\n"));
        break;
    }
    QCOMPARE(QDir(exec).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList({QStringLiteral("help.html"), QStringLiteral("template.html")}));
}

// The launcher's check of the documents folder's way down to Data: a folder
// on it that is there but cannot be looked into is named first, itself,
// not the folder beyond it that was looked for in it (plain user).
void TestFolderWay::namesTheFolderThatCannotBeLookedInto_data()
{
    QTest::addColumn<QString>("locked"); // under the home folder, mode 000
    QTest::addColumn<bool>("backup");    // Data holds a Backup folder
    QTest::newRow("Data, with its Backup folder") << QStringLiteral("Documents/Brindlecove/Data") << true;
    QTest::newRow("Data, without a Backup folder") << QStringLiteral("Documents/Brindlecove/Data") << false;
    QTest::newRow("Brindlecove") << QStringLiteral("Documents/Brindlecove") << true;
    QTest::newRow("the documents folder") << QStringLiteral("Documents") << true;
}

void TestFolderWay::namesTheFolderThatCannotBeLookedInto()
{
    QFETCH(QString, locked);
    QFETCH(bool, backup);
    QTemporaryDir tmp;
    const QString root = tmp.path();
    QVERIFY(QFile::setPermissions(root, QFileDevice::Permissions(0x7755)));
    const QString home = root + QStringLiteral("/home");
    const QString data = home + QStringLiteral("/Documents/Brindlecove/Data");
    QVERIFY(QDir().mkpath(backup ? data + QStringLiteral("/Backup") : data));
    writeFile(data + QStringLiteral("/Tasks.txt"), "a task");
    QVERIFY(giveToPlainUser(home));
    U3Environment folders;
    folders.hostExecPath = home + QStringLiteral("/drive/host");
    folders.devicePath = home + QStringLiteral("/drive/device");
    folders.deviceExecPath = home + QStringLiteral("/drive/device/exec");
    folders.deviceDocumentPath = home + QStringLiteral("/Documents");
    QVERIFY(QFile::setPermissions(home + QLatin1Char('/') + locked, {}));
    const QStringList before = folderTree(home + QStringLiteral("/drive"));
    const QString got = asPlainUser([&] { return prepareDriveFolders(folders).value_or(QString()); });
    QFile::setPermissions(home + QLatin1Char('/') + locked, QFileDevice::Permissions(0x7700));
    QCOMPARE(got, "Error opening the folder " + home + QLatin1Char('/') + locked
                      + ": you have no permission to open it.");
    QCOMPARE(folderTree(home + QStringLiteral("/drive")), before); // nothing made
    QCOMPARE(readFile(data + QStringLiteral("/Tasks.txt")), QByteArray("a task"));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestFolderWay)

} // namespace tst_folder_way
#include "tst_folder_way.moc"
