#pragma once

#include <QColor>
#include <QString>
#include <optional>

// Colour literals are stored as "&HBBGGRR": blue, green, red as two hex digits
// each. Shorter literals are zero-filled on the left, as "&H00A600" is green.
std::optional<QColor> colorFromLiteral(const QString &literal);

// A colour value as the toolkit of the record files stores it: red in the low
// byte, then green, then blue.
inline QColor colorFromValue(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
