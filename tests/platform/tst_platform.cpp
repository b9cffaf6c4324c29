/*
 * Checks code page 1252 fields, date and time texts, colour literals and the placement of a window
 * frame against results written out by hand. Most checks come in pairs: Qt Test calls the function
 * ending in _data first, then runs its partner once per row, where QFETCH picks the columns up by
 * name and type. A column renamed or retyped in one half therefore has to change in the other. The
 * tests share no state beyond the locale set once before the first of them, so they can run singly
 * or in another order. Where a function has a sibling or an inverse, the two are checked against
 * each other as well.
 */
#include "dialogs/form_placement.h"
#include "look/color_literal.h"
#include "test_main.h"
#include "test_support.h"
#include "values/codec1252.h"
#include "values/date_text.h"

#include <QTest>

#include <cstring>

namespace tst_platform {

class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void fitOnScreen_data();
    void fitOnScreen();
    void encodeField_data();
    void encodeField();
    void readFieldRemovesTrailingBlanksOnly();
    void trailingBlanksOfEveryWidth();
    void decodeRoundTripsEveryByte();
    void unstorableCharacters_data();
    void unstorableCharacters();

    void unstorableLine_data();
    void unstorableLine();
    void unstorableSharedNotes();
    void invisibleCharactersNamedByCode_data();
    void invisibleCharactersNamedByCode();
    void parseDate_data();
    void parseDate();
    void namedFormats();
    void eventTimes_data();
    void eventTimes();

    void colorLiteral_data();
    void colorLiteral();
};

void TestPlatform::encodeField_data()
{
    // The width is the size of the field in bytes, and the expected bytes fill it exactly, padding
    // included.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("padded with blanks") << QStringLiteral("ab") << 5 << QByteArray("ab   ");
    QTest::newRow("cut at the width") << QStringLiteral("abcdefg") << 4 << QByteArray("abcd");
    QTest::newRow("latin-1 letter is one byte") << QStringLiteral("Café") << 5 << QByteArray("Caf\xE9 ");
    // The literal is split after the escape because a hex escape takes every hex digit that
    // follows: "\x805 " would be read as one number. A blank or an x ends an escape, so the rows
    // around it need no split.
    QTest::newRow("euro sign maps to 0x80") << QStringLiteral("€5") << 3 << QByteArray("\x80" "5 ");
    QTest::newRow("curly quotes map to 0x93/0x94")
        << QStringLiteral("\u201Cx\u201D") << 3 << QByteArray("\x93x\x94");
    QTest::newRow("unrepresentable becomes ?") << QStringLiteral("a\u4E2Db") << 4 << QByteArray("a?b ");
    QTest::newRow("surrogate pair is one ?") << QStringLiteral("a\U0001F600b") << 3 << QByteArray("a?b");
    QTest::newRow("cut counts bytes after encoding") << QStringLiteral("éééé") << 2 << QByteArray("\xE9\xE9");
    QTest::newRow("empty is all blanks") << QString() << 3 << QByteArray("   ");
}

void TestPlatform::encodeField()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QByteArray, bytes);
    // The buffer starts full of X, so a byte that writeField leaves untouched shows up as an X in
    // the comparison instead of passing for a blank.
    QByteArray out(width, 'X');
    codec1252::writeField(out.data(), width, text);
    QCOMPARE(out, bytes);
}

void TestPlatform::readFieldRemovesTrailingBlanksOnly()
{
    // Leading blanks, the tab and the blank before the last letter have to survive; only the three
    // blanks at the end go.
    const QByteArray raw("  a\tb \xE9   ");
    QCOMPARE(codec1252::readField(raw.constData(), int(raw.size())), QStringLiteral("  a\tb \u00E9"));
    const QByteArray blanks("     ");
    QCOMPARE(codec1252::readField(blanks.constData(), 5), QString());
    // The size is given because the constructor would otherwise stop at the first NUL and hold
    // just "ab".
    const QByteArray nuls("ab\0\0", 4);
    QCOMPARE(codec1252::readField(nuls.constData(), 4).size(), 4); // NULs are not blanks
}

