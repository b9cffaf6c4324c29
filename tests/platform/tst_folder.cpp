#include "drive/folder.h"
#include "drive/regular_file.h"
#include "drive/whole_file.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace tst_folder {

// The names in a folder "data" and beside it, as a drive may hold them; the
// folder is opened as the planner opens its data folder.
class TestFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("data/sub")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("elsewhere")));
        write(QStringLiteral("data/file"), "inside");
        write(QStringLiteral("data/sub/file"), "below");
        write(QStringLiteral("elsewhere/file"), "outside");
        // The folder itself reached through a link.
        QVERIFY(QFile::link(path(QStringLiteral("data")), path(QStringLiteral("moved"))));
    }
    void cleanup() { QVERIFY(QDir(root.path()).removeRecursively()); }

    void links_data();
    void links();
    void folderOpenedOnceStaysTheFolder();
    void subFolders();
    void onlyRegularFilesOpen();
    void saveKeepsPermissionsAndRefusesReadOnly();

private:
    QString path(const QString &name) const { return QDir(root.path()).filePath(name); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir root;
};

void TestFolder::links_data()
{
    QTest::addColumn<QString>("link");   // made in data/ as "link"
    QTest::addColumn<QString>("leadsTo"); // the file it is followed to, from the root; empty: refused
    QTest::newRow("to a file beside it") << "file" << "data/file";
    QTest::newRow("to a file in a folder below") << "sub/file" << "data/sub/file";
    QTest::newRow("out and back in") << "../data/file" << "data/file";
    QTest::newRow("to a link to a file beside it") << "inner" << "data/file";
    QTest::newRow("through a linked folder below") << "linkedsub/file" << "data/sub/file";
    QTest::newRow("to a file beside the folder") << "../elsewhere/file" << "";
    QTest::newRow("absolute, off the drive") << "/etc/passwd" << "";
    QTest::newRow("to nothing") << "missing" << "";
    QTest::newRow("to the folder itself") << "." << "";
    QTest::newRow("to a folder below") << "sub" << "";
    QTest::newRow("to another link that leaves") << "../moved/../elsewhere/file" << "";
    QTest::newRow("to a link that leaves") << "outer" << "";
    QTest::newRow("in a circle") << "circle" << "";
}

void TestFolder::links()
{
    QFETCH(QString, link);
    QFETCH(QString, leadsTo);
    QVERIFY(QFile::link(QStringLiteral("file"), path(QStringLiteral("data/inner"))));
    QVERIFY(QFile::link(QStringLiteral("sub"), path(QStringLiteral("data/linkedsub"))));
    QVERIFY(QFile::link(path(QStringLiteral("elsewhere/file")), path(QStringLiteral("data/outer"))));
    QVERIFY(QFile::link(QStringLiteral("circle"), path(QStringLiteral("data/circle"))));
    if (link != QLatin1String("inner") && link != QLatin1String("outer") && link != QLatin1String("circle"))
        QVERIFY(QFile::link(link, path(QStringLiteral("data/link"))));
    const QString name = link == QLatin1String("inner") || link == QLatin1String("outer")
                                 || link == QLatin1String("circle")
                             ? link
                             : QStringLiteral("link");
    const bool follows = !leadsTo.isEmpty();

    // The same, whether the folder was opened by its path or through a link.
    for (const QString &folderPath : {path(QStringLiteral("data")), path(QStringLiteral("moved"))}) {
        const Folder data = Folder::open(folderPath);
        QVERIFY(data.isReady());
        QFile f;
        QCOMPARE(data.openFile(f, name, QIODevice::ReadOnly), follows);
        if (follows)
            QCOMPARE(f.readAll(), read(leadsTo));
        QCOMPARE(data.status(name).has_value() && data.status(name)->regular, follows);
        if (follows)
            QVERIFY(data.identity(name) == Folder::open(path(QStringLiteral("data"))).identity(leadsTo.mid(5)));
        // Writing in place: never through a link it does not follow, never
        // creating what a dangling link names.
        QCOMPARE(data.openFile(f, name, QIODevice::ReadWrite, true), follows);
        f.close();
        QVERIFY(!QFile::exists(path(QStringLiteral("data/missing"))));
    }
    // A path-opened file follows links wherever they lead (a file the user
    // chose).
    QFile f;
    QCOMPARE(openRegularFile(f, path(QStringLiteral("data/") + name), QIODevice::ReadOnly),
             QFileInfo(path(QStringLiteral("data/") + name)).isFile());

    // A save replaces the file a followed link leads to, and otherwise the
    // link itself: what it leads to is never touched.
    const Folder data = Folder::open(path(QStringLiteral("data")));
    const bool toFolder = link == QLatin1String("sub");
    QCOMPARE(data.saveWhole(name, QByteArray("saved")), !toFolder);
    if (follows) {
        QVERIFY(QFileInfo(path(QStringLiteral("data/") + name)).isSymLink());
        QCOMPARE(read(leadsTo), QByteArray("saved"));
    } else if (!toFolder) {
        QVERIFY(!QFileInfo(path(QStringLiteral("data/") + name)).isSymLink());
        QCOMPARE(read(QStringLiteral("data/") + name), QByteArray("saved"));
    }
    QCOMPARE(read(QStringLiteral("elsewhere/file")), QByteArray("outside"));
    QVERIFY(!QFile::exists(path(QStringLiteral("data/missing"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("data/sub/saved"))));
}

void TestFolder::folderOpenedOnceStaysTheFolder()
{
    // The folder's path is given to something else after it was opened: the
    // open folder is still where files go.
    const Folder data = Folder::open(path(QStringLiteral("moved")));
    QVERIFY(QFile::remove(path(QStringLiteral("moved"))));
    QVERIFY(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("moved"))));
    QVERIFY(data.saveWhole(QStringLiteral("file"), QByteArray("saved")));
    QCOMPARE(read(QStringLiteral("data/file")), QByteArray("saved"));
    QCOMPARE(read(QStringLiteral("elsewhere/file")), QByteArray("outside"));
    QVERIFY(data.isReady());

    // A folder removed after it was opened is no longer ready.
    QVERIFY(QDir().mkdir(path(QStringLiteral("gone"))));
    const Folder gone = Folder::open(path(QStringLiteral("gone")));
    QVERIFY(gone.isReady());
    QVERIFY(QDir().rmdir(path(QStringLiteral("gone"))));
    QVERIFY(!gone.isReady());
    QVERIFY(!Folder::open(path(QStringLiteral("missing"))).isOpen());
    QVERIFY(!Folder::open(path(QStringLiteral("data/file"))).isOpen());
}

