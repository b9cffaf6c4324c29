/*
 * Turns a date's dots and dashes into slashes, so 1.2-24 becomes 1/2/24; other characters stay.
 */
#include "field_text.h"

namespace fieldtext {

QString slashDate(QString text)
{
    if (text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char('.'), QLatin1Char('/'));
    if (text.contains(QLatin1Char('-')))
        text.replace(QLatin1Char('-'), QLatin1Char('/'));
    return text;
}

} // namespace fieldtext
