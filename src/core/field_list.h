#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <deque>
#include <initializer_list>
#include <memory>
#include <vector>

// Tells the states of a list's contents apart: a change gives the list a
// stamp no list has had before, and a copy keeps its original's stamp. Data
// derived from lists and kept beside them compares stamps to see whether the
// lists changed since.
class ContentStamp
{
public:
    ContentStamp() : m_value(fresh()) {}
    ContentStamp(const ContentStamp &) = default;
    ContentStamp &operator=(const ContentStamp &) = default;
    // What is left behind by a move has changed.
    ContentStamp(ContentStamp &&other) noexcept : m_value(other.m_value) { other.renew(); }
    ContentStamp &operator=(ContentStamp &&other) noexcept
    {
        m_value = other.m_value;
        other.renew();
        return *this;
    }

    void renew() { m_value = fresh(); }
    quint64 value() const { return m_value; }

private:
    static quint64 fresh();
    quint64 m_value;
};

// One field of one record type held in memory: an ordered list of texts with
// 1-based positions. Position i of every list of a type is the same record
// (its RecordIndex).
//
// The loaders do not decode what they read: a loaded text stays as its field
// bytes in blocks that the lists of its file share, and is decoded the first
// time it is read. Texts that are appended or replaced, and loaded texts once
// read, are held decoded. A reference from at() stays valid until that
// position is replaced or removed, or the list is cleared.
class FieldList
{
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    // i runs from 1 to count().
    const QString &at(int i) const
    {
        Q_ASSERT(i >= 1 && i <= count());
        Item &item = m_items[size_t(i - 1)];
        if (item.block() != 0)
            decode(item);
        return m_texts[item.where];
    }
    void replace(int i, const QString &value);
    void removeAt(int i);

    void append(const QString &value)
    {
        m_items.push_back(Item::decoded(addText(value)));
        renewAfter(kAppended, count() - 1);
    }
    void append(QString &&value)
    {
        m_items.push_back(Item::decoded(addText(std::move(value))));
        renewAfter(kAppended, count() - 1);
    }
    void clear();
    void reserve(int n);
    // Keeps the first n texts.
    void truncate(int n);

    // Changes with every append, replace, removal or clear.
    quint64 stamp() const { return m_stamp.value(); }

    // What changed since the list had `stamp`, for facts kept beside the list
    // that read again only what changed: every position past `keptCount`
    // (appended, or removed from the end and appended again), and the
    // positions in `replaced` up to it. Known while the changes since were
    // replacements, appends and removals from the end, and not too many;
    // false otherwise (a removal inside the list, a clear, a load): then
    // everything must be read again.
    struct Changes
    {
        int keptCount = 0;
        std::vector<int> replaced; // in the order of the changes, repeats possible
    };
    bool changesSince(quint64 stamp, Changes &changes) const;

    // Position i's text while it is still the loaded bytes and those are
    // plain ASCII: the bytes up to the trailing blanks, which are the text
    // (a date field's separators as stored, before "." and "-" become "/").
    // False otherwise; at(i) then gives the text.
    bool asciiAt(int i, QLatin1StringView &text) const
    {
        Q_ASSERT(i >= 1 && i <= count());
        const Item &item = m_items[size_t(i - 1)];
        return item.block() != 0 && asciiBytes(item, text);
    }
    // Calls f with position i's text as a QLatin1StringView (asciiAt) or a
    // QStringView (at): readers that test many fields spare decoding them.
    template<class F>
    decltype(auto) visit(int i, F &&f) const
    {
        QLatin1StringView bytes;
        if (asciiAt(i, bytes))
            return f(bytes);
        return f(QStringView(at(i)));
    }

    // Reads position i as encoding::toRecordNumber reads at(i), without
    // decoding a loaded text.
    bool recordNumberAt(int i, int &value) const;

    // Every text, decoded.
    const QList<QString> &items() const;

