#pragma once

#include <QChar>
#include <QString>

// Reads a record number, ID or link from text: blanks around it allowed, an
// optional sign, decimal digits, within the 16-bit range. False on an empty
// or non-numeric text. Works on bytes and on UTF-16 alike: `isBlank` says
// which characters surround the number.
template<typename Char, typename IsBlank>
bool parseRecordNumber(const Char *begin, const Char *end, IsBlank isBlank, int &value)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(*(end - 1)))
        --end;
    bool negative = false;
    if (begin < end && (*begin == Char('-') || *begin == Char('+'))) {
        negative = *begin == Char('-');
        ++begin;
    }
    if (begin == end)
        return false;
    int n = 0;
    for (; begin < end; ++begin) {
        if (*begin < Char('0') || *begin > Char('9'))
            return false;
        n = n * 10 + int(*begin - Char('0'));
        if (n > 32768)
            return false;
    }
    if (negative)
        n = -n;
    if (n > 32767)
        return false;
    value = n;
    return true;
}

// A record number in field bytes, read as it reads from the decoded text: the
// bytes that decode to blanks (QChar::isSpace) may surround it.
inline bool parseRecordNumberBytes(const char *bytes, int length, int &value)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    // As the writers store one: digits from the first byte, then blanks.
    int n = 0;
    int k = 0;
    for (; k < length && k < 5 && unsigned(p[k] - '0') < 10u; ++k)
        n = n * 10 + int(p[k] - '0');
    if (k > 0 && n <= 32767) {
        int blanks = k;
        while (blanks < length && p[blanks] == ' ')
            ++blanks;
        if (blanks == length) {
            value = n;
            return true;
        }
    }
    auto isBlank = [](unsigned char b) { return b == ' ' || (b >= 9 && b <= 13) || b == 0xA0; };
    return parseRecordNumber(p, p + length, isBlank, value);
}

// A record number in a text, surrounded by blanks (QChar::isSpace) or not.
inline bool parseRecordNumberText(const QString &text, int &value)
{
    const auto *chars = reinterpret_cast<const char16_t *>(text.constData());
    return parseRecordNumber(chars, chars + text.size(), [](char16_t c) { return QChar::isSpace(c); }, value);
}
