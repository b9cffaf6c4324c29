// The fault library itself: each fault takes the call it names, and only it.

#include "fs_fault.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tst_fs_fault {

namespace {

// An fd open for writing on a new file in `dir`.
int openNew(const QDir &dir, const char *name)
{
    // O_TRUNC lets tests and data rows use the same name again in the shared folder: each starts
    // with an empty file.
    return ::open(QFile::encodeName(dir.filePath(QString::fromLatin1(name))).constData(),
                  O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    // The marker tells a file that cannot be opened from one that is there but empty, which
    // several tests below depend on.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Qt Test runs every slot on one object, so m_dir is shared and files stay from one test to the
// next. Each test arms its own FsFault, mostly limited to that folder, makes plain system calls or
// uses Qt's file classes, then checks the results, the counts and the bytes left on disk.
class TestFsFault : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        REQUIRE_FS_FAULT();
        QVERIFY(m_dir.isValid());
    }

    void nthWriteFailsWithTheChosenError_data();
    void nthWriteFailsWithTheChosenError();
    void shortWriteWritesHalf();
    void onwardFailsEveryLaterCall();
    void failingDriveFailsEveryLaterCallOfAnyKind();
    void syncsRenamesLinksAndTruncates();
    void pathFilterLimitsTheCounting();
    void openForWritingFails();
    void killEndsTheProcessAtTheCall();
    void malformedSpecArmsNothing();
    void environmentArmsAChildProcess();

private:
    QTemporaryDir m_dir;
};

void TestFsFault::nthWriteFailsWithTheChosenError_data()
{
    // The spec names a call, which one of its kind fails, and optionally the error, by name or by
    // number. `failing` and `error` repeat what the spec should mean, so the test need not parse
    // it.
    QTest::addColumn<QByteArray>("spec");
    QTest::addColumn<int>("failing");
    QTest::addColumn<int>("error");
    QTest::newRow("first, default error") << QByteArray("write:1") << 1 << ENOSPC;
    QTest::newRow("third, EIO") << QByteArray("write:3:EIO") << 3 << EIO;
    QTest::newRow("second, by number") << QByteArray("write:2:122") << 2 << EDQUOT;
}

void TestFsFault::nthWriteFailsWithTheChosenError()
{
    QFETCH(QByteArray, spec);
    QFETCH(int, failing);
    QFETCH(int, error);
    const QDir dir(m_dir.path());
    FsFault fault(spec.constData(), dir.path());
    QVERIFY(fault.armed());
    const int fd = openNew(dir, "a");
    QVERIFY(fd >= 0);
    for (int i = 1; i <= 4; ++i) {
        // A successful write leaves errno as it was, so without this reset the error of the failed
        // call would still be seen in the next round.
        errno = 0;
        const ssize_t n = ::write(fd, "abcd", 4);
        QCOMPARE(n, i == failing ? -1 : 4);
        QCOMPARE(errno, i == failing ? error : 0);
    }
    ::close(fd);
    // The failed call is counted too: four calls, one fault fired, and three writes of 4 bytes
    // make the 12 in the file.
    QCOMPARE(fault.calls("write"), 4);
    QCOMPARE(fault.fired(), 1);
    QCOMPARE(contents(dir.filePath(QStringLiteral("a"))).size(), 12);
}

void TestFsFault::shortWriteWritesHalf()
{
    const QDir dir(m_dir.path());
    {
        // A short write alone: QFile writes the rest in a second call.
        FsFault fault("short:1", dir.path());
        QFile f(dir.filePath(QStringLiteral("b")));
        // Unbuffered, so that the write calls happen inside f.write() and its result shows the
        // fault, rather than a later flush.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QCOMPARE(f.write("0123456789"), 10);
        f.close();
        // The first call takes 5 of the 10 bytes, the second the other 5.
        QCOMPARE(fault.calls("write"), 2);
        QCOMPARE(contents(f.fileName()), QByteArray("0123456789"));
    }
    {
        // A disk that fills up: half is written, then the rest fails.
        FsFault fault("short:1,write:2:ENOSPC", dir.path());
        QFile f(dir.filePath(QStringLiteral("c")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Only the full count is ruled out; how QFile reports a partly written block is left open.
        QVERIFY(f.write("0123456789") != 10);
        f.close();
        // The shortened write counts as a fired fault as well as the failed one.
        QCOMPARE(fault.fired(), 2);
        QCOMPARE(contents(f.fileName()), QByteArray("01234"));
    }
}

void TestFsFault::onwardFailsEveryLaterCall()
{
    const QDir dir(m_dir.path());
    // "2+" means the second call and those after it: the first fsync passes, the three in the loop
    // fail.
    FsFault fault("fsync:2+", dir.path());
    const int fd = openNew(dir, "d");
    QCOMPARE(::fsync(fd), 0);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(::fsync(fd), -1);
        // The spec names no error here; for fsync the default is EIO, while for write it is
        // ENOSPC.
        QCOMPARE(errno, EIO);
    }
    ::close(fd);
    QCOMPARE(fault.fired(), 3);
}

void TestFsFault::failingDriveFailsEveryLaterCallOfAnyKind()
{
    const QDir dir(m_dir.path());
    // "2*" starts at the second fsync like "2+", but from there on takes the other kinds of call
    // too. The writes of "a" and "b" come before it and pass.
    FsFault fault("fsync:2*:EIO", dir.path());
    const int fd = openNew(dir, "d");
    QCOMPARE(::write(fd, "a", 1), 1);
    QCOMPARE(::fsync(fd), 0);
    QCOMPARE(::write(fd, "b", 1), 1);
    QCOMPARE(::fsync(fd), -1);
    // From then on every call fails, whatever it is.
    QCOMPARE(::write(fd, "c", 1), -1);
    QCOMPARE(errno, EIO);
    QCOMPARE(::ftruncate(fd, 0), -1);
    QCOMPARE(::fsync(fd), -1);
    ::close(fd);
    // The fsync that set it off, then the write, the ftruncate and the last fsync.
    QCOMPARE(fault.fired(), 4);
    // "c" was refused, and so was the truncation that would have emptied the file.
    QCOMPARE(contents(dir.filePath(QStringLiteral("d"))), QByteArray("ab"));

    // Armed again, the calls pass.
    FsFault none("", dir.path());
    const int again = openNew(dir, "e");
    QCOMPARE(::write(again, "a", 1), 1);
    QCOMPARE(::fsync(again), 0);
    ::close(again);
}

void TestFsFault::syncsRenamesLinksAndTruncates()
{
    const QDir dir(m_dir.path());
    const QString target = dir.filePath(QStringLiteral("saved.txt"));
    {
        // A new file: QSaveFile commits by linking its unnamed file.
        FsFault fault("link:1:EIO", dir.path());
        QSaveFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("new");
        QVERIFY(!f.commit());
        QVERIFY(!QFile::exists(target));
    }
    QFile::remove(target);
    // With a file already at the target, the commit has to replace it and goes through rename
    // instead, so that is the call to fail. The old text must survive the failed save.
    QFile seed(target);
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write("old");
    seed.close();
    {
        FsFault fault("rename:1:EXDEV", dir.path());
        QSaveFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("new");
        QVERIFY(!f.commit());
        QCOMPARE(contents(target), QByteArray("old"));
        QCOMPARE(fault.fired(), 1);
    }
    {
        // Two faults in one spec, each counting its own kind of call: the fsync below passes and
        // does not use up the fdatasync fault.
        FsFault fault("fdatasync:1,truncate:1:EROFS", dir.path());
        const int fd = ::open(QFile::encodeName(target).constData(), O_RDWR | O_CLOEXEC);
        QCOMPARE(::fsync(fd), 0);
        QCOMPARE(::fdatasync(fd), -1);
        QCOMPARE(::ftruncate(fd, 1), -1);
        QCOMPARE(errno, EROFS);
        // Only the first truncate was to fail; this second one passes and cuts "old" to "o".
        QCOMPARE(::ftruncate(fd, 1), 0);
        ::close(fd);
        QCOMPARE(contents(target), QByteArray("o"));
        QCOMPARE(fault.calls("fsync"), 1);
        QCOMPARE(fault.calls("truncate"), 2);
    }
}

void TestFsFault::pathFilterLimitsTheCounting()
{
    const QDir dir(m_dir.path());
    QVERIFY(dir.mkdir(QStringLiteral("in")) && dir.mkdir(QStringLiteral("out")));
    // Every write under "in" fails, yet the one in its sibling folder "out" passes and is not even
    // counted, hence the single call below.
    FsFault fault("write:1+", dir.filePath(QStringLiteral("in")));
    const int outside = openNew(QDir(dir.filePath(QStringLiteral("out"))), "x");
    const int inside = openNew(QDir(dir.filePath(QStringLiteral("in"))), "x");
    QCOMPARE(::write(outside, "ok", 2), 2);
    QCOMPARE(::write(inside, "no", 2), -1);
    ::close(outside);
    ::close(inside);
    QCOMPARE(fault.calls("write"), 1);
    // Nor does a pipe count, whatever the filter.
    FsFault any("write:1+");
    int pipeFds[2];
    QCOMPARE(::pipe(pipeFds), 0);
    QCOMPARE(::write(pipeFds[1], "p", 1), 1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    QCOMPARE(any.calls("write"), 0);
}

void TestFsFault::openForWritingFails()
{
    const QDir dir(m_dir.path());
    const QString path = dir.filePath(QStringLiteral("ro.txt"));
    QFile seed(path);
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write("kept");
    seed.close();
    // The filter may be one file's path as well as a folder's.
    FsFault fault("openwrite:1+", path);
    QFile f(path);
    // Reading is not what the fault names: this open passes and stays out of the count, which ends
    // at 2 for the two opens below.
    QVERIFY(f.open(QIODevice::ReadOnly));
    f.close();
    QVERIFY(!f.open(QIODevice::ReadWrite));
    QCOMPARE(f.error(), QFileDevice::OpenError);
    // Append keeps QFile from truncating, so the old text would stay even if the open reached the
    // file.
    QVERIFY(!f.open(QIODevice::WriteOnly | QIODevice::Append));
    QCOMPARE(fault.calls("openwrite"), 2);
    QCOMPARE(contents(path), QByteArray("kept"));
}

void TestFsFault::killEndsTheProcessAtTheCall()
{
    const QDir dir(m_dir.path());
    // The fault kills the process that makes the call, so a child makes it and the test itself
    // lives to look at the outcome.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        FsFault fault("write:2:KILL", dir.path());
        const int fd = openNew(dir, "k");
        (void)!::write(fd, "one", 3);
        (void)!::write(fd, "two", 3);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGKILL);
    // The first write had already reached the file and outlives the process; the second was
    // stopped before it wrote anything.
    QCOMPARE(contents(dir.filePath(QStringLiteral("k"))), QByteArray("one"));
}

void TestFsFault::malformedSpecArmsNothing()
{
    // In turn: no call number, number zero, not a number, an unknown call, an unknown error name,
    // and a wrong separator. The last begins like a valid spec, but is refused as a whole.
    for (const char *spec : {"write", "write:0", "write:x", "flush:1", "write:1:ENOTANERROR", "write:1;fsync:1"}) {
        FsFault fault(spec, m_dir.path());
        QVERIFY2(!fault.armed(), spec);
        const int fd = openNew(QDir(m_dir.path()), "m");
        // An unarmed fault must also let calls through, not merely report itself unarmed.
        QCOMPARE(::write(fd, "m", 1), 1);
        ::close(fd);
    }
}

void TestFsFault::environmentArmsAChildProcess()
{
    // The library travels to a child through LD_PRELOAD and reads its faults
    // from the environment.
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("child.txt"));
    QProcess child;
    // Starts from the test's own environment, since LD_PRELOAD has to reach the child along with
    // the fault settings.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRINDLECOVE_FAULT"), QStringLiteral("write:1:ENOSPC"));
    env.insert(QStringLiteral("BRINDLECOVE_FAULT_PATH"), m_dir.path());
    env.insert(QStringLiteral("BRINDLECOVE_FAULT_LOG"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // The path is passed as $1 ("sh" fills $0), not pasted into the command, so blanks or quotes
    // in it cannot change what the shell runs.
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf hello > \"$1\""),
                                            QStringLiteral("sh"), file});
    QVERIFY(child.waitForFinished());
    // printf is the shell's last command, so its failed write becomes the exit code.
    QVERIFY(child.exitCode() != 0);
    const QByteArray logged = "fs_fault: write No space left on device on " + QFile::encodeName(file);
    QVERIFY(child.readAllStandardError().contains(logged));
    // The shell's redirection made the file before the write failed: it is there and empty, not
    // "<missing>".
    QCOMPARE(contents(file), QByteArray());
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestFsFault)

} // namespace tst_fs_fault
#include "tst_fs_fault.moc"
