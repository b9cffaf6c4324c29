#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The record files hold single-byte Windows-1252 text. Characters that have no
// byte in that code page are written as '?'.
namespace codec1252 {

QByteArray encode(const QString &text);

// The characters of `text` that the code page has no byte for, each once, in
// the order they first appear; a character outside the Basic Multilingual
// Plane (two UTF-16 units) is one entry. Empty when the whole text can be
// stored as typed.
QStringList unstorableCharacters(const QString &text);
inline bool canStore(const QString &text) { return unstorableCharacters(text).isEmpty(); }
// "These characters can't be saved: " and the characters, a blank between
// two; a null text when every character can be saved. A character that
// leaves no visible mark (a format character such as a zero-width space, a
// blank other than the plain space, a control, a lone surrogate, a private-use
// or unassigned code) is named by its code in brackets: "[U+200B]"; so is a
// combining mark, which the list shows without the letter it belongs to:
// "[U+0301]".
QString unstorableMessage(const QString &text);
// Control characters: below 32, DEL, and the C1 controls (the code page's
// unassigned bytes read back).
constexpr bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
// The same as unstorableMessage for a one-line field (a name, a
// description), which cannot hold a control character either: it would break
// the line of a share file. Such a character is named in brackets: "[line
// break]" (CR or LF), "[tab]", or its code, "[U+001B]".
QString unstorableLineMessage(const QString &text);
// The same for notes in a share line, which hold line breaks (LF) and tabs
// but no other control character.
QString unstorableSharedNotesMessage(const QString &text);
// The text as the record files give it back: each character without a byte
// read as "?".
QString storedForm(const QString &text);
// No bytes give a null text.
QString decode(const char *bytes, int length);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), int(bytes.size())); }

// Writes text left-aligned into a field of `width` bytes at `dest`: encoded
// first, then cut at the width or padded with blanks.
void writeField(char *dest, int width, const QString &text);

// The width of a field without its trailing blanks (byte 32 only), many
// bytes at a time.
inline int lengthWithoutTrailingBlanks(const char *p, int width)
{
#if defined(__SSE2__)
    const __m128i blanks = _mm_set1_epi8(' ');
    while (width >= 64) {
        const auto *q = reinterpret_cast<const __m128i *>(p + width - 64);
        const __m128i all = _mm_and_si128(
            _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(q), blanks), _mm_cmpeq_epi8(_mm_loadu_si128(q + 1), blanks)),
            _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(q + 2), blanks),
                          _mm_cmpeq_epi8(_mm_loadu_si128(q + 3), blanks)));
        if (_mm_movemask_epi8(all) != 0xFFFF)
            break;
        width -= 64;
    }
    while (width >= 16) {
        const auto *q = reinterpret_cast<const __m128i *>(p + width - 16);
        const int blank = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(q), blanks));
        if (blank != 0xFFFF) // the last byte that is no blank ends the text
            return width - 16 + (31 - __builtin_clz(unsigned(~blank & 0xFFFF))) + 1;
        width -= 16;
    }
#else
    constexpr quint64 kBlanks = 0x2020202020202020ULL;
    while (width >= 8) {
        quint64 word;
        std::memcpy(&word, p + width - 8, 8);
        if (word != kBlanks)
            break;
        width -= 8;
    }
#endif
    while (width > 0 && p[width - 1] == ' ')
        --width;
    return width;
}

// The same for a long text field (notes): on processors that have them, with
// vectors twice as wide.
int lengthOfLongTextWithoutTrailingBlanks(const char *p, int width);

// Reads a field of `width` bytes and removes trailing blanks (byte 32) only.
inline QString readField(const char *src, int width) { return decode(src, lengthWithoutTrailingBlanks(src, width)); }

} // namespace codec1252
