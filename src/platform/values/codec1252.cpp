#include "values/codec1252.h"

#include <array>
#include <optional>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// Unicode code points of bytes 0x80..0x9F; 0 marks the five unassigned bytes,
// which we read as the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// '?' for a character that has no byte.
char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < int(kHigh.size()); ++i) {
        if (kHigh[size_t(i)] == c && c != 0)
            return char(0x80 + i);
    }
    if (c >= 0x80 && c <= 0x9F && kHigh[size_t(c - 0x80)] == 0)
        return char(c); // an unassigned byte read earlier goes back unchanged
    return '?';
}

bool hasByte(char16_t c) { return c == u'?' || encodeChar(c) != '?'; }

} // namespace

namespace codec1252 {

namespace {

// A character's code in brackets: "[U+001B]", "[U+200B]", "[U+E0001]".
QString codeName(char32_t c)
{
    return QStringLiteral("[U+%1]").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// A control character as a message names it: "[line break]" (CR and LF
// alike), "[tab]", or its code, "[U+001B]".
QString controlName(char16_t c)
{
    if (c == u'\r' || c == u'\n')
        return QStringLiteral("[line break]");
    if (c == u'\t')
        return QStringLiteral("[tab]");
    return codeName(c);
}

// Characters that draw nothing although their category says they are
// letters, marks or symbols: the default-ignorable ones outside the format
// and unassigned categories (the grapheme joiner, the Hangul fillers, the
// Khmer inherent vowels, the variation selectors) and the blank Braille
// pattern.
bool drawsNothing(char32_t c)
{
    return c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F)
           || c == 0x2800 || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFA0
           || (c >= 0xE0100 && c <= 0xE01EF);
}

// Whether `c` leaves no visible mark in a message: control and format
// characters, blanks other than the plain space and line or paragraph
// separators, surrogates on their own, private-use, unassigned and
// non-characters, and those drawsNothing lists.
bool isInvisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Separator_Space:
        return c != u' ';
    default:
        return QChar::isNonCharacter(c) || drawsNothing(c);
    }
}

// One character of an unstorable list (a surrogate pair is one) as a
// message shows it: controls by controlName, a character without a visible
// mark by its code, and so a combining mark (an accent, a vowel sign), which
// in the list has no letter to sit on and would join the blank before it;
// any other as itself.
QString messageName(const QString &character)
{
    const char32_t c = character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                             : char32_t(character.at(0).unicode());
    if (c <= 0xFFFF && isControl(char16_t(c)))
        return controlName(char16_t(c));
    if (isInvisible(c) || QChar::isMark(c))
        return codeName(c);
    return character;
}

// The characters of `text` that a field cannot hold, each once. Where
// `controls` is set, the control characters but those it lists as well.
QStringList unstorable(const QString &text, std::optional<QStringView> controls = std::nullopt)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const char16_t u = ch.unicode();
        QString character(ch);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            character += text.at(++i);
        else if (!(controls && isControl(u) && !controls->contains(ch)) && hasByte(u))
            continue;
        if (!out.contains(character))
            out.append(character);
    }
    return out;
}

// The message naming `characters`, each name once (CR and LF are both a
// line break).
QString messageNaming(const QStringList &characters)
{
    if (characters.isEmpty())
        return QString();
    QStringList names;
    for (const QString &character : characters)
        if (const QString name = messageName(character); !names.contains(name))
            names.append(name);
    return QStringLiteral("These characters can't be saved: ") + names.join(QLatin1Char(' '));
}

} // namespace

QStringList unstorableCharacters(const QString &text) { return unstorable(text); }

QString unstorableMessage(const QString &text) { return messageNaming(unstorable(text)); }

QString unstorableLineMessage(const QString &text) { return messageNaming(unstorable(text, QStringView())); }

QString unstorableSharedNotesMessage(const QString &text)
{
    return messageNaming(unstorable(text, QStringView(u"\n\t")));
}

QString storedForm(const QString &text) { return decode(encode(text)); }

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the BMP becomes one '?'
        out.append(encodeChar(ch.unicode()));
    }
    return out;
}

QString decode(const char *bytes, int length)
{
    if (length <= 0)
        return QString();
    // Most bytes are the same in Latin-1; only 0x80 to 0x9F need the table.
    QString out = QString::fromLatin1(bytes, length);
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        if (word & kHighBits)
            break;
    }
    for (; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out[i] = QChar(kHigh[b - 0x80]);
    }
    return out;
}

void writeField(char *dest, int width, const QString &text)
{
    const QByteArray bytes = encode(text);
    const int n = std::min(width, int(bytes.size()));
    std::memcpy(dest, bytes.constData(), size_t(n));
    std::memset(dest + n, ' ', size_t(width - n));
}

#if defined(__x86_64__) && defined(__GNUC__)
namespace {

// Which of the 32 bytes at `at` are blanks, one bit each.
__attribute__((target("avx2"))) unsigned blanksOf32(const char *at)
{
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
    return unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(' '))));
}

// Whether the 128 bytes at `at` are all blanks.
__attribute__((target("avx2"))) bool blanks128(const char *at)
{
    const __m256i blank = _mm256_set1_epi8(' ');
    const auto *v = reinterpret_cast<const __m256i *>(at);
    const __m256i all = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(v), blank),
                         _mm256_cmpeq_epi8(_mm256_loadu_si256(v + 1), blank)),
        _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(v + 2), blank),
                         _mm256_cmpeq_epi8(_mm256_loadu_si256(v + 3), blank)));
    return unsigned(_mm256_movemask_epi8(all)) == 0xFFFFFFFFu;
}

__attribute__((target("avx2"))) int lengthWithoutTrailingBlanksAvx2(const char *p, int width)
{
    while (width >= 128 && blanks128(p + width - 128))
        width -= 128;
    while (width >= 64 && (blanksOf32(p + width - 64) & blanksOf32(p + width - 32)) == 0xFFFFFFFFu)
        width -= 64;
    while (width >= 32) {
        const unsigned blank = blanksOf32(p + width - 32);
        if (blank != 0xFFFFFFFFu) // the last byte that is no blank ends the text
            return width - 32 + (31 - __builtin_clz(~blank)) + 1;
        width -= 32;
    }
    return lengthWithoutTrailingBlanks(p, width);
}

} // namespace

int lengthOfLongTextWithoutTrailingBlanks(const char *p, int width)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? lengthWithoutTrailingBlanksAvx2(p, width) : lengthWithoutTrailingBlanks(p, width);
}
#else
int lengthOfLongTextWithoutTrailingBlanks(const char *p, int width)
{
    return lengthWithoutTrailingBlanks(p, width);
}
#endif

} // namespace codec1252
