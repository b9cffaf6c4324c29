// The loaders: each file is read in one go and parsed from the buffer.

#include "record_store.h"

#include "codec1252.h"
#include "record_number.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const QString kReading = QStringLiteral("reading");

// The width of a field without its trailing blanks, eight bytes at a time.
inline int lengthWithoutTrailingBlanks(const char *p, int width)
{
    constexpr quint64 kBlanks = 0x2020202020202020ULL;
    while (width >= 8) {
        quint64 word;
        std::memcpy(&word, p + width - 8, 8);
        if (word != kBlanks)
            break;
        width -= 8;
    }
    while (width > 0 && p[width - 1] == ' ')
        --width;
    return width;
}

// Decodes n bytes of Windows-1252 text. Most bytes are the same in Latin-1;
// only 0x80 to 0x9F are looked up one by one.
QString decode(const char *p, int n)
{
    if (n == 0)
        return QString();
    QString text = QString::fromLatin1(p, n);
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & kHighBits)
            break;
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) - 0x80u < 0x20u)
            text[i] = codec1252::decode(p + i, 1).at(0);
    }
    return text;
}

// Field text with trailing blanks removed.
inline QString field(const char *record, int offset, int width)
{
    return decode(record + offset, lengthWithoutTrailingBlanks(record + offset, width));
}

// A date field's text: "." and then "-" become "/".
QString slashDate(QString text)
{
    if (text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char('.'), QLatin1Char('/'));
    if (text.contains(QLatin1Char('-')))
        text.replace(QLatin1Char('-'), QLatin1Char('/'));
    return text;
}

// The fields of one column that take few distinct values (types, flags,
// reminders, colours, dates...): each value is decoded once and then shared.
// Values are told apart by the field's raw bytes, blanks included.
class ColumnCache
{
public:
    // Dates take many more values than the other columns: they get a larger
    // table.
    enum Kind { Text, Date };
    ColumnCache(int offset, int width, Kind kind = Text)
        : m_offset(offset), m_width(width), m_kind(kind), m_slotBits(kind == Date ? 12 : 8),
          m_slots(std::make_unique<Slot[]>(size_t(1) << m_slotBits))
    {
        Q_ASSERT(width <= kKeyBytes);
    }

    QString operator()(const char *record)
    {
        const char *p = record + m_offset;
        quint64 head = 0, tail = 0;
        if (m_width >= 8) {
            std::memcpy(&head, p, 8);
            std::memcpy(&tail, p + m_width - 8, 8);
        } else {
            std::memcpy(&head, p, size_t(m_width));
        }
        const quint64 mixed = (head ^ (tail * 0x9E3779B97F4A7C15ULL)) * 0xFF51AFD7ED558CCDULL;
        Slot &slot = m_slots[mixed >> (64 - m_slotBits)];
        if (!slot.used || std::memcmp(slot.key, p, size_t(m_width)) != 0) {
            slot.used = true;
            std::memcpy(slot.key, p, size_t(m_width));
            const QString text = decode(p, lengthWithoutTrailingBlanks(p, m_width));
            slot.text = m_kind == Date ? slashDate(text) : text;
        }
        return slot.text;
    }

private:
    static constexpr int kKeyBytes = 20;
    struct Slot
    {
        bool used = false;
        char key[kKeyBytes];
        QString text;
    };
    int m_offset, m_width;
    Kind m_kind;
    int m_slotBits;
    std::unique_ptr<Slot[]> m_slots;
};

// The ID field of a record whose ID equals its record number shares the
// record number's text.
inline QString idField(const char *record, const QString &recordNo)
{
    if (std::memcmp(record, record + 5, 5) == 0)
        return recordNo;
    return field(record, 5, 5);
}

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
// text: the bytes around it that decode to blanks (QChar::isSpace) are
// allowed.
bool numberField(const char *record, int offset, int width, int &value)
{
    const auto *p = reinterpret_cast<const unsigned char *>(record + offset);
    auto isBlank = [](unsigned char b) { return b == ' ' || (b >= 9 && b <= 13) || b == 0xA0; };
    return parseRecordNumber(p, p + width, isBlank, value);
}

