/*
 * Reads a stored colour literal, or gives nullopt if it is malformed: "&H00A600&" loses its prefix
 * and closing mark, and 00A600 becomes green 166.
 */
#include "look/color_literal.h"

std::optional<QColor> colorFromLiteral(const QString &literal)
{
    if (!literal.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return std::nullopt;
    QString digits = literal.mid(2);
    if (digits.endsWith(QLatin1Char('&')))
        digits.chop(1);
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return colorFromValue(value);
}
