// The data folder or its Backup folder moved, renamed, replaced or deleted in
// a file manager while the planner runs: the folder held open is no longer
// the one the path names, and nothing is read from or written into either of
// them. The store's calls fail as they fail for a folder that cannot be
// entered, and go on failing for the rest of the run.

#include "data_paths.h"
#include "preferences.h"
#include "record_store.h"
#include "record_test_fixture.h"
#include "test_main.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <functional>
#include <sys/stat.h>

namespace tst_moved_data_folder {

namespace {

using Drive = RecordDrive;

const QString kDirectoryErrorTitle = QStringLiteral("Brindlecove - Directory Error");
const QString kDirectoryErrorText = QStringLiteral(
    "Error creating or changing the File Directory.\r\n\r\nDo not continue working. Exit and restart Brindlecove. "
    "If the error continues, see the Help for more information.");
const QByteArray kPreferences = "[Options]\r\nActiveTerm=Spring\r\nStartDayofWeek=Monday\r\n";

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Every file and folder below `root` with its bytes and permission bits.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> tree;
    const QDir base(root);
    std::function<void(const QString &)> walk = [&](const QString &path) {
        for (const QFileInfo &info :
             QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            struct stat st;
            ::lstat(QFile::encodeName(info.filePath()).constData(), &st);
            QByteArray entry = QByteArray::number(st.st_mode, 8) + ' ';
            if (info.isDir() && !info.isSymLink()) {
                walk(info.filePath());
            } else {
                QFile f(info.filePath());
                entry += f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
            }
            tree.insert(base.relativeFilePath(info.filePath()), entry);
        }
    };
    walk(root);
    return tree;
}

bool move(const QString &from, const QString &to) { return QDir().mkpath(QFileInfo(to).path()) && QDir().rename(from, to); }

// A drive as a student's may be after a term of work: every record file,
// Preferences.ini and backups, all loaded, Tasks.txt written in this run.
struct LoadedDrive : Drive
{
    LoadedDrive()
    {
        write(QStringLiteral("Terms.txt"), termRec("1", "Spring"));
        write(QStringLiteral("Classes.txt"), classRec("10", "1", "Math"));
        write(QStringLiteral("Assignments.txt"), assignmentRec(1, "10") + assignmentRec(2, "10"));
        write(QStringLiteral("Notes.txt"), noteRec(1, "1"));
        write(QStringLiteral("StudySessions.txt"), sessionRec(1, "1"));
        write(QStringLiteral("Tasks.txt"), taskRec(1) + taskRec(2));
        write(QStringLiteral("Events.txt"), eventRec(1));
        write(kPreferencesFileName, kPreferences);
        writeFile(paths.backupFile(QStringLiteral("Tasks_backup1.txt")), taskRec(1));
        store.ActiveTermID = 1;
        loaded = store.LoadTermsAndClasses() && store.LoadAssignmentsNotesAndStudySessions() && store.LoadTasks()
                 && store.LoadEvents();
        store.state(RecordFile::Tasks).changed = true;
    }
    QString documents() const { return drive.env().deviceDocumentPath; }
    QString at(const QString &relative) const { return QDir(documents()).filePath(relative); }
    bool loaded = false;
};

// What happens to the data folder in the file manager.
enum class Change {
    Renamed,          // Brindlecove/Data renamed to Data-old
    Trashed,          // moved to the Trash
    BaseRenamed,      // Brindlecove renamed
    Restored,         // renamed, and a restored copy put in its place
    EmptyInItsPlace,  // renamed, and an empty Data made in its place
    OtherLinkedThere, // renamed, and a link to another folder put in its place
    Deleted,          // deleted with all its files
    LinkedBack,       // moved elsewhere, and a link to it left in its place: still the same folder
};

// Applies `change` in the file manager's way.
bool apply(const LoadedDrive &d, Change change)
{
    const QString data = d.paths.DataPath;
    const QString old = d.at(QStringLiteral("Brindlecove/Data-old"));
    switch (change) {
    case Change::Renamed:
        return move(data, old);
    case Change::Trashed:
        return move(data, d.at(QStringLiteral(".Trash/files/Data")));
    case Change::BaseRenamed:
        return move(d.paths.BaseDataPath, d.at(QStringLiteral("Brindlecove-old")));
    case Change::Restored:
        // A copy from before the last records were added: other numbers.
        if (!move(data, old) || !QDir().mkpath(data + QStringLiteral("/Backup")))
            return false;
        writeFile(data + QStringLiteral("/Tasks.txt"), taskRec(1));
        writeFile(data + QStringLiteral("/Terms.txt"), termRec("1", "Spring"));
        writeFile(data + QStringLiteral("/Notes.txt"), noteRec(1, "1", "An older note"));
        writeFile(data + QStringLiteral("/Preferences.ini"), kPreferences);
        return true;
    case Change::EmptyInItsPlace:
        return move(data, old) && QDir().mkpath(data);
    case Change::OtherLinkedThere:
        return move(data, old) && QDir().mkpath(d.at(QStringLiteral("Other/Backup")))
               && QFile::link(d.at(QStringLiteral("Other")), data);
    case Change::Deleted:
        return QDir(data).removeRecursively();
    case Change::LinkedBack:
        return move(data, d.at(QStringLiteral("Elsewhere/Data")))
               && QFile::link(d.at(QStringLiteral("Elsewhere/Data")), data);
    }
    return false;
}

// One call of the store, or of the start-up and exit steps, that reads or
// writes the data folder. True when it succeeded.
enum class Call {
    AppendTask,
    OverwriteTask,
    AppendEvent,
    OverwriteAssignment,
    AppendNote,
    AppendStudySession,
    SaveTermsAndClasses,
    ReadNote,
    LoadTasks,
    ReloadHomework,
    RemoveLeftovers,
    RotateBackups,
};

bool perform(LoadedDrive &d, Call call)
{
    RecordStore &s = d.store;
    switch (call) {
    case Call::AppendTask:
        return saveTask(s, 3, 0);
    case Call::OverwriteTask:
        return saveTask(s, 2, 2);
    case Call::AppendEvent:
        s.CurrentEvent = EventBuffer{};
        s.CurrentEvent.CurrentEventRecordNo = s.CurrentEvent.CurrentEventID = QStringLiteral("2");
        s.CurrentEvent.CurrentEventDescription = QStringLiteral("Essay due Friday");
        s.CurrentEvent.CurrentEventDate = s.CurrentEvent.CurrentEventEndDate = QDate(2008, 3, 28);
        return s.SaveEventRecord(0);
    case Call::OverwriteAssignment:
        s.CurrentAssignment = AssignmentBuffer{};
        s.CurrentAssignment.CurrentAssignmentRecordNo = s.CurrentAssignment.CurrentAssignmentID = QStringLiteral("1");
        s.CurrentAssignment.CurrentAssignmentDescription = QStringLiteral("Essay");
        s.CurrentAssignment.CurrentAssignmentDate = QDate(2008, 3, 28);
        return s.SaveAssignmentRecord(1);
    case Call::AppendNote:
        s.CurrentNote = NoteBuffer{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("Outline first")};
        return s.SaveNoteRecord(0);
    case Call::AppendStudySession:
        s.StudySessionWork.StudySessionWorkRecordNo.append(QStringLiteral("2"));
        s.StudySessionWork.StudySessionWorkLinkID.append(QStringLiteral("2"));
        s.StudySessionWork.StudySessionWorkLength.append(QStringLiteral("00 : 30"));
        s.StudySessionWork.StudySessionWorkDate.append(QStringLiteral("2008/03/21"));
        return s.SaveStudySessionRecord(0, s.StudySessionWork.count());
    case Call::SaveTermsAndClasses:
        return s.SaveTermsAndClasses();
    case Call::ReadNote:
        return s.ReadNoteRecord(1);
    case Call::LoadTasks:
        s.tasks.clear();
        return s.LoadTasks();
    case Call::ReloadHomework:
        s.assignments.clear();
        s.studySessions.clear();
        return s.ReloadAssignmentsAndStudySessionsKeepingNotes();
    case Call::RemoveLeftovers:
        return RemoveLeftoverSaveFiles(d.paths) > 0;
    case Call::RotateBackups:
        return RotateBackups(d.paths, s);
    }
    return false;
}

// The calls that report a refusal with the directory error; the others fail
// silently (start-up's cleaning and exit's rotation show nothing).
bool showsMessage(Call call) { return call != Call::RemoveLeftovers && call != Call::RotateBackups; }

struct StoreState
{
    std::vector<int> counters;
    std::vector<bool> changed;
    std::vector<quint64> stamps;
};

StoreState stateOf(const RecordStore &s)
{
    StoreState state;
    for (int i = 0; i < kRecordFileCount; ++i) {
        state.counters.push_back(s.state(RecordFile(i)).next);
        state.changed.push_back(s.state(RecordFile(i)).changed);
    }
    state.stamps = s.contentStamps();
    return state;
}

} // namespace

class TestMovedDataFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void everyCallRefusesAMovedDataFolder_data();
    void everyCallRefusesAMovedDataFolder();
    void refusalLastsForTheRun();
    void movedBackupFolderGetsNoRotation_data();
    void movedBackupFolderGetsNoRotation();
    void copiesKeepTheFilesPermissions_data();
    void copiesKeepTheFilesPermissions();
};

void TestMovedDataFolder::everyCallRefusesAMovedDataFolder_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Call>("call");
    const std::pair<const char *, Change> changes[] = {
        {"renamed", Change::Renamed},
        {"moved to the trash", Change::Trashed},
        {"base folder renamed", Change::BaseRenamed},
        {"restored copy in its place", Change::Restored},
        {"empty folder in its place", Change::EmptyInItsPlace},
        {"link to another folder in its place", Change::OtherLinkedThere},
        {"deleted", Change::Deleted},
        {"moved with a link to it left in its place", Change::LinkedBack},
    };
    const std::pair<const char *, Call> calls[] = {
        {"append task", Call::AppendTask},
        {"overwrite task", Call::OverwriteTask},
        {"append event", Call::AppendEvent},
        {"overwrite assignment", Call::OverwriteAssignment},
        {"append note", Call::AppendNote},
        {"append study session", Call::AppendStudySession},
        {"terms and classes whole", Call::SaveTermsAndClasses},
        {"read note", Call::ReadNote},
        {"load tasks", Call::LoadTasks},
        {"reload homework", Call::ReloadHomework},
        {"start-up cleaning", Call::RemoveLeftovers},
        {"rotation at exit", Call::RotateBackups},
    };
    for (const auto &[changeName, change] : changes) {
        for (const auto &[callName, call] : calls)
            QTest::addRow("%s: %s", changeName, callName) << change << call;
    }
}

