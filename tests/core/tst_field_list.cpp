/*
 * Tests a list of texts that is loaded as offsets into a shared block of bytes and turns a field
 * into a string when it is read. Small helpers pad sample fields with blanks to a common width and
 * hand the block to a list, which the tests then read, edit, copy and clear, counting positions
 * from 1. Because reading a position changes its state from stored bytes to decoded text, the
 * order of reads inside a test matters. Other tests check the parsing of numbers and Booleans, the
 * stamp that tells one state of a list from another, and a watch that rereads only changed
 * positions.
 */
#include "field_list.h"
#include "record_store.h"
#include "test_main.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

namespace tst_field_list {

namespace {

using Decoding = FieldList::Decoding;

// A block of field bytes, one field after the other, each `width` bytes.
struct Block
{
    // Shared ownership lets a list keep the bytes after the Block is gone. The offsets are passed
    // only as a raw pointer, so a list has to be done with them when appendLoaded returns.
    std::shared_ptr<const QByteArray> bytes;
    QList<quint32> offsets;
    int width = 0;
};

// Lays the fields end to end, padded with blanks. For "a1" and "b1" at width 4 the bytes are "a1
// b1  " and the offsets 0 and 4. A field should not be longer than the width, since the list is
// told that each one takes exactly that many bytes.
Block blockOf(const QList<QByteArray> &fields, int width)
{
    QByteArray bytes;
    Block block;
    block.width = width;
    for (const QByteArray &f : fields) {
        // Taken before the field is added, so it points at the field's first byte.
        block.offsets.append(quint32(bytes.size()));
        bytes += f;
        bytes.append(width - f.size(), ' ');
    }
    block.bytes = std::make_shared<const QByteArray>(bytes);
    return block;
}

void appendBlock(FieldList &list, const Block &block, Decoding decoding = Decoding::Text)
{
    // The null pointer means that no separate widths are given, so block.width holds for every
    // field; the 0 after the count is the shift added to each offset. separateWidthsAndShift
    // covers the other form.
    list.appendLoaded({block.bytes, block.offsets.constData(), nullptr, int(block.offsets.size()), 0,
                       block.width, decoding});
}

// The temporary block dies inside this function, so the returned list is the only owner of its
// bytes.
FieldList loaded(const QList<QByteArray> &fields, int width = 20, Decoding decoding = Decoding::Text)
{
    FieldList list;
    appendBlock(list, blockOf(fields, width), decoding);
    return list;
}

} // namespace

// Qt Test runs the private slots as tests, initTestCase first, and calls a slot ending in _data
// before its namesake to fill the rows. Q_OBJECT in a .cpp file is why the .moc file is included
// at the end.
class TestFieldList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void loadedFieldIsDecodedOnRead_data();
    void loadedFieldIsDecodedOnRead();
    void editsOfALoadedList();
    void referencesStayValidWhileOthersAreRead();
    void textsOutliveTheLoader();
    void copiesAreIndependent();
    void recordNumberAtReadsAsTheText_data();
    void recordNumberAtReadsAsTheText();
    void separateWidthsAndShift();
    void fieldTooWideForAnItemIsDecodedAtOnce();
    void reminderLeadIsTheLeadingNumber_data();
    void reminderLeadIsTheLeadingNumber();
    void booleanText_data();
    void booleanText();
    void stampTellsContentsApart();
    void watchReadsWhatChanged();
};

