// Fuzzes the record loaders. An input is up to seven record files, Terms.txt
// to Events.txt in the store's order, separated by the marker "=@FILE@=" (a
// file after the last piece is missing). Each run writes them into a fresh
// data folder and loads them as the planner does at start-up, makes a term
// active (reloading its homework), reads the notes of the index, and reads
// every loaded field.

#include "active_term.h"
#include "data_paths.h"
#include "record_store.h"
#include "services/message_service.h"
#include "values/clock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr QByteArrayView kMarker("=@FILE@=");

class SilentMessages : public MessageService
{
public:
    MessageAnswer show(const MessageRequest &request) override
    {
        return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
};

// In memory where the system offers it: every run writes seven files.
QString temporaryFolder()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
}

struct Setting
{
    QTemporaryDir root{QDir(temporaryFolder()).filePath(QStringLiteral("brindlecove-fuzz-XXXXXX"))};
    DataPaths paths;
    SilentMessages messages;
    FixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 30))};

    Setting()
    {
        if (!root.isValid())
            std::abort();
        U3Environment env;
        env.hostExecPath = root.filePath(QStringLiteral("host"));
        env.deviceExecPath = root.filePath(QStringLiteral("exec"));
        env.deviceDocumentPath = root.path();
        MessageService::install(&messages);
        Clock::install(&clock);
        if (!InitDataPaths(env, paths))
            std::abort();
    }
};

Setting &setting()
{
    static Setting s;
    return s;
}

template<typename Lists, typename... Fields>
void readAll(const Lists &lists, Fields... fields)
{
    for (int i = 1; i <= lists.count(); ++i)
        for (const FieldList *list : {&(lists.*fields)...})
            (void)list->at(i).size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Setting &s = setting();
    QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (int f = 0; f < kRecordFileCount; ++f) {
        // A new file each time: cutting a file short and writing it again
        // makes some file systems write it to the disk at once.
        const QString path = s.paths.dataFile(recordFileName(RecordFile(f)));
        QFile::remove(path);
        if (input.isNull())
            continue;
        const qsizetype cut = input.indexOf(kMarker);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            std::abort();
        file.write(input.data(), cut < 0 ? input.size() : cut);
        file.close();
        input = cut < 0 ? QByteArrayView() : input.sliced(cut + kMarker.size());
    }

    RecordStore store(s.paths);
    store.LoadTermsAndClasses();
    store.LoadAssignmentsNotesAndStudySessions();
    store.LoadTasks();
    store.LoadEvents();
    // The term the preferences would name: the first one, then none.
    SetActiveTerm(store, store.terms.count() > 0 ? store.terms.TermName.at(1) : QString());
    SetActiveTerm(store, QStringLiteral("no such term"));

    for (int i = 1; i <= store.notes.count() && i <= 16; ++i) {
        int recordNo = 0;
        if (encoding::toRecordNumber(store.notes.NoteRecordNo.at(i), recordNo))
            store.ReadNoteRecord(recordNo);
    }
    for (int recordNo : {0, -1, 1, store.NextNoteRecord(), 32767})
        store.ReadNoteRecord(recordNo);

    readAll(store.terms, &TermLists::TermID, &TermLists::TermName, &TermLists::TermStart, &TermLists::TermEnd);
    readAll(store.classes, &ClassLists::ClassID, &ClassLists::ClassTermLink, &ClassLists::ClassName,
            &ClassLists::ClassForeColor, &ClassLists::ClassBackColor, &ClassLists::ClassNotes);
    readAll(store.assignments, &AssignmentLists::AssignmentRecordNo, &AssignmentLists::AssignmentID,
            &AssignmentLists::AssignmentClassLink, &AssignmentLists::AssignmentDate,
            &AssignmentLists::AssignmentType, &AssignmentLists::AssignmentDifficulty,
            &AssignmentLists::AssignmentEstTime, &AssignmentLists::AssignmentDescription,
            &AssignmentLists::AssignmentDone, &AssignmentLists::AssignmentGrade, &AssignmentLists::AssignmentWeight,
            &AssignmentLists::AssignmentReminder);
    readAll(store.studySessions, &StudySessionLists::StudySessionRecordNo, &StudySessionLists::StudySessionLinkID,
            &StudySessionLists::StudySessionLength, &StudySessionLists::StudySessionDate);
    readAll(store.notes, &NoteLists::NoteRecordNo, &NoteLists::NoteLinkID);
    readAll(store.tasks, &TaskLists::TaskRecordNo, &TaskLists::TaskID, &TaskLists::TaskDescription,
            &TaskLists::TaskDateExists, &TaskLists::TaskDate, &TaskLists::TaskType, &TaskLists::TaskPriority,
            &TaskLists::TaskDone, &TaskLists::TaskNotes, &TaskLists::TaskReminder);
    readAll(store.events, &EventLists::EventRecordNo, &EventLists::EventID, &EventLists::EventDate,
            &EventLists::EventDescription, &EventLists::EventType, &EventLists::EventTime,
            &EventLists::EventRecurrence, &EventLists::EventSameDate, &EventLists::EventRepeatNumber,
            &EventLists::EventRepeatDay, &EventLists::EventRepeatDaily, &EventLists::EventEnd,
            &EventLists::EventEndDate, &EventLists::EventNotes, &EventLists::EventReminder);

    // The lists never pass what a record number can address.
    for (int count : {store.terms.count(), store.classes.count(), store.assignments.count(),
                      store.studySessions.count(), store.notes.count(), store.tasks.count(), store.events.count()}) {
        if (count > kMaxRecords)
            std::abort();
    }
    return 0;
}
