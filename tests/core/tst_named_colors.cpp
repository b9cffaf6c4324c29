/*
 * Checks a table of named colours that is looked up by name or by a position counted from 1, and
 * the colour used in place of a name it does not hold. The data-driven tests take their rows from
 * the slot of the same name ending in _data, where -1 marks a lookup that must find nothing. A
 * later test walks the positions and checks that both kinds of lookup agree.
 */
#include "look/color_literal.h"
#include "named_colors.h"
#include "test_main.h"

#include <QTest>

namespace tst_named_colors {

using namespace NamedColorTable;

class TestNamedColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void byName_data();
    void byName();
    void byPosition_data();
    void byPosition();
    void everyNameFindsItsOwnValue();
    void unknownFallsBackToBlackOnWhite();
};

void TestNamedColors::byName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("value"); // -1: not in the table

    QTest::newRow("White") << QStringLiteral("White") << qint64(16777215);
    QTest::newRow("lower case") << QStringLiteral("white") << qint64(16777215);
    QTest::newRow("upper case") << QStringLiteral("WHITE") << qint64(16777215);
    QTest::newRow("Red is the low byte") << QStringLiteral("Red") << qint64(255);
    QTest::newRow("Blue is the third byte") << QStringLiteral("Blue") << qint64(16711680);
    // 14184595 is 0xD87093 with red in the low byte: red 147, green 112, blue 216, where CSS has
    // blue 219. PaleVioletRed below has the same 216 as its red.
    QTest::newRow("MediumPurple differs from CSS") << QStringLiteral("MediumPurple") << qint64(14184595);
    QTest::newRow("PaleVioletRed differs from CSS") << QStringLiteral("PaleVioletRed") << qint64(9662680);
    // Aqua and Cyan share 0xFFFF00, Magenta and Fuchsia share 0xFF00FF, so a value does not lead
    // back to a single name.
    QTest::newRow("Aqua") << QStringLiteral("Aqua") << qint64(16776960);
    QTest::newRow("Cyan") << QStringLiteral("Cyan") << qint64(16776960);
    QTest::newRow("Magenta") << QStringLiteral("Magenta") << qint64(16711935);
    QTest::newRow("Fuchsia") << QStringLiteral("Fuchsia") << qint64(16711935);
    QTest::newRow("DarkSlateGray") << QStringLiteral("DarkSlateGray") << qint64(0x4F4F2F);
    QTest::newRow("LightSlateGray") << QStringLiteral("LightSlateGray") << qint64(0x998877);
    QTest::newRow("grey spelling") << QStringLiteral("Grey") << qint64(-1);
    QTest::newRow("DarkGrey spelling") << QStringLiteral("DarkGrey") << qint64(-1);
    QTest::newRow("DarkSlateGrey spelling") << QStringLiteral("DarkSlateGrey") << qint64(-1);
    QTest::newRow("RebeccaPurple") << QStringLiteral("RebeccaPurple") << qint64(-1);
    QTest::newRow("empty") << QString() << qint64(-1);
    // The name is not trimmed before the lookup, so the blank makes it unknown.
    QTest::newRow("trailing blank") << QStringLiteral("Red ") << qint64(-1);
}

void TestNamedColors::byName()
{
    QFETCH(QString, name);
    QFETCH(qint64, value);
    const auto found = ColorByName(name);
    QCOMPARE(found.has_value(), value >= 0);
    if (found)
        QCOMPARE(qint64(*found), value);
}

void TestNamedColors::byPosition_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("value");

    QTest::newRow("1 White") << 1 << QStringLiteral("White") << qint64(16777215);
    QTest::newRow("2 Black") << 2 << QStringLiteral("Black") << qint64(0);
    QTest::newRow("15 Maroon starts row 2") << 15 << QStringLiteral("Maroon") << qint64(0x000080);
    QTest::newRow("119 MediumPurple") << 119 << QStringLiteral("MediumPurple") << qint64(14184595);
    QTest::newRow("140 LightPink") << 140 << QStringLiteral("LightPink") << qint64(12695295);
    // Positions run from 1 to 140. Just outside either end the name is an empty string and there
    // is no value.
    QTest::newRow("0 is outside") << 0 << QString() << qint64(-1);
    QTest::newRow("141 is outside") << 141 << QString() << qint64(-1);
}

void TestNamedColors::byPosition()
{
    QFETCH(int, k);
    QFETCH(QString, name);
    QFETCH(qint64, value);
    QCOMPARE(ColorNames(k), name);
    const auto found = ColorByName(k);
    // Black has the value 0 and must count as found, hence >= 0 and not a test for non-zero.
    QCOMPARE(found.has_value(), value >= 0);
    if (found)
        QCOMPARE(qint64(*found), value);
}

void TestNamedColors::everyNameFindsItsOwnValue()
{
    InitColorByName();
    InitColorNames();
    QSet<QString> names;
    for (int k = 1; k <= kColorCount; ++k) {
        // Lookup ignores case, so names that differ only in case would clash. Folded to lower case
        // they become one set entry, and the size check below falls short of kColorCount.
        names.insert(ColorNames(k).toLower());
        QCOMPARE(ColorByName(ColorNames(k)), ColorByName(k));
    }
    QCOMPARE(names.size(), kColorCount);
}

void TestNamedColors::unknownFallsBackToBlackOnWhite()
{
    // The misspelling is deliberate: an unknown name gives black as a text colour and white as a
    // background.
    QCOMPARE(colorFromValue(foreColorValue(QStringLiteral("Purpel"))), QColor(Qt::black));
    QCOMPARE(colorFromValue(backColorValue(QStringLiteral("Purpel"))), QColor(Qt::white));
    QCOMPARE(colorFromValue(backColorValue(QStringLiteral("honeydew"))), QColor(240, 255, 240));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestNamedColors)

} // namespace tst_named_colors
#include "tst_named_colors.moc"