void TestFolder::subFolders()
{
    const Folder data = Folder::open(path(QStringLiteral("data")));
    QVERIFY(QFile::link(QStringLiteral("sub"), path(QStringLiteral("data/inside"))));
    QVERIFY(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("data/outside"))));
    QVERIFY(QFile::link(QStringLiteral("nothing"), path(QStringLiteral("data/dangling"))));
    QVERIFY(data.subFolder(QStringLiteral("sub")).isReady());
    QCOMPARE(data.subFolder(QStringLiteral("inside")).identity(), data.subFolder(QStringLiteral("sub")).identity());
    QVERIFY(!data.subFolder(QStringLiteral("outside")).isOpen());
    QVERIFY(!data.subFolder(QStringLiteral("dangling")).isOpen());
    QVERIFY(!data.subFolder(QStringLiteral("file")).isOpen());

    // Made only where nothing of that name is, not even a link.
    QVERIFY(data.makeSubFolder(QStringLiteral("new")));
    QVERIFY(QFileInfo(path(QStringLiteral("data/new"))).isDir());
    QVERIFY(data.makeSubFolder(QStringLiteral("dangling")));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("data/nothing"))));
    QVERIFY(QFileInfo(path(QStringLiteral("data/dangling"))).isSymLink());
}

void TestFolder::onlyRegularFilesOpen()
{
    const Folder data = Folder::open(path(QStringLiteral("moved")));
    // A named pipe no one writes to: the usual open would wait for ever.
    const QString pipe = path(QStringLiteral("data/pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(QFile::link(QStringLiteral("pipe"), path(QStringLiteral("data/topipe"))));
    ::alarm(60); // should the open wait after all, the test fails rather than hangs
    QFile f;
    QVERIFY(!openRegularFile(f, pipe, QIODevice::ReadOnly));
    QVERIFY(!openRegularFile(f, pipe, QIODevice::ReadWrite));
    QVERIFY(!data.openFile(f, QStringLiteral("pipe"), QIODevice::ReadOnly));
    QVERIFY(!data.openFile(f, QStringLiteral("topipe"), QIODevice::ReadOnly));
    QVERIFY(!data.openFile(f, QStringLiteral("pipe"), QIODevice::ReadWrite, true));
    ::alarm(0);
    QVERIFY(!data.openFile(f, QStringLiteral("sub"), QIODevice::ReadOnly));
    QVERIFY(!openRegularFile(f, path(QStringLiteral("data/sub")), QIODevice::ReadOnly));
    QVERIFY(!openRegularFile(f, QStringLiteral("/dev/null"), QIODevice::ReadOnly));
    QVERIFY(!data.openFile(f, QStringLiteral("missing"), QIODevice::ReadOnly));
    QVERIFY(!QFile::exists(path(QStringLiteral("data/missing"))));
    QCOMPARE(data.fileNames().size(), 1); // "file": no pipe, link or folder

    QVERIFY(data.openFile(f, QStringLiteral("file"), QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("inside"));
    QCOMPARE(f.size(), 6);
    // Writing in place creates a missing file when asked to.
    QVERIFY(data.openFile(f, QStringLiteral("new"), QIODevice::ReadWrite, true));
    QCOMPARE(f.write("x"), 1);
    f.close();
    QCOMPARE(QFileInfo(path(QStringLiteral("data/new"))).size(), 1);
}

void TestFolder::saveKeepsPermissionsAndRefusesReadOnly()
{
    const Folder data = Folder::open(path(QStringLiteral("data")));
    QVERIFY(QFile::setPermissions(path(QStringLiteral("data/file")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    QVERIFY(data.saveWhole(QStringLiteral("file"), QByteArray("new")));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path(QStringLiteral("data/file"))).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QVERIFY(QFile::setPermissions(path(QStringLiteral("data/file")), QFileDevice::ReadOwner));
    QVERIFY(!data.saveWhole(QStringLiteral("file"), QByteArray("newer")));
    QCOMPARE(read(QStringLiteral("data/file")), QByteArray("new"));
    QVERIFY(!data.saveWhole(QStringLiteral("sub"), QByteArray("x")));
    // Nothing of a save is left behind.
    QCOMPARE(QDir(path(QStringLiteral("data"))).entryList(QDir::Files).size(), 1);

    // By path: the chosen file's folder is opened, then the file saved in it.
    QVERIFY(saveWholeFile(path(QStringLiteral("elsewhere/export.html")), QByteArray("page")));
    QCOMPARE(read(QStringLiteral("elsewhere/export.html")), QByteArray("page"));
    QVERIFY(!saveWholeFile(path(QStringLiteral("missing/export.html")), QByteArray("page")));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestFolder)

} // namespace tst_folder
#include "tst_folder.moc"
