// The loaders: each file is read a chunk of records at a time; the fields'
// bytes are kept, undecoded, in one block per file that its lists share.

#include "record_store.h"

#include "field_text.h"
#include "record_number.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const QString kReading = QStringLiteral("reading");

using fieldtext::field;
using fieldtext::lengthWithoutTrailingBlanks;
constexpr auto kText = FieldList::Decoding::Text;
constexpr auto kDate = FieldList::Decoding::Date;

// The field, trailing blanks removed, equals `text` (ASCII) exactly.
bool fieldEquals(const char *record, int offset, int width, const char *text)
{
    const int n = lengthWithoutTrailingBlanks(record + offset, width);
    return n == int(std::strlen(text)) && std::memcmp(record + offset, text, size_t(n)) == 0;
}

bool isDeleted(const char *record, int offset, int width)
{
    return fieldEquals(record, offset, width, "DELETED RECORD");
}

// The number in a field, read as encoding::toRecordNumber reads the decoded
// text.
bool numberField(const char *record, int offset, int width, int &value)
{
    return parseRecordNumberBytes(record + offset, width, value);
}

// Nothing past the last record a number can address is read; one record
// more tells that the file holds too many.
inline qint64 bytesToRead(qint64 fileSize, RecordFile file)
{
    return std::min<qint64>(fileSize, qint64(kMaxRecords + 1) * recordLength(file));
}

// Opens a record file for reading; a missing file is created empty first.
bool openForReading(QFile &f)
{
    if (!QFileInfo::exists(f.fileName())) {
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        f.close();
    }
    return !QFileInfo(f.fileName()).isDir() && f.open(QIODevice::ReadOnly);
}

// The read buffer holds this many bytes of whole records: small enough to
// stay in the processor's cache, large enough that reads are few.
constexpr int kChunkBytes = 256 * 1024;

// Reads a record file a chunk of whole records at a time into one reused
// buffer. Every byte up to bytesToRead() is read, trailing part of a record
// included, as a read of the whole file would; a load fails when any of it
// cannot be read.
class RecordReader
{
public:
    RecordReader(QByteArray &buffer, RecordFile file, const QString &path)
        : m_buffer(buffer), m_file(path), m_length(recordLength(file))
    {
        if (!openForReading(m_file)) {
            m_failed = true;
            return;
        }
        m_size = m_file.size();
        m_left = bytesToRead(m_size, file);
        m_records = int(std::min<qint64>(m_size / m_length, kMaxRecords));
        m_chunkRecords = std::max(1, kChunkBytes / m_length);
        const qsizetype bytes = qsizetype(m_chunkRecords) * m_length;
        if (m_buffer.size() < bytes)
            m_buffer = QByteArray(bytes, Qt::Uninitialized);
    }

    bool opened() const { return m_file.isOpen(); }
    qint64 size() const { return m_size; }
    // How many records are parsed: never beyond the 16-bit limit.
    int records() const { return m_records; }
    // More whole records than a record number can address.
    bool overLimit() const { return m_size / m_length > kMaxRecords; }

    // The next record, or nullptr after the last or when a read failed.
    const char *next()
    {
        if (m_inChunk == m_chunkCount && !readChunk())
            return nullptr;
        return m_buffer.constData() + qsizetype(m_inChunk++) * m_length;
    }

    // Reads what is left of the bytes the load reads; false when any read
    // failed.
    bool readRest()
    {
        while (!m_failed && m_left > 0)
            read(std::min<qint64>(m_left, m_buffer.size()));
        return !m_failed;
    }

private:
    bool readChunk()
    {
        const int count = std::min(m_chunkRecords, m_records - m_done);
        if (m_failed || count <= 0)
            return false;
        if (!read(qint64(count) * m_length))
            return false;
        m_done += count;
        m_chunkCount = count;
        m_inChunk = 0;
        return true;
    }

