// The seven loaders and the note reader: each file is read a chunk of
// records at a time (record_reader.h), its load filter applied, and the
// listed fields' bytes kept as its layout (record_layout.h) has them.

#include "record_store.h"

#include "drive/folder.h"
#include "field_text.h"
#include "record_reader.h"

#include <QFile>
#include <algorithm>

namespace {

const QString kReading = QStringLiteral("reading");

using fieldtext::field;
using namespace recordreading;

// The file is open; its counter follows its size as it is read.
bool opened(const RecordReader &in, RecordFileState &state)
{
    if (!in.opened())
        return false;
    state.next = int(std::min<qint64>(in.records(), kMaxRecords)) + 1;
    return true;
}

// Ends the load of one file into `lists`, which held `before` records. Its
// remaining bytes are read: when a read fails nothing of the file stays in
// the lists, as if it had been read in one go before parsing. `parsed` is
// false when parsing stopped at a fault.
template<typename Kept, typename Lists>
bool endLoad(RecordReader &in, Kept &kept, Lists &lists, int before, bool parsed)
{
    kept.flush();
    if (!in.readRest()) {
        lists.truncate(before);
        return false;
    }
    return parsed && !in.overLimit();
}

} // namespace

int RecordStore::counterFromFile(RecordFile file) const
{
    const std::optional<FileStatus> status = m_paths.data().status(recordFileName(file));
    const qint64 size = status && status->regular ? status->size : 0;
    return int(std::min<qint64>(size / recordLength(file), kMaxRecords)) + 1;
}

bool RecordStore::beginLoad(std::initializer_list<RecordFile> files)
{
    // A data folder that is gone, or no longer the one its path names, is not
    // read at all, and its files refuse every write for the rest of the run.
    if (!dataFolderReady(m_paths)) {
        DirectoryErrorMessage();
        for (RecordFile file : files)
            state(file).refused = true;
        return false;
    }
    // The counters follow the files' sizes even when the load stops early, so
    // that no append can land on a stored record.
    for (RecordFile file : files)
        state(file).next = counterFromFile(file);
    return true;
}

bool RecordStore::failLoad(std::initializer_list<RecordFile> files, RecordFile failed)
{
    const std::optional<FileStatus> status = m_paths.data().status(recordFileName(failed));
    const bool overfull = status && status->regular && status->size / recordLength(failed) > kMaxRecords;
    // Read again after a failed save, the save's own box tells of it.
    if (m_readingBack)
        m_notReadBack.push_back(failed);
    else
        FileErrorMessage(recordFileName(failed), kReading,
                         overfull ? QStringLiteral("The file holds more than 32,767 records, more than the planner "
                                                   "can keep.")
                                  : QString());
    bool after = false;
    for (RecordFile file : files) {
        after = after || file == failed;
        if (after)
            state(file).refused = true;
    }
    return false;
}

bool RecordStore::readTermsFile()
{
    RecordReader in(m_readBuffer, RecordFile::Terms, m_paths);
    if (!opened(in, state(RecordFile::Terms)))
        return false;
    const int before = terms.count();
    terms.reserve(before + in.records());
    KeptRecords<keptBytesOf(kTermRecord)> kept;
    kept.fields(terms, kTermRecord);
    while (const char *rec = in.next())
        kept.add(rec);
    return endLoad(in, kept, terms, before, true);
}

bool RecordStore::readClassesFile()
{
    RecordReader in(m_readBuffer, RecordFile::Classes, m_paths);
    if (!opened(in, state(RecordFile::Classes)))
        return false;
    const int before = classes.count();
    classes.reserve(before + in.records());
    KeptRecords<keptBytesOf(kClassRecord)> kept;
    kept.fields(classes, kClassRecord);
    while (const char *rec = in.next())
        kept.add(rec);
    return endLoad(in, kept, classes, before, true);
}

