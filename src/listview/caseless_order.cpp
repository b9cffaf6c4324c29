#include "caseless_order.h"

#include <QCollator>
#include <QHash>
#include <QMutex>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <optional>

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

std::vector<qint32> rankThroughCollator(const std::vector<QStringView> &texts, const QLocale &locale)
{
    // Texts alike to the code unit are ranked once.
    QHash<QStringView, qint32> numberOf;
    numberOf.reserve(qsizetype(texts.size()));
    std::vector<qint32> number;
    number.reserve(texts.size());
    std::vector<QStringView> distinct;
    for (const QStringView t : texts) {
        auto known = numberOf.constFind(t);
        if (known == numberOf.cend()) {
            known = numberOf.insert(t, qint32(distinct.size()));
            distinct.push_back(t);
        }
        number.push_back(*known);
    }

    const QCollator collator = caselessCollator(locale);
    std::vector<qint32> order = numbers(qsizetype(distinct.size()));
    std::vector<qint32> rank;
    if (locale.language() == QLocale::C) {
        // No collation keys here: the C locale's keys keep letter case.
        auto compare = [&](qint32 a, qint32 b) { return collator.compare(distinct[size_t(a)], distinct[size_t(b)]); };
        std::sort(order.begin(), order.end(), [&](qint32 a, qint32 b) { return compare(a, b) < 0; });
        rank = ranksOf(order, [&](qint32 a, qint32 b) { return compare(a, b) == 0; });
    } else {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(distinct.size());
        for (const QStringView t : distinct)
            keys.push_back(collator.sortKey(QString::fromRawData(t.data(), t.size())));
        std::sort(order.begin(), order.end(),
                  [&keys](qint32 a, qint32 b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        rank = ranksOf(order, [&keys](qint32 a, qint32 b) { return keys[size_t(a)].compare(keys[size_t(b)]) == 0; });
    }
    for (qint32 &n : number)
        n = rank[size_t(n)];
    return number;
}

std::vector<QStringView> viewsOf(const QList<QString> &texts)
{
    return std::vector<QStringView>(texts.cbegin(), texts.cend());
}

// The places of the locale's ASCII characters, read once per locale;
// nothing where they do not give the collator's order.
using Places = std::array<quint8, 128>;

const Places *asciiPlaces(const QLocale &locale, auto read)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<const Places>> known;
    const QString name = locale.language() == QLocale::C ? QStringLiteral("C") : locale.bcp47Name();
    const QMutexLocker lock(&mutex);
    auto found = known.find(name);
    if (found == known.end())
        found = known.emplace(name, read()).first;
    return found->second.get();
}

// Every text's places, one byte each, one text after the other, with eight
// bytes to spare at the end.
struct PlaceBytes
{
    std::vector<quint8> bytes;
    std::vector<quint32> from; // by text number; one more for the end
    quint32 size(qint32 text) const { return from[size_t(text) + 1] - from[size_t(text)]; }
    const quint8 *of(qint32 text) const { return bytes.data() + from[size_t(text)]; }
};

// A text as the sort moves it: eight of its places packed for comparing,
// most significant first, 0 past the text's end.
struct PlacedText
{
    quint64 chunk;
    quint32 size;
    qint32 text;
};

// The eight places from `offset` on. Places start at 1, so a text that ends
// within them comes before every longer text it begins.
quint64 chunkAt(const PlaceBytes &p, const PlacedText &t, quint32 offset)
{
    if (offset >= t.size)
        return 0;
    quint64 chunk = qFromBigEndian<quint64>(p.of(t.text) + offset);
    if (const quint32 rest = t.size - offset; rest < 8)
        chunk &= ~quint64(0) << (8 * (8 - rest));
    return chunk;
}

// Sorts texts by their chunks, a text that ends within its chunk before
// one that goes on. Many texts are sorted a byte at a time, least
// significant first (each pass keeps the order of the one before).
void sortByChunk(PlacedText *first, PlacedText *last, quint32 offset, std::vector<PlacedText> &spare)
{
    auto goesOn = [offset](const PlacedText &t) { return quint32(t.size > offset + 8); };
    const size_t n = size_t(last - first);
    if (n < 1024) {
        std::sort(first, last, [&](const PlacedText &a, const PlacedText &b) {
            if (a.chunk != b.chunk)
                return a.chunk < b.chunk;
            return goesOn(a) < goesOn(b);
        });
        return;
    }
    // Pass 0: whether the text goes on; passes 1 to 8: the chunk's bytes.
    auto key = [&](const PlacedText &t, int pass) {
        return pass == 0 ? goesOn(t) : quint32(t.chunk >> (8 * (pass - 1))) & 0xff;
    };
    std::array<std::array<quint32, 256>, 9> start{};
    for (const PlacedText *t = first; t != last; ++t) {
        for (int pass = 0; pass < 9; ++pass)
            ++start[size_t(pass)][key(*t, pass)];
    }
    spare.resize(n);
    PlacedText *from = first;
    PlacedText *to = spare.data();
    for (int pass = 0; pass < 9; ++pass) {
        std::array<quint32, 256> &place = start[size_t(pass)];
        // Texts all alike in this byte stay where they are.
        if (std::find(place.begin(), place.end(), quint32(n)) != place.end())
            continue;
        quint32 next = 0;
        for (quint32 &p : place) {
            const quint32 count = p;
            p = next;
            next += count;
        }
        for (const PlacedText *t = from; t != from + n; ++t)
            to[place[key(*t, pass)]++] = *t;
        std::swap(from, to);
    }
    if (from != first)
        std::copy(from, from + n, first);
}

// Sorts texts whose first `offset` places are alike (the chunks at `offset`
// already set), eight places at a time.
void sortPlaced(PlacedText *first, PlacedText *last, const PlaceBytes &p, quint32 offset,
                std::vector<PlacedText> &spare)
{
    sortByChunk(first, last, offset, spare);
    // Texts alike so far that end here are equal; those that go on are put
    // in order by their next places.
    auto goesOn = [offset](const PlacedText &t) { return t.size > offset + 8; };
    for (PlacedText *run = first; run != last;) {
        PlacedText *end = run + 1;
        while (end != last && end->chunk == run->chunk && goesOn(*end) == goesOn(*run))
            ++end;
        if (end - run > 1 && goesOn(*run)) {
            for (PlacedText *t = run; t != end; ++t)
                t->chunk = chunkAt(p, *t, offset + 8);
            sortPlaced(run, end, p, offset + 8, spare);
        }
        run = end;
    }
}

// Texts read from one string for many rows, numbered once: views onto the
// same characters share a number.
struct SharedTexts
{
    std::vector<QStringView> distinct;
    std::vector<qint32> number; // by view

    explicit SharedTexts(const std::vector<QStringView> &texts)
    {
        size_t slots = 16;
        while (slots < 2 * texts.size())
            slots *= 2;
        std::vector<qint32> slot(slots, -1); // open addressing by where the characters are
        number.reserve(texts.size());
        for (const QStringView t : texts) {
            size_t s = size_t((quintptr(t.data()) >> 1) * Q_UINT64_C(0x9E3779B97F4A7C15) >> 20) & (slots - 1);
            while (slot[s] >= 0) {
                const QStringView known = distinct[size_t(slot[s])];
                if (known.data() == t.data() && known.size() == t.size())
                    break;
                s = (s + 1) & (slots - 1);
            }
            if (slot[s] < 0) {
                slot[s] = qint32(distinct.size());
                distinct.push_back(t);
            }
            number.push_back(slot[s]);
        }
    }
};

} // namespace

