#pragma once

#include <QString>

#include <cstring>

// Field bytes of the record files to text.
namespace fieldtext {

// The width of a field without its trailing blanks (byte 32 only), many
// bytes at a time.
inline int lengthWithoutTrailingBlanks(const char *p, int width)
{
    constexpr quint64 kBlanks = 0x2020202020202020ULL;
    while (width >= 32) {
        quint64 words[4];
        std::memcpy(words, p + width - 32, 32);
        if (((words[0] ^ kBlanks) | (words[1] ^ kBlanks) | (words[2] ^ kBlanks) | (words[3] ^ kBlanks)) != 0)
            break;
        width -= 32;
    }
    while (width >= 8) {
        quint64 word;
        std::memcpy(&word, p + width - 8, 8);
        if (word != kBlanks)
            break;
        width -= 8;
    }
    while (width > 0 && p[width - 1] == ' ')
        --width;
    return width;
}

// Decodes n bytes of Windows-1252 text; no bytes give a null text.
QString decode(const char *p, int n);

// A date field's text: "." and then "-" become "/".
QString slashDate(QString text);

// A field's text: its bytes up to the trailing blanks, decoded.
inline QString field(const char *record, int offset, int width)
{
    return decode(record + offset, lengthWithoutTrailingBlanks(record + offset, width));
}

} // namespace fieldtext
