/*
 * Reads dates and times of day from text and writes them back as text. Both parse overloads run
 * through one template, so Latin-1 and UTF-16 text follow the same rules. The stored form has a
 * fixed pattern, while the display forms go through the default locale. Text that cannot be read
 * gives an invalid date or an empty optional.
 */
#include "values/date_text.h"

#include "values/trimmed_view.h"

#include <QLocale>
#include <QRegularExpression>

namespace datetext {

namespace {

// Parses the digits in text[from, to) as a non-negative number; -1 if not all digits.
template<class View>
int number(View s)
{
    // The limit of four digits keeps n at 9999 or less, so it cannot overflow; an empty part, as
    // in "2024//05", ends here.
    if (s.isEmpty() || s.size() > 4)
        return -1;
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c(s[i]);
        // isDigit() also accepts the digits of other scripts; their codes lie above '9' and would
        // spoil the subtraction below.
        if (!c.isDigit() || c.unicode() > '9')
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-'); }

template<class View>
QDate parseView(View text)
{
    const View s = trimmedView(text);
    qsizetype first = -1, second = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (isSeparator(QChar(s[i]))) {
            if (first < 0)
                first = i;
            else if (second < 0)
                second = i;
            else
                return {};
        }
    }
    if (first < 0 || second < 0)
        return {};
    const int y = number(s.first(first));
    const int m = number(s.sliced(first + 1, second - first - 1));
    const int d = number(s.sliced(second + 1));
    if (y < 100 || m < 0 || d < 0) // two-digit years are never guessed at
        return {};
    // The parts are only known to be numbers here; QDate checks the calendar, so 2023/02/30 comes
    // out invalid.
    return QDate(y, m, d);
}

} // namespace

QDate parse(QStringView text) { return parseView(text); }

QDate parse(QLatin1StringView text) { return parseView(text); }

QString format(QDate date)
{
    if (!date.isValid())
        return {};
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString longDate(QDate date) { return QLocale().toString(date, QLocale::LongFormat); }

QString mediumDate(QDate date) { return QLocale().toString(date, QStringLiteral("dd-MMM-yy")); }

QString shortDate(QDate date)
{
    // A pattern such as "M/d/yy" becomes "M/d/yyyy". One that has "yyyy" already must be left
    // alone, since replace() would double both of its pairs.
    QString fmt = QLocale().dateFormat(QLocale::ShortFormat);
    // Always four digits for the year: a two-digit year would read back as the 1900s.
    if (!fmt.contains(QLatin1String("yyyy")))
        fmt.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale().toString(date, fmt);
}

QString mediumTime(QTime time) { return QLocale().toString(time, QStringLiteral("hh:mm AP")); }

std::optional<QTime> eventTimeOfDay(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})(?::(\d{2}))?(?::(\d{2}))?\s*([AaPp][Mm])?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    // A bare number is no time: "7" is refused, while "7 pm" and "7:00" pass.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(4).isEmpty()))
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (const QString half = m.captured(4).toLower(); !half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: "12:05 am" gives hour 0, "12
        // pm" gives 12 and "7 pm" gives 19.
        hour = hour % 12 + (half == QLatin1String("pm") ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    // The pattern lets through values such as "24:00" or "19:75"; they are turned away here.
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString mediumEventTime(const QString &text)
{
    const std::optional<QTime> time = eventTimeOfDay(text);
    return time ? mediumTime(*time) : QString();
}

} // namespace datetext