// The blanks are found many bytes at a time: for every width and every place
// of the last byte that is no blank, whatever that byte and the bytes before
// it, and for every place the field starts at, the length equals a byte by
// byte count.
void TestPlatform::trailingBlanksOfEveryWidth()
{
    // Several of these differ from a blank (0x20) in a single bit: 0x00, 0x21, 0x60 and 0xA0. A
    // comparison of many bytes at once that loses a bit would take them for blanks. 0xA0 is also
    // the no-break space, which counts as text here.
    const char lasts[] = {'a', '\0', '\t', '\xA0', '\x60', '\x21', '\x1F', '\xFF'};
    // The furthest byte touched is at start 15 plus width 200, so 215 bytes are enough and 300
    // leaves room.
    QByteArray buffer(300, 'x');
    // The 32 passes are 16 starting offsets, each with two fillers before the last byte. Pass 20,
    // for example, starts at offset 4 and fills with blanks, so that blanks inside the text must
    // not be counted as trailing.
    for (int pass = 0; pass < 32; ++pass) {
        const int start = pass % 16;
        const char before = pass < 16 ? 'y' : ' ';
        for (int width = 0; width <= 200; ++width) {
            // A last of -1 stands for a field of nothing but blanks, and is the one case that
            // width 0 has.
            for (int last = -1; last < width; ++last) {
                char *p = buffer.data() + start;
                // The max keeps -1 from becoming a huge size_t. For last 0 the count is 0 too, as
                // no byte comes before it.
                std::memset(p, before, size_t(std::max(last, 0)));
                std::memset(p + last + 1, ' ', size_t(width - last - 1));
                // The index walks through the list as width, last and start change: width 10, last
                // 3 and start 2 give 15 % 8 = 7, the byte 0xFF. A last of -1 has no byte to place
                // and would write in front of the field.
                if (last >= 0)
                    p[last] = lasts[(width + last + start) % sizeof lasts];
                // The slow count is the reference. For width 10 and last 3 it falls from 10 to 4,
                // and the comparison with last + 1 proves that the field was laid out as intended
                // before the fast functions are judged by it.
                int plain = width;
                while (plain > 0 && p[plain - 1] == ' ')
                    --plain;
                QCOMPARE(plain, last + 1);
                // The failure text gives width and last only; the starting offset and the filler
                // come from pass, which is needed too to repeat a case.
                if (codec1252::lengthWithoutTrailingBlanks(p, width) != plain
                    || codec1252::lengthOfLongTextWithoutTrailingBlanks(p, width) != plain)
                    QFAIL(qPrintable(QStringLiteral("width %1, last byte at %2").arg(width).arg(last)));
            }
        }
    }
}

void TestPlatform::decodeRoundTripsEveryByte()
{
    // The 256 values include the five bytes to which the code page assigns no character. Each
    // still needs a character of its own when decoded, or encode could not tell them apart on the
    // way back.
    QByteArray all(256, 0);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    QCOMPARE(codec1252::encode(codec1252::decode(all)), all);
}

void TestPlatform::unstorableCharacters_data()
{
    QTest::addColumn<QString>("text");
    // A list of strings and not of QChar, since a character outside the BMP takes two units.
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<QString>("message"); // empty: the text is stored as typed

    QTest::newRow("plain") << "Math 101" << QStringList() << "";
    QTest::newRow("a question mark is a character of its own") << "Why?" << QStringList() << "";
    QTest::newRow("Latin-1 letters") << "Caf\u00E9 \u00FC\u00DF" << QStringList() << "";
    QTest::newRow("the code page's own 0x80-0x9F characters")
        << "\u20AC \u201Cquoted\u201D \u2013 \u0160\u017E\u0178" << QStringList() << "";
    // These code points have the same numbers as the code page's five unassigned bytes, which is
    // how they can be stored.
    QTest::newRow("the unassigned bytes read back") << "\u0081\u008D\u008F\u0090\u009D" << QStringList() << "";
    QTest::newRow("CJK, each once, in order")
        << "\u65E5\u672C \u65E5" << QStringList{"\u65E5", "\u672C"}
        << "These characters can't be saved: \u65E5 \u672C";
    QTest::newRow("outside the BMP is one character")
        << "tea \u2615 \U0001F600!" << QStringList{"\u2615", "\U0001F600"}
        << "These characters can't be saved: \u2615 \U0001F600";
    QTest::newRow("a lone surrogate, named by its code")
        << QString(QChar(0xD800)) << QStringList{QString(QChar(0xD800))} << "These characters can't be saved: [U+D800]";
    QTest::newRow("Latin Extended beyond the code page") << "\u0141\u00F3d\u017A" << QStringList{"\u0141", "\u017A"}
                                                         << "These characters can't be saved: \u0141 \u017A";
}