void TestFieldList::loadedFieldIsDecodedOnRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("trailing blanks removed")
        << QByteArray("Buy paper") << false << QStringLiteral("Buy paper");
    QTest::newRow("leading and inner blanks kept")
        << QByteArray("  a  b") << false << QStringLiteral("  a  b");
    QTest::newRow("trailing tab kept") << QByteArray("x\t") << false << QStringLiteral("x\t");
    // The explicit length 2 is needed because the constructor would otherwise stop at the NUL and
    // the row would test a plain "x".
    QTest::newRow("trailing NUL kept")
        << QByteArray("x\0", 2) << false << QString(QStringLiteral("x") + QChar(0));
    // The bytes from 0x80 to 0x9F are where Windows-1252 differs from Latin-1: 0x80 is the euro
    // sign U+20AC, not the control character U+0080.
    QTest::newRow("euro 0x80") << QByteArray("\x80 5") << false
                               << QString(QChar(0x20AC) + QStringLiteral(" 5"));
    QTest::newRow("ellipsis 0x85") << QByteArray("a\x85") << false
                                   << QString(QStringLiteral("a") + QChar(0x2026));
    QTest::newRow("Y diaeresis 0x9F") << QByteArray("\x9F") << false << QString(QChar(0x0178));
    // Windows-1252 gives 0x81 no character, so the byte is expected to come through with its own
    // value, U+0081.
    QTest::newRow("unassigned 0x81 stays") << QByteArray("\x81") << false << QString(QChar(0x0081));
    QTest::newRow("Latin-1 0xE9 and 0xA0")
        << QByteArray("\xE9\xA0") << false << QString(QChar(0xE9) + QString(QChar(0xA0)));
    // Sixteen ASCII bytes stand before the first high byte, so a decoder that looked for high
    // bytes only at the start of a field would fail here. The 19 bytes still fit the width of 20.
    QTest::newRow("long text, high byte past 8")
        << QByteArray("abcdefghijklmnop\x93q\x94") << false
        << QString(QStringLiteral("abcdefghijklmnop") + QChar(0x201C) + QStringLiteral("q") + QChar(0x201D));
    QTest::newRow("date with dots") << QByteArray("2008.03.29") << true << QStringLiteral("2008/03/29");
    QTest::newRow("date with dashes") << QByteArray("2008-03-29") << true << QStringLiteral("2008/03/29");
    QTest::newRow("date with both") << QByteArray("2008.03-29") << true << QStringLiteral("2008/03/29");
    // The same bytes as the row above but not a date field, which shows that the slashes come from
    // the decoding chosen and not from the look of the text.
    QTest::newRow("text keeps its dots") << QByteArray("2008.03-29") << false << QStringLiteral("2008.03-29");
}

void TestFieldList::loadedFieldIsDecodedOnRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, date);
    QFETCH(QString, text);
    // The field under test sits in the middle, at position 2, so that its neighbours show whether
    // decoding it disturbs them. The empty third field is stored as 20 blanks.
    const FieldList list = loaded({"first", bytes, ""}, 20, date ? Decoding::Date : Decoding::Text);
    QCOMPARE(list.count(), 3);
    // Before it is decoded, a plain ASCII field can be read as its bytes: the
    // text, a date's separators as stored.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    // What a read gives before decoding. For the date "2008.03-29" that is still "2008.03-29",
    // while at() gives "2008/03/29".
    const QString asStored = date ? QString::fromLatin1(bytes) : text;
    // Generic, so that it takes whichever kind of view visit passes for the field's present state.
    const auto copy = [](auto view) { return view.toString(); };
    QLatin1StringView raw;
    // Has to run before at(2), because at() decodes the field and asciiAt refuses it from then on.
    QCOMPARE(list.asciiAt(2, raw), ascii);
    if (ascii)
        QCOMPARE(QString(raw), asStored);
    // visit does not decode a plain ASCII field, so a date still shows its stored separators here.
    // A field with a high byte cannot be shown as stored and gives its decoded text at once.
    QCOMPARE(list.visit(2, copy), ascii ? asStored : text);
    QCOMPARE(list.at(2), text);
    // The same position that may have been readable as bytes above is now held as decoded text.
    QVERIFY(!list.asciiAt(2, raw));
    QCOMPARE(list.visit(2, copy), text);
    QCOMPARE(list.at(1), QStringLiteral("first"));
    // An empty field reads as a null text, as a decoded empty field always has.
    QVERIFY(list.at(3).isNull());
}

