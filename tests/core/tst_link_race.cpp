// A second program on the drive keeps swapping the planner's files (and the
// backup folder) between links to files in the data folder and links to the
// user's own files elsewhere, while the planner saves, appends, overwrites,
// reads and rotates. Whatever the timing, nothing outside is ever opened,
// read, written, made or replaced: the folder that holds the user's files is
// watched with inotify for the whole run.

#include "data_paths.h"
#include "drive/whole_file.h"
#include "preferences.h"
#include "record_store.h"
#include "record_test_fixture.h"
#include "test_main.h"
#include "test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace tst_link_race {

namespace {

const QByteArray kOutside = "the user's own file, off the drive\n";

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// One name that the other program keeps swapping: a link made beside it
// under a name of its own, then renamed over it, so that the name always
// exists and is a link to one target or the other.
struct Swapped
{
    QByteArray name;    // the swapped name
    QByteArray spare;   // where the next link is made
    QByteArray inside;  // the link's text when it leads into the data folder
    QByteArray outside; // the link's text when it leads to the user's files
};

// The events that show the watched folder's files touched: opened, read,
// written, made, removed or renamed, the folder itself opened included.
constexpr uint32_t kTouched = IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE
                              | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// What inotify reported, as "name: mask" lines.
QStringList touches(int fd)
{
    QStringList seen;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return seen;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            seen << QStringLiteral("%1: %2")
                        .arg(event->len ? QString::fromLocal8Bit(event->name) : QStringLiteral("(folder)"))
                        .arg(event->mask, 0, 16);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace

class TestLinkRace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void nothingOutsideIsEverTouched();
};

void TestLinkRace::nothingOutsideIsEverTouched()
{
    RecordDrive d;
    const QDir data(d.paths.DataPath);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QDir user(home.path());
    // The user's files, and a folder of theirs for the backup folder's link.
    for (const char *name : {"Terms.txt", "Tasks.txt", "Notes.txt", "Preferences.ini", "share.txt",
                             "Tasks_backup1.txt"})
        writeFile(user.filePath(QLatin1String(name)), kOutside);
    // What the links lead to inside: the files as the planner keeps them.
    writeFile(data.filePath(QStringLiteral("Terms.kept")), termRec("1", "Spring"));
    writeFile(data.filePath(QStringLiteral("Tasks.kept")), taskRec(1));
    writeFile(data.filePath(QStringLiteral("Notes.kept")), noteRec(1, "1"));
    writeFile(data.filePath(QStringLiteral("Preferences.kept")), "StartDayofWeek=Monday\r\n");
    QVERIFY(data.mkdir(QStringLiteral("Backup.kept")));
    QVERIFY(QDir(d.paths.BackupPath).removeRecursively());
    // A folder the user chose for share files.
    const QString shares = QDir(d.drive.root()).filePath(QStringLiteral("shares"));
    QVERIFY(QDir().mkpath(shares));
    writeFile(QDir(shares).filePath(QStringLiteral("share.kept")), "old line\r\n");

    auto swapped = [](const QString &folder, const char *name, const QString &inside, const QString &outside) {
        return Swapped{QFile::encodeName(QDir(folder).filePath(QLatin1String(name))),
                       QFile::encodeName(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".swap"))),
                       QFile::encodeName(inside), QFile::encodeName(outside)};
    };
    const std::vector<Swapped> names = {
        swapped(d.paths.DataPath, "Terms.txt", QStringLiteral("Terms.kept"), user.filePath(QStringLiteral("Terms.txt"))),
        swapped(d.paths.DataPath, "Tasks.txt", QStringLiteral("Tasks.kept"), user.filePath(QStringLiteral("Tasks.txt"))),
        swapped(d.paths.DataPath, "Notes.txt", QStringLiteral("Notes.kept"), user.filePath(QStringLiteral("Notes.txt"))),
        swapped(d.paths.DataPath, "Preferences.ini", QStringLiteral("Preferences.kept"),
                user.filePath(QStringLiteral("Preferences.ini"))),
        swapped(d.paths.DataPath, "Backup", QStringLiteral("Backup.kept"), home.path()),
        swapped(data.filePath(QStringLiteral("Backup.kept")), "Tasks_backup1.txt", QStringLiteral("../Tasks.kept"),
                user.filePath(QStringLiteral("Tasks_backup1.txt"))),
        swapped(shares, "share.txt", QStringLiteral("share.kept"), user.filePath(QStringLiteral("share.txt"))),
    };
    for (const Swapped &s : names)
        QCOMPARE(::symlink(s.inside.constData(), s.name.constData()), 0);

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(home.path()).constData(), kTouched) >= 0);

    std::atomic<bool> stop{false};
    std::atomic<long> swaps{0};
    std::thread other([&] {
        for (long i = 0; !stop.load(std::memory_order_relaxed); ++i) {
            for (const Swapped &s : names) {
                ::unlink(s.spare.constData());
                if (::symlink((i % 2 ? s.outside : s.inside).constData(), s.spare.constData()) == 0
                    && ::rename(s.spare.constData(), s.name.constData()) == 0)
                    swaps.fetch_add(1, std::memory_order_relaxed);
            }
        }
    });

    // Rounds of everything the planner does with its files, at least
    // kRounds and until the other program has swapped more often than that
    // (on a busy machine its thread may start late or run seldom); each may
    // fail (a refused link), none may reach outside.
    constexpr int kRounds = 50;
    const QDeadlineTimer giveUp(std::chrono::minutes(5));
    int done = 0;
    RecordStore &store = d.store;
    store.terms.TermID.append(QStringLiteral("1"));
    store.terms.TermName.append(QStringLiteral("Spring"));
    store.terms.TermStart.append(QStringLiteral("2026/01/12"));
    store.terms.TermEnd.append(QStringLiteral("2026/05/29"));
    store.state(RecordFile::Tasks).next = 2;
    for (int round = 0; (round < kRounds || swaps.load() <= kRounds) && !giveUp.hasExpired(); ++round) {
        done += store.SaveTermsAndClasses();
        done += WritePreferences(d.paths.data(), somePreferences(QStringLiteral("Spring")));
        Preferences read;
        done += ReadPreferences(d.paths.data(), QSize(1280, 1024), read) == PreferencesReadResult::Complete;
        done += saveWholeFile(QDir(shares).filePath(QStringLiteral("share.txt")), QByteArray("a line\r\n"));
        done += saveTask(store, 2, 0); // an append
        done += saveTask(store, 1, 1); // an overwrite
        done += store.ReadNoteRecord(1);
        store.tasks.clear();
        done += store.LoadTasks();
        for (RecordFile file : {RecordFile::Terms, RecordFile::Tasks}) {
            store.state(file).refused = false;
            store.state(file).changed = true;
        }
        done += RotateBackups(d.paths, store);
        RemoveLeftoverSaveFiles(d.paths);
    }
    stop = true;
    other.join();

    const QStringList seen = touches(watch);
    ::close(watch);
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QStringLiteral(", "))));
    for (const char *name : {"Terms.txt", "Tasks.txt", "Notes.txt", "Preferences.ini", "share.txt",
                             "Tasks_backup1.txt"})
        QCOMPARE(readFile(user.filePath(QLatin1String(name))), kOutside);
    QCOMPARE(user.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), 6);
    // The other program did swap all along, and the planner did its work.
    QVERIFY2(swaps > kRounds, qPrintable(QStringLiteral("the other program swapped %1 times in 5 minutes").arg(swaps.load())));
    QVERIFY(done > 0);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestLinkRace)

} // namespace tst_link_race
#include "tst_link_race.moc"
