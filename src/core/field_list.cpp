/*
 * Keeps one field's texts by position, leaving loaded ones as bytes in shared blocks until a read
 * through at() decodes them into m_texts. A block number of 0 marks an item as decoded. Edits
 * renew the stamp, and those a position can describe are also logged. FieldWatch compares stamps
 * and reads the log through changesSince, or has everything read again when the log cannot answer.
 * Its take must follow that, since it overwrites the stamps compared.
 */
#include "field_list.h"

#include "field_text.h"
#include "record_number.h"

#include <algorithm>
#include <atomic>

namespace {

QString decodeField(const char *p, int width, FieldList::Decoding decoding)
{
    QString text = fieldtext::field(p, 0, width);
    return decoding == FieldList::Decoding::Date ? fieldtext::slashDate(std::move(text)) : text;
}

} // namespace

quint64 ContentStamp::fresh()
{
    // Counting starts at 1, which leaves 0 for FieldWatch as a stamp no list has. Relaxed order is
    // enough, as the values only have to differ.
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Turns the item from block bytes into an m_texts index in place, so later reads find the text.
// The stamp stays, as the text itself has not changed.
void FieldList::decode(Item &item) const
{
    const QByteArray &bytes = *m_blocks.at(item.block() - 1);
    item = Item::decoded(addText(decodeField(bytes.constData() + item.where, item.width(), item.decoding())));
}

bool FieldList::asciiBytes(const Item &item, QLatin1StringView &text) const
{
    const char *p = m_blocks.at(item.block() - 1)->constData() + item.where;
    const int width = codec1252::lengthWithoutTrailingBlanks(p, item.width());
    for (int k = 0; k < width; ++k) {
        // Bytes below 0x80 mean the same in Windows-1252 and Latin-1, so the view can stand for
        // the text; one higher byte sends the reader to at().
        if (static_cast<unsigned char>(p[k]) >= 0x80)
            return false;
    }
    text = QLatin1StringView(p, width);
    return true;
}

quint32 FieldList::addText(QString value) const
{
    // A freed place is taken before the deque grows. Growing at the end leaves references to the
    // other texts valid, as at() promises.
    if (!m_freeTexts.isEmpty()) {
        const quint32 index = m_freeTexts.takeLast();
        m_texts[index] = std::move(value);
        return index;
    }
    m_texts.push_back(std::move(value));
    return quint32(m_texts.size() - 1);
}

void FieldList::logChange(quint64 stampBefore, int position, int countBefore)
{
    // At 512 changes the oldest 256 go, so a stamp from before them is no longer found and
    // changesSince answers false.
    if (m_changes.size() >= kKeptChanges)
        m_changes.erase(m_changes.begin(), m_changes.begin() + kKeptChanges / 2);
    m_changes.push_back({stampBefore, qint32(position), qint32(countBefore)});
}

bool FieldList::changesSince(quint64 stamp, Changes &changes) const
{
    changes.keptCount = count();
    changes.replaced.clear();
    if (stamp == m_stamp.value())
        return true;
    auto k = m_changes.begin();
    while (k != m_changes.end() && k->stampBefore != stamp)
        ++k;
    if (k == m_changes.end())
        return false;
    // Example: the stamp is taken at count 10, then position 3 is replaced, 10 removed and a text
    // appended. Replaced gets 3, kept falls to 10 - 1 = 9, and position 10 counts as new although
    // the count is 10 again.
    int kept = k->countBefore;
    for (; k != m_changes.end(); ++k) {
        if (k->position > 0)
            changes.replaced.push_back(k->position);
        else if (k->position == kRemovedLast)
            kept = std::min(kept, k->countBefore - 1);
    }
    changes.keptCount = std::min(kept, count());
    return true;
}

void FieldList::appendLoaded(const LoadedFields &fields)
{
    if (fields.count <= 0)
        return;
    m_stamp.renew();
    m_changes.clear();
    const auto widthOf = [&fields](int j) { return fields.widths ? int(fields.widths[j]) : fields.width; };
    // Only the last block is compared, so fields loaded in a row from one block share an entry.
    const bool newBlock = m_blocks.isEmpty() || m_blocks.constLast() != fields.block;
    bool fits = !newBlock || m_blocks.size() < kMaxBlocks;
    for (int j = 0; fits && j < (fields.widths ? fields.count : 1); ++j)
        fits = widthOf(j) <= kMaxWidth;
    if (!fits) {
        // Past what an item can refer to: decoded now.
        for (int j = 0; j < fields.count; ++j)
            append(decodeField(fields.block->constData() + fields.offsets[j] + fields.shift, widthOf(j),
                               fields.decoding));
        return;
    }
    if (newBlock)
        m_blocks.append(fields.block);
    const auto block = quint32(m_blocks.size());
    const size_t first = m_items.size();
    m_items.resize(first + size_t(fields.count));
    Item *out = m_items.data() + first;
    if (fields.widths) {
        for (int j = 0; j < fields.count; ++j)
            out[j] = Item::loaded(fields.offsets[j] + fields.shift, fields.widths[j], fields.decoding, block);
    } else {
        const Item item = Item::loaded(fields.shift, fields.width, fields.decoding, block);
        for (int j = 0; j < fields.count; ++j)
            out[j] = Item{item.where + fields.offsets[j], item.bits};
    }
}

void FieldList::reserve(int n)
{
    if (n > 0)
        m_items.reserve(size_t(n));
}

void FieldList::replace(int i, const QString &value)
{
    Q_ASSERT(i >= 1 && i <= count());
    renewAfter(i, count());
    Item &item = m_items[size_t(i - 1)];
    // A decoded item keeps its place in m_texts. A loaded one gets a new place, since its bytes
    // belong to a shared block.
    if (item.block() == 0) {
        m_texts[item.where] = value;
        return;
    }
    item = Item::decoded(addText(value));
}

void FieldList::removeAt(int i)
{
    Q_ASSERT(i >= 1 && i <= count());
    // Removing inside the list shifts every later position, which the log cannot express, so it is
    // emptied.
    if (i == count()) {
        renewAfter(kRemovedLast, count());
    } else {
        m_stamp.renew();
        m_changes.clear();
    }
    const Item item = m_items[size_t(i - 1)];
    if (item.block() == 0) {
        m_texts[item.where] = QString();
        m_freeTexts.append(item.where);
    }
    m_items.erase(m_items.begin() + (i - 1));
}

void FieldList::truncate(int n)
{
    while (count() > n)
        removeAt(count());
}

bool FieldList::recordNumberAt(int i, int &value) const
{
    Q_ASSERT(i >= 1 && i <= count());
    const Item &item = m_items[size_t(i - 1)];
    // Dates go through at(), as their separators still have to become slashes.
    if (item.block() != 0 && item.decoding() == Decoding::Text)
        return parseRecordNumberBytes(m_blocks.at(item.block() - 1)->constData() + item.where, item.width(),
                                      value);
    return parseRecordNumberText(at(i), value);
}

void FieldList::clear()
{
    m_stamp.renew();
    m_changes.clear();
    m_items.clear();
    m_blocks.clear();
    m_texts.clear();
    m_freeTexts.clear();
    m_itemTexts.clear();
}

const QList<QString> &FieldList::items() const
{
    m_itemTexts.clear();
    m_itemTexts.reserve(m_items.size());
    for (int i = 1; i <= count(); ++i)
        m_itemTexts.append(at(i));
    return m_itemTexts;
}

FieldWatch::FieldWatch(std::initializer_list<const FieldList *> fields)
    : m_fields(fields), m_stamps(fields.size(), 0)
{
}

bool FieldWatch::current() const
{
    for (size_t k = 0; k < m_fields.size(); ++k)
        if (m_fields[k]->stamp() != m_stamps[k])
            return false;
    return true;
}

bool FieldWatch::changedRecords(int count, std::vector<int> &positions) const
{
    positions.clear();
    if (m_count < 0)
        return false;
    int kept = std::min(count, m_count);
    FieldList::Changes changes;
    for (size_t k = 0; k < m_fields.size(); ++k) {
        if (!m_fields[k]->changesSince(m_stamps[k], changes))
            return false;
        kept = std::min(kept, changes.keptCount);
        positions.insert(positions.end(), changes.replaced.begin(), changes.replaced.end());
    }
    // Reading a few records again pays; reading many, one pass does.
    const size_t many = size_t(count / 4 + 16);
    // With 100 records the limit is 100 / 4 + 16 = 41, applied separately to new positions and to
    // logged replacements, repeats included.
    if (size_t(count - kept) > many || positions.size() > many)
        return false;
    // Positions past kept are added by the loop below, so they are dropped here; sorting then lets
    // unique remove repeats.
    std::erase_if(positions, [kept](int i) { return i > kept || i < 1; });
    for (int i = std::max(kept, 0) + 1; i <= count; ++i)
        positions.push_back(i);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return true;
}

void FieldWatch::take(int count)
{
    for (size_t k = 0; k < m_fields.size(); ++k)
        m_stamps[k] = m_fields[k]->stamp();
    m_count = count;
}
