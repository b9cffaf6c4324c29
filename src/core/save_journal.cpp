/*
 * Writes, reads and undoes the journal of old file bytes that lets a save be taken back. Each
 * SavedRange is packed into a self-checking entry; append puts it on the disk before the matching
 * write, and read unpacks entries until one fails a check. putBack then restores the ranges in
 * reverse order, and clear empties the journal once it is no longer needed. The functions share no
 * state in memory: everything passes through the journal file and the list of ranges.
 */
#include "save_journal.h"

#include "drive/entry_facts.h"
#include "drive/folder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <map>

namespace {

// An entry: the mark, the contents' length (32 bits) and SHA-256, then the
// contents: the file's number and whether it existed (a byte each), its old
// length and the offset (64 bits each), then the old bytes. Numbers are
// little-endian.
constexpr char kEntryMark[4] = {'B', 'C', 'S', 'J'};
constexpr qsizetype kHashSize = 32;
// 40 bytes: the mark at 0, the length at 4, the hash at 8. The read loop uses these same offsets.
constexpr qsizetype kEntryHead = 4 + 4 + kHashSize;
// 18 bytes: file number at 0, existed at 1, length at 2, offset at 10. rangeOf relies on this
// layout.
constexpr qsizetype kRangeHead = 1 + 1 + 8 + 8;

QByteArray hashOf(const QByteArray &contents)
{
    return QCryptographicHash::hash(contents, QCryptographicHash::Sha256);
}

// T sets how many bytes are written, so callers name it outright; it must match the type that take
// reads back.
template<typename T>
void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, qsizetype(sizeof(T)));
}

template<typename T>
T take(const char *at)
{
    return qFromLittleEndian<T>(at);
}

// The hash covers the contents but not the mark or the length. 100 old bytes make contents of 118
// bytes and an entry of 158.
QByteArray entryOf(const SavedRange &range)
{
    QByteArray contents;
    contents.reserve(kRangeHead + range.bytes.size());
    contents.append(char(range.file));
    contents.append(char(range.existed ? 1 : 0));
    put<qint64>(contents, range.length);
    put<qint64>(contents, range.offset);
    contents.append(range.bytes);
    QByteArray entry(kEntryMark, 4);
    put<quint32>(entry, quint32(contents.size()));
    entry.append(hashOf(contents));
    entry.append(contents);
    return entry;
}

// The range an entry's contents give; nothing when they do not make one.
std::optional<SavedRange> rangeOf(const QByteArray &contents)
{
    if (contents.size() < kRangeHead)
        return std::nullopt;
    const char *at = contents.constData();
    SavedRange range;
    // Read as unsigned, so that a byte above 127 fails the range check below instead of turning
    // into a negative file number.
    const int file = quint8(at[0]);
    const int existed = quint8(at[1]);
    range.length = take<qint64>(at + 2);
    range.offset = take<qint64>(at + 10);
    range.bytes = contents.mid(kRangeHead);
    // Old bytes must lie inside the old file. A range without bytes is exempt from that, as an
    // append has none to keep and its offset is at the old end.
    if (file >= kRecordFileCount || existed > 1 || range.length < 0 || range.offset < 0
        || (range.bytes.size() > 0 && range.offset + range.bytes.size() > range.length))
        return std::nullopt;
    range.file = RecordFile(file);
    range.existed = existed == 1;
    return range;
}

bool putBackRange(const Folder &data, const SavedRange &range)
{
    const QString name = recordFileName(range.file);
    // A file that is already gone counts as put back, so a repeated run succeeds too.
    if (!range.existed)
        return data.remove(name) || entryError(data, name) == ENOENT;
    QFile f;
    if (!data.openFile(f, name, QIODevice::ReadWrite | QIODevice::Unbuffered, true))
        return false;
    // A range that holds its old bytes still (its write never started) is
    // left as it is.
    if (f.size() == range.length && f.seek(range.offset) && f.read(range.bytes.size()) == range.bytes)
        return true;
    // Restoring the length cuts off what an append added: a file of 200 bytes that grew to 300
    // goes back to 200, with no bytes to write.
    return f.seek(range.offset) && (range.bytes.isEmpty() || f.write(range.bytes) == range.bytes.size())
           && f.resize(range.length) && syncFile(f);
}

} // namespace

namespace savejournal {

bool append(const Folder &data, const SavedRange &range, bool first)
{
    QFile f;
    if (!data.openOwnFile(f, kSaveJournalFileName, QIODevice::ReadWrite, true)
        || (first && f.size() > 0 && !f.resize(0)))
        return false;
    const QByteArray entry = entryOf(range);
    // Later entries go after those already there, so the file keeps the order of the writes.
    return f.seek(f.size()) && f.write(entry) == entry.size() && syncFile(f) && (!first || data.sync());
}

bool clear(const Folder &data)
{
    QFile f;
    if (!data.openOwnFile(f, kSaveJournalFileName, QIODevice::ReadWrite, false))
        return errno == ENOENT;
    if (!f.resize(0))
        return false;
    const bool synced = syncFile(f);
    f.close();
    // An empty journal puts nothing back: its name may stay when it cannot go.
    data.remove(kSaveJournalFileName);
    return synced;
}

std::optional<std::vector<SavedRange>> read(const Folder &data)
{
    std::vector<SavedRange> ranges;
    QFile f;
    if (!data.openOwnFile(f, kSaveJournalFileName, QIODevice::ReadOnly, false)) {
        if (errno == ENOENT)
            return ranges;
        return std::nullopt;
    }
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    qsizetype at = 0;
    // A full head must remain before its fields are read. Any failed check ends the loop, since
    // the start of the next entry is known only from a sound one before it.
    while (all.size() - at >= kEntryHead && all.mid(at, 4) == QByteArray(kEntryMark, 4)) {
        const qsizetype size = qsizetype(take<quint32>(all.constData() + at + 4));
        // The length is checked against what is left before it is used: with 60 bytes remaining,
        // 20 follow the head, so an entry claiming 118 is passed over.
        if (all.size() - at - kEntryHead < size)
            break;
        const QByteArray contents = all.mid(at + kEntryHead, size);
        if (hashOf(contents) != all.mid(at + 8, kHashSize))
            break;
        const std::optional<SavedRange> range = rangeOf(contents);
        if (!range)
            break;
        ranges.push_back(*range);
        at += kEntryHead + size;
    }
    return ranges;
}

bool putBack(const Folder &data, const std::vector<SavedRange> &ranges)
{
    bool all = true;
    // Where two ranges touch the same bytes, the older one holds the state before the save and
    // must be written last. Two appends that took a file from 200 to 300 to 400 bytes are undone
    // to 300, then 200.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range)
        all = putBackRange(data, *range) && all;
    return data.sync() && all;
}

} // namespace savejournal
