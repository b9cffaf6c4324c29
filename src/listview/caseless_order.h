#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

// The order of the list sorts' text columns: the locale's collation without
// regard to letter case, numbers read digit by digit and punctuation
// counted. Under the C locale the texts compare character by character,
// letters folded to one case.
//
// Making one collation key costs about a microsecond, too much for a column
// of 32,767 free texts. Where the locale collates plain ASCII character by
// character (C and English), the place of each ASCII character in the
// collator's own order is read from the collator once. Outside C the places
// are kept only if every two-character text orders by them. A column made
// only of ASCII texts is then put in order by those places, characters the
// collator passes over left out and a shorter text before a longer one it
// begins. A few texts holding other characters are placed among those by
// the collator (a search each); any other locale, and a column with many
// such texts, goes through the collator.
class CaselessOrder
{
public:
    explicit CaselessOrder(const QLocale &locale = QLocale());

    // Each text's rank: 0 for the first in the order, texts that compare
    // equal share a rank, and the ranks run without gaps.
    std::vector<qint32> ranks(const std::vector<QStringView> &texts) const;
    std::vector<qint32> ranks(const QList<QString> &texts) const;

    // As ranks(), always through the collator (the order ranks() keeps to).
    std::vector<qint32> collatorRanks(const std::vector<QStringView> &texts) const;
    std::vector<qint32> collatorRanks(const QList<QString> &texts) const;

    // Whether columns of plain ASCII texts are ranked without the collator.
    bool readsAsciiPlaces() const { return m_places != nullptr; }

private:
    // ranks() for texts that do not share their characters.
    std::vector<qint32> rankDistinct(const std::vector<QStringView> &texts) const;

    // Ranks the texts `others` (by number, not plain ASCII) among the ASCII
    // ones, whose ranks `rank` holds (one text of each rank in `ofRank`),
    // and ranks them all again in one order.
    void placeOthers(const std::vector<QStringView> &texts, const std::vector<qint32> &others,
                     const std::vector<qint32> &ofRank, std::vector<qint32> &rank) const;

    QLocale m_locale;
    // Each ASCII character's place in the collator's order: 0 for one the
    // collator passes over; characters it holds equal share a place. Read
    // once for each locale and kept.
    const std::array<quint8, 128> *m_places = nullptr;
};