    bool read(qint64 bytes)
    {
        m_failed = m_file.read(m_buffer.data(), bytes) != bytes;
        m_left -= bytes;
        return !m_failed;
    }

    QByteArray &m_buffer;
    QFile m_file;
    int m_length;
    qint64 m_size = 0;
    qint64 m_left = 0;
    int m_records = 0;
    int m_chunkRecords = 1;
    int m_done = 0;
    int m_chunkCount = 0;
    int m_inChunk = 0;
    bool m_failed = false;
};

// The bytes of the fields of one file load, trailing blanks removed, packed
// one after the other into pieces that the lists of the file share. Pieces
// are of a size the allocator hands out again from memory already in use.
class TextBlock
{
public:
    struct Text
    {
        quint32 offset;
        int length;
    };

    // Records hold up to `bytesPerRecord` bytes of fields.
    explicit TextBlock(int bytesPerRecord)
        : m_pieceBytes(std::max(kPieceBytes, bytesPerRecord)), m_bytesPerRecord(bytesPerRecord)
    {
    }
    ~TextBlock()
    {
        if (m_piece)
            finishPiece();
    }
    TextBlock(const TextBlock &) = delete;
    TextBlock &operator=(const TextBlock &) = delete;

    // Makes room for the fields of one record: they go into the same piece.
    void beginRecord()
    {
        if (!m_piece || m_used + m_bytesPerRecord > m_pieceBytes)
            newPiece();
    }
    Text add(const char *record, int offset, int width)
    {
        const int n = lengthWithoutTrailingBlanks(record + offset, width);
        Q_ASSERT(m_piece && m_used + n <= m_pieceBytes);
        std::memcpy(m_data + m_used, record + offset, size_t(n));
        const Text text{quint32(m_used), n};
        m_used += n;
        return text;
    }
    void append(FieldList &list, Text text, FieldList::Decoding decoding = kText)
    {
        list.appendLoaded(m_shared, text.offset, text.length, decoding);
    }
    void append(FieldList &list, const char *record, int offset, int width,
                FieldList::Decoding decoding = kText)
    {
        append(list, add(record, offset, width), decoding);
    }

private:
    static constexpr int kPieceBytes = 64 * 1024 - 64;

    void newPiece()
    {
        if (m_piece)
            finishPiece();
        m_piece = std::make_shared<QByteArray>(m_pieceBytes, Qt::Uninitialized);
        m_shared = m_piece;
        m_data = m_piece->data();
        m_used = 0;
    }
    void finishPiece()
    {
        m_piece->truncate(m_used);
        m_piece->squeeze();
    }

    int m_pieceBytes;
    int m_bytesPerRecord;
    std::shared_ptr<QByteArray> m_piece;
    std::shared_ptr<const QByteArray> m_shared;
    char *m_data = nullptr;
    int m_used = 0;
};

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
template<typename Lists>
bool endLoad(RecordReader &in, Lists &lists, int before, bool parsed)
{
    if (!in.readRest()) {
        lists.truncate(before);
        return false;
    }
    return parsed && !in.overLimit();
}

} // namespace

bool RecordStore::beginLoad(std::initializer_list<RecordFile> files)
{
    // The counters follow the files' sizes even when the load stops early, so
    // that no append can land on a stored record.
    for (RecordFile file : files) {
        const QFileInfo info(m_paths.dataFile(recordFileName(file)));
        const qint64 size = info.isFile() ? info.size() : 0;
        state(file).next = int(std::min<qint64>(size / recordLength(file), kMaxRecords)) + 1;
    }
    if (!dataFolderReady(m_paths)) {
        DirectoryErrorMessage();
        for (RecordFile file : files)
            state(file).refused = true;
        return false;
    }
    return true;
}

bool RecordStore::failLoad(std::initializer_list<RecordFile> files, RecordFile failed)
{
    FileErrorMessage(recordFileName(failed), kReading);
    bool after = false;
    for (RecordFile file : files) {
        after = after || file == failed;
        if (after)
            state(file).refused = true;
    }
    return false;
}