    // How a loaded field's bytes become its text: trailing blanks removed,
    // Windows-1252 decoded, and for a date "." and then "-" become "/".
    enum class Decoding : quint8
    {
        Text,
        Date
    };
    // Loaded texts: for each j below `count`, the field at offsets[j] + shift
    // in `block`, `widths[j]` bytes wide, or `width` without `widths`.
    struct LoadedFields
    {
        std::shared_ptr<const QByteArray> block; // its bytes must not change
        const quint32 *offsets;
        const quint16 *widths;
        int count;
        quint32 shift;
        int width;
        Decoding decoding;
    };
    void appendLoaded(const LoadedFields &fields);

private:
    static constexpr int kMaxBlocks = (1 << 20) - 1;
    static constexpr int kMaxWidth = (1 << 11) - 1;
    struct Item
    {
        // Left unset: appendLoaded makes room for items and then sets them.
        Item() {}
        Item(quint32 offsetOrText, quint32 blockBits) : where(offsetOrText), bits(blockBits) {}

        quint32 where; // offset in its block, or once decoded the index in m_texts
        quint32 bits;  // 1-based index in m_blocks (0: decoded), decoding, width in bytes

        static Item loaded(quint32 offset, int width, Decoding decoding, quint32 block)
        {
            return Item{offset, block << 12 | quint32(decoding) << 11 | quint32(width)};
        }
        static Item decoded(quint32 text) { return Item{text, 0}; }
        quint32 block() const { return bits >> 12; }
        Decoding decoding() const { return Decoding((bits >> 11) & 1); }
        int width() const { return int(bits & kMaxWidth); }
    };

    void decode(Item &item) const;
    // A new stamp after a change that m_changes can tell.
    void renewAfter(int position, int countBefore)
    {
        const quint64 before = m_stamp.value();
        m_stamp.renew();
        logChange(before, position, countBefore);
    }
    bool asciiBytes(const Item &item, QLatin1StringView &text) const;
    quint32 addText(QString value) const;

    mutable std::vector<Item> m_items;
    QList<std::shared_ptr<const QByteArray>> m_blocks;
    // Decoded texts; a removed or replaced position's place is reused.
    mutable std::deque<QString> m_texts;
    mutable QList<quint32> m_freeTexts;
    mutable QList<QString> m_itemTexts; // what items() returned last
    ContentStamp m_stamp;

    // The recent changes, oldest first: the stamp and the count the list had
    // before each, and the position replaced, kAppended or kRemovedLast.
    // Anything else empties it.
    struct Change
    {
        quint64 stampBefore;
        qint32 position;
        qint32 countBefore;
    };
    static constexpr qint32 kAppended = 0;
    static constexpr qint32 kRemovedLast = -1;
    static constexpr size_t kKeptChanges = 512;
    void logChange(quint64 stampBefore, int position, int countBefore);
    std::vector<Change> m_changes;
};

// The fields a fact kept beside the field lists is read from (the lists must
// outlive it), and what changed in them since the facts were last brought up
// to date.
class FieldWatch
{
public:
    FieldWatch(std::initializer_list<const FieldList *> fields);

    // None of the fields changed since the last update; false before it.
    bool current() const;

    // Brings facts kept by position up to date with records 1 to `count`:
    // resize(count), then read(i) for each position whose fields may hold
    // other texts than at the last update (replaced, or past the count a
    // field or the facts had then), or for every position: the first time,
    // after a change the lists cannot tell, or when many changed. read(i)
    // sets all of position i's facts.
    template<class Resize, class Read>
    void update(int count, Resize &&resize, Read &&read)
    {
        if (m_count == count && current())
            return;
        std::vector<int> changed;
        const bool some = changedRecords(count, changed);
        resize(count);
        if (some) {
            for (const int i : changed)
                read(i);
        } else {
            for (int i = 1; i <= count; ++i)
                read(i);
        }
        take(count);
    }

private:
    bool changedRecords(int count, std::vector<int> &positions) const;
    void take(int count);

    std::vector<const FieldList *> m_fields;
    std::vector<quint64> m_stamps; // 0 is no list's stamp
    int m_count = -1;              // records at the last update
};