void TestPlatform::unstorableCharacters()
{
    QFETCH(QString, text);
    QFETCH(QStringList, characters);
    QFETCH(QString, message);
    QCOMPARE(codec1252::unstorableCharacters(text), characters);
    QCOMPARE(codec1252::canStore(text), characters.isEmpty());
    QCOMPARE(codec1252::unstorableMessage(text), message);
    // QCOMPARE takes a null and an empty QString for equal, so the null that means "nothing to
    // report" needs a check of its own.
    QCOMPARE(codec1252::unstorableMessage(text).isNull(), message.isEmpty());
    // A text without such characters comes back from the record as typed.
    if (characters.isEmpty())
        QCOMPARE(codec1252::storedForm(text), text);
    else
        QVERIFY(codec1252::storedForm(text) != text);
}

void TestPlatform::unstorableLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: a one-line field holds it as typed

    QTest::newRow("plain") << "Math 101" << "";
    QTest::newRow("the code page's own characters") << "\u20AC \u0160 \u00FF" << "";
    // CR and LF share one name, so two CR LF pairs and a tab give just two entries.
    QTest::newRow("line breaks and a tab, each once, by their names")
        << "Line1\r\nLine2\ttab\r\n" << "These characters can't be saved: [line break] [tab]";
    // QStringLiteral takes its length from the literal and so keeps the NUL. As a plain char
    // literal, like the other rows, the text would end after the a.
    QTest::newRow("NUL, escape and DEL") << QStringLiteral("a\0b\x1b\x7f") << "These characters can't be saved: [U+0000] [U+001B] [U+007F]";
    QTest::newRow("C1 controls, the unassigned bytes read back") << "a\u0081\u009D" << "These characters can't be saved: [U+0081] [U+009D]";
    QTest::newRow("in order with characters the code page lacks")
        << "\u65E5\tx\u2615" << "These characters can't be saved: \u65E5 [tab] \u2615";
}

// The last check relies on the rows: a text without U+65E5 must hold only characters that have a
// byte, so that the general message is null even where the one-line message is not. A new row with
// some other character that can't be stored would fail there.
void TestPlatform::unstorableLine()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(codec1252::unstorableLineMessage(text), message);
    QCOMPARE(codec1252::unstorableLineMessage(text).isNull(), message.isEmpty());
    // Records hold control characters.
    if (!text.contains(QChar(0x65E5)))
        QVERIFY(codec1252::unstorableMessage(text).isNull());
}

void TestPlatform::unstorableSharedNotes()
{
    // Line breaks (LF) and tabs, but no other control character.
    QVERIFY(codec1252::unstorableSharedNotesMessage(QStringLiteral("a\nb\tc \u20AC")).isNull());
    // The LF is accepted here, as in the line above. The [line break] in the result comes from the
    // CR.
    QCOMPARE(codec1252::unstorableSharedNotesMessage(QStringLiteral("a\x0b\nb\r\u0081\u2615")),
             QStringLiteral("These characters can't be saved: [U+000B] [line break] [U+0081] \u2615"));
}

void TestPlatform::invisibleCharactersNamedByCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("names"); // what follows "These characters can't be saved: "; empty: none

    QTest::newRow("zero-width space") << "Zero\u200Bwidth" << "[U+200B]";
    QTest::newRow("left-to-right mark") << "a\u200Eb" << "[U+200E]";
    QTest::newRow("byte order mark") << "Title\uFEFF" << "[U+FEFF]";
    QTest::newRow("word joiner") << "a\u2060b" << "[U+2060]";
    QTest::newRow("em space") << "a\u2003b" << "[U+2003]";
    QTest::newRow("ideographic space") << "a\u3000b" << "[U+3000]";
    QTest::newRow("line and paragraph separators") << "a\u2028b\u2029" << "[U+2028] [U+2029]";
    QTest::newRow("a lone low surrogate") << QString(QStringLiteral("a") + QChar(0xDC00)) << "[U+DC00]";
    QTest::newRow("private use") << "a\uE000" << "[U+E000]";
    QTest::newRow("a non-character") << "a\uFFFF" << "[U+FFFF]";
    QTest::newRow("unassigned") << "a\u0378" << "[U+0378]";
    // Unlike U+0081, this control has no byte: the code page uses 0x85 for the ellipsis. It is
    // therefore refused even where control characters are allowed.
    QTest::newRow("a C1 control without a byte") << "a\u0085b" << "[U+0085]";
    QTest::newRow("a variation selector, the grapheme joiner, a Hangul filler, the blank Braille pattern")
        << "a\uFE0F\u034F\u3164\u2800" << "[U+FE0F] [U+034F] [U+3164] [U+2800]";
    // A code is written with at least four digits and with as many more as it needs, here five and
    // six.
    QTest::newRow("outside the BMP: a tag, private use, the last code")
        << "a\U000E0001\U000F0000\U0010FFFF" << "[U+E0001] [U+F0000] [U+10FFFF]";
    QTest::newRow("each code once, visible characters as themselves, in order")
        << "\u03A9\u200Bx\U0001F600\u200B\u65E5\u2003" << "\u03A9 [U+200B] \U0001F600 \u65E5 [U+2003]";
    QTest::newRow("a combining accent, after a letter that is stored") << "e\u0301" << "[U+0301]";
    QTest::newRow("a combining accent alone") << "\u0301" << "[U+0301]";
    QTest::newRow("combining marks: enclosing, spacing, outside the BMP")
        << "a\u20DD\u0903\U0001D167" << "[U+20DD] [U+0903] [U+1D167]";
    QTest::newRow("a letter that cannot be saved keeps its own shape, its accent by code")
        << "\u03C9\u0301" << "\u03C9 [U+0301]";
    // Both leave little or no mark, yet they have bytes of their own (0xAD and 0xA0), and only
    // what can't be stored is named.
    QTest::newRow("the soft hyphen and no-break space are stored") << "soft\u00ADhyphen\u00A0" << "";
}

// Every form of the message names a character that leaves no visible mark
// by its code, so that the student can find it.
void TestPlatform::invisibleCharactersNamedByCode()
{
    QFETCH(QString, text);
    QFETCH(QString, names);
    const QString message = names.isEmpty() ? QString() : QStringLiteral("These characters can't be saved: ") + names;
    // The three functions agree only because no row holds a line break, a tab or a control
    // character that has a byte. Such a row belongs in the tests above, where the rules differ.
    QCOMPARE(codec1252::unstorableMessage(text), message);
    QCOMPARE(codec1252::unstorableLineMessage(text), message);
    QCOMPARE(codec1252::unstorableSharedNotesMessage(text), message);
}

void TestPlatform::parseDate_data()
{
    QTest::addColumn<QString>("text");
    // An invalid QDate stands for a text that must be refused.
    QTest::addColumn<QDate>("date");

    QTest::newRow("slashes") << QStringLiteral("2008/03/29") << QDate(2008, 3, 29);
    QTest::newRow("dots") << QStringLiteral("2008.03.29") << QDate(2008, 3, 29);
    QTest::newRow("dashes") << QStringLiteral("2008-03-29") << QDate(2008, 3, 29);
    QTest::newRow("single digits") << QStringLiteral("2008/3/9") << QDate(2008, 3, 9);
    QTest::newRow("surrounding blanks") << QStringLiteral(" 2008/03/29  ") << QDate(2008, 3, 29);
    QTest::newRow("leap day") << QStringLiteral("2024/02/29") << QDate(2024, 2, 29);
    // 2100 is divisible by 100 but not by 400, so it is no leap year.
    QTest::newRow("no leap day in 2100") << QStringLiteral("2100/02/29") << QDate();
    QTest::newRow("month 13") << QStringLiteral("2008/13/01") << QDate();
    QTest::newRow("two-digit year is not guessed") << QStringLiteral("08/03/29") << QDate();
    QTest::newRow("empty") << QString() << QDate();
    QTest::newRow("letters") << QStringLiteral("2008/Mar/29") << QDate();
    QTest::newRow("extra part") << QStringLiteral("2008/03/29/1") << QDate();
}

