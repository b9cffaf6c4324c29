#pragma once

#include <QLatin1StringView>
#include <QStringView>

// The text without blanks at either end. Most stored texts have none, and
// those are given back without a call into the library: list builds read
// tens of thousands of fields.
namespace trimmed_detail {
template<class View>
View trimmed(View s)
{
    if (s.isEmpty() || (!QChar(s.front()).isSpace() && !QChar(s.back()).isSpace()))
        return s;
    return s.trimmed();
}
} // namespace trimmed_detail

inline QStringView trimmedView(QStringView s) { return trimmed_detail::trimmed(s); }
inline QLatin1StringView trimmedView(QLatin1StringView s) { return trimmed_detail::trimmed(s); }