bool RecordStore::readAssignmentsFile()
{
    RecordReader in(m_readBuffer, RecordFile::Assignments, m_paths);
    if (!opened(in, state(RecordFile::Assignments)))
        return false;

    // A live assignment is compared with every class in list order: a class
    // whose ID or term link is not a number fails the load once reached, and
    // the assignment is appended when a live class of the active term before
    // that point has its ClassLink. Once only, also when damaged files give
    // several such classes one ID: the lists stay within the records read.
    const int classCount = classes.count();
    int firstBadClass = 0;
    RecordNumberSet liveClassIds;
    for (int j = 1; j <= classCount; ++j) {
        int id = 0, termLink = 0;
        if (!classes.ClassID.recordNumberAt(j, id) || !classes.ClassTermLink.recordNumberAt(j, termLink)) {
            firstBadClass = j;
            break;
        }
        if (termLink == ActiveTermID && classes.ClassName.at(j) != kDeletedRecordMark)
            liveClassIds.insert(id);
    }

    const int before = assignments.count();
    AssignmentLists &a = assignments;
    KeptRecords<keptBytesOf(kAssignmentRecord)> kept;
    kept.fields(a, kAssignmentRecord);
    constexpr auto &description = kAssignmentRecord.field(&AssignmentLists::AssignmentDescription);
    constexpr auto &classLinkField = kAssignmentRecord.field(&AssignmentLists::AssignmentClassLink);
    while (const char *rec = in.next()) {
        if (isDeleted(rec, description) || classCount == 0)
            continue;
        int classLink = 0;
        if (!numberField(rec, classLinkField, classLink))
            return endLoad(in, kept, assignments, before, false);
        if (liveClassIds.contains(classLink))
            kept.add(rec);
        if (firstBadClass)
            return endLoad(in, kept, assignments, before, false);
    }
    return endLoad(in, kept, assignments, before, true);
}

bool RecordStore::readNotesFile()
{
    RecordReader in(m_readBuffer, RecordFile::Notes, m_paths);
    if (!opened(in, state(RecordFile::Notes)))
        return false;
    const int before = notes.count();
    notes.reserve(before + in.records());
    // Only the record number and the link are listed (the text is read on
    // demand): only the first ten bytes are kept.
    KeptRecords<keptBytesOf(kNoteRecord)> kept;
    kept.fields(notes, kNoteRecord);
    constexpr auto &linkField = kNoteRecord.field(&NoteLists::NoteLinkID);
    while (const char *rec = in.next()) {
        int link = 0;
        if (!numberField(rec, linkField, link))
            return endLoad(in, kept, notes, before, false);
        if (link != 0)
            kept.add(rec);
    }
    return endLoad(in, kept, notes, before, true);
}

bool RecordStore::readStudySessionsFile()
{
    RecordReader in(m_readBuffer, RecordFile::StudySessions, m_paths);
    if (!opened(in, state(RecordFile::StudySessions)))
        return false;

    // A session is compared with every loaded assignment in list order: an
    // assignment ID that is not a number fails the load once reached, and the
    // session is appended when an assignment before that has its link. Once
    // only, also when damaged files give several assignments one ID.
    const int assignmentCount = assignments.count();
    int firstBadAssignment = 0;
    RecordNumberSet assignmentIds;
    for (int j = 1; j <= assignmentCount; ++j) {
        int id = 0;
        if (!assignments.AssignmentID.recordNumberAt(j, id)) {
            firstBadAssignment = j;
            break;
        }
        assignmentIds.insert(id);
    }

    const int before = studySessions.count();
    StudySessionLists &s = studySessions;
    KeptRecords<keptBytesOf(kStudySessionRecord)> kept;
    kept.fields(s, kStudySessionRecord);
    constexpr auto &linkField = kStudySessionRecord.field(&StudySessionLists::StudySessionLinkID);
    while (const char *rec = in.next()) {
        if (fieldEquals(rec, linkField, "0") || assignmentCount == 0)
            continue;
        int link = 0;
        if (!numberField(rec, linkField, link))
            return endLoad(in, kept, studySessions, before, false);
        if (assignmentIds.contains(link))
            kept.add(rec);
        if (firstBadAssignment)
            return endLoad(in, kept, studySessions, before, false);
    }
    return endLoad(in, kept, studySessions, before, true);
}