// How many records of the file are parsed: never beyond the 16-bit limit.
inline int parsedRecords(QByteArrayView bytes, RecordFile file)
{
    return int(std::min<qsizetype>(bytes.size() / recordLength(file), kMaxRecords));
}

// More whole records than a record number can address.
inline bool overLimit(QByteArrayView bytes, RecordFile file)
{
    return bytes.size() / recordLength(file) > kMaxRecords;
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

} // namespace

bool RecordStore::beginLoad(std::initializer_list<RecordFile> files)
{
    // The counters follow the files' sizes even when the load stops early, so
    // that no append can land on a stored record.
    qint64 largest = 0;
    for (RecordFile file : files) {
        const QFileInfo info(m_paths.dataFile(recordFileName(file)));
        const qint64 size = info.isFile() ? info.size() : 0;
        state(file).next = int(std::min<qint64>(size / recordLength(file), kMaxRecords)) + 1;
        largest = std::max(largest, bytesToRead(size, file));
    }
    // One buffer, large enough for every file of this load, is read into.
    if (m_readBuffer.capacity() < largest)
        m_readBuffer = QByteArray(largest, Qt::Uninitialized);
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

bool RecordStore::readWholeFile(RecordFile file, QByteArrayView &bytes)
{
    bytes = {};
    QFile f(m_paths.dataFile(recordFileName(file)));
    if (!openForReading(f))
        return false;
    const qint64 size = f.size();
    state(file).next = int(std::min<qint64>(size / recordLength(file), kMaxRecords)) + 1;
    const qint64 wanted = bytesToRead(size, file);
    // The buffer is kept for the next file and the next load: its pages are
    // then already in memory.
    if (m_readBuffer.capacity() < wanted)
        m_readBuffer = QByteArray(wanted, Qt::Uninitialized);
    else
        m_readBuffer.resize(wanted);
    if (f.read(m_readBuffer.data(), wanted) != wanted)
        return false;
    bytes = QByteArrayView(m_readBuffer.constData(), wanted);
    return true;
}

bool RecordStore::loadTerms()
{
    QByteArrayView bytes;
    if (!readWholeFile(RecordFile::Terms, bytes))
        return false;
    ColumnCache termStart(40, 15, ColumnCache::Date);
    ColumnCache termEnd(55, 15, ColumnCache::Date);
    const int n = parsedRecords(bytes, RecordFile::Terms);
    const char *data = bytes.constData();
    terms.reserve(terms.count() + n);
    for (int r = 0; r < n; ++r) {
        const char *rec = data + qsizetype(r) * 100;
        terms.TermID.append(field(rec, 0, 5));
        terms.TermName.append(field(rec, 5, 35));
        terms.TermStart.append(termStart(rec));
        terms.TermEnd.append(termEnd(rec));
    }
    return !overLimit(bytes, RecordFile::Terms);
}

bool RecordStore::loadClasses()
{
    QByteArrayView bytes;
    if (!readWholeFile(RecordFile::Classes, bytes))
        return false;
    ColumnCache classTermLink(5, 5);
    ColumnCache classForeColor(35, 20);
    ColumnCache classBackColor(55, 20);
    const int n = parsedRecords(bytes, RecordFile::Classes);
    const char *data = bytes.constData();
    classes.reserve(classes.count() + n);
    for (int r = 0; r < n; ++r) {
        const char *rec = data + qsizetype(r) * 615;
        classes.ClassID.append(field(rec, 0, 5));
        classes.ClassTermLink.append(classTermLink(rec));
        classes.ClassName.append(field(rec, 10, 25));
        classes.ClassForeColor.append(classForeColor(rec));
        classes.ClassBackColor.append(classBackColor(rec));
        classes.ClassNotes.append(field(rec, 75, 500));
    }
    return !overLimit(bytes, RecordFile::Classes);
}

bool RecordStore::loadAssignments()
{
    QByteArrayView bytes;
    if (!readWholeFile(RecordFile::Assignments, bytes))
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
        if (!encoding::toRecordNumber(classes.ClassID.at(j), id)
            || !encoding::toRecordNumber(classes.ClassTermLink.at(j), termLink)) {
            firstBadClass = j;
            break;
        }
        if (termLink == ActiveTermID && classes.ClassName.at(j) != kDeletedRecordMark)
            ++liveClassesById[id];
    }

    ColumnCache assignmentClassLink(10, 5);
    ColumnCache assignmentDate(15, 15, ColumnCache::Date);
    ColumnCache assignmentType(30, 10);
    ColumnCache assignmentDifficulty(40, 10);
    ColumnCache assignmentEstTime(50, 7);
    ColumnCache assignmentDone(107, 5);
    ColumnCache assignmentGrade(112, 5);
    ColumnCache assignmentWeight(117, 3);
    ColumnCache assignmentReminder(120, 20);
    const int n = parsedRecords(bytes, RecordFile::Assignments);
    const char *data = bytes.constData();
    for (int r = 0; r < n; ++r) {
        const char *rec = data + qsizetype(r) * 160;
        if (isDeleted(rec, 57, 50) || classCount == 0)
            continue;
        int classLink = 0;
        if (!numberField(rec, 10, 5, classLink))
            return false;
        const int matches = liveClassesById.isEmpty() ? 0 : liveClassesById.value(classLink);
        for (int k = 0; k < matches; ++k) {
            const QString recordNo = field(rec, 0, 5);
            assignments.AssignmentID.append(idField(rec, recordNo));
            assignments.AssignmentRecordNo.append(recordNo);
            assignments.AssignmentClassLink.append(assignmentClassLink(rec));
            assignments.AssignmentDate.append(assignmentDate(rec));
            assignments.AssignmentType.append(assignmentType(rec));
            assignments.AssignmentDifficulty.append(assignmentDifficulty(rec));
            assignments.AssignmentEstTime.append(assignmentEstTime(rec));
            assignments.AssignmentDescription.append(field(rec, 57, 50));
            assignments.AssignmentDone.append(assignmentDone(rec));
            assignments.AssignmentGrade.append(assignmentGrade(rec));
            assignments.AssignmentWeight.append(assignmentWeight(rec));
            assignments.AssignmentReminder.append(assignmentReminder(rec));
        }
        if (firstBadClass)
            return false;
    }
    return !overLimit(bytes, RecordFile::Assignments);
}

