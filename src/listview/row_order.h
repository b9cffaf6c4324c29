#pragma once

#include "caseless_order.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <type_traits>
#include <vector>

// Stable orderings of the rows of a list, whatever the rows are: by rank,
// by key, by a small whole number, and RowSort's text and number keys. Rows
// of equal keys keep their order, in both directions. The lists' own column
// rules (list_sort.cpp) are made of these.
namespace roworder {

// The rows in a new order: order[p] is the row that goes to place p.
template<class Row>
void takeRowsInOrder(QList<Row> &rows, const std::vector<qint32> &order)
{
    Row *row = rows.data();
    if constexpr (QTypeInfo<Row>::isRelocatable) {
        // A relocatable row may change places byte for byte: each row's
        // bytes go to its place once, so no row is copied or lost.
        const size_t n = order.size();
        const auto moved = std::make_unique_for_overwrite<std::byte[]>(n * sizeof(Row));
        for (size_t p = 0; p < n; ++p)
            std::memcpy(moved.get() + p * sizeof(Row), static_cast<const void *>(row + order[p]), sizeof(Row));
        std::memcpy(static_cast<void *>(row), moved.get(), n * sizeof(Row));
    } else {
        QList<Row> sorted;
        sorted.reserve(rows.size());
        for (const qint32 i : order)
            sorted.append(std::move(row[i]));
        rows = std::move(sorted);
    }
}

// Turns the number of rows of each key into the place where the rows of
// that key begin: keys ascending, or descending; rows of one key stay
// together in their order.
template<class Count>
void countsToPlaces(std::vector<Count> &place, bool descending)
{
    const size_t keyCount = place.size();
    Count next = 0;
    for (size_t k = 0; k < keyCount; ++k) {
        Count &slot = place[descending ? keyCount - 1 - k : k];
        const Count count = slot;
        slot = next;
        next += count;
    }
}

// Puts rows in the order of their ranks (0 to rankCount - 1, one a row);
// ties keep their order.
template<class Row>
void orderRowsByRank(QList<Row> &rows, const std::vector<qint32> &rank, qint32 rankCount, bool descending)
{
    // Where the rows of each rank begin.
    std::vector<qint32> place(size_t(rankCount), 0);
    for (const qint32 r : rank)
        ++place[size_t(r)];
    countsToPlaces(place, descending);
    std::vector<qint32> order(rank.size());
    for (size_t i = 0; i < rank.size(); ++i)
        order[size_t(place[size_t(rank[i])]++)] = qint32(i);
    takeRowsInOrder(rows, order);
}

// Puts rows in the order of their keys; ties keep their order.
template<class Row, class Key, class Less>
void orderRows(QList<Row> &rows, const std::vector<Key> &keys, bool descending, Less less)
{
    std::vector<qint32> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    if (descending)
        std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) { return less(keys[size_t(b)], keys[size_t(a)]); });
    else
        std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) { return less(keys[size_t(a)], keys[size_t(b)]); });
    takeRowsInOrder(rows, order);
}

// The texts of one column, numbered: columns often repeat a few texts
// (classes, types, Done), and each of the first few distinct texts is
// numbered once, so that it is compared once. Past those, every row's text
// gets a number of its own (texts that compare equal still share a rank).
class DistinctTexts
{
public:
    explicit DistinctTexts(qsizetype rows) { m_numbers.reserve(size_t(rows)); }

    void add(const QString &t) { m_numbers.push_back(numberOf(t)); }

    // By number.
    const QList<QString> &texts() const { return m_texts; }

    // Each row's rank, from the ranks of the texts (by number).
    std::vector<qint32> rowRanks(const std::vector<qint32> &textRank) const
    {
        std::vector<qint32> ranks;
        ranks.reserve(m_numbers.size());
        for (int n : m_numbers)
            ranks.push_back(textRank[size_t(n)]);
        return ranks;
    }

private:
    static constexpr qsizetype kFew = 16;

    // Code unit by code unit, as operator== compares; short texts inline.
    static bool sameText(const QString &a, const QString &b)
    {
        return a.size() == b.size() &&
               std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0;
    }

    int numberOf(const QString &t)
    {
        const qsizetype few = qMin(kFew, m_texts.size());
        // Rows often share one text's data (a class's name).
        for (qsizetype i = 0; i < few; ++i)
            if (m_texts.at(i).constData() == t.constData() && !t.isEmpty())
                return int(i);
        for (qsizetype i = 0; i < few; ++i)
            if (sameText(m_texts.at(i), t))
                return int(i);
        m_texts.append(t);
        return int(m_texts.size() - 1);
    }

    QList<QString> m_texts; // keeps every text alive while the pass runs
    std::vector<int> m_numbers;
};

