/*
 * Finds a row's back colour by scanning a constant table for the record's Type, and hands out
 * references to strings that live as long as the program, so painting a row copies no text.
 */
#include "type_colors.h"

#include <array>
#include <utility>

namespace {

using TypeColor = std::pair<QString, QString>; // Type, colour name

const QString kBlack = QStringLiteral("Black");
const QString kWhite = QStringLiteral("White");

// The size must match the entries: a larger one leaves empty pairs at the end, and an empty Type
// would then match one and get an empty colour name.
const std::array<TypeColor, 10> kEventTypeColors = {{
    {QStringLiteral("Birthday"), QStringLiteral("Gold")},
    {QStringLiteral("Class"), QStringLiteral("LightYellow")},
    {QStringLiteral("Holiday"), QStringLiteral("LightPink")},
    {QStringLiteral("School"), QStringLiteral("NavajoWhite")},
    {QStringLiteral("Home"), QStringLiteral("MistyRose")},
    {QStringLiteral("Personal"), QStringLiteral("Lavender")},
    {QStringLiteral("Friends"), QStringLiteral("PaleGoldenrod")},
    {QStringLiteral("Family"), QStringLiteral("Honeydew")},
    {QStringLiteral("Recreation"), QStringLiteral("PaleGreen")},
    {QStringLiteral("Work"), QStringLiteral("PaleTurquoise")},
}};

// The eight types shared with the event table have the same colours there, so change both
// together.
const std::array<TypeColor, 10> kTaskTypeColors = {{
    {QStringLiteral("School"), QStringLiteral("NavajoWhite")},
    {QStringLiteral("Class"), QStringLiteral("LightYellow")},
    {QStringLiteral("Home"), QStringLiteral("MistyRose")},
    {QStringLiteral("Personal"), QStringLiteral("Lavender")},
    {QStringLiteral("Friends"), QStringLiteral("PaleGoldenrod")},
    {QStringLiteral("Family"), QStringLiteral("Honeydew")},
    {QStringLiteral("Recreation"), QStringLiteral("PaleGreen")},
    {QStringLiteral("Work"), QStringLiteral("PaleTurquoise")},
    {QStringLiteral("Project"), QStringLiteral("Gold")},
    {QStringLiteral("Idea"), QStringLiteral("LightPink")},
}};

template <size_t N> const QString &lookUp(const std::array<TypeColor, N> &table, const QString &type)
{
    for (const TypeColor &entry : table) {
        if (entry.first == type)
            return entry.second;
    }
    // A reference to a temporary would dangle here, hence the constant.
    return kWhite;
}

} // namespace

const QString &typeRowForeColor()
{
    return kBlack;
}

const QString &plainRowBackColor()
{
    return kWhite;
}

const QString &eventTypeBackColor(const QString &type)
{
    return lookUp(kEventTypeColors, type);
}

const QString &taskTypeBackColor(const QString &type)
{
    // "Holiday" gives White here but LightPink for an event.
    return lookUp(kTaskTypeColors, type);
}