CaselessOrder::CaselessOrder(const QLocale &locale) : m_locale(locale)
{
    if (!collatesAsciiByCharacter(locale))
        return;
    m_places = asciiPlaces(locale, [this, &locale] {
        // The empty text and each character alone, in the collator's order:
        // the empty text ranks 0, and so does any character passed over.
        QList<QString> singles{QString()};
        for (char16_t c = 0; c < 128; ++c)
            singles.append(QString(QChar(c)));
        const std::vector<qint32> rank = rankThroughCollator(viewsOf(singles), locale);
        auto places = std::make_unique<const Places>([&rank] {
            Places p;
            for (size_t c = 0; c < 128; ++c)
                p[c] = quint8(rank[c + 1]);
            return p;
        }());
        // Under C texts compare character by character. Elsewhere every pair
        // of characters (one control standing for all) must come in the
        // collator's order: a collator that joins, expands or passes over
        // characters otherwise is kept to. This costs about 10 ms, once.
        if (locale.language() == QLocale::C)
            return places;
        QString pool = QStringLiteral("\x01\t\x7f");
        for (char16_t c = 0x20; c < 0x7f; ++c)
            pool += QChar(c);
        QList<QString> pairs;
        for (const QChar a : std::as_const(pool))
            for (const QChar b : std::as_const(pool))
                pairs.append(QString(a) + b);
        m_places = places.get();
        const bool holds = rankDistinct(viewsOf(pairs)) == rankThroughCollator(viewsOf(pairs), locale);
        m_places = nullptr;
        return holds ? std::move(places) : nullptr;
    });
}