void TestMovedDataFolder::everyCallRefusesAMovedDataFolder()
{
    QFETCH(Change, change);
    QFETCH(Call, call);
    LoadedDrive d;
    QVERIFY(d.loaded);
    // Leftovers of an interrupted save, which start-up's cleaning removes.
    writeFile(d.path(QStringLiteral("Terms.txt.saving-AbC123")), "partial");
    writeFile(d.paths.backupFile(QStringLiteral("Tasks.txt.saving-AbC123")), "partial");
    const StoreState before = stateOf(d.store);
    QVERIFY(apply(d, change));
    const QMap<QString, QByteArray> drive = snapshot(d.documents());

    const bool ok = perform(d, call);

    if (change == Change::LinkedBack) {
        // The path still leads to the folder held: everything works.
        QVERIFY(ok);
        QCOMPARE(d.messages.count(), 0);
        return;
    }
    QVERIFY(!ok);
    if (showsMessage(call)) {
        QCOMPARE(d.messages.count(), 1);
        QCOMPARE(d.messages.last().title, kDirectoryErrorTitle);
        QCOMPARE(d.messages.last().text, kDirectoryErrorText);
        QCOMPARE(d.messages.last().icon, MessageIcon::Exclamation);
    } else {
        QCOMPARE(d.messages.count(), 0);
    }
    // Counters and changed flags as they were; the lists too, but where a
    // loader's caller emptied them first.
    const StoreState after = stateOf(d.store);
    QCOMPARE(after.counters, before.counters);
    QCOMPARE(after.changed, before.changed);
    if (call == Call::LoadTasks)
        QCOMPARE(d.store.tasks.count(), 0);
    else if (call == Call::ReloadHomework)
        QCOMPARE(d.store.assignments.count() + d.store.studySessions.count() + d.store.notes.count(), 0);
    else
        QCOMPARE(after.stamps, before.stamps);
    if (call == Call::ReadNote)
        QVERIFY(d.store.CurrentNote.CurrentNoteText.isEmpty());

    // Not a byte written, made or removed anywhere on the drive: not in the
    // moved folder, not in what is now at its path.
    QCOMPARE(snapshot(d.documents()), drive);
}