void TestPlatform::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(datetext::parse(text), date);
    // The Latin-1 overload must agree with the QString one. The view only points into these bytes,
    // so they are kept in a variable that outlives the call.
    const QByteArray bytes = text.toLatin1();
    QCOMPARE(datetext::parse(QLatin1StringView(bytes)), date);
    if (date.isValid())
        QCOMPARE(datetext::parse(datetext::format(date)), date);
}

void TestPlatform::namedFormats()
{
    // A day and month of one digit show which formats pad: 03/09 and 09-Mar do, "March 9" does
    // not.
    const QDate d(2008, 3, 9);
    QCOMPARE(datetext::format(d), QStringLiteral("2008/03/09"));
    QCOMPARE(datetext::longDate(d), QStringLiteral("Sunday, March 9, 2008"));
    QCOMPARE(datetext::mediumDate(d), QStringLiteral("09-Mar-08"));
    // Only the four-digit year is required; the order of the parts and their separators are left
    // open.
    QVERIFY(datetext::shortDate(d).contains(QStringLiteral("2008")));
    QCOMPARE(datetext::mediumTime(QTime(14, 5)), QStringLiteral("02:05 PM"));
}

void TestPlatform::eventTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time"); // invalid: not a time
    QTest::addColumn<QString>("shown");

    // The forms the planner writes, and those other writers of the field use.
    QTest::newRow("pm") << "7:30 pm" << QTime(19, 30) << "07:30 PM";
    // With am or pm the hour 12 counts as 0, so 12:05 am is 0:05, while 12:00 pm stays at 12.
    QTest::newRow("midnight") << "12:05 am" << QTime(0, 5) << "12:05 AM";
    QTest::newRow("noon") << "12:00 pm" << QTime(12, 0) << "12:00 PM";
    QTest::newRow("capitals") << "7:30 PM" << QTime(19, 30) << "07:30 PM";
    QTest::newRow("two-digit hour") << "07:30 pm" << QTime(19, 30) << "07:30 PM";
    QTest::newRow("no blank before pm") << "7:30pm" << QTime(19, 30) << "07:30 PM";
    QTest::newRow("24 hours") << "19:45" << QTime(19, 45) << "07:45 PM";
    QTest::newRow("24 hours, midnight") << "00:00" << QTime(0, 0) << "12:00 AM";
    QTest::newRow("morning without am") << "7:30" << QTime(7, 30) << "07:30 AM";
    // The seconds are kept in the time read but left out of the text shown.
    QTest::newRow("seconds") << "19:30:45" << QTime(19, 30, 45) << "07:30 PM";
    QTest::newRow("seconds and pm") << "7:30:15 pm" << QTime(19, 30, 15) << "07:30 PM";
    QTest::newRow("hour and pm") << "7 pm" << QTime(19, 0) << "07:00 PM";
    QTest::newRow("blanks around") << " 7:30 pm " << QTime(19, 30) << "07:30 PM";
    // What names no time shows nothing.
    QTest::newRow("none") << "None" << QTime() << "";
    QTest::newRow("empty") << "" << QTime() << "";
    QTest::newRow("letters") << "garbage" << QTime() << "";
    // A bare number is no time, though "7 pm" above is: an hour without minutes needs its am or
    // pm.
    QTest::newRow("hour alone") << "7" << QTime() << "";
    QTest::newRow("hour 25") << "25:00" << QTime() << "";
    // With am or pm the hour runs from 1 to 12, so 13 and 0 are refused here although both are
    // valid on the 24-hour clock.
    QTest::newRow("hour 13 pm") << "13:00 pm" << QTime() << "";
    QTest::newRow("hour 0 am") << "0:30 am" << QTime() << "";
    QTest::newRow("minutes out of range") << "7:75 pm" << QTime() << "";
    QTest::newRow("one-digit minutes") << "7:5 pm" << QTime() << "";
    QTest::newRow("dotted pm") << "7:30 p.m." << QTime() << "";
    QTest::newRow("dot between") << "7.30 pm" << QTime() << "";
}

