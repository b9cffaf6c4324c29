#include "caseless_order.h"

#include <QCollator>
#include <QMutex>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>

namespace {

QCollator caselessCollator(const QLocale &locale)
{
    QCollator collator{locale};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Ranks from an order of the texts' numbers: `same` tells whether two
// neighbours compare equal.
template<class Same>
std::vector<qint32> ranksOf(const std::vector<qint32> &ordered, Same same)
{
    std::vector<qint32> rank(ordered.size());
    qint32 current = 0;
    for (size_t i = 0; i < ordered.size(); ++i) {
        if (i > 0 && !same(ordered[i - 1], ordered[i]))
            ++current;
        rank[size_t(ordered[i])] = current;
    }
    return rank;
}

std::vector<qint32> numbers(qsizetype count)
{
    std::vector<qint32> all(static_cast<size_t>(count));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// Locales whose collation of plain ASCII text goes character by character,
// with no letters joined or expanded.
bool collatesAsciiByCharacter(const QLocale &locale)
{
    if (locale.language() == QLocale::C)
        return true;
    return locale.language() == QLocale::English &&
           (locale.script() == QLocale::LatinScript || locale.script() == QLocale::AnyScript);
}

std::vector<qint32> rankThroughCollator(const QList<QString> &texts, const QLocale &locale)
{
    const QCollator collator = caselessCollator(locale);
    std::vector<qint32> order = numbers(texts.size());
    if (locale.language() == QLocale::C) {
        // No collation keys here: the C locale's keys keep letter case.
        auto compare = [&](qint32 a, qint32 b) { return collator.compare(texts.at(a), texts.at(b)); };
        std::sort(order.begin(), order.end(), [&](qint32 a, qint32 b) { return compare(a, b) < 0; });
        return ranksOf(order, [&](qint32 a, qint32 b) { return compare(a, b) == 0; });
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(texts.size()));
    for (const QString &t : texts)
        keys.push_back(collator.sortKey(t));
    std::sort(order.begin(), order.end(),
              [&keys](qint32 a, qint32 b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    return ranksOf(order, [&keys](qint32 a, qint32 b) { return keys[size_t(a)].compare(keys[size_t(b)]) == 0; });
}

// The places of the locale's ASCII characters, read once per locale.
using Places = std::array<quint8, 128>;

const Places *asciiPlaces(const QLocale &locale, auto read)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<const Places>> known;
    const QString name = locale.language() == QLocale::C ? QStringLiteral("C") : locale.bcp47Name();
    const QMutexLocker lock(&mutex);
    auto &places = known[name];
    if (!places)
        places = read();
    return places.get();
}

// One text's places packed for comparing: its first eight places, most
// significant first (0 past its end), then where the rest lies.
struct PlacedText
{
    quint64 head;
    quint32 from;
    quint32 size;
    qint32 text;
};

} // namespace

CaselessOrder::CaselessOrder(const QLocale &locale) : m_locale(locale)
{
    if (!collatesAsciiByCharacter(locale))
        return;
    m_places = asciiPlaces(locale, [&locale] {
        // The empty text and each character alone, in the collator's order:
        // the empty text ranks 0, and so does any character passed over.
        QList<QString> singles{QString()};
        for (char16_t c = 0; c < 128; ++c)
            singles.append(QString(QChar(c)));
        const std::vector<qint32> rank = rankThroughCollator(singles, locale);
        auto places = std::make_unique<Places>();
        for (size_t c = 0; c < 128; ++c)
            (*places)[c] = quint8(rank[c + 1]);
        return places;
    });
}

std::vector<qint32> CaselessOrder::collatorRanks(const QList<QString> &texts) const
{
    return rankThroughCollator(texts, m_locale);
}

std::vector<qint32> CaselessOrder::ranks(const QList<QString> &texts) const
{
    if (!m_places)
        return collatorRanks(texts);
    const Places &place = *m_places;
    qsizetype length = 0;
    for (const QString &t : texts)
        length += t.size();
    std::vector<quint8> bytes;
    bytes.reserve(size_t(length));
    std::vector<PlacedText> placed;
    placed.reserve(size_t(texts.size()));
    for (qint32 n = 0; n < qint32(texts.size()); ++n) {
        const QString &t = texts.at(n);
        const size_t from = bytes.size();
        for (const QChar c : t) {
            const char16_t u = c.unicode();
            if (u >= 128)
                return collatorRanks(texts);
            if (const quint8 p = place[u])
                bytes.push_back(p);
        }
        const size_t size = bytes.size() - from;
        quint64 head = 0;
        for (size_t i = 0; i < 8; ++i)
            head = head << 8 | (i < size ? bytes[from + i] : 0);
        placed.push_back({head, quint32(from), quint32(size), n});
    }
    // Places start at 1, so a text that ends within the first eight comes
    // before every longer text it begins.
    const quint8 *data = bytes.data();
    auto compare = [data](const PlacedText &a, const PlacedText &b) {
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        const quint32 common = std::min(a.size, b.size);
        if (common > 8) {
            if (const int c = std::memcmp(data + a.from + 8, data + b.from + 8, common - 8))
                return c;
        }
        return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
    };
    std::sort(placed.begin(), placed.end(), [&](const PlacedText &a, const PlacedText &b) { return compare(a, b) < 0; });
    std::vector<qint32> rank(placed.size());
    qint32 current = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (i > 0 && compare(placed[i - 1], placed[i]) != 0)
            ++current;
        rank[size_t(placed[i].text)] = current;
    }
    return rank;
}
