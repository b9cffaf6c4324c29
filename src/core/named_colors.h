#pragma once

#include <QString>
#include <optional>

// The 140 colour names that classes, task types and event types are stored
// with, and their values. Values are in the record files' form: red in the low
// byte, then green, then blue (White is 16777215, Red 255, Blue 16711680).
namespace NamedColorTable {

inline constexpr int kColorCount = 140;

// The table is built into the program; these exist so that start-up reads as
// it always has and fails loudly if the table were ever incomplete.
void InitColorByName();
void InitColorNames();

// The value of a name, matched without regard to letter case; nothing for a
// name the table does not hold.
std::optional<quint32> ColorByName(const QString &name);
// The value of colour k, 1 <= k <= 140; nothing outside.
std::optional<quint32> ColorByName(int k);
// The name of colour k, 1 <= k <= 140; empty outside.
QString ColorNames(int k);

// What painters use (colorFromValue, look/color_literal.h): the named
// colour's value, or black text / a white back when the name is unknown (a
// damaged or hand-edited record).
quint32 foreColorValue(const QString &name);
quint32 backColorValue(const QString &name);

} // namespace NamedColorTable