std::vector<qint32> CaselessOrder::collatorRanks(const std::vector<QStringView> &texts) const
{
    return rankThroughCollator(texts, m_locale);
}

std::vector<qint32> CaselessOrder::collatorRanks(const QList<QString> &texts) const
{
    return collatorRanks(viewsOf(texts));
}

std::vector<qint32> CaselessOrder::ranks(const QList<QString> &texts) const { return ranks(viewsOf(texts)); }

std::vector<qint32> CaselessOrder::ranks(const std::vector<QStringView> &texts) const
{
    if (!m_places)
        return collatorRanks(texts);
    const SharedTexts shared(texts);
    if (shared.distinct.size() == texts.size())
        return rankDistinct(texts);
    std::vector<qint32> rank = rankDistinct(shared.distinct);
    std::vector<qint32> all;
    all.reserve(texts.size());
    for (const qint32 n : shared.number)
        all.push_back(rank[size_t(n)]);
    return all;
}

std::vector<qint32> CaselessOrder::rankDistinct(const std::vector<QStringView> &texts) const
{
    const Places &place = *m_places;
    PlaceBytes p;
    size_t length = 8;
    for (const QStringView t : texts)
        length += size_t(t.size());
    p.bytes.resize(length);
    p.from.reserve(texts.size() + 1);
    std::vector<qint32> others; // texts not plain ASCII, by number
    quint8 *const bytes = p.bytes.data();
    quint8 *out = bytes;
    for (qint32 n = 0; n < qint32(texts.size()); ++n) {
        p.from.push_back(quint32(out - bytes));
        const QStringView t = texts[size_t(n)];
        const char16_t *const chars = reinterpret_cast<const char16_t *>(t.utf16());
        char16_t all = 0;
        for (qsizetype i = 0; i < t.size(); ++i)
            all |= chars[i];
        if (all >= 128) {
            others.push_back(n);
            continue;
        }
        for (qsizetype i = 0; i < t.size(); ++i) {
            *out = place[chars[i]];
            out += *out != 0;
        }
    }
    p.from.push_back(quint32(out - bytes));
    std::fill(out, bytes + p.bytes.size(), quint8(0));
    // Each text outside ASCII is placed among the others by the collator,
    // about 20 comparisons: worth it only for a few.
    if (others.size() * 20 >= texts.size())
        return collatorRanks(texts);

    std::vector<PlacedText> placed;
    placed.reserve(texts.size() - others.size());
    for (qint32 n = 0, other = 0; n < qint32(texts.size()); ++n) {
        if (size_t(other) < others.size() && others[size_t(other)] == n) {
            ++other;
            continue;
        }
        PlacedText t{0, p.size(n), n};
        t.chunk = chunkAt(p, t, 0);
        placed.push_back(t);
    }
    std::vector<PlacedText> spare;
    sortPlaced(placed.data(), placed.data() + placed.size(), p, 0, spare);

    // The ASCII texts' ranks, and one text of each rank.
    std::vector<qint32> rank(texts.size());
    std::vector<qint32> ofRank;
    for (size_t i = 0; i < placed.size(); ++i) {
        const PlacedText &t = placed[i];
        if (i == 0 || placed[i - 1].size != t.size ||
            std::memcmp(p.of(placed[i - 1].text), p.of(t.text), t.size) != 0)
            ofRank.push_back(t.text);
        rank[size_t(t.text)] = qint32(ofRank.size()) - 1;
    }
    if (!others.empty())
        placeOthers(texts, others, ofRank, rank);
    return rank;
}