void TestPlatform::eventTimes()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);
    QFETCH(QString, shown);
    const std::optional<QTime> got = datetext::eventTimeOfDay(text);
    // Midnight, QTime(0, 0), is valid and differs from the default QTime(), so it counts as a time
    // found.
    QCOMPARE(got.has_value(), time.isValid());
    if (got)
        QCOMPARE(*got, time);
    QCOMPARE(datetext::mediumEventTime(text), shown);
}

void TestPlatform::colorLiteral_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QColor>("color");

    // The digits run blue, green, red: F0 is the blue, E8 the green and E2 the red, the reverse of
    // QColor's arguments.
    QTest::newRow("pale blue is blue first") << QStringLiteral("&HF0E8E2") << true << QColor(0xE2, 0xE8, 0xF0);
    QTest::newRow("dark green") << QStringLiteral("&H00A600") << true << QColor(0, 0xA6, 0);
    // Missing digits count as leading zeros, so FF is the lowest byte, the red.
    QTest::newRow("short literal") << QStringLiteral("&HFF") << true << QColor(255, 0, 0);
    QTest::newRow("trailing ampersand") << QStringLiteral("&HFFFFFF&") << true << QColor(255, 255, 255);
    QTest::newRow("not a literal") << QStringLiteral("#FFFFFF") << false << QColor();
    QTest::newRow("bad digits") << QStringLiteral("&HZZ") << false << QColor();
}

void TestPlatform::colorLiteral()
{
    QFETCH(QString, literal);
    QFETCH(bool, valid);
    QFETCH(QColor, color);
    const auto c = colorFromLiteral(literal);
    QCOMPARE(c.has_value(), valid);
    if (valid)
        QCOMPARE(*c, color);
}

void TestPlatform::fitOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("expected");
    // The available area: a 1280 x 1000 screen below a 24-pixel panel.
    QTest::newRow("inside stays") << QRect(80, 60, 640, 481) << QRect(80, 60, 640, 481);
    QTest::newRow("filling the area stays") << QRect(0, 24, 1280, 1000) << QRect(0, 24, 1280, 1000);
    // The area ends at 24 + 1000 = 1024 and the frame at 300 + 900 = 1200, so it moves up by 176,
    // from 300 to 124.
    QTest::newRow("bottom below the screen moves up") << QRect(320, 300, 800, 900) << QRect(320, 124, 800, 900);
    QTest::newRow("under the panel moves down") << QRect(10, 0, 640, 481) << QRect(10, 24, 640, 481);
    // The right edge at 1000 + 640 = 1640 is 360 past 1280, so x becomes 640 and the size stays.
    QTest::newRow("right edge off moves left") << QRect(1000, 100, 640, 481) << QRect(640, 100, 640, 481);
    QTest::newRow("centred on a smaller screen") << QRect(-40, -20, 1360, 1064) << QRect(0, 24, 1280, 1000);
    // Only the height is cut, from 1400 to 1000. The frame then fits only with its top at 24,
    // while x and width stay.
    QTest::newRow("taller than the area shrinks") << QRect(100, 100, 640, 1400) << QRect(100, 24, 640, 1000);
}

void TestPlatform::fitOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, expected);
    // Without the :: the name would find this test method, which takes no arguments, before the
    // function under test.
    QCOMPARE(::fitOnScreen(frame, QRect(0, 24, 1280, 1000)), expected);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestPlatform)

} // namespace tst_platform
#include "tst_platform.moc"