void TestFieldList::editsOfALoadedList()
{
    FieldList list = loaded({"one", "two", "three", "four"});

    // Replaced before it was ever read: the old bytes are not decoded.
    list.replace(2, QStringLiteral("TWO"));
    QCOMPARE(list.at(2), QStringLiteral("TWO"));
    // Replaced after it was read.
    QCOMPARE(list.at(3), QStringLiteral("three"));
    list.replace(3, QStringLiteral("THREE"));
    QCOMPARE(list.at(3), QStringLiteral("THREE"));

    // "four" has not been read yet, so the removal has to move an undecoded field from position 4
    // to 3 without losing its place in the block.
    list.removeAt(1);
    list.append(QStringLiteral("five"));
    QString six = QStringLiteral("six");
    list.append(std::move(six));
    QCOMPARE(list.items(), QStringList({"TWO", "THREE", "four", "five", "six"}));

    // Places of removed texts are used again without disturbing the others.
    list.removeAt(2);
    // Removing position 2 and then 1 drops THREE and TWO and leaves four, five, six, so the
    // replacement below hits "four".
    list.removeAt(1);
    list.append(QStringLiteral("seven"));
    list.replace(1, QStringLiteral("FOUR"));
    QCOMPARE(list.items(), QStringList({"FOUR", "five", "six", "seven"}));

    list.truncate(2);
    QCOMPARE(list.items(), QStringList({"FOUR", "five"}));
    // A length beyond the count changes nothing; the list is not padded.
    list.truncate(5);
    QCOMPARE(list.count(), 2);

    list.clear();
    QVERIFY(list.isEmpty());
    QCOMPARE(list.items(), QStringList());
    // A cleared list takes a new block, here of another width, and a plain text may follow the
    // loaded ones.
    appendBlock(list, blockOf({"again"}, 8));
    list.append(QStringLiteral("after"));
    QCOMPARE(list.items(), QStringList({"again", "after"}));
}

void TestFieldList::referencesStayValidWhileOthersAreRead()
{
    QList<QByteArray> fields;
    for (int i = 1; i <= 500; ++i)
        fields.append(QByteArray::number(i));
    FieldList list = loaded(fields, 5);
    // The reference is held while 499 other fields are decoded and while the list is appended to
    // and replaced elsewhere. Decoded texts must therefore never move in memory.
    const QString &first = list.at(1);
    for (int i = 2; i <= 500; ++i)
        QCOMPARE(list.at(i), QString::number(i));
    list.append(QStringLiteral("501"));
    list.replace(250, QStringLiteral("x"));
    QCOMPARE(first, QStringLiteral("1"));
    // Comparing addresses shows that the text still lives in the same place, which equal contents
    // alone would not prove.
    QCOMPARE(&list.at(1), &first);
}

void TestFieldList::textsOutliveTheLoader()
{
    FieldList list;
    {
        // The inner scope destroys the block with its offsets before the first read, so decoding
        // can rely only on what the list itself kept.
        Block block = blockOf({"kept", "also kept"}, 12);
        appendBlock(list, block);
    }
    // The list holds the only reference to the block now.
    QCOMPARE(list.items(), QStringList({"kept", "also kept"}));

    // Clearing one list leaves the block to the others that share it.
    FieldList a, b;
    {
        const Block block = blockOf({"a1", "b1"}, 4);
        a.appendLoaded({block.bytes, block.offsets.constData(), nullptr, 1, 0, 4, Decoding::Text});
        // The pointer is moved on by one, so b starts at offset 4 and holds only "b1", while a
        // holds only "a1" from the same bytes.
        b.appendLoaded({block.bytes, block.offsets.constData() + 1, nullptr, 1, 0, 4, Decoding::Text});
    }
    a.clear();
    QCOMPARE(b.at(1), QStringLiteral("b1"));
}

void TestFieldList::copiesAreIndependent()
{
    const FieldList original = loaded({"one", "two"});
    // Copied before any field was read, so the two lists share undecoded bytes and each must
    // decode for itself.
    FieldList copy = original;
    copy.replace(1, QStringLiteral("ONE"));
    QCOMPARE(copy.at(2), QStringLiteral("two"));
    QCOMPARE(original.items(), QStringList({"one", "two"}));
    QCOMPARE(copy.items(), QStringList({"ONE", "two"}));
}

