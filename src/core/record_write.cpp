// The record writers: one record at a time, or Terms.txt and Classes.txt whole.

#include "record_format.h"
#include "record_store.h"

#include "services/message_service.h"

#include "drive/entry_facts.h"
#include "drive/folder.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

namespace {

const QString kWriting = QStringLiteral("writing");

// The open file has no write permission for its owner: marked read-only.
bool isReadOnly(const QFile &f)
{
    const std::optional<FileStatus> st = openFileStatus(f);
    return !st || !st->ownerCanWrite;
}

// The bytes from `offset` that a write of `length` bytes covers in the open
// file, and its length: what putting the write back takes.
bool takeRange(QFile &f, RecordFile file, bool existed, qint64 offset, int length, SavedRange &range)
{
    range.name = recordFileName(file);
    range.existed = existed;
    range.length = f.size();
    range.offset = offset;
    range.bytes.clear();
    if (offset >= range.length)
        return true;
    const qint64 covered = std::min<qint64>(length, range.length - offset);
    if (!f.seek(offset))
        return false;
    range.bytes = f.read(covered);
    return range.bytes.size() == covered;
}

} // namespace

void RecordStore::fileFullMessage(RecordFile file, const QString &reason)
{
    showMessage(kFileReadErrorTitle,
                QString(QStringLiteral("Error writing the file: ") + recordFileName(file)
                        + QStringLiteral("\r\n\r\nThe file already holds 32,767 records, the most it can hold. "
                                         "The new record was not saved.")
                        + (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason)),
                MessageIcon::Exclamation);
}

void RecordStore::showSaveFailure(const SaveFailure &failure, const QString &reason)
{
    switch (failure.problem) {
    case SaveProblem::Folder:
        DirectoryErrorMessage();
        break;
    case SaveProblem::Full:
        fileFullMessage(failure.file, reason);
        break;
    case SaveProblem::File:
        FileErrorMessage(recordFileName(failure.file), kWriting, reason);
        break;
    }
}

bool RecordStore::writeRecord(RecordFile file, int recordNo, const QByteArray &record)
{
    if (!m_saving)
        return saveTogether([&] { return writeRecord(file, recordNo, record); });
    if (!dataFolderReady(m_paths))
        return failSave(SaveProblem::Folder, file);
    RecordFileState &st = state(file);
    const QString name = recordFileName(file);
    if (st.refused || m_journalLeft)
        return failSave(SaveProblem::File, file);
    if (recordNo == 0 && st.next > kMaxRecords)
        return failSave(SaveProblem::Full, file);
    // An overwrite stays inside the records the file holds: writing past the
    // counter would leave a gap that the next appends could not see.
    if (recordNo < 0 || recordNo >= st.next)
        return failSave(SaveProblem::File, file);
    const int target = recordNo == 0 ? st.next : recordNo;
    const qint64 offset = qint64(target - 1) * recordLength(file);
    QFile f;
    SavedRange range;
    // A missing file is made; a file marked read-only is never written, also
    // where the system would allow it (root). A file made here goes again
    // when the save is put back: the folder is left as it was.
    const Folder &data = m_paths.data();
    const bool made = entryError(data, name) == ENOENT;
    auto removeMade = [&] {
        if (!made || !f.isOpen())
            return;
        const std::optional<FileStatus> opened = openFileStatus(f);
        const std::optional<FileIdentity> named = entryIdentity(data, name, false);
        if (opened && named && opened->identity == *named)
            data.remove(name);
    };
    if (!data.openFile(f, name, QIODevice::ReadWrite | QIODevice::Unbuffered, true) || isReadOnly(f)
        || !takeRange(f, file, !made, offset, recordLength(file), range) || !keepOldBytes(range)) {
        removeMade();
        return failSave(SaveProblem::File, file);
    }
    if (!f.seek(offset) || f.write(record) != record.size() || !syncFile(f))
        return failSave(SaveProblem::File, file);
    f.close();
    if (recordNo == 0)
        ++st.next;
    st.changed = true;
    return true;
}

bool RecordStore::rewriteWhole(RecordFile file, const QByteArray &bytes)
{
    const Folder &data = m_paths.data();
    const QString name = recordFileName(file);
    SavedRange range;
    range.name = name;
    range.existed = entryError(data, name) != ENOENT;
    if (range.existed) {
        QFile f;
        if (!data.openFile(f, name, QIODevice::ReadOnly))
            return failSave(SaveProblem::File, file);
        range.bytes = f.readAll();
        range.length = range.bytes.size();
        if (f.error() != QFileDevice::NoError)
            return failSave(SaveProblem::File, file);
    }
    if (!keepOldBytes(range) || !data.saveWhole(name, bytes))
        return failSave(SaveProblem::File, file);
    state(file).next = int(bytes.size() / recordLength(file)) + 1;
    state(file).changed = true;
    return true;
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
    if (index < 1 || index > StudySessionWork.count())
        return failSave(SaveProblem::File, RecordFile::StudySessions);
    QByteArray record;
    recordformat::appendStudySession(record, StudySessionWork, index);
    return writeRecord(RecordFile::StudySessions, recordNo, record);
}

bool RecordStore::SaveTermsAndClasses()
{
    if (!m_saving)
        return saveTogether([&] { return SaveTermsAndClasses(); });
    if (!dataFolderReady(m_paths))
        return failSave(SaveProblem::Folder, RecordFile::Terms);
    // After an incomplete load the lists lack records of the file: rewriting
    // it from them would drop those records.
    for (RecordFile file : {RecordFile::Terms, RecordFile::Classes}) {
        if (state(file).refused || m_journalLeft)
            return failSave(SaveProblem::File, file);
    }
    if (terms.count() > kMaxRecords)
        return failSave(SaveProblem::Full, RecordFile::Terms);
    if (classes.count() > kMaxRecords)
        return failSave(SaveProblem::Full, RecordFile::Classes);

    QByteArray bytes;
    bytes.reserve(qsizetype(terms.count()) * recordLength(RecordFile::Terms));
    for (int i = 1; i <= terms.count(); ++i)
        recordformat::appendTerm(bytes, terms, i);
    if (!rewriteWhole(RecordFile::Terms, bytes))
        return false;

    bytes.clear();
    bytes.reserve(qsizetype(classes.count()) * recordLength(RecordFile::Classes));
    for (int i = 1; i <= classes.count(); ++i)
        recordformat::appendClass(bytes, classes, i);
    return rewriteWhole(RecordFile::Classes, bytes);
}