// One sort of one list: the direction, and the three kinds of keys.
template<class Row>
class RowSort
{
public:
    RowSort(QList<Row> &rows, bool descending) : m_rows(rows), m_descending(descending) {}

    // Text without regard to case, by the locale's collation.
    template<class Text>
    void byText(Text text)
    {
        std::vector<QStringView> views;
        views.reserve(size_t(m_rows.size()));
        if constexpr (std::is_lvalue_reference_v<std::invoke_result_t<Text &, const Row &>>) {
            for (const Row &row : std::as_const(m_rows))
                views.emplace_back(text(row));
            byRank(CaselessOrder().ranks(views));
        } else {
            // Texts made as they are read live until the ranks are made.
            std::vector<QString> texts;
            texts.reserve(size_t(m_rows.size()));
            for (const Row &row : std::as_const(m_rows))
                views.emplace_back(texts.emplace_back(text(row)));
            byRank(CaselessOrder().ranks(views));
        }
    }

    // Text code unit by code unit, letter case included.
    template<class Text>
    void byExactText(Text text)
    {
        const DistinctTexts texts = distinctTexts(text);
        const QList<QString> &t = texts.texts();
        std::vector<qint32> order(size_t(t.size()));
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&t](qint32 a, qint32 b) { return t.at(a) < t.at(b); });
        std::vector<qint32> rank(order.size());
        qint32 current = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && t.at(order[i - 1]) != t.at(order[i]))
                ++current;
            rank[size_t(order[i])] = current;
        }
        byRank(texts.rowRanks(rank));
    }

    // Minutes, days or any other number.
    template<class Number>
    void byNumber(Number number)
    {
        std::vector<qint64> keys;
        keys.reserve(size_t(m_rows.size()));
        for (const Row &row : std::as_const(m_rows))
            keys.push_back(number(row));
        if (keys.empty())
            return;
        // Keys within a narrow span (days, minutes) are placed by counting.
        const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
        const quint64 span = quint64(*high) - quint64(*low);
        if (span <= quint64(keys.size()) + 4096) {
            std::vector<qint32> rank(keys.size());
            for (size_t i = 0; i < keys.size(); ++i)
                rank[i] = qint32(quint64(keys[i]) - quint64(*low));
            orderRowsByRank(m_rows, rank, qint32(span + 1), m_descending);
            return;
        }
        orderRows(m_rows, keys, m_descending, std::less<qint64>());
    }

    bool descending() const { return m_descending; }

private:
    // Ranks run from 0 without gaps.
    void byRank(const std::vector<qint32> &rank)
    {
        const qint32 count = rank.empty() ? 0 : *std::max_element(rank.begin(), rank.end()) + 1;
        orderRowsByRank(m_rows, rank, count, m_descending);
    }

    template<class Text>
    DistinctTexts distinctTexts(Text text) const
    {
        DistinctTexts texts(m_rows.size());
        for (const Row &row : std::as_const(m_rows))
            texts.add(text(row));
        return texts;
    }

    QList<Row> &m_rows;
    bool m_descending;
};

// Moves each row to its place when key(row) runs from 0 to keyCount - 1.
template<class Row, class Key>
void placeBySmallKey(QList<Row> &rows, qint64 keyCount, bool descending, Key key)
{
    const size_t n = size_t(rows.size());
    // Where the rows of each key begin.
    std::vector<quint32> place(size_t(keyCount), 0);
    for (const Row &r : std::as_const(rows))
        ++place[size_t(key(r))];
    countsToPlaces(place, descending);
    std::vector<quint32> to(n);
    Row *row = rows.data();
    for (size_t p = 0; p < n; ++p)
        to[p] = place[size_t(key(row[p]))]++;
    // Each exchange puts one row in its place for good.
    for (size_t p = 0; p < n; ++p) {
        while (to[p] != p) {
            const quint32 q = to[p];
            std::swap(row[p], row[q]);
            std::swap(to[p], to[q]);
        }
    }
}

// The same for keys from 0 to keyCount - 1 that may be spread wider than the
// rows: those are ranked first.
template<class Row, class Key>
void orderBySmallKey(QList<Row> &rows, qint64 keyCount, bool descending, Key key)
{
    if (keyCount <= qint64(rows.size()) + 4096)
        return placeBySmallKey(rows, keyCount, descending, key);
    std::vector<qint64> keys;
    keys.reserve(size_t(rows.size()));
    for (const Row &r : std::as_const(rows))
        keys.push_back(key(r));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    placeBySmallKey(rows, qint64(keys.size()), descending, [&keys, &key](const Row &r) {
        return qint64(std::lower_bound(keys.begin(), keys.end(), key(r)) - keys.begin());
    });
}

} // namespace roworder
