// The loaders: each file is read in one go and parsed from the buffer.

#include "record_store.h"

#include "codec1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

const QString kReading = QStringLiteral("reading");

// Field text with trailing blanks removed.
inline QString field(const char *record, int offset, int width)
{
    return codec1252::readField(record + offset, width);
}

// A date field: "." and then "-" become "/".
QString dateField(const char *record, int offset, int width)
{
    QString text = field(record, offset, width);
    if (text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char('.'), QLatin1Char('/'));
    if (text.contains(QLatin1Char('-')))
        text.replace(QLatin1Char('-'), QLatin1Char('/'));
    return text;
}

inline int lengthWithoutTrailingBlanks(const char *p, int width)
{
    while (width > 0 && p[width - 1] == ' ')
        --width;
    return width;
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

// Bytes that decode to a character QChar::isSpace accepts.
inline bool isSpaceByte(unsigned char b) { return b == ' ' || (b >= 9 && b <= 13) || b == 0xA0; }

// The number in a field, read as encoding::toRecordNumber reads the decoded
// text: surrounding blanks allowed, 16-bit range; false when empty or not a
// number.
bool numberField(const char *record, int offset, int width, int &value)
{
    const auto *p = reinterpret_cast<const unsigned char *>(record + offset);
    int b = 0, e = width;
    while (b < e && isSpaceByte(p[b]))
        ++b;
    while (e > b && isSpaceByte(p[e - 1]))
        --e;
    bool negative = false;
    if (b < e && (p[b] == '-' || p[b] == '+')) {
        negative = p[b] == '-';
        ++b;
    }
    if (b == e)
        return false;
    int n = 0;
    for (int i = b; i < e; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        n = n * 10 + (p[i] - '0');
        if (n > 32768)
            return false;
    }
    if (negative)
        n = -n;
    if (n > 32767)
        return false;
    value = n;
    return true;
}

// How many records of the file are parsed: never beyond the 16-bit limit.
inline int parsedRecords(const QByteArray &bytes, RecordFile file)
{
    return int(std::min<qsizetype>(bytes.size() / recordLength(file), kMaxRecords));
}

// More whole records than a record number can address.
inline bool overLimit(const QByteArray &bytes, RecordFile file)
{
    return bytes.size() / recordLength(file) > kMaxRecords;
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
    for (RecordFile file : files) {
        const QFileInfo info(m_paths.dataFile(recordFileName(file)));
        state(file).next = info.isFile() ? int(std::min<qint64>(info.size() / recordLength(file), kMaxRecords)) + 1 : 1;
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

bool RecordStore::readWholeFile(RecordFile file, QByteArray &bytes)
{
    bytes.clear();
    QFile f(m_paths.dataFile(recordFileName(file)));
    if (!openForReading(f))
        return false;
    const qint64 size = f.size();
    const int length = recordLength(file);
    state(file).next = int(std::min<qint64>(size / length, kMaxRecords)) + 1;
    // Nothing past the last record a number can address is needed; one more
    // record tells that the file holds too many.
    const qint64 wanted = std::min<qint64>(size, qint64(kMaxRecords + 1) * length);
    bytes = QByteArray(wanted, Qt::Uninitialized);
    if (f.read(bytes.data(), wanted) != wanted) {
        bytes.clear();
        return false;
    }
    return true;
}

bool RecordStore::loadTerms()
{
    QByteArray bytes;
    if (!readWholeFile(RecordFile::Terms, bytes))
        return false;
    const int n = parsedRecords(bytes, RecordFile::Terms);
    const char *data = bytes.constData();
    for (int r = 0; r < n; ++r) {
        const char *rec = data + qsizetype(r) * 100;
        terms.TermID.append(field(rec, 0, 5));
        terms.TermName.append(field(rec, 5, 35));
        terms.TermStart.append(dateField(rec, 40, 15));
        terms.TermEnd.append(dateField(rec, 55, 15));
    }
    return !overLimit(bytes, RecordFile::Terms);
}

bool RecordStore::loadClasses()
{
    QByteArray bytes;
    if (!readWholeFile(RecordFile::Classes, bytes))
        return false;
    const int n = parsedRecords(bytes, RecordFile::Classes);
    const char *data = bytes.constData();
    for (int r = 0; r < n; ++r) {
        const char *rec = data + qsizetype(r) * 615;
        classes.ClassID.append(field(rec, 0, 5));
        classes.ClassTermLink.append(field(rec, 5, 5));
        classes.ClassName.append(field(rec, 10, 25));
        classes.ClassForeColor.append(field(rec, 35, 20));
        classes.ClassBackColor.append(field(rec, 55, 20));
        classes.ClassNotes.append(field(rec, 75, 500));
    }
    return !overLimit(bytes, RecordFile::Classes);
}

bool RecordStore::loadAssignments()
{
    QByteArray bytes;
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
            assignments.AssignmentRecordNo.append(field(rec, 0, 5));
            assignments.AssignmentID.append(field(rec, 5, 5));
            assignments.AssignmentClassLink.append(field(rec, 10, 5));
            assignments.AssignmentDate.append(dateField(rec, 15, 15));
            assignments.AssignmentType.append(field(rec, 30, 10));
            assignments.AssignmentDifficulty.append(field(rec, 40, 10));
            assignments.AssignmentEstTime.append(field(rec, 50, 7));
            assignments.AssignmentDescription.append(field(rec, 57, 50));
            assignments.AssignmentDone.append(field(rec, 107, 5));
            assignments.AssignmentGrade.append(field(rec, 112, 5));
            assignments.AssignmentWeight.append(field(rec, 117, 3));
            assignments.AssignmentReminder.append(field(rec, 120, 20));
        }
        if (firstBadClass)
            return false;
    }
    return !overLimit(bytes, RecordFile::Assignments);
}

bool RecordStore::loadNotes()
{
    QByteArray bytes;
    if (!readWholeFile(RecordFile::Notes, bytes))
        return false;
    const int n = parsedRecords(bytes, RecordFile::Notes);
    const char *data = bytes.constData();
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
    QByteArray bytes;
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
            studySessions.StudySessionLength.append(field(rec, 10, 10));
            studySessions.StudySessionDate.append(dateField(rec, 20, 15));
        }
        if (firstBadAssignment)
            return false;
    }
    return !overLimit(bytes, RecordFile::StudySessions);
}

