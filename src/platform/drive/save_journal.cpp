#include "drive/save_journal.h"

#include "drive/entry_facts.h"
#include "drive/folder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

#include <cerrno>

namespace {

// An entry: the mark, the contents' length (32 bits) and SHA-256, then the
// contents: whether the file existed (a byte), its old length and the offset
// (64 bits each), the length of its name in bytes (16 bits) and the name
// (UTF-8), then the old bytes. Numbers are little-endian.
constexpr char kEntryMark[4] = {'B', 'C', 'S', 'J'};
constexpr qsizetype kHashSize = 32;
constexpr qsizetype kEntryHead = 4 + 4 + kHashSize;
constexpr qsizetype kRangeHead = 1 + 8 + 8 + 2;

QByteArray hashOf(const QByteArray &contents)
{
    return QCryptographicHash::hash(contents, QCryptographicHash::Sha256);
}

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

QByteArray entryOf(const SavedRange &range)
{
    const QByteArray name = range.name.toUtf8();
    QByteArray contents;
    contents.reserve(kRangeHead + name.size() + range.bytes.size());
    contents.append(char(range.existed ? 1 : 0));
    put<qint64>(contents, range.length);
    put<qint64>(contents, range.offset);
    put<quint16>(contents, quint16(name.size()));
    contents.append(name);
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
    const int existed = quint8(at[0]);
    range.length = take<qint64>(at + 1);
    range.offset = take<qint64>(at + 9);
    const qsizetype nameSize = take<quint16>(at + 17);
    if (contents.size() < kRangeHead + nameSize)
        return std::nullopt;
    range.name = QString::fromUtf8(contents.mid(kRangeHead, nameSize));
    range.bytes = contents.mid(kRangeHead + nameSize);
    if (existed > 1 || range.length < 0 || range.offset < 0 || range.name.isEmpty()
        || range.name.contains(QLatin1Char('/')) || range.name == QLatin1String(".")
        || range.name == QLatin1String("..")
        || (range.bytes.size() > 0 && range.offset + range.bytes.size() > range.length))
        return std::nullopt;
    range.existed = existed == 1;
    return range;
}

bool putBackRange(const Folder &folder, const SavedRange &range)
{
    const QString &name = range.name;
    if (!range.existed)
        return folder.remove(name) || entryError(folder, name) == ENOENT;
    // A range that holds its old bytes still (its write never started, or
    // was refused, as a file marked read-only is) is left as it is: it is
    // only read, since such a file may refuse to be opened for writing.
    QFile f;
    if (folder.openFile(f, name, QIODevice::ReadOnly | QIODevice::Unbuffered) && f.size() == range.length
        && f.seek(range.offset) && f.read(range.bytes.size()) == range.bytes)
        return true;
    f.close();
    if (!folder.openFile(f, name, QIODevice::ReadWrite | QIODevice::Unbuffered, true))
        return false;
    return f.seek(range.offset) && (range.bytes.isEmpty() || f.write(range.bytes) == range.bytes.size())
           && f.resize(range.length) && syncFile(f);
}

} // namespace

namespace savejournal {

bool append(const Folder &folder, const QString &journal, const SavedRange &range, bool first)
{
    QFile f;
    if (!folder.openOwnFile(f, journal, QIODevice::ReadWrite, true)
        || (first && f.size() > 0 && !f.resize(0)))
        return false;
    const QByteArray entry = entryOf(range);
    return f.seek(f.size()) && f.write(entry) == entry.size() && syncFile(f) && (!first || folder.sync());
}

bool clear(const Folder &folder, const QString &journal)
{
    QFile f;
    if (!folder.openOwnFile(f, journal, QIODevice::ReadWrite, false))
        return errno == ENOENT;
    if (!f.resize(0))
        return false;
    const bool synced = syncFile(f);
    f.close();
    // An empty journal puts nothing back: its name may stay when it cannot go.
    folder.remove(journal);
    return synced;
}

std::optional<std::vector<SavedRange>> read(const Folder &folder, const QString &journal)
{
    std::vector<SavedRange> ranges;
    QFile f;
    if (!folder.openOwnFile(f, journal, QIODevice::ReadOnly, false)) {
        if (errno == ENOENT)
            return ranges;
        return std::nullopt;
    }
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    qsizetype at = 0;
    while (all.size() - at >= kEntryHead && all.mid(at, 4) == QByteArray(kEntryMark, 4)) {
        const qsizetype size = qsizetype(take<quint32>(all.constData() + at + 4));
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

bool putBack(const Folder &folder, const std::vector<SavedRange> &ranges)
{
    bool all = true;
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range)
        all = putBackRange(folder, *range) && all;
    return folder.sync() && all;
}

} // namespace savejournal