void TestFieldList::recordNumberAtReadsAsTheText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // No column for the expected number: the test takes it from parsing the decoded text, since
    // the rule is only that both ways agree.
    QTest::addColumn<bool>("date");

    QTest::newRow("number") << QByteArray("12") << false;
    QTest::newRow("surrounded by blanks") << QByteArray(" 12 ") << false;
    QTest::newRow("tab and non-breaking space") << QByteArray("\t7\xA0") << false;
    QTest::newRow("signs") << QByteArray("-3") << false;
    QTest::newRow("plus") << QByteArray("+4") << false;
    // 32767 is the largest signed 16-bit value; this row and the next stand on either side of it.
    QTest::newRow("limit") << QByteArray("32767") << false;
    QTest::newRow("past the limit") << QByteArray("32768") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("inner blank") << QByteArray("1 2") << false;
    QTest::newRow("letters") << QByteArray("1a") << false;
    // The literal is split because a hex escape takes in every hex digit that follows, so the 5
    // would become part of it. In Windows-1252 the byte is an ellipsis, while as Latin-1 it would
    // be a control character that Unicode counts as white space.
    QTest::newRow("0x85 is no blank in Windows-1252") << QByteArray("\x85"
                                                                    "5")
                                                      << false;
    // Decoded as a date, "-3" becomes "/3". Reading the number straight from the bytes would
    // wrongly give -3, so the field's decoding has to be respected.
    QTest::newRow("date field: the sign becomes a slash") << QByteArray("-3") << true;
}

void TestFieldList::recordNumberAtReadsAsTheText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, date);
    const Decoding decoding = date ? Decoding::Date : Decoding::Text;
    // Two equal lists are needed because the at(1) below decodes the field, and the other list
    // must still hold it as bytes.
    const FieldList undecoded = loaded({bytes}, 8, decoding);
    const FieldList decoded = loaded({bytes}, 8, decoding);
    // All calls start from the same odd value, so the comparison also covers what a failed parse
    // leaves in the output.
    int expected = -99999;
    const bool expectedOk = encoding::toRecordNumber(decoded.at(1), expected);
    int value = -99999;
    QCOMPARE(undecoded.recordNumberAt(1, value), expectedOk);
    QCOMPARE(value, expected);
    // Set back so that the second call cannot pass on the result of the first.
    value = -99999;
    QCOMPARE(decoded.recordNumberAt(1, value), expectedOk);
    QCOMPARE(value, expected);
}

void TestFieldList::separateWidthsAndShift()
{
    // Fields found by an offset per record plus a shift, each of its own width.
    const QByteArray bytes("..abc  ..de..fghij");
    const auto block = std::make_shared<const QByteArray>(bytes);
    // With the shift of 2 the fields begin at 2, 9 and 13. The first takes 5 bytes, "abc  ", and
    // loses its padding; the dots between fields must not show up in any text.
    const quint32 offsets[] = {0, 7, 11};
    const quint16 widths[] = {5, 2, 5};
    FieldList list;
    // The width of 0 plays no part here, because the widths array gives one for each field.
    list.appendLoaded({block, offsets, widths, 3, 2, 0, Decoding::Text});
    QCOMPARE(list.items(), QStringList({"abc", "de", "fghij"}));
}

void TestFieldList::fieldTooWideForAnItemIsDecodedAtOnce()
{
    // 3003 bytes in a field of 3100, so 97 blanks have to be stripped. The "end" would be missing
    // if the text were cut short.
    const QByteArray wide = QByteArray(3000, 'w') + "end";
    FieldList list = loaded({"short", wide}, 3100);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.at(2), QString::fromLatin1(wide));
    QCOMPARE(list.at(1), QStringLiteral("short"));
}

// A Reminder text's lead: its first two characters as a number, 0 when they
// do not read as one.
void TestFieldList::reminderLeadIsTheLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lead");
    QTest::newRow("None") << QStringLiteral("None") << 0;
    QTest::newRow("1 Day") << QStringLiteral("1 Day") << 1;
    QTest::newRow("30 Days") << QStringLiteral("30 Days") << 30;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one digit alone") << QStringLiteral("7") << 7;
    QTest::newRow("leading blank") << QStringLiteral(" 3 Days") << 3;
    // Only "10" is looked at, so the lead is 10 and not 100.
    QTest::newRow("three digits") << QStringLiteral("100 Days") << 10;
    QTest::newRow("not a number") << QStringLiteral("x1") << 0;
    // The two characters are "5" and a tab, and the tab is ignored as a blank is.
    QTest::newRow("tab after the digit") << QStringLiteral("5\tDays") << 5;
    QTest::newRow("signed") << QStringLiteral("+2 Days") << 2;
    QTest::newRow("negative") << QStringLiteral("-1 Day") << -1;
}