void TestMovedDataFolder::refusalLastsForTheRun()
{
    LoadedDrive d;
    QVERIFY(d.loaded);
    const QString old = d.at(QStringLiteral("Brindlecove/Data-old"));
    QVERIFY(move(d.paths.DataPath, old));
    QVERIFY(!saveTask(d.store, 3, 0));
    QVERIFY(move(old, d.paths.DataPath));

    // Back in its place, the folder stays refused: once found moved, what the
    // path names is never trusted again in this run.
    const QByteArray tasks = d.read(QStringLiteral("Tasks.txt"));
    QVERIFY(!saveTask(d.store, 3, 0));
    QVERIFY(!d.store.SaveTermsAndClasses());
    QVERIFY(!RotateBackups(d.paths, d.store));
    QCOMPARE(d.messages.count(), 3);
    QCOMPARE(d.messages.last().text, kDirectoryErrorText);
    QCOMPARE(d.read(QStringLiteral("Tasks.txt")), tasks);
    QVERIFY(!QFileInfo::exists(d.paths.backupFile(QStringLiteral("Tasks_backup2.txt"))));

    // Every copy of the paths shares the refusal; the next start opens the
    // folder afresh and works.
    RecordStore other(d.paths);
    QVERIFY(!saveTask(other, 3, 0));
    DataPaths next;
    QVERIFY(InitDataPaths(d.drive.env(), next));
    RecordStore restarted(next);
    QVERIFY(restarted.LoadTasks());
    QVERIFY(saveTask(restarted, 3, 0));
    QCOMPARE(d.read(QStringLiteral("Tasks.txt")).size(), 3000);
}

enum class BackupChange { Renamed, MovedOut, Replaced, Deleted, LinkedInside };

void TestMovedDataFolder::movedBackupFolderGetsNoRotation_data()
{
    QTest::addColumn<BackupChange>("change");
    QTest::newRow("renamed") << BackupChange::Renamed;
    QTest::newRow("moved out of the data folder") << BackupChange::MovedOut;
    QTest::newRow("another folder in its place") << BackupChange::Replaced;
    QTest::newRow("deleted") << BackupChange::Deleted;
    QTest::newRow("moved, a link inside the data folder left in its place") << BackupChange::LinkedInside;
}