bool RecordStore::readTasksFile()
{
    RecordReader in(m_readBuffer, RecordFile::Tasks, m_paths);
    if (!opened(in, state(RecordFile::Tasks)))
        return false;
    const int before = tasks.count();
    tasks.reserve(before + in.records());
    KeptRecords<keptBytesOf(kTaskRecord)> kept;
    kept.fields(tasks, kTaskRecord);
    constexpr auto &description = kTaskRecord.field(&TaskLists::TaskDescription);
    while (const char *rec = in.next()) {
        if (!isDeleted(rec, description))
            kept.add(rec);
    }
    return endLoad(in, kept, tasks, before, true);
}

bool RecordStore::readEventsFile()
{
    RecordReader in(m_readBuffer, RecordFile::Events, m_paths);
    if (!opened(in, state(RecordFile::Events)))
        return false;
    const int before = events.count();
    events.reserve(before + in.records());
    KeptRecords<keptBytesOf(kEventRecord)> kept;
    kept.fields(events, kEventRecord);
    constexpr auto &description = kEventRecord.field(&EventLists::EventDescription);
    while (const char *rec = in.next()) {
        if (!isDeleted(rec, description))
            kept.add(rec);
    }
    return endLoad(in, kept, events, before, true);
}

bool RecordStore::LoadTermsAndClasses()
{
    const auto files = {RecordFile::Terms, RecordFile::Classes};
    if (!beginLoad(files))
        return false;
    if (!readTermsFile())
        return failLoad(files, RecordFile::Terms);
    if (!readClassesFile())
        return failLoad(files, RecordFile::Classes);
    return true;
}

bool RecordStore::LoadAssignmentsNotesAndStudySessions()
{
    const auto files = {RecordFile::Assignments, RecordFile::Notes, RecordFile::StudySessions};
    if (!beginLoad(files))
        return false;
    if (!readAssignmentsFile())
        return failLoad(files, RecordFile::Assignments);
    if (!readNotesFile())
        return failLoad(files, RecordFile::Notes);
    if (!readStudySessionsFile())
        return failLoad(files, RecordFile::StudySessions);
    return true;
}

bool RecordStore::LoadTasks()
{
    const auto files = {RecordFile::Tasks};
    if (!beginLoad(files))
        return false;
    if (!readTasksFile())
        return failLoad(files, RecordFile::Tasks);
    return true;
}

bool RecordStore::LoadEvents()
{
    const auto files = {RecordFile::Events};
    if (!beginLoad(files))
        return false;
    if (!readEventsFile())
        return failLoad(files, RecordFile::Events);
    return true;
}

bool RecordStore::ReadNoteRecord(int recordNo)
{
    CurrentNote = NoteBuffer{};
    if (!dataFolderReady(m_paths)) {
        DirectoryErrorMessage();
        return false;
    }
    const int length = recordLength(RecordFile::Notes);
    QFile f;
    QByteArray record;
    bool ok = openForReading(f, m_paths, RecordFile::Notes) == Opened::File && recordNo >= 1
         && qint64(recordNo) * length <= f.size() && f.seek(qint64(recordNo - 1) * length);
    if (ok) {
        record = f.read(length);
        ok = record.size() == length;
    }
    if (!ok) {
        FileErrorMessage(recordFileName(RecordFile::Notes), kReading);
        return false;
    }
    const char *rec = record.constData();
    const auto read = [rec](const FieldLayout<NoteLists> &at) { return field(rec, at.offset, at.width); };
    CurrentNote.CurrentNoteRecordNo = read(kNoteRecord.field(&NoteLists::NoteRecordNo));
    CurrentNote.CurrentNoteLinkID = read(kNoteRecord.field(&NoteLists::NoteLinkID));
    CurrentNote.CurrentNoteText = read(kNoteRecord.longText());
    return true;
}
