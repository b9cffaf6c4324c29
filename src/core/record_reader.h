#pragma once

// The machinery the loaders read the record files with: a file opened as
// the data folder allows, read a chunk of whole records at a time
// (RecordReader), and the bytes of the listed fields kept, undecoded, in
// blocks that the lists of a file share (KeptRecords).

#include "values/codec1252.h"
#include "data_paths.h"
#include "field_list.h"
#include "record_layout.h"
#include "record_number.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace recordreading {

// The field, trailing blanks removed, equals `text` (ASCII) exactly.
template<typename Lists>
bool fieldEquals(const char *record, const FieldLayout<Lists> &field, const char *text)
{
    const int n = int(std::strlen(text));
    return n <= field.width && std::memcmp(record + field.offset, text, size_t(n)) == 0
        && codec1252::lengthWithoutTrailingBlanks(record + field.offset, field.width) == n;
}

template<typename Lists>
bool isDeleted(const char *record, const FieldLayout<Lists> &description)
{
    return fieldEquals(record, description, "DELETED RECORD");
}

// The number in a field, read as encoding::toRecordNumber reads the decoded
// text.
template<typename Lists>
bool numberField(const char *record, const FieldLayout<Lists> &field, int &value)
{
    return parseRecordNumberBytes(record + field.offset, field.width, value);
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
Opened openForReading(QFile &f, const DataPaths &paths, RecordFile file);

// A file is read this many bytes of whole records at a time into one reused
// buffer: few reads, and a buffer that stays in the processor's cache.
constexpr int kChunkBytes = 120 * 1024;

// Reads a record file a chunk of whole records at a time. Every byte up to
// bytesToRead() is read, trailing part of a record included, as a read of
// the whole file would; a load fails when any of it cannot be read.
class RecordReader
{
public:
    RecordReader(QByteArray &buffer, RecordFile file, const DataPaths &paths);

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

// The kept bytes of a layout's listed fields: those before its listed long
// text (or all of them) as the head, the long text, and those after it as
// the tail.
template<typename Lists>
constexpr KeptBytes keptBytesOf(const RecordLayout<Lists> &layout)
{
    // No pointer into the table is taken: compiled with the sanitizers, GCC
    // does not take its comparison as a constant.
    KeptBytes kept{0};
    bool text = false;
    for (const FieldLayout<Lists> &f : layout.fields) {
        if (f.list == nullptr)
            continue;
        if (f.kind == FieldKind::LongText) {
            text = true;
            kept.text = f.offset;
            kept.textWidth = f.width;
        } else if (!text) {
            kept.head = f.end();
        } else {
            if (kept.tailWidth == 0)
                kept.tail = f.offset;
            kept.tailWidth = f.end() - kept.tail;
        }
    }
    if (text)
        kept.head = kept.text;
    return kept;
}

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

    // Each listed field of `layout` goes to its list in `lists`.
    template<typename Lists>
    void fields(Lists &lists, const RecordLayout<Lists> &layout)
    {
        for (const FieldLayout<Lists> &f : layout.fields) {
            if (f.list)
                m_fields.append(Field{&(lists.*(f.list)), f.offset, f.width,
                                      f.kind == FieldKind::Date ? FieldList::Decoding::Date
                                                                : FieldList::Decoding::Text});
        }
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

} // namespace recordreading