bool RecordStore::loadTerms()
{
    RecordReader in(m_readBuffer, RecordFile::Terms, m_paths.dataFile(recordFileName(RecordFile::Terms)));
    if (!opened(in, state(RecordFile::Terms)))
        return false;
    TextBlock text(70);
    const int before = terms.count();
    terms.reserve(before + in.records());
    while (const char *rec = in.next()) {
        text.beginRecord();
        text.append(terms.TermID, rec, 0, 5);
        text.append(terms.TermName, rec, 5, 35);
        text.append(terms.TermStart, rec, 40, 15, kDate);
        text.append(terms.TermEnd, rec, 55, 15, kDate);
    }
    return endLoad(in, terms, before, true);
}

bool RecordStore::loadClasses()
{
    RecordReader in(m_readBuffer, RecordFile::Classes, m_paths.dataFile(recordFileName(RecordFile::Classes)));
    if (!opened(in, state(RecordFile::Classes)))
        return false;
    TextBlock text(575);
    const int before = classes.count();
    classes.reserve(before + in.records());
    while (const char *rec = in.next()) {
        text.beginRecord();
        text.append(classes.ClassID, rec, 0, 5);
        text.append(classes.ClassTermLink, rec, 5, 5);
        text.append(classes.ClassName, rec, 10, 25);
        text.append(classes.ClassForeColor, rec, 35, 20);
        text.append(classes.ClassBackColor, rec, 55, 20);
        text.append(classes.ClassNotes, rec, 75, 500);
    }
    return endLoad(in, classes, before, true);
}

bool RecordStore::loadAssignments()
{
    RecordReader in(m_readBuffer, RecordFile::Assignments,
                    m_paths.dataFile(recordFileName(RecordFile::Assignments)));
    if (!opened(in, state(RecordFile::Assignments)))
        return false;

    // A live assignment is compared with every class in list order: a class
    // whose ID or term link is not a number fails the load once reached, and
    // the assignment is appended once for each live class of the active term
    // with its ClassLink before that point.
    const int classCount = classes.count();
    int firstBadClass = 0;
    QHash<int, int> liveClassesById;
    liveClassesById.reserve(classCount);
    for (int j = 1; j <= classCount; ++j) {
        int id = 0, termLink = 0;
        if (!classes.ClassID.recordNumberAt(j, id) || !classes.ClassTermLink.recordNumberAt(j, termLink)) {
            firstBadClass = j;
            break;
        }
        if (termLink == ActiveTermID && classes.ClassName.at(j) != kDeletedRecordMark)
            ++liveClassesById[id];
    }

    TextBlock text(140);
    const int before = assignments.count();
    AssignmentLists &a = assignments;
    while (const char *rec = in.next()) {
        if (isDeleted(rec, 57, 50) || classCount == 0)
            continue;
        int classLink = 0;
        if (!numberField(rec, 10, 5, classLink))
            return endLoad(in, assignments, before, false);
        const int matches = liveClassesById.isEmpty() ? 0 : liveClassesById.value(classLink);
        if (matches > 0) {
            text.beginRecord();
            const TextBlock::Text recordNo = text.add(rec, 0, 5), id = text.add(rec, 5, 5),
                                  classLinkText = text.add(rec, 10, 5), date = text.add(rec, 15, 15),
                                  type = text.add(rec, 30, 10), difficulty = text.add(rec, 40, 10),
                                  estTime = text.add(rec, 50, 7), description = text.add(rec, 57, 50),
                                  done = text.add(rec, 107, 5), grade = text.add(rec, 112, 5),
                                  weight = text.add(rec, 117, 3), reminder = text.add(rec, 120, 20);
            for (int k = 0; k < matches; ++k) {
                text.append(a.AssignmentID, id);
                text.append(a.AssignmentRecordNo, recordNo);
                text.append(a.AssignmentClassLink, classLinkText);
                text.append(a.AssignmentDate, date, kDate);
                text.append(a.AssignmentType, type);
                text.append(a.AssignmentDifficulty, difficulty);
                text.append(a.AssignmentEstTime, estTime);
                text.append(a.AssignmentDescription, description);
                text.append(a.AssignmentDone, done);
                text.append(a.AssignmentGrade, grade);
                text.append(a.AssignmentWeight, weight);
                text.append(a.AssignmentReminder, reminder);
            }
        }
        if (firstBadClass)
            return endLoad(in, assignments, before, false);
    }
    return endLoad(in, assignments, before, true);
}

