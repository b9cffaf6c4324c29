#pragma once

#include <QStringView>

// The text without blanks at either end. Most stored texts have none, and
// those are given back without a call into the library: list builds read
// tens of thousands of fields.
inline QStringView trimmedView(QStringView s)
{
    if (s.isEmpty() || (!s.front().isSpace() && !s.back().isSpace()))
        return s;
    return s.trimmed();
}