// A Boolean field reads True for "True" in any letter case, blanks around
// it ignored; anything else is False.
void TestFieldList::booleanText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isTrue");
    QTest::newRow("True") << QStringLiteral("True") << true;
    QTest::newRow("lower case") << QStringLiteral("true") << true;
    QTest::newRow("upper case") << QStringLiteral("TRUE") << true;
    QTest::newRow("blanks around") << QStringLiteral("  True\t") << true;
    QTest::newRow("False") << QStringLiteral("False") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks only") << QStringLiteral("    ") << false;
    QTest::newRow("too short") << QStringLiteral("Tru") << false;
    QTest::newRow("too long") << QStringLiteral("Truee") << false;
    // Four characters long, so a check of the length alone would let it through.
    QTest::newRow("blank inside") << QStringLiteral("T ue") << false;
    // The last letter only looks like a Latin e. It has no Latin-1 form, so the test skips the
    // byte version of this row.
    QTest::newRow("Cyrillic e") << QStringLiteral("Tru\u0435") << false;
}

void TestFieldList::booleanText()
{
    QFETCH(QString, text);
    QFETCH(bool, isTrue);
    QCOMPARE(encoding::isTrue(text), isTrue);
    const QByteArray bytes = text.toLatin1();
    // toLatin1 replaces what it cannot express, so only texts that survive the round trip are
    // tried as bytes.
    if (QString::fromLatin1(bytes) == text)
        QCOMPARE(encoding::isTrue(QLatin1StringView(bytes)), isTrue);
}

void TestFieldList::reminderLeadIsTheLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, lead);
    QCOMPARE(encoding::reminderLead(text), lead);
    const QByteArray bytes = text.toLatin1();
    QCOMPARE(encoding::reminderLead(QLatin1StringView(bytes)), lead);
}

// Whatever changes a list's texts gives it a stamp never seen before;
// reading does not, and a copy has its original's stamp.
void TestFieldList::stampTellsContentsApart()
{
    FieldList list = loaded({"one", "two", "three"});
    QSet<quint64> seen{list.stamp()};
    // Tells whether the present stamp is new and records it, so each call needs a change since the
    // one before.
    const auto changed = [&list, &seen] {
        const bool fresh = !seen.contains(list.stamp());
        seen.insert(list.stamp());
        return fresh;
    };

    const quint64 before = list.stamp();
    QCOMPARE(list.at(2), QStringLiteral("two")); // decodes, changes nothing
    list.reserve(10);
    QCOMPARE(list.stamp(), before);
    const FieldList copy = list;
    QCOMPARE(copy.stamp(), list.stamp());

    list.replace(2, QStringLiteral("TWO"));
    QVERIFY(changed());
    list.replace(2, QStringLiteral("TWO")); // the same text again still counts
    QVERIFY(changed());
    list.append(QStringLiteral("four"));
    QVERIFY(changed());
    list.removeAt(1);
    QVERIFY(changed());
    list.truncate(1);
    QVERIFY(changed());
    list.clear();
    QVERIFY(changed());
    // The assigned list was loaded separately and brings its own stamp, which must differ from all
    // earlier ones although it was never edited.
    list = loaded({"a", "b"});
    QVERIFY(changed());
    FieldList moved = std::move(list);
    // Looks at list, not at moved. If the emptied list kept its stamp, one stamp would stand for
    // two different contents.
    QVERIFY(changed()); // what is left behind
    QVERIFY(!seen.contains(0)); // never a stamp
    QCOMPARE(copy.stamp(), before);
}