bool RecordStore::loadNotes()
{
    RecordReader in(m_readBuffer, RecordFile::Notes, m_paths.dataFile(recordFileName(RecordFile::Notes)));
    if (!opened(in, state(RecordFile::Notes)))
        return false;
    TextBlock text(10);
    const int before = notes.count();
    notes.reserve(before + in.records());
    while (const char *rec = in.next()) {
        int link = 0;
        if (!numberField(rec, 5, 5, link))
            return endLoad(in, notes, before, false);
        if (link == 0)
            continue;
        text.beginRecord();
        text.append(notes.NoteRecordNo, rec, 0, 5);
        text.append(notes.NoteLinkID, rec, 5, 5);
    }
    return endLoad(in, notes, before, true);
}

bool RecordStore::loadStudySessions()
{
    RecordReader in(m_readBuffer, RecordFile::StudySessions,
                    m_paths.dataFile(recordFileName(RecordFile::StudySessions)));
    if (!opened(in, state(RecordFile::StudySessions)))
        return false;

    // A session is compared with every loaded assignment in list order: an
    // assignment ID that is not a number fails the load once reached, and the
    // session is appended once for each assignment of its link before that.
    const int assignmentCount = assignments.count();
    int firstBadAssignment = 0;
    QHash<int, int> assignmentsById;
    assignmentsById.reserve(assignmentCount);
    for (int j = 1; j <= assignmentCount; ++j) {
        int id = 0;
        if (!assignments.AssignmentID.recordNumberAt(j, id)) {
            firstBadAssignment = j;
            break;
        }
        ++assignmentsById[id];
    }

    TextBlock text(35);
    const int before = studySessions.count();
    StudySessionLists &s = studySessions;
    while (const char *rec = in.next()) {
        if (fieldEquals(rec, 5, 5, "0") || assignmentCount == 0)
            continue;
        int link = 0;
        if (!numberField(rec, 5, 5, link))
            return endLoad(in, studySessions, before, false);
        const int matches = assignmentsById.isEmpty() ? 0 : assignmentsById.value(link);
        if (matches > 0) {
            text.beginRecord();
            const TextBlock::Text recordNo = text.add(rec, 0, 5), linkId = text.add(rec, 5, 5),
                                  length = text.add(rec, 10, 10), date = text.add(rec, 20, 15);
            for (int k = 0; k < matches; ++k) {
                text.append(s.StudySessionRecordNo, recordNo);
                text.append(s.StudySessionLinkID, linkId);
                text.append(s.StudySessionLength, length);
                text.append(s.StudySessionDate, date, kDate);
            }
        }
        if (firstBadAssignment)
            return endLoad(in, studySessions, before, false);
    }
    return endLoad(in, studySessions, before, true);
}

