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

// What a record write may change in an open file: its length, and the bytes
// from `offset` on that the record covers. Taken before the write, so that a
// failed write can be taken back.
struct RecordUndo
{
    qint64 size = 0;
    qint64 offset = 0;
    QByteArray bytes;

    bool take(QFile &f, qint64 at, int length)
    {
        size = f.size();
        offset = at;
        if (offset >= size)
            return true;
        const qint64 covered = std::min<qint64>(length, size - offset);
        if (!f.seek(offset))
            return false;
        bytes = f.read(covered);
        return bytes.size() == covered;
    }

    // Puts the bytes and the length back and syncs them.
    bool putBack(QFile &f) const
    {
        return f.seek(offset) && (bytes.isEmpty() || f.write(bytes) == bytes.size()) && f.resize(size)
               && syncFile(f);
    }
};

} // namespace

void RecordStore::fileFullMessage(RecordFile file)
{
    showMessage(kFileReadErrorTitle,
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
    const qint64 offset = qint64(target - 1) * recordLength(file);
    QFile f;
    RecordUndo undo;
    // A missing file is made; a file marked read-only is never written, also
    // where the system would allow it (root). A file made here whose record
    // cannot be written goes again: the folder is left as it was.
    const Folder &data = m_paths.data();
    const bool made = entryError(data, name) == ENOENT;
    auto removeMade = [&] {
        if (!made || !f.isOpen())
            return false;
        const std::optional<FileStatus> opened = openFileStatus(f);
        if (!opened)
            return false;
        const std::optional<FileIdentity> named = entryIdentity(data, name, false);
        return named && opened->identity == *named && data.remove(name);
    };
    if (!data.openFile(f, name, QIODevice::ReadWrite | QIODevice::Unbuffered, true) || isReadOnly(f)
        || !undo.take(f, offset, recordLength(file))) {
        removeMade();
        FileErrorMessage(name, kWriting);
        return false;
    }
    if (!f.seek(offset) || f.write(record) != record.size() || !syncFile(f)) {
        // A write reported as failed leaves the file as it was. When even
        // that fails, the file's contents are unknown: nothing more is
        // written to it in this run.
        if (!removeMade() && !undo.putBack(f))
            st.refused = true;
        f.close();
        FileErrorMessage(name, kWriting);
        return false;
    }
    f.close();
    if (recordNo == 0)
        ++st.next;
    st.changed = true;
    return true;
}

bool RecordStore::rewriteWhole(RecordFile file, const QByteArray &bytes)
{
    if (m_paths.data().saveWhole(recordFileName(file), bytes)) {
        state(file).next = int(bytes.size() / recordLength(file)) + 1;
        return true;
    }
    // The file is the old one, or (after a failed sync of the folder) the
    // new one: the counter follows whichever it is.
    state(file).next = counterFromFile(file);
    FileErrorMessage(recordFileName(file), kWriting);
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
    if (!rewriteWhole(RecordFile::Terms, bytes))
        return false;
    state(RecordFile::Terms).changed = true;

    bytes.clear();
    bytes.reserve(qsizetype(classes.count()) * recordLength(RecordFile::Classes));
    for (int i = 1; i <= classes.count(); ++i)
        recordformat::appendClass(bytes, classes, i);
    if (!rewriteWhole(RecordFile::Classes, bytes))
        return false;
    state(RecordFile::Classes).changed = true;
    return true;
}
