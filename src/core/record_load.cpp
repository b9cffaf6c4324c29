// The loaders: each file is read a chunk of records at a time; the fields'
// bytes are kept, undecoded, in one block per file that its lists share.

#include "record_store.h"

#include "drive/folder.h"
#include "field_text.h"
#include "record_number.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

const QString kReading = QStringLiteral("reading");

using fieldtext::field;
using fieldtext::lengthWithoutTrailingBlanks;
constexpr auto kText = FieldList::Decoding::Text;
constexpr auto kDate = FieldList::Decoding::Date;

// The field, trailing blanks removed, equals `text` (ASCII) exactly.
bool fieldEquals(const char *record, int offset, int width, const char *text)
{
    const int n = int(std::strlen(text));
    return n <= width && std::memcmp(record + offset, text, size_t(n)) == 0
        && lengthWithoutTrailingBlanks(record + offset, width) == n;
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

// A set of the numbers a record number field can read as (-32,768 to
// 32,767: see parseRecordNumber), one bit each.
class RecordNumberSet
{
public:
    void insert(int n)
    {
        const unsigned i = index(n);
        m_bits[i >> 6] |= quint64(1) << (i & 63);
    }
    bool contains(int n) const
    {
        const unsigned i = index(n);
        return (m_bits[i >> 6] >> (i & 63)) & 1;
    }

private:
    static unsigned index(int n)
    {
        Q_ASSERT(n >= -32768 && n <= 32767);
        return unsigned(n + 32768);
    }
    std::array<quint64, 65536 / 64> m_bits{};
};

// Nothing past the last record a number can address is read; one record
// more tells that the file holds too many.
inline qint64 bytesToRead(qint64 fileSize, RecordFile file)
{
    return std::min<qint64>(fileSize, qint64(kMaxRecords + 1) * recordLength(file));
}

// Opens a record file of the data folder for reading. A missing file is
// made empty where the data folder can be written (dataFolderNotWritable),
// and reads as empty where it cannot: nothing is made in a folder the
// planner named as one it cannot save in, and the first record saved makes
// the file. One that could not be made (a drive out of space or out of the
// space allowed to the user) reads as empty too, and is kept to be named
// with why (DataPaths::noteFailedWrite): nothing was read, so it is no read
// error. A dangling link is not missing: it is refused. Only a regular
// file in the data folder is read: a link that leads out of it, a named
// pipe or a device fails the load.
enum class Opened { File, Missing, Failed };
Opened openForReading(QFile &f, const DataPaths &paths, RecordFile file)
{
    const Folder &data = paths.data();
    const QString name = recordFileName(file);
    if (data.openFile(f, name, QIODevice::ReadOnly))
        return Opened::File;
    struct stat st;
    const bool missing = data.isOpen()
                         && ::fstatat(data.descriptor(), QFile::encodeName(name).constData(), &st,
                                      AT_SYMLINK_NOFOLLOW) != 0
                         && errno == ENOENT;
    if (!missing)
        return Opened::Failed;
    const int unwritable = dataFolderWriteError(paths);
    if (!unwritable && data.openFile(f, name, QIODevice::ReadOnly, true))
        return Opened::File;
    if (!unwritable && errno == EEXIST) // something came in its place meanwhile
        return Opened::Failed;
    paths.noteFailedWrite(FailedWrites::What::RecordFile, name, unwritable ? unwritable : errno);
    return Opened::Missing;
}

// A file is read this many bytes of whole records at a time into one reused
// buffer: few reads, and a buffer that stays in the processor's cache.
constexpr int kChunkBytes = 120 * 1024;

// Reads a record file a chunk of whole records at a time. Every byte up to
// bytesToRead() is read, trailing part of a record included, as a read of
// the whole file would; a load fails when any of it cannot be read.
class RecordReader
{
public:
    RecordReader(QByteArray &buffer, RecordFile file, const DataPaths &paths)
        : m_buffer(buffer), m_length(recordLength(file))
    {
        switch (openForReading(m_file, paths, file)) {
        case Opened::File:
            break;
        case Opened::Missing:
            m_missing = true; // no records
            return;
        case Opened::Failed:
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

    bool opened() const { return m_file.isOpen() || m_missing; }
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
            read(std::min<qint64>(m_left, qint64(m_chunkRecords) * m_length));
        return !m_failed;
    }

private:
    bool readChunk()
    {
        const int count = std::min(m_chunkRecords, m_records - m_done);
        if (m_failed || count <= 0 || !read(qint64(count) * m_length))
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
    bool m_missing = false;
};

// Which bytes of a listed record are kept: its first `head` bytes as they
// are, then the `tailWidth` bytes from `tail` on, then the long text field at
// `text` (`textWidth` bytes) without its trailing blanks. The other bytes
// belong to no listed field.
struct KeptBytes
{
    int head;
    int tail = 0;
    int tailWidth = 0;
    int text = 0;
    int textWidth = 0;

    constexpr int most() const { return head + tailWidth + textWidth; }
};

// The kept bytes of the records a load lists, one record after the other in
// blocks that the lists of the file share, and the lists' items referring to
// them. A block is about the size of the read buffer: the allocator hands
// such blocks out again from memory already in use. Items are appended a
// block at a time; flush() appends those not yet appended.
template<KeptBytes m_kept>
class KeptRecords
{
public:
    KeptRecords() = default;
    ~KeptRecords()
    {
        Q_ASSERT(m_count == 0);
        if (m_bytes)
            finishBlock();
    }
    KeptRecords(const KeptRecords &) = delete;
    KeptRecords &operator=(const KeptRecords &) = delete;

    // The field at `offset` of a record (as laid out in its file) is listed
    // in `list`.
    void field(FieldList &list, int offset, int width, FieldList::Decoding decoding = kText)
    {
        m_fields.append(Field{&list, offset, width, decoding});
    }

    // Keeps a record.
    void add(const char *record)
    {
        if (!m_bytes || m_used + m_kept.most() > m_blockBytes)
            newBlock();
        Q_ASSERT(m_count < kMostInBlock);
        char *to = m_data + m_used;
        std::memcpy(to, record, size_t(m_kept.head));
        to += m_kept.head;
        if constexpr (m_kept.tailWidth > 0) {
            std::memcpy(to, record + m_kept.tail, size_t(m_kept.tailWidth));
            to += m_kept.tailWidth;
        }
        quint16 textLength = 0;
        if constexpr (m_kept.textWidth > 0) {
            textLength = quint16(
                codec1252::lengthOfLongTextWithoutTrailingBlanks(record + m_kept.text, m_kept.textWidth));
            std::memcpy(to, record + m_kept.text, textLength);
            to += textLength;
        }
        m_offsets[m_count] = quint32(m_used);
        m_textLengths[m_count] = textLength;
        ++m_count;
        m_used = int(to - m_data);
    }

    // Appends the items of the records kept since the last flush.
    void flush()
    {
        if (m_count == 0)
            return;
        for (const Field &f : std::as_const(m_fields)) {
            FieldList::LoadedFields loaded{m_block, m_offsets.get(), nullptr, m_count,
                                           quint32(f.offset), f.width, f.decoding};
            if (f.offset >= m_kept.head) {
                if (m_kept.textWidth > 0 && f.offset == m_kept.text) {
                    loaded.shift = quint32(m_kept.head + m_kept.tailWidth);
                    loaded.widths = m_textLengths.get();
                } else {
                    loaded.shift = quint32(m_kept.head + f.offset - m_kept.tail);
                }
            }
            f.list->appendLoaded(loaded);
        }
        m_count = 0;
    }

private:
    struct Field
    {
        FieldList *list;
        int offset;
        int width;
        FieldList::Decoding decoding;
    };

    void newBlock()
    {
        if (m_bytes)
            finishBlock();
        m_bytes = std::make_shared<QByteArray>(m_blockBytes, Qt::Uninitialized);
        m_block = m_bytes;
        m_data = m_bytes->data();
        m_used = 0;
    }
    // The block's items are appended, and the room left over is given back.
    void finishBlock()
    {
        flush();
        m_bytes->truncate(m_used);
        m_bytes->squeeze();
    }

    static constexpr int m_blockBytes = std::max(kChunkBytes, m_kept.most());
    // A block holds at most this many records: each keeps at least its head
    // and tail.
    static constexpr int kMostInBlock = m_blockBytes / (m_kept.head + m_kept.tailWidth);
    QList<Field> m_fields;
    std::shared_ptr<QByteArray> m_bytes;
    std::shared_ptr<const QByteArray> m_block; // the same block, as the lists hold it
    char *m_data = nullptr;
    int m_used = 0;
    // The kept records of the block not yet appended to the lists: where each
    // starts in the block, and its long text's length.
    std::unique_ptr<quint32[]> m_offsets = std::make_unique_for_overwrite<quint32[]>(kMostInBlock);
    std::unique_ptr<quint16[]> m_textLengths = std::make_unique_for_overwrite<quint16[]>(kMostInBlock);
    int m_count = 0;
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
    FileErrorMessage(recordFileName(failed), kReading,
                     overfull ? QStringLiteral("The file holds more than 32,767 records, more than the planner can "
                                               "keep.")
                              : QString());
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
    RecordReader in(m_readBuffer, RecordFile::Terms, m_paths);
    if (!opened(in, state(RecordFile::Terms)))
        return false;
    const int before = terms.count();
    terms.reserve(before + in.records());
    KeptRecords<KeptBytes{70}> kept;
    kept.field(terms.TermID, 0, 5);
    kept.field(terms.TermName, 5, 35);
    kept.field(terms.TermStart, 40, 15, kDate);
    kept.field(terms.TermEnd, 55, 15, kDate);
    while (const char *rec = in.next())
        kept.add(rec);
    return endLoad(in, kept, terms, before, true);
}

bool RecordStore::loadClasses()
{
    RecordReader in(m_readBuffer, RecordFile::Classes, m_paths);
    if (!opened(in, state(RecordFile::Classes)))
        return false;
    const int before = classes.count();
    classes.reserve(before + in.records());
    KeptRecords<KeptBytes{75, 0, 0, 75, 500}> kept;
    kept.field(classes.ClassID, 0, 5);
    kept.field(classes.ClassTermLink, 5, 5);
    kept.field(classes.ClassName, 10, 25);
    kept.field(classes.ClassForeColor, 35, 20);
    kept.field(classes.ClassBackColor, 55, 20);
    kept.field(classes.ClassNotes, 75, 500);
    while (const char *rec = in.next())
        kept.add(rec);
    return endLoad(in, kept, classes, before, true);
}

bool RecordStore::loadAssignments()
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
    KeptRecords<KeptBytes{140}> kept;
    kept.field(a.AssignmentRecordNo, 0, 5);
    kept.field(a.AssignmentID, 5, 5);
    kept.field(a.AssignmentClassLink, 10, 5);
    kept.field(a.AssignmentDate, 15, 15, kDate);
    kept.field(a.AssignmentType, 30, 10);
    kept.field(a.AssignmentDifficulty, 40, 10);
    kept.field(a.AssignmentEstTime, 50, 7);
    kept.field(a.AssignmentDescription, 57, 50);
    kept.field(a.AssignmentDone, 107, 5);
    kept.field(a.AssignmentGrade, 112, 5);
    kept.field(a.AssignmentWeight, 117, 3);
    kept.field(a.AssignmentReminder, 120, 20);
    while (const char *rec = in.next()) {
        if (isDeleted(rec, 57, 50) || classCount == 0)
            continue;
        int classLink = 0;
        if (!numberField(rec, 10, 5, classLink))
            return endLoad(in, kept, assignments, before, false);
        if (liveClassIds.contains(classLink))
            kept.add(rec);
        if (firstBadClass)
            return endLoad(in, kept, assignments, before, false);
    }
    return endLoad(in, kept, assignments, before, true);
}

bool RecordStore::loadNotes()
{
    RecordReader in(m_readBuffer, RecordFile::Notes, m_paths);
    if (!opened(in, state(RecordFile::Notes)))
        return false;
    const int before = notes.count();
    notes.reserve(before + in.records());
    // Only the record number and the link are listed (the text is read on
    // demand): only the first ten bytes are kept.
    KeptRecords<KeptBytes{10}> kept;
    kept.field(notes.NoteRecordNo, 0, 5);
    kept.field(notes.NoteLinkID, 5, 5);
    while (const char *rec = in.next()) {
        int link = 0;
        if (!numberField(rec, 5, 5, link))
            return endLoad(in, kept, notes, before, false);
        if (link != 0)
            kept.add(rec);
    }
    return endLoad(in, kept, notes, before, true);
}

bool RecordStore::loadStudySessions()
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
    KeptRecords<KeptBytes{35}> kept;
    kept.field(s.StudySessionRecordNo, 0, 5);
    kept.field(s.StudySessionLinkID, 5, 5);
    kept.field(s.StudySessionLength, 10, 10);
    kept.field(s.StudySessionDate, 20, 15, kDate);
    while (const char *rec = in.next()) {
        if (fieldEquals(rec, 5, 5, "0") || assignmentCount == 0)
            continue;
        int link = 0;
        if (!numberField(rec, 5, 5, link))
            return endLoad(in, kept, studySessions, before, false);
        if (assignmentIds.contains(link))
            kept.add(rec);
        if (firstBadAssignment)
            return endLoad(in, kept, studySessions, before, false);
    }
    return endLoad(in, kept, studySessions, before, true);
}

bool RecordStore::loadTasks()
{
    RecordReader in(m_readBuffer, RecordFile::Tasks, m_paths);
    if (!opened(in, state(RecordFile::Tasks)))
        return false;
    const int before = tasks.count();
    tasks.reserve(before + in.records());
    KeptRecords<KeptBytes{115, 960, 20, 115, 845}> kept;
    kept.field(tasks.TaskRecordNo, 0, 5);
    kept.field(tasks.TaskID, 5, 5);
    kept.field(tasks.TaskDescription, 10, 60);
    kept.field(tasks.TaskDateExists, 70, 5);
    kept.field(tasks.TaskDate, 75, 15, kDate);
    kept.field(tasks.TaskType, 90, 10);
    kept.field(tasks.TaskPriority, 100, 10);
    kept.field(tasks.TaskDone, 110, 5);
    kept.field(tasks.TaskNotes, 115, 845);
    kept.field(tasks.TaskReminder, 960, 20);
    while (const char *rec = in.next()) {
        if (!isDeleted(rec, 10, 60))
            kept.add(rec);
    }
    return endLoad(in, kept, tasks, before, true);
}

bool RecordStore::loadEvents()
{
    RecordReader in(m_readBuffer, RecordFile::Events, m_paths);
    if (!opened(in, state(RecordFile::Events)))
        return false;
    const int before = events.count();
    events.reserve(before + in.records());
    KeptRecords<KeptBytes{165, 960, 20, 165, 795}> kept;
    kept.field(events.EventRecordNo, 0, 5);
    kept.field(events.EventID, 5, 5);
    kept.field(events.EventDate, 10, 15, kDate);
    kept.field(events.EventDescription, 25, 60);
    kept.field(events.EventType, 85, 10);
    kept.field(events.EventTime, 95, 10);
    kept.field(events.EventRecurrence, 105, 5);
    kept.field(events.EventSameDate, 110, 5);
    kept.field(events.EventRepeatNumber, 115, 10);
    kept.field(events.EventRepeatDay, 125, 10);
    kept.field(events.EventRepeatDaily, 135, 10);
    kept.field(events.EventEnd, 145, 5);
    kept.field(events.EventEndDate, 150, 15, kDate);
    kept.field(events.EventNotes, 165, 795);
    kept.field(events.EventReminder, 960, 20);
    while (const char *rec = in.next()) {
        if (!isDeleted(rec, 25, 60))
            kept.add(rec);
    }
    return endLoad(in, kept, events, before, true);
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
    CurrentNote.CurrentNoteRecordNo = field(rec, 0, 5);
    CurrentNote.CurrentNoteLinkID = field(rec, 5, 5);
    CurrentNote.CurrentNoteText = field(rec, 50, 1450);
    return true;
}
