/*
 * Opens a record file, making an empty one if it is missing and the folder allows that, and sets
 * up the reader's counters. The constructor turns the outcome of openForReading into a reader with
 * a file, one with zero records or a failed one. Only the first reaches the size arithmetic, which
 * next() and readRest() later work from.
 */
#include "record_reader.h"

#include "drive/entry_facts.h"
#include "drive/folder.h"

#include <cerrno>

namespace recordreading {

namespace {

// Nothing past the last record a number can address is read; one record
// more tells that the file holds too many.
qint64 bytesToRead(qint64 fileSize, RecordFile file)
{
    return std::min<qint64>(fileSize, qint64(kMaxRecords + 1) * recordLength(file));
}

} // namespace

Opened openForReading(QFile &f, const DataPaths &paths, RecordFile file)
{
    const Folder &data = paths.data();
    const QString name = recordFileName(file);
    if (data.openFile(f, name, QIODevice::ReadOnly))
        return Opened::File;
    const bool missing = data.isOpen() && entryError(data, name) == ENOENT;
    if (!missing)
        return Opened::Failed;
    const int unwritable = dataFolderWriteError(paths);
    if (!unwritable && data.openFile(f, name, QIODevice::ReadOnly, true))
        return Opened::File;
    // errno is still that of the creating open, so no other call may come between the two.
    if (!unwritable && errno == EEXIST) // something came in its place meanwhile
        return Opened::Failed;
    paths.noteFailedWrite(FailedWrites::What::RecordFile, name, unwritable ? unwritable : errno);
    return Opened::Missing;
}

RecordReader::RecordReader(QByteArray &buffer, RecordFile file, const DataPaths &paths)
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
    // Whole records only: 250 bytes at length 100 give 2 records, while m_left still counts the
    // odd 50 bytes for readRest().
    m_records = int(std::min<qint64>(m_size / m_length, kMaxRecords));
    m_chunkRecords = std::max(1, kChunkBytes / m_length);
    const qsizetype bytes = qsizetype(m_chunkRecords) * m_length;
    if (m_buffer.size() < bytes)
        m_buffer = QByteArray(bytes, Qt::Uninitialized);
}

} // namespace recordreading
