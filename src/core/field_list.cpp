#include "field_list.h"

#include "field_text.h"
#include "record_number.h"

namespace {

QString decodeField(const char *p, int width, FieldList::Decoding decoding)
{
    QString text = fieldtext::field(p, 0, width);
    return decoding == FieldList::Decoding::Date ? fieldtext::slashDate(std::move(text)) : text;
}

} // namespace

void FieldList::decode(Item &item) const
{
    const QByteArray &bytes = *m_blocks.at(item.block() - 1);
    item = Item::decoded(addText(decodeField(bytes.constData() + item.where, item.width(), item.decoding())));
}

quint32 FieldList::addText(QString value) const
{
    if (!m_freeTexts.isEmpty()) {
        const quint32 index = m_freeTexts.takeLast();
        m_texts[index] = std::move(value);
        return index;
    }
    m_texts.push_back(std::move(value));
    return quint32(m_texts.size() - 1);
}

bool FieldList::addBlock(const std::shared_ptr<const QByteArray> &block)
{
    if (m_blocks.size() >= kMaxBlocks)
        return false;
    m_blocks.append(block);
    return true;
}

void FieldList::appendDecoded(const QByteArray &block, quint32 offset, int width, Decoding decoding)
{
    append(decodeField(block.constData() + offset, width, decoding));
}

void FieldList::replace(int i, const QString &value)
{
    Q_ASSERT(i >= 1 && i <= count());
    Item &item = m_items[size_t(i - 1)];
    if (item.block() == 0) {
        m_texts[item.where] = value;
        return;
    }
    item = Item::decoded(addText(value));
}

void FieldList::removeAt(int i)
{
    Q_ASSERT(i >= 1 && i <= count());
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
    if (item.block() != 0 && item.decoding() == Decoding::Text)
        return parseRecordNumberBytes(m_blocks.at(item.block() - 1)->constData() + item.where, item.width(), value);
    return parseRecordNumberText(at(i), value);
}

void FieldList::clear()
{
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