bool RecordStore::loadNotes()
{
    QByteArrayView bytes;
    if (!readWholeFile(RecordFile::Notes, bytes))
        return false;
    const int n = parsedRecords(bytes, RecordFile::Notes);
    const char *data = bytes.constData();
    notes.reserve(notes.count() + n);
    for (int r = 0; r < n; ++r) {
        const char *rec = data + qsizetype(r) * 1500;
        int link = 0;
        if (!numberField(rec, 5, 5, link))
            return false;
        if (link == 0)
            continue;
        notes.NoteRecordNo.append(field(rec, 0, 5));
        notes.NoteLinkID.append(field(rec, 5, 5));
    }
    return !overLimit(bytes, RecordFile::Notes);
}

bool RecordStore::loadStudySessions()
{
    QByteArrayView bytes;
    if (!readWholeFile(RecordFile::StudySessions, bytes))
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
        if (!encoding::toRecordNumber(assignments.AssignmentID.at(j), id)) {
            firstBadAssignment = j;
            break;
        }
        ++assignmentsById[id];
    }

    ColumnCache studySessionLength(10, 10);
    ColumnCache studySessionDate(20, 15, ColumnCache::Date);
    const int n = parsedRecords(bytes, RecordFile::StudySessions);
    const char *data = bytes.constData();
    for (int r = 0; r < n; ++r) {
        const char *rec = data + qsizetype(r) * 55;
        if (fieldEquals(rec, 5, 5, "0") || assignmentCount == 0)
            continue;
        int link = 0;
        if (!numberField(rec, 5, 5, link))
            return false;
        const int matches = assignmentsById.isEmpty() ? 0 : assignmentsById.value(link);
        for (int k = 0; k < matches; ++k) {
            studySessions.StudySessionRecordNo.append(field(rec, 0, 5));
            studySessions.StudySessionLinkID.append(field(rec, 5, 5));
            studySessions.StudySessionLength.append(studySessionLength(rec));
            studySessions.StudySessionDate.append(studySessionDate(rec));
        }
        if (firstBadAssignment)
            return false;
    }
    return !overLimit(bytes, RecordFile::StudySessions);
}

