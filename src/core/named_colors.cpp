/*
 * Turns a colour's name or 1-based number into a packed value, and a number into a name. Both
 * lookups read one constant table; those by name go through a lower-cased hash index built once,
 * on first use.
 */
#include "named_colors.h"

#include <QHash>

namespace NamedColorTable {

namespace {

struct Entry
{
    const char *name;
    int red, green, blue;
};

constexpr Entry kTable[kColorCount] = {
#include "named_colors_table.inc"
};

// The casts precede the shifts so that these work on unsigned values: 255, 128, 0 gives 255 + 128
// * 256 = 33023.
constexpr quint32 valueOf(const Entry &e) { return quint32(e.red) | quint32(e.green) << 8 | quint32(e.blue) << 16; }

const QHash<QString, quint32> &byLowerName()
{
    static const QHash<QString, quint32> index = [] {
        QHash<QString, quint32> h;
        h.reserve(kColorCount);
        // Names differing only in letter case would share a key, the later one winning, and leave
        // the index smaller than kColorCount.
        for (const Entry &e : kTable)
            h.insert(QString::fromLatin1(e.name).toLower(), valueOf(e));
        return h;
    }();
    return index;
}

} // namespace

void InitColorByName() { Q_ASSERT(byLowerName().size() == kColorCount); }
void InitColorNames() {}

std::optional<quint32> ColorByName(const QString &name)
{
    const auto &index = byLowerName();
    const auto it = index.constFind(name.toLower());
    if (it == index.cend())
        return std::nullopt;
    return *it;
}

std::optional<quint32> ColorByName(int k)
{
    if (k < 1 || k > kColorCount)
        return std::nullopt;
    // Numbers start at 1, the array at 0: k = 140 reads kTable[139].
    return valueOf(kTable[k - 1]);
}

QString ColorNames(int k)
{
    if (k < 1 || k > kColorCount)
        return {};
    return QString::fromLatin1(kTable[k - 1].name);
}

quint32 foreColorValue(const QString &name) { return ColorByName(name).value_or(0x000000); }
quint32 backColorValue(const QString &name) { return ColorByName(name).value_or(0xFFFFFF); }

} // namespace NamedColorTable
