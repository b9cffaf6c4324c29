#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The names in a folder "data" and beside it, as a drive may hold them.
class TestRegularFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("data/sub")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("elsewhere")));
        write(QStringLiteral("data/file"));
        write(QStringLiteral("data/sub/file"));
        write(QStringLiteral("elsewhere/file"));
        // The folder itself reached through a link.
        QVERIFY(QFile::link(path(QStringLiteral("data")), path(QStringLiteral("moved"))));
    }
    void cleanup() { QVERIFY(QDir(root.path()).removeRecursively()); }

    void links_data();
    void links();
    void onlyRegularFilesOpen();

private:
    QString path(const QString &name) const { return QDir(root.path()).filePath(name); }
    void write(const QString &name)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("bytes");
    }
    QTemporaryDir root;
};

void TestRegularFile::links_data()
{
    QTest::addColumn<QString>("link");   // made in data/ as "link"
    QTest::addColumn<bool>("leaves");
    QTest::newRow("to a file beside it") << "file" << false;
    QTest::newRow("to a file in a folder below") << "sub/file" << false;
    QTest::newRow("out and back in") << "../data/file" << false;
    QTest::newRow("to a file beside the folder") << "../elsewhere/file" << true;
    QTest::newRow("absolute, off the drive") << "/etc/passwd" << true;
    QTest::newRow("to nothing") << "missing" << true;
    QTest::newRow("to the folder itself") << "." << true;
    QTest::newRow("to another link that leaves") << "../moved/../elsewhere/file" << true;
}

void TestRegularFile::links()
{
    QFETCH(QString, link);
    QFETCH(bool, leaves);
    const QString at = path(QStringLiteral("data/link"));
    QVERIFY(QFile::link(link, at));
    QCOMPARE(linkLeavesFolder(at), leaves);
    // The same seen through the linked folder.
    QCOMPARE(linkLeavesFolder(path(QStringLiteral("moved/link"))), leaves);
    QVERIFY(!linkLeavesFolder(path(QStringLiteral("data/file"))));

    QFile f;
    const bool opens = QFileInfo(at).isFile();
    QCOMPARE(openRegularFile(f, at, QIODevice::ReadOnly, LinkRule::StayInFolder), opens && !leaves);
    QCOMPARE(openRegularFile(f, at, QIODevice::ReadOnly, LinkRule::Follow), opens);
    // Writing in place: never through a link that leaves, never creating
    // what a dangling link names.
    QCOMPARE(openRegularFile(f, at, QIODevice::ReadWrite, LinkRule::StayInFolder), opens && !leaves);
    f.close();
    QVERIFY(!QFile::exists(path(QStringLiteral("data/missing"))));
}

void TestRegularFile::onlyRegularFilesOpen()
{
    // A named pipe no one writes to: the usual open would wait for ever.
    const QString pipe = path(QStringLiteral("data/pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ::alarm(60); // should the open wait after all, the test fails rather than hangs
    QFile f;
    QVERIFY(!openRegularFile(f, pipe, QIODevice::ReadOnly));
    QVERIFY(!openRegularFile(f, pipe, QIODevice::ReadWrite));
    ::alarm(0);
    QVERIFY(!openRegularFile(f, path(QStringLiteral("data/sub")), QIODevice::ReadOnly));
    QVERIFY(!openRegularFile(f, QStringLiteral("/dev/null"), QIODevice::ReadOnly));
    QVERIFY(!openRegularFile(f, path(QStringLiteral("data/missing")), QIODevice::ReadOnly));

    QVERIFY(openRegularFile(f, path(QStringLiteral("moved/file")), QIODevice::ReadOnly, LinkRule::StayInFolder));
    QCOMPARE(f.readAll(), QByteArray("bytes"));
    QCOMPARE(f.size(), 5);
    // Writing in place creates a missing file.
    QVERIFY(openRegularFile(f, path(QStringLiteral("data/new")), QIODevice::ReadWrite, LinkRule::StayInFolder));
    QCOMPARE(f.write("x"), 1);
    f.close();
    QCOMPARE(QFileInfo(path(QStringLiteral("data/new"))).size(), 1);
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regular_file.moc"