void CaselessOrder::placeOthers(const std::vector<QStringView> &texts, const std::vector<qint32> &others,
                                const std::vector<qint32> &ofRank, std::vector<qint32> &rank) const
{
    // The other texts in order among themselves.
    std::vector<QStringView> otherTexts;
    otherTexts.reserve(others.size());
    for (const qint32 n : others)
        otherTexts.push_back(texts[size_t(n)]);
    const std::vector<qint32> otherRank = collatorRanks(otherTexts);
    const qint32 groups = *std::max_element(otherRank.begin(), otherRank.end()) + 1;
    std::vector<qint32> ofGroup(static_cast<size_t>(groups));
    for (size_t i = 0; i < others.size(); ++i)
        ofGroup[size_t(otherRank[i])] = others[i];

    // Each group's place among the ASCII ranks: how many come before it, and
    // whether it equals the next one.
    const QCollator collator = caselessCollator(m_locale);
    const bool byKeys = m_locale.language() != QLocale::C;
    auto keyOf = [&collator](QStringView t) { return collator.sortKey(QString::fromRawData(t.data(), t.size())); };
    std::vector<std::optional<QCollatorSortKey>> asciiKeys(ofRank.size());
    const qint32 asciiRanks = qint32(ofRank.size());
    std::vector<qint32> before(static_cast<size_t>(groups));
    std::vector<bool> equal(static_cast<size_t>(groups));
    qint32 low = 0;
    for (qint32 g = 0; g < groups; ++g) {
        const QStringView text = texts[size_t(ofGroup[size_t(g)])];
        const std::optional<QCollatorSortKey> key = byKeys ? std::optional(keyOf(text)) : std::nullopt;
        auto compareWith = [&](qint32 r) {
            const QStringView ascii = texts[size_t(ofRank[size_t(r)])];
            if (!byKeys)
                return collator.compare(text, ascii);
            std::optional<QCollatorSortKey> &asciiKey = asciiKeys[size_t(r)];
            if (!asciiKey)
                asciiKey = keyOf(ascii);
            return key->compare(*asciiKey);
        };
        // The groups come in order, so each search starts where the last
        // one ended.
        qint32 high = asciiRanks;
        while (low < high) {
            const qint32 middle = low + (high - low) / 2;
            if (compareWith(middle) > 0)
                low = middle + 1;
            else
                high = middle;
        }
        before[size_t(g)] = low;
        equal[size_t(g)] = low < asciiRanks && compareWith(low) == 0;
    }

    // Both in one order.
    std::vector<qint32> asciiRank(ofRank.size());
    std::vector<qint32> groupRank(static_cast<size_t>(groups));
    qint32 next = 0;
    qint32 g = 0;
    for (qint32 r = 0; r <= asciiRanks; ++r) {
        for (; g < groups && before[size_t(g)] == r && !equal[size_t(g)]; ++g)
            groupRank[size_t(g)] = next++;
        if (r == asciiRanks)
            break;
        asciiRank[size_t(r)] = next;
        for (; g < groups && before[size_t(g)] == r && equal[size_t(g)]; ++g)
            groupRank[size_t(g)] = next;
        ++next;
    }
    for (qint32 &r : rank)
        r = asciiRank[size_t(r)];
    for (size_t i = 0; i < others.size(); ++i)
        rank[size_t(others[i])] = groupRank[size_t(otherRank[i])];
}