bool RecordStore::loadTasks()
{
    QByteArray bytes;
    if (!readWholeFile(RecordFile::Tasks, bytes))
        return false;
    const int n = parsedRecords(bytes, RecordFile::Tasks);
    const char *data = bytes.constData();
    for (int r = 0; r < n; ++r) {
        const char *rec = data + qsizetype(r) * 1000;
        if (isDeleted(rec, 10, 60))
            continue;
        tasks.TaskRecordNo.append(field(rec, 0, 5));
        tasks.TaskID.append(field(rec, 5, 5));
        tasks.TaskDescription.append(field(rec, 10, 60));
        tasks.TaskDateExists.append(field(rec, 70, 5));
        tasks.TaskDate.append(dateField(rec, 75, 15));
        tasks.TaskType.append(field(rec, 90, 10));
        tasks.TaskPriority.append(field(rec, 100, 10));
        tasks.TaskDone.append(field(rec, 110, 5));
        tasks.TaskNotes.append(field(rec, 115, 845));
        tasks.TaskReminder.append(field(rec, 960, 20));
    }
    return !overLimit(bytes, RecordFile::Tasks);
}

bool RecordStore::loadEvents()
{
    QByteArray bytes;
    if (!readWholeFile(RecordFile::Events, bytes))
        return false;
    const int n = parsedRecords(bytes, RecordFile::Events);
    const char *data = bytes.constData();
    for (int r = 0; r < n; ++r) {
        const char *rec = data + qsizetype(r) * 1000;
        if (isDeleted(rec, 25, 60))
            continue;
        events.EventRecordNo.append(field(rec, 0, 5));
        events.EventID.append(field(rec, 5, 5));
        events.EventDate.append(dateField(rec, 10, 15));
        events.EventDescription.append(field(rec, 25, 60));
        events.EventType.append(field(rec, 85, 10));
        events.EventTime.append(field(rec, 95, 10));
        events.EventRecurrence.append(field(rec, 105, 5));
        events.EventSameDate.append(field(rec, 110, 5));
        events.EventRepeatNumber.append(field(rec, 115, 10));
        events.EventRepeatDay.append(field(rec, 125, 10));
        events.EventRepeatDaily.append(field(rec, 135, 10));
        events.EventEnd.append(field(rec, 145, 5));
        events.EventEndDate.append(dateField(rec, 150, 15));
        events.EventNotes.append(field(rec, 165, 795));
        events.EventReminder.append(field(rec, 960, 20));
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