bool RecordStore::loadTasks()
{
    RecordReader in(m_readBuffer, RecordFile::Tasks, m_paths.dataFile(recordFileName(RecordFile::Tasks)));
    if (!opened(in, state(RecordFile::Tasks)))
        return false;
    TextBlock text(980);
    const int before = tasks.count();
    tasks.reserve(before + in.records());
    while (const char *rec = in.next()) {
        if (isDeleted(rec, 10, 60))
            continue;
        text.beginRecord();
        text.append(tasks.TaskRecordNo, rec, 0, 5);
        text.append(tasks.TaskID, rec, 5, 5);
        text.append(tasks.TaskDescription, rec, 10, 60);
        text.append(tasks.TaskDateExists, rec, 70, 5);
        text.append(tasks.TaskDate, rec, 75, 15, kDate);
        text.append(tasks.TaskType, rec, 90, 10);
        text.append(tasks.TaskPriority, rec, 100, 10);
        text.append(tasks.TaskDone, rec, 110, 5);
        text.append(tasks.TaskNotes, rec, 115, 845);
        text.append(tasks.TaskReminder, rec, 960, 20);
    }
    return endLoad(in, tasks, before, true);
}

bool RecordStore::loadEvents()
{
    RecordReader in(m_readBuffer, RecordFile::Events, m_paths.dataFile(recordFileName(RecordFile::Events)));
    if (!opened(in, state(RecordFile::Events)))
        return false;
    TextBlock text(980);
    const int before = events.count();
    events.reserve(before + in.records());
    while (const char *rec = in.next()) {
        if (isDeleted(rec, 25, 60))
            continue;
        text.beginRecord();
        text.append(events.EventRecordNo, rec, 0, 5);
        text.append(events.EventID, rec, 5, 5);
        text.append(events.EventDate, rec, 10, 15, kDate);
        text.append(events.EventDescription, rec, 25, 60);
        text.append(events.EventType, rec, 85, 10);
        text.append(events.EventTime, rec, 95, 10);
        text.append(events.EventRecurrence, rec, 105, 5);
        text.append(events.EventSameDate, rec, 110, 5);
        text.append(events.EventRepeatNumber, rec, 115, 10);
        text.append(events.EventRepeatDay, rec, 125, 10);
        text.append(events.EventRepeatDaily, rec, 135, 10);
        text.append(events.EventEnd, rec, 145, 5);
        text.append(events.EventEndDate, rec, 150, 15, kDate);
        text.append(events.EventNotes, rec, 165, 795);
        text.append(events.EventReminder, rec, 960, 20);
    }
    return endLoad(in, events, before, true);
}

bool RecordStore::LoadTermsAndClasses()
{
    const auto files = {RecordFile::Terms, RecordFile::Classes};
    if (!beginLoad(files))
        return false;
    if (!loadTerms())
        return failLoad(files, RecordFile::Terms);
    if (!loadClasses())
        return failLoad(files, RecordFile::Classes);
    return true;
}

bool RecordStore::LoadAssignmentsNotesAndStudySessions()
{
    const auto files = {RecordFile::Assignments, RecordFile::Notes, RecordFile::StudySessions};
    if (!beginLoad(files))
        return false;
    if (!loadAssignments())
        return failLoad(files, RecordFile::Assignments);
    if (!loadNotes())
        return failLoad(files, RecordFile::Notes);
    if (!loadStudySessions())
        return failLoad(files, RecordFile::StudySessions);
    return true;
}

bool RecordStore::LoadTasks()
{
    const auto files = {RecordFile::Tasks};
    if (!beginLoad(files))
        return false;
    if (!loadTasks())
        return failLoad(files, RecordFile::Tasks);
    return true;
}

bool RecordStore::LoadEvents()
{
    const auto files = {RecordFile::Events};
    if (!beginLoad(files))
        return false;
    if (!loadEvents())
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
    QFile f(m_paths.dataFile(recordFileName(RecordFile::Notes)));
    QByteArray record;
    bool ok = openForReading(f) && recordNo >= 1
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
    CurrentNote.CurrentNoteRecordNo = field(rec, 0, 5);
    CurrentNote.CurrentNoteLinkID = field(rec, 5, 5);
    CurrentNote.CurrentNoteText = field(rec, 50, 1450);
    return true;
}
