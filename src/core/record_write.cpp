// The record writers: one record at a time, or Terms.txt and Classes.txt whole.

#include "record_format.h"
#include "record_store.h"

#include "message_service.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace {

const QString kWriting = QStringLiteral("writing");

// A file without its owner's write permission counts as read-only, for every
// user: the program never writes over a file marked read-only.
bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir() && !(info.permissions() & QFileDevice::WriteOwner);
}

// Flushes the device's buffers and the system's to the disk.
bool flushAndSync(QFileDevice &f) { return f.flush() && ::fsync(f.handle()) == 0; }

} // namespace

void RecordStore::fileFullMessage(RecordFile file)
{
    showMessage(QStringLiteral("Brindlecove - File Read Error"),
                QString(QStringLiteral("Error writing the file: ") + recordFileName(file)
                        + QStringLiteral("\r\n\r\nThe file already holds 32,767 records, the most it can hold. "
                                         "The new record was not saved.")),
                MessageIcon::Exclamation);
}

bool RecordStore::writeRecord(RecordFile file, int recordNo, const QByteArray &record)
{
    if (!dataFolderReady(m_paths)) {
        DirectoryErrorMessage();
        return false;
    }
    RecordFileState &st = state(file);
    const QString name = recordFileName(file);
    if (st.refused) {
        FileErrorMessage(name, kWriting);
        return false;
    }
    if (recordNo == 0 && st.next > kMaxRecords) {
        fileFullMessage(file);
        return false;
    }
    // An overwrite stays inside the records the file holds: writing past the
    // counter would leave a gap that the next appends could not see.
    if (recordNo < 0 || recordNo >= st.next) {
        FileErrorMessage(name, kWriting);
        return false;
    }
    const int target = recordNo == 0 ? st.next : recordNo;
    const QString path = m_paths.dataFile(name);
    QFile f(path);
    const bool ok = !isReadOnlyFile(path) && f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)
                    && f.seek(qint64(target - 1) * recordLength(file)) && f.write(record) == record.size()
                    && flushAndSync(f);
    f.close();
    if (!ok) {
        FileErrorMessage(name, kWriting);
        return false;
    }
    if (recordNo == 0)
        ++st.next;
    st.changed = true;
    return true;
}

bool RecordStore::rewriteWhole(RecordFile file, const QByteArray &bytes)
{
    const QString path = m_paths.dataFile(recordFileName(file));
    if (isReadOnlyFile(path))
        return false;
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && flushAndSync(f) && f.commit())
        return true;
    f.cancelWriting();
    return false;
}

bool RecordStore::SaveAssignmentRecord(int recordNo)
{
    QByteArray record;
    recordformat::appendAssignment(record, CurrentAssignment);
    return writeRecord(RecordFile::Assignments, recordNo, record);
}

bool RecordStore::SaveNoteRecord(int recordNo)
{
    QByteArray record;
    recordformat::appendNote(record, CurrentNote);
    return writeRecord(RecordFile::Notes, recordNo, record);
}

bool RecordStore::SaveTaskRecord(int recordNo)
{
    QByteArray record;
    recordformat::appendTask(record, CurrentTask);
    return writeRecord(RecordFile::Tasks, recordNo, record);
}

bool RecordStore::SaveEventRecord(int recordNo)
{
    QByteArray record;
    recordformat::appendEvent(record, CurrentEvent);
    return writeRecord(RecordFile::Events, recordNo, record);
}

bool RecordStore::SaveStudySessionRecord(int recordNo, int index)
{
    if (index < 1 || index > StudySessionWork.count()) {
        FileErrorMessage(recordFileName(RecordFile::StudySessions), kWriting);
        return false;
    }
    QByteArray record;
    recordformat::appendStudySession(record, StudySessionWork, index);
    return writeRecord(RecordFile::StudySessions, recordNo, record);
}

bool RecordStore::SaveTermsAndClasses()
{
    if (!dataFolderReady(m_paths)) {
        DirectoryErrorMessage();
        return false;
    }
    // After an incomplete load the lists lack records of the file: rewriting
    // it from them would drop those records.
    for (RecordFile file : {RecordFile::Terms, RecordFile::Classes}) {
        if (state(file).refused) {
            FileErrorMessage(recordFileName(file), kWriting);
            return false;
        }
    }
    if (terms.count() > kMaxRecords) {
        fileFullMessage(RecordFile::Terms);
        return false;
    }
    if (classes.count() > kMaxRecords) {
        fileFullMessage(RecordFile::Classes);
        return false;
    }

    QByteArray bytes;
    bytes.reserve(qsizetype(terms.count()) * recordLength(RecordFile::Terms));
    for (int i = 1; i <= terms.count(); ++i)
        recordformat::appendTerm(bytes, terms, i);
    if (!rewriteWhole(RecordFile::Terms, bytes)) {
        FileErrorMessage(recordFileName(RecordFile::Terms), kWriting);
        return false;
    }
    state(RecordFile::Terms).next = terms.count() + 1;
    state(RecordFile::Terms).changed = true;

    bytes.clear();
    bytes.reserve(qsizetype(classes.count()) * recordLength(RecordFile::Classes));
    for (int i = 1; i <= classes.count(); ++i)
        recordformat::appendClass(bytes, classes, i);
    if (!rewriteWhole(RecordFile::Classes, bytes)) {
        FileErrorMessage(recordFileName(RecordFile::Classes), kWriting);
        return false;
    }
    state(RecordFile::Classes).next = classes.count() + 1;
    state(RecordFile::Classes).changed = true;
    return true;
}
