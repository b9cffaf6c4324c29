#include "field_text.h"

#include "codec1252.h"

namespace fieldtext {

// Most bytes are the same in Latin-1; only 0x80 to 0x9F are looked up one by
// one.
QString decode(const char *p, int n)
{
    if (n == 0)
        return QString();
    QString text = QString::fromLatin1(p, n);
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & kHighBits)
            break;
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) - 0x80u < 0x20u)
            text[i] = codec1252::decode(p + i, 1).at(0);
    }
    return text;
}

QString slashDate(QString text)
{
    if (text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char('.'), QLatin1Char('/'));
    if (text.contains(QLatin1Char('-')))
        text.replace(QLatin1Char('-'), QLatin1Char('/'));
    return text;
}

} // namespace fieldtext