bool RecordStore::loadTasks()
{
    QByteArrayView bytes;
    if (!readWholeFile(RecordFile::Tasks, bytes))
        return false;
    ColumnCache taskDateExists(70, 5);
    ColumnCache taskDate(75, 15, ColumnCache::Date);
    ColumnCache taskType(90, 10);
    ColumnCache taskPriority(100, 10);
    ColumnCache taskDone(110, 5);
    ColumnCache taskReminder(960, 20);
    const int n = parsedRecords(bytes, RecordFile::Tasks);
    const char *data = bytes.constData();
    tasks.reserve(tasks.count() + n);
    for (int r = 0; r < n; ++r) {
        const char *rec = data + qsizetype(r) * 1000;
        if (isDeleted(rec, 10, 60))
            continue;
        const QString recordNo = field(rec, 0, 5);
        tasks.TaskID.append(idField(rec, recordNo));
        tasks.TaskRecordNo.append(recordNo);
        tasks.TaskDescription.append(field(rec, 10, 60));
        tasks.TaskDateExists.append(taskDateExists(rec));
        tasks.TaskDate.append(taskDate(rec));
        tasks.TaskType.append(taskType(rec));
        tasks.TaskPriority.append(taskPriority(rec));
        tasks.TaskDone.append(taskDone(rec));
        tasks.TaskNotes.append(field(rec, 115, 845));
        tasks.TaskReminder.append(taskReminder(rec));
    }
    return !overLimit(bytes, RecordFile::Tasks);
}

bool RecordStore::loadEvents()
{
    QByteArrayView bytes;
    if (!readWholeFile(RecordFile::Events, bytes))
        return false;
    ColumnCache eventDate(10, 15, ColumnCache::Date);
    ColumnCache eventType(85, 10);
    ColumnCache eventTime(95, 10);
    ColumnCache eventRecurrence(105, 5);
    ColumnCache eventSameDate(110, 5);
    ColumnCache eventRepeatNumber(115, 10);
    ColumnCache eventRepeatDay(125, 10);
    ColumnCache eventRepeatDaily(135, 10);
    ColumnCache eventEnd(145, 5);
    ColumnCache eventEndDate(150, 15, ColumnCache::Date);
    ColumnCache eventReminder(960, 20);
    const int n = parsedRecords(bytes, RecordFile::Events);
    const char *data = bytes.constData();
    events.reserve(events.count() + n);
    for (int r = 0; r < n; ++r) {
        const char *rec = data + qsizetype(r) * 1000;
        if (isDeleted(rec, 25, 60))
            continue;
        const QString recordNo = field(rec, 0, 5);
        events.EventID.append(idField(rec, recordNo));
        events.EventRecordNo.append(recordNo);
        events.EventDate.append(eventDate(rec));
        events.EventDescription.append(field(rec, 25, 60));
        events.EventType.append(eventType(rec));
        events.EventTime.append(eventTime(rec));
        events.EventRecurrence.append(eventRecurrence(rec));
        events.EventSameDate.append(eventSameDate(rec));
        events.EventRepeatNumber.append(eventRepeatNumber(rec));
        events.EventRepeatDay.append(eventRepeatDay(rec));
        events.EventRepeatDaily.append(eventRepeatDaily(rec));
        events.EventEnd.append(eventEnd(rec));
        events.EventEndDate.append(eventEndDate(rec));
        events.EventNotes.append(field(rec, 165, 795));
        events.EventReminder.append(eventReminder(rec));
    }
    return !overLimit(bytes, RecordFile::Events);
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