void TestMovedDataFolder::movedBackupFolderGetsNoRotation()
{
    QFETCH(BackupChange, change);
    LoadedDrive d;
    QVERIFY(d.loaded);
    writeFile(d.paths.backupFile(QStringLiteral("Tasks.txt.saving-AbC123")), "partial");
    const QString backup = d.paths.BackupPath;
    const QString moved = d.paths.dataFile(QStringLiteral("Backup-old"));
    switch (change) {
    case BackupChange::Renamed:
        QVERIFY(move(backup, moved));
        break;
    case BackupChange::MovedOut:
        QVERIFY(move(backup, d.at(QStringLiteral("Backup"))));
        break;
    case BackupChange::Replaced:
        QVERIFY(move(backup, moved));
        QVERIFY(QDir().mkpath(backup));
        writeFile(QDir(backup).filePath(QStringLiteral("Tasks_backup1.txt")), "restored");
        break;
    case BackupChange::Deleted:
        QVERIFY(QDir(backup).removeRecursively());
        break;
    case BackupChange::LinkedInside:
        QVERIFY(move(backup, moved));
        QVERIFY(QFile::link(QStringLiteral("Backup-old"), backup));
        break;
    }
    const QMap<QString, QByteArray> drive = snapshot(d.documents());

    const bool leftoversGone = RemoveLeftoverSaveFiles(d.paths) == 1;
    const bool rotated = RotateBackups(d.paths, d.store);

    QCOMPARE(d.messages.count(), 0);
    if (change == BackupChange::LinkedInside) {
        // The path leads to the folder held: rotated as ever.
        QVERIFY(leftoversGone && rotated);
        QCOMPARE(d.read(QStringLiteral("Backup-old/Tasks_backup1.txt")), taskRec(1) + taskRec(2));
        return;
    }
    QVERIFY(!leftoversGone);
    QVERIFY(!rotated);
    QCOMPARE(snapshot(d.documents()), drive);
    // The data folder itself is still written: only the rotation is refused.
    QVERIFY(saveTask(d.store, 3, 0));
}

void TestMovedDataFolder::copiesKeepTheFilesPermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("private 0600") << 0600;
    QTest::newRow("group 0640") << 0640;
    QTest::newRow("read-only 0444") << 0444;
}

void TestMovedDataFolder::copiesKeepTheFilesPermissions()
{
    QFETCH(int, mode);
    const mode_t was = ::umask(022);
    // In octal, as a reader of the failure expects it.
    auto modeOf = [](const QString &path) {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? QString::number(st.st_mode & 07777, 8)
                                                                     : QStringLiteral("missing");
    };
    const QString expected = QString::number(mode, 8);
    {
        LoadedDrive d;
        QVERIFY(d.loaded);
        const QString tasks = d.path(QStringLiteral("Tasks.txt"));
        QCOMPARE(::chmod(QFile::encodeName(tasks).constData(), mode_t(mode)), 0);

        // Every generation is a copy of the file as private as it is.
        QVERIFY(RotateBackups(d.paths, d.store));
        QVERIFY(RotateBackups(d.paths, d.store));
        for (int generation = 1; generation <= 2; ++generation)
            QCOMPARE(modeOf(d.paths.backupFile(QStringLiteral("Tasks_backup%1.txt").arg(generation))), expected);

        // A whole-file save keeps the bits of the file it replaces (a file
        // without write permission is never replaced).
        if (mode & 0200) {
            const QString terms = d.path(QStringLiteral("Terms.txt"));
            QCOMPARE(::chmod(QFile::encodeName(terms).constData(), mode_t(mode)), 0);
            QCOMPARE(::chmod(QFile::encodeName(d.path(kPreferencesFileName)).constData(), mode_t(mode)), 0);
            QVERIFY(d.store.SaveTermsAndClasses());
            QVERIFY(WritePreferences(d.paths.data(), somePreferences(QStringLiteral("Spring"))));
            QCOMPARE(modeOf(terms), expected);
            QCOMPARE(modeOf(d.path(kPreferencesFileName)), expected);
        }

        // A new file takes the umask, read right.
        ::umask(027);
        QVERIFY(QFile::remove(d.path(kPreferencesFileName)));
        QVERIFY(WritePreferences(d.paths.data(), somePreferences(QStringLiteral("Spring"))));
        QCOMPARE(modeOf(d.path(kPreferencesFileName)), QStringLiteral("640"));
        QCOMPARE(::umask(027), mode_t(027));
    }
    ::umask(was);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestMovedDataFolder)

} // namespace tst_moved_data_folder
#include "tst_moved_data_folder.moc"
