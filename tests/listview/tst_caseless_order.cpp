#include "caseless_order.h"
#include "list_fixture.h"
#include "list_sort.h"
#include "test_main.h"
#include "test_support.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <numeric>

namespace tst_caseless_order {

namespace {

QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

QCollator caseless(const QLocale &locale)
{
    QCollator c{locale};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

int sign(int n) { return (n > 0) - (n < 0); }

// The order the collator gives two texts: by its keys, or under the C
// locale (whose keys keep letter case) by its comparison.
int collatorOrder(const QLocale &locale, const QString &a, const QString &b)
{
    const QCollator c = caseless(locale);
    if (locale.language() == QLocale::C)
        return sign(c.compare(a, b));
    return sign(c.sortKey(a).compare(c.sortKey(b)));
}

// Dense ranks of the texts as the collator orders them, each pair compared
// by QCollator::compare.
std::vector<qint32> comparedRanks(const QLocale &locale, const QList<QString> &texts)
{
    const QCollator c = caseless(locale);
    std::vector<qint32> order(size_t(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qint32 a, qint32 b) { return c.compare(texts.at(a), texts.at(b)) < 0; });
    std::vector<qint32> rank(order.size());
    qint32 r = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && c.compare(texts.at(order[i - 1]), texts.at(order[i])) != 0)
            ++r;
        rank[size_t(order[i])] = r;
    }
    return rank;
}

// Random ASCII texts that stress the order: letters of both cases, digits,
// blanks, punctuation and control characters; texts that begin others, that
// differ only in case, or only by characters the collator may pass over.
// Every text but the empty one holds at least one printable character.
QList<QString> randomTexts(quint32 seed, int count)
{
    QRandomGenerator rng(seed);
    const QString pool = QStringLiteral("aAbBcCzZmMeE019 \t-_.,;:!?'\"()[]{}@*/\\&#%`^+<=>|~$");
    const QString controls = QString::fromUtf16(u"\x01\x07\x1f\x7f\x00", 5);
    auto randomText = [&] {
        QString t;
        const int length = 1 + int(rng.bounded(9));
        for (int i = 0; i < length; ++i)
            t += pool.at(qsizetype(rng.bounded(quint32(pool.size()))));
        if (rng.bounded(6) == 0)
            t.insert(qsizetype(rng.bounded(quint32(t.size() + 1))), controls.at(qsizetype(rng.bounded(5))));
        return t;
    };
    QList<QString> texts{QString()};
    while (texts.size() < count) {
        const QString &some = texts.at(qsizetype(rng.bounded(quint32(texts.size()))));
        QString t;
        switch (rng.bounded(6)) {
        case 0:
            t = some.isEmpty() ? randomText() : some.left(1 + qsizetype(rng.bounded(quint32(some.size()))));
            break;
        case 1: {
            t = some;
            for (QChar &c : t)
                c = c.isUpper() ? c.toLower() : c.toUpper();
            break;
        }
        case 2:
            t = some + randomText();
            break;
        default:
            t = randomText();
        }
        if (std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() > 32 && c.unicode() < 127; }))
            texts.append(t);
    }
    return texts;
}

// Replaces `count` of the texts by texts outside ASCII: accented letters,
// full-width forms (alike to ASCII but for their width), invisible
// characters, other scripts.
void addOtherTexts(QList<QString> &texts, int count)
{
    QRandomGenerator rng(4242);
    const QString accented = QString::fromUtf16(u"\u00e9\u00c4\u00f1\u00e7\u00d8");
    for (int i = 0; i < count; ++i) {
        QString &t = texts[qsizetype(1 + rng.bounded(quint32(texts.size() - 1)))];
        switch (i % 5) {
        case 0:
            t[qsizetype(rng.bounded(quint32(t.size())))] = accented.at(qsizetype(rng.bounded(5)));
            break;
        case 1:
            for (QChar &c : t)
                if (c.unicode() > 32 && c.unicode() < 127)
                    c = QChar(char16_t(c.unicode() - 0x21 + 0xff01));
            break;
        case 2:
            t.insert(qsizetype(rng.bounded(quint32(t.size() + 1))), QChar(char16_t(0x200b)));
            break;
        case 3:
            t = QString::fromUtf16(u"\u03a9mega ") + t;
            break;
        default:
            t += accented.at(qsizetype(rng.bounded(5)));
        }
    }
}

} // namespace

class TestCaselessOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void pairs_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("english");
        QTest::addColumn<int>("c");
        QTest::newRow("case ignored") << "Apple pie" << "aPPLE PIE" << 0 << 0;
        QTest::newRow("prefix first") << "Read" << "reading" << -1 << -1;
        QTest::newRow("empty first") << "" << " " << -1 << -1;
        QTest::newRow("digits one by one") << "item 10" << "Item 9" << -1 << -1;
        QTest::newRow("digits before letters") << "9" << "a" << -1 << -1;
        QTest::newRow("punctuation before letters") << "Z" << "[" << 1 << 1;
        QTest::newRow("hyphen counts") << "e-mail" << "email" << -1 << -1;
        QTest::newRow("hyphen and plus") << "-" << "+" << -1 << 1;
        QTest::newRow("underscore and capital") << "_" << "A" << -1 << -1;
        QTest::newRow("tab before blank") << "x\ty" << "x y" << -1 << -1;
        QTest::newRow("control passed over") << QString::fromUtf16(u"a\x01" "b") << "AB" << 0 << -1;
        QTest::newRow("delete passed over") << QString::fromUtf16(u"ab\x7f") << "ab" << 0 << 1;
        QTest::newRow("only a control") << QString::fromUtf16(u"\x01") << "" << 0 << 1;
        QTest::newRow("accent after plain") << QString::fromUtf16(u"r\u00e9sum\u00e9") << "RESUME" << 1 << 1;
        QTest::newRow("accent before next letter") << QString::fromUtf16(u"r\u00e9sum\u00e9") << "resumf" << -1 << 1;
    }
    void pairs()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, english);
        QFETCH(int, c);
        for (const QLocale &locale : {tst_caseless_order::english(), QLocale::c()}) {
            const int want = locale.language() == QLocale::C ? c : english;
            const CaselessOrder order(locale);
            QVERIFY(order.readsAsciiPlaces());
            QCOMPARE(collatorOrder(locale, a, b), want);
            const std::vector<qint32> ranks = order.ranks(QList<QString>{a, b});
            QCOMPARE(sign(ranks[0] - ranks[1]), want);
            QCOMPARE(ranks, order.collatorRanks(QList<QString>{a, b}));
        }
    }

    // Random ASCII texts ranked from the character places and by the
    // collator itself agree exactly, under English and under C.
    // A few texts outside ASCII are placed among the others by the collator.
    void randomTextsAgreeWithTheCollator_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("others");
        QTest::newRow("en_US") << english() << 0;
        QTest::newRow("en_US, a few others") << english() << 60;
        QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << 0;
        QTest::newRow("C") << QLocale::c() << 0;
        QTest::newRow("C, a few others") << QLocale::c() << 60;
    }
    void randomTextsAgreeWithTheCollator()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, others);
        QList<QString> texts = randomTexts(20261214, 4000);
        addOtherTexts(texts, others);
        const CaselessOrder order(locale);
        QVERIFY(order.readsAsciiPlaces());
        const std::vector<qint32> fast = order.ranks(texts);
        QCOMPARE(fast, order.collatorRanks(texts));
        QCOMPARE(fast, comparedRanks(locale, texts));
        // Enough ties and distinct ranks to mean something.
        const qint32 distinct = *std::max_element(fast.begin(), fast.end()) + 1;
        QVERIFY(distinct > 2000);
        QVERIFY(distinct < texts.size() - 200);
    }

    // Rows reading one string share its characters; a view onto the start of
    // those characters is still a text of its own.
    void sharedCharacters()
    {
        const QString lab = QStringLiteral("Biology lab");
        const QString other = QStringLiteral("biology");
        const QStringView start = QStringView(lab).first(7);
        const std::vector<QStringView> texts{lab, start, lab, other, QStringView(), start, lab, QString()};
        for (const QLocale &locale : {english(), QLocale::c()}) {
            const CaselessOrder order(locale);
            QCOMPARE(order.ranks(texts), (std::vector<qint32>{2, 1, 2, 1, 0, 1, 2, 0}));
            QCOMPARE(order.ranks(texts), order.collatorRanks(texts));
        }
    }

    // Where a locale joins or reorders ASCII letters, the collator decides.
    void tailoredLocalesUseTheCollator()
    {
        const CaselessOrder czech(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        QVERIFY(!czech.readsAsciiPlaces());
        const std::vector<qint32> ranks = czech.ranks(QList<QString>{"ch", "h", "i", "CH"});
        QCOMPARE(ranks, (std::vector<qint32>{1, 0, 2, 1}));
        QVERIFY(!CaselessOrder(QLocale(QLocale::Swedish, QLocale::Sweden)).readsAsciiPlaces());
    }

    // One text outside ASCII sends the whole column through the collator, and
    // the column still has one order.
    void mixedColumn()
    {
        const QList<QString> texts{"resume", QString::fromUtf16(u"R\u00e9sum\u00e9"), "rest", "RESUME", "", "Resumes"};
        for (const QLocale &locale : {english(), QLocale::c()}) {
            const CaselessOrder order(locale);
            QCOMPARE(order.ranks(texts), comparedRanks(locale, texts));
        }
        QCOMPARE(CaselessOrder(english()).ranks(texts), (std::vector<qint32>{2, 3, 1, 2, 0, 4}));
    }

    // A text column of the Tasks list, ascending and descending: the rows go
    // as a stable sort by the collator puts them, ties in the builder's order.
    void taskNamesSortAsTheCollator_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("withAccent");
        QTest::newRow("en_US ascending") << english() << kSortAscending << false;
        QTest::newRow("en_US descending") << english() << kSortDescending << false;
        QTest::newRow("en_US ascending, one accent") << english() << kSortAscending << true;
        QTest::newRow("C ascending") << QLocale::c() << kSortAscending << false;
        QTest::newRow("C descending") << QLocale::c() << kSortDescending << false;
    }
    void taskNamesSortAsTheCollator()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, direction);
        QFETCH(bool, withAccent);
        QLocale::setDefault(locale);
        QList<QString> names = randomTexts(77, 1500);
        if (withAccent)
            names[700] = QString::fromUtf16(u"\u00c9t\u00e9");
        ListFixture f;
        for (const QString &name : names) {
            TaskSpec t;
            t.description = name;
            f.addTask(t);
        }
        QList<TaskRow> rows = taskRows(int(names.size()));
        SortTaskList(rows, f.store.tasks, 1, direction);
        useTestLocale();

        const QCollator c = caseless(locale);
        QList<int> expected(names.size());
        std::iota(expected.begin(), expected.end(), 1);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int order = c.compare(names.at(a - 1), names.at(b - 1));
            return direction == kSortAscending ? order < 0 : order > 0;
        });
        QList<int> got;
        for (const TaskRow &r : rows)
            got << r.TaskRowIndex;
        QCOMPARE(got, expected);
    }
};

BRINDLECOVE_TEST_GUILESS_MAIN(TestCaselessOrder)

} // namespace tst_caseless_order
#include "tst_caseless_order.moc"
