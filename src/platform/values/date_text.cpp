#include "values/date_text.h"

#include "values/trimmed_view.h"

#include <QLocale>

namespace datetext {

namespace {

// Parses the digits in text[from, to) as a non-negative number; -1 if not all digits.
template<class View>
int number(View s)
{
    if (s.isEmpty() || s.size() > 4)
        return -1;
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c(s[i]);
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
    QString fmt = QLocale().dateFormat(QLocale::ShortFormat);
    // Always four digits for the year: a two-digit year would read back as the 1900s.
    if (!fmt.contains(QLatin1String("yyyy")))
        fmt.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale().toString(date, fmt);
}

QString mediumTime(QTime time) { return QLocale().toString(time, QStringLiteral("hh:mm AP")); }

} // namespace datetext