void TestFieldList::watchReadsWhatChanged()
{
    // Two lists of one record type and copies of their texts kept by
    // position, brought up to date through a watch after every kind of
    // change: they must always equal the lists, and after a few
    // replacements only those positions are read again.
    QList<QByteArray> start;
    for (int i = 0; i < 200; ++i)
        start.append("t" + QByteArray::number(i));
    FieldList a = loaded(start), b = loaded(start);
    const FieldList older = a;
    // The fixed seed makes every run take the same steps, so a failing step number can be
    // reproduced.
    QRandomGenerator random(25);
    std::vector<QString> keptA, keptB;
    // The watch is given addresses, so a and b are edited and assigned in place for the rest of
    // the test.
    FieldWatch watch{&a, &b};
    int reads = 0;
    const auto update = [&] {
        reads = 0;
        watch.update(
            a.count(),
            [&](int n) {
                // resize keeps the texts at the positions that remain, which a partial update
                // depends on.
                keptA.resize(size_t(n));
                keptB.resize(size_t(n));
            },
            [&](int i) {
                ++reads;
                // Positions count from 1 and the vectors from 0. One call refreshes both copies,
                // so a position changed in both lists costs one read.
                keptA[size_t(i - 1)] = a.at(i);
                keptB[size_t(i - 1)] = b.at(i);
            });
    };
    const auto matches = [&] {
        if (keptA.size() != size_t(a.count()))
            return false;
        for (int i = 1; i <= a.count(); ++i)
            if (keptA[size_t(i - 1)] != a.at(i) || keptB[size_t(i - 1)] != b.at(i))
                return false;
        return true;
    };
    update();
    QCOMPARE(reads, 200);
    update();
    QCOMPARE(reads, 0);
    QVERIFY(watch.current());

    b.replace(17, QStringLiteral("x"));
    a.replace(3, QStringLiteral("y"));
    a.replace(17, QStringLiteral("z"));
    QVERIFY(!watch.current());
    update();
    QVERIFY(matches());
    // Three replacements but two positions, 3 and 17.
    QCOMPARE(reads, 2);

    // Both lists grow and shrink together, as the records of one type do.
    const auto both = [&](auto change) {
        change(a);
        change(b);
    };
    for (int step = 0; step < 400; ++step) {
        const int n = a.count();
        // From 1 to n, or 0 for an empty list; the cases that use it check n first.
        const int i = n > 0 ? 1 + int(random.bounded(n)) : 0;
        const QString text = QString::number(random.generate());
        // The draws 8 and 9 change nothing, so some updates find little or no work.
        switch (random.bounded(10)) {
        case 0:
        case 1:
        case 2:
            if (n > 0)
                (random.bounded(2) ? a : b).replace(i, text);
            // Only one of the lists changes, so the watch has to follow each of them separately.
            break;
        case 3:
            both([&](FieldList &l) { l.append(text); });
            break;
        case 4:
            if (n > 0)
                both([&](FieldList &l) { l.removeAt(l.count()); });
            break;
        case 5:
            // Every text behind the removed one moves down a position, so the kept copies from
            // there on are all out of date.
            if (n > 1 && random.bounded(8) == 0)
                both([&](FieldList &l) { l.removeAt(i); }); // a removal inside
            break;
        case 6:
            if (random.bounded(20) == 0)
                both([&](FieldList &l) { l = older; }); // another state wholesale
            break;
        case 7:
            if (random.bounded(30) == 0)
                both([](FieldList &l) { l.clear(); });
            break;
        default:
            break;
        }
        // Updating on about a third of the steps lets several kinds of change pile up before the
        // watch has to sort them out.
        if (random.bounded(3) == 0) {
            update();
            QVERIFY2(matches(), qPrintable(QStringLiteral("step %1").arg(step)));
        }
    }
    update();
    QVERIFY(matches());

    // Changes the logs no longer hold: everything is read again.
    for (int k = 0; k < 2000; ++k)
        a.replace(1, QString::number(k));
    update();
    QVERIFY(matches());
    // Only position 1 was replaced, yet all positions are read, which shows that the watch fell
    // back to a full reading.
    QCOMPARE(reads, a.count());
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestFieldList)

} // namespace tst_field_list
#include "tst_field_list.moc"
