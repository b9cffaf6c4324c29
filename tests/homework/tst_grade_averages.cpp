/*
 * Checks the grade averages worked out from a record store: a letter and a two-decimal number for
 * each class of the active term and for their total. Short texts such as "1 A 5; 2 A- 3" become
 * assignments whose finished item list is compared with an expected one, while generated stores
 * are compared with a slow sum over every pair of class and assignment. gpaWorkLists has to run
 * before ComputeGPA, which works on the lists it made, and gpaComboItems turns the outcome into
 * items. One GradeAverageSource kept across edits must agree with a fresh computation. The default
 * locale is state shared by the tests, so cleanup resets it after each.
 */
#include "grade_averages.h"
#include "homework_fixture.h"
#include "loaded_lists.h"
#include "record_store.h"
#include "test_main.h"
#include "test_support.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <functional>

namespace tst_grade_averages {

namespace {

// Classes 1 "X", 2 "Y" and 3 "Chemistry and Physics" of the active term 4;
// class 5 "Old" of term 3 and class 6, deleted, of term 4.
void fillClasses(RecordStore &store)
{
    // The expected items in the tables rely on this term and on the order of the calls below: X, Y
    // and Chemistry and Physics are listed in the order they were added. A test that wants another
    // active term has to set it after this function has run.
    store.ActiveTermID = 4;
    addClass(store, QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("X"));
    addClass(store, QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("Y"));
    addClass(store, QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("Chemistry and Physics"));
    addClass(store, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("Old"));
    addClass(store, QStringLiteral("6"), QStringLiteral("4"), kDeletedRecordMark);
}

// "class grade weight" triples separated by ";": "1 A 5; 2 A- 3".
void addGraded(RecordStore &store, const QString &work)
{
    // Empty parts are skipped at both levels, so the space after a ";" does no harm and an empty
    // text adds nothing. A triple with fewer than three parts leaves the rest empty, because
    // value() returns an empty string past the end.
    for (const QString &item : work.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        AssignmentFields a;
        a.classLink = f.value(0);
        a.grade = f.value(1);
        a.weight = f.value(2);
        addAssignment(store, a);
    }
}


// A Weight text's weight as first written: the text read by toDouble.
float referenceWeight(const QString &text)
{
    // ok is tested as well as the range, since a text that does not read comes back as 0. The
    // value is narrowed to float before the range test, so "99.999999999999999" becomes 100 and is
    // accepted, while "100.01" stays above 100 and gives 5. "nan" fails both comparisons and gives
    // 5 too.
    bool ok = false;
    const float value = float(text.toDouble(&ok));
    return ok && value >= 1.0f && value <= 100.0f ? value : 5.0f;
}

// Draws from four equally likely kinds of text: whole numbers from 0 to 119, the listed special
// cases, decimals, and random strings of number-like characters. Many results lie outside 1 to 100
// or do not read at all, so both the parsing and the fallback of 5 are exercised.
QString oddWeight(QRandomGenerator &random)
{
    static const QStringList odd = {QString(),          QStringLiteral("007"),    QStringLiteral("1.5"),
                                    QStringLiteral("2.50"), QStringLiteral("100"), QStringLiteral("100.0"),
                                    QStringLiteral("100.01"), QStringLiteral("0.5"), QStringLiteral("1e1"),
                                    QStringLiteral("+5"),   QStringLiteral("-5"),   QStringLiteral(" 5"),
                                    QStringLiteral("5 "),   QStringLiteral(".5"),   QStringLiteral("5."),
                                    QStringLiteral("1,5"),  QStringLiteral("nan"),  QStringLiteral("inf"),
                                    QStringLiteral("0x10"), QStringLiteral("1.2.3"), QStringLiteral("\u0663"),
                                    QStringLiteral("12345678901234567"), QStringLiteral("99.999999999999999")};
    switch (random.bounded(4)) {
    case 0:
        return QString::number(random.bounded(120));
    case 1:
        return odd[random.bounded(int(odd.size()))];
    case 2: {
        // A decimal of up to 18 digits.
        QString text = QString::number(random.bounded(150));
        if (random.bounded(4) != 0) {
            text += QLatin1Char('.');
            for (int k = int(random.bounded(16)); k >= 0; --k)
                text += QChar(u'0' + char16_t(random.bounded(10)));
        }
        return text;
    }
    default: {
        static const QString alphabet = QStringLiteral("0123456789.e+- ,");
        QString text;
        // Zero to seven characters, so the text can be empty, a valid number such as "1e1" or
        // something unreadable such as "+-.e".
        for (int k = int(random.bounded(8)); k > 0; --k)
            text += alphabet[random.bounded(int(alphabet.size()))];
        return text;
    }
    }
}

// Classes of three terms, some sharing an ID or with one that does not read,
// one deleted; assignments with odd links, grades, weights and descriptions.
RecordStore oddGrades(QRandomGenerator &random)
{
    static const QStringList grades = {"",   " ",  "A",  "A-", "B+", "B", "B-", "C+", "C",
                                       "C-", "D+", "D",  "D-", "E+", "E", "a",  " A", "A "};
    static const QStringList links = {" 3", "+4", "x", "", "40000", "-3", "0", "3 ", "\u0663"};
    static const QStringList descriptions = {"Essay", kDeletedRecordMark, "deleted record", " DELETED RECORD"};
    RecordStore store;
    store.ActiveTermID = 2;
    // Terms run 2, 3, 1, 2 and so on, which puts 14 of the 40 classes into the active term 2.
    // Class 7 has the unreadable ID, and classes 13, 26 and 39 take the IDs 12, 25 and 38 of the
    // class before them. That class is in a different term each time: 12 is in term 1, 13 in term
    // 2.
    for (int c = 1; c <= 40; ++c) {
        const QString id = c == 7 ? QStringLiteral("x") : QString::number(c % 13 == 0 ? c - 1 : c);
        addClass(store, id, QString::number(1 + c % 3),
                 c == 11 ? kDeletedRecordMark : QStringLiteral("Class number %1").arg(c));
    }
    // Seven links in eight are numbers from 1 to 44, of which 41 to 44 belong to no class. The
    // eighth comes from the odd links, where " 3" and "x" test how a link is read and "40000"
    // tests a large number.
    for (int i = 0; i < 800; ++i) {
        AssignmentFields a;
        a.classLink = random.bounded(8) == 0 ? links[random.bounded(int(links.size()))]
                                             : QString::number(1 + random.bounded(44));
        a.grade = grades[random.bounded(int(grades.size()))];
        a.weight = oddWeight(random);
        a.description = descriptions[random.bounded(int(descriptions.size()))];
        addAssignment(store, a);
    }
    return store;
}

// The sums of each class added up straightforwardly: every class against
// every assignment, every text decoded.
GPAWork referenceSums(const RecordStore &store)
{
    // gpaWorkLists supplies the classes and the sum lists, which are then added to in place. Only
    // the matching and adding are done again here: gradePoints and isGraded are the functions
    // under test, and gradePoints is checked by itself in gradesAndWeights.
    GPAWork work = gpaWorkLists(store);
    const AssignmentLists &a = store.assignments;
    // Within a class the assignments are added in record order. Float addition depends on order,
    // and sameSums compares bits, so an implementation may go through the lists differently only
    // if each class still receives its terms in this order.
    for (qsizetype g = 0; g < work.GPAClassID.size(); ++g) {
        for (int i = 1; i <= a.count(); ++i) {
            int link = 0;
            // toRecordNumber has to come first, because link holds a number from the text only
            // when it succeeds. The description is compared with the mark exactly, so a similar
            // text with a leading space still counts.
            if (!encoding::toRecordNumber(a.AssignmentClassLink.at(i), link) || link != work.GPAClassID[g]
                || a.AssignmentDescription.at(i) == kDeletedRecordMark || !isGraded(a.AssignmentGrade.at(i)))
                continue;
            const float weight = referenceWeight(a.AssignmentWeight.at(i));
            work.GPAPointSum[g] += gradePoints(a.AssignmentGrade.at(i)) * weight;
            work.GPAWeightSum[g] += weight;
        }
    }
    return work;
}

// Compares bit patterns instead of values, so a difference in the last bit fails, and so does 0
// against -0, which == would accept. The weight sums are read with the index of the point sums, so
// both lists of a GPAWork must be equally long.
bool sameSums(const GPAWork &a, const GPAWork &b)
{
    if (a.GPAPointSum.size() != b.GPAPointSum.size())
        return false;
    for (qsizetype g = 0; g < a.GPAPointSum.size(); ++g) {
        if (std::bit_cast<quint32>(a.GPAPointSum[g]) != std::bit_cast<quint32>(b.GPAPointSum[g])
            || std::bit_cast<quint32>(a.GPAWeightSum[g]) != std::bit_cast<quint32>(b.GPAWeightSum[g]))
            return false;
    }
    return true;
}

} // namespace

// QTest runs the private slots as tests in the order declared, calling a slot that ends in _data
// first to supply the rows of its namesake. initTestCase and cleanup are hooks, not tests.
class TestGradeAverages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    // Runs after every test function and every data row, even one that failed halfway. Without it
    // a test that returns early under the German locale would leave "3,80" for the tests that
    // follow.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void comboItems_data();
    void comboItems();
    void gradesAndWeights_data();
    void gradesAndWeights();
    void thresholdsAreSinglePrecision();
    void halfwayRoundsAwayFromZero();
    void whichAssignmentsCount();
    void noActiveTermShowsOnlyTheHeads();
    void decimalSeparatorFollowsTheLocale();
    void keptItemsFollowEveryEdit();
    void weightReadsAsItsText();
    void oddTextsAddUpAsTheirTexts();
};

void TestGradeAverages::comboItems_data()
{
    // The work column is in the notation of addGraded. The items are the head, the total, then one
    // entry for each class of the active term, whose name is cut to 13 characters: "Chemistry and
    // Physics" shows as "Chemistry and". A class without graded work keeps its entry but has no
    // letter or number.
    QTest::addColumn<QString>("work");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("no graded work") << "" << QStringList{"GPA", "Total ", "X ", "Y ", "Chemistry and "};
    // Y is (3 * 3.7 + 1 * 3.3) / 4 = 3.6 and X is 4.0, so the total is (4.0 + 3.6) / 2 = 3.8. The
    // class without work is left out of the mean; counted as 0, it would pull the total down to
    // 2.53.
    QTest::newRow("two classes, total is the mean of the class averages")
        << "1 A 5; 2 A- 3; 2 B+ 1"
        << QStringList{"GPA", "Total  (A-)  3.80", "X  (A)  4.00", "Y  (A-)  3.60", "Chemistry and "};
    // (4 * 4.0 + 1 * 3.0) / 5 = 3.8. The same number gets two letters because classes and the
    // total have different limits for an A.
    QTest::newRow("class average exactly 3.8 is an A, the same total an A-")
        << "1 A 4; 1 B 1" << QStringList{"GPA", "Total  (A-)  3.80", "X  (A)  3.80", "Y ", "Chemistry and "};
    // (32 * 4.0 + 68 * 3.7) / 100 = 3.796, which rounds to 3.80. The letter must therefore come
    // from the unrounded average, or this class would get an A.
    QTest::newRow("class just below 3.8 shows 3.80 with an A-")
        << "1 A 32; 1 A- 68"
        << QStringList{"GPA", "Total  (A-)  3.80", "X  (A-)  3.80", "Y ", "Chemistry and "};
    // (72 * 4.0 + 28 * 3.3) / 100 = 3.804. The total still gets an A-, so its limit for an A is
    // not merely 3.8 with the bound left out.
    QTest::newRow("class just above 3.8 takes the A, its total does not")
        << "1 A 72; 1 B+ 28"
        << QStringList{"GPA", "Total  (A-)  3.80", "X  (A)  3.80", "Y ", "Chemistry and "};
    // The total is (4 + 2 + 0) / 3 = 2.00. Pooling the assignments by weight would give 402 / 102,
    // about 3.94, because of the weight of 100 in the first class.
    QTest::newRow("each class counts once whatever its weights")
        << "1 A 100; 2 C 1; 3 E 1"
        << QStringList{"GPA", "Total  (C)  2.00", "X  (A)  4.00", "Y  (C)  2.00", "Chemistry and  (E)  0.00"};
    // An E adds no points but does add its weight: (4 + 0) / 2 = 2.00. Skipping it as if it were
    // ungraded would leave 4.00.
    QTest::newRow("grade E counts with its weight")
        << "1 A 1; 1 E 1" << QStringList{"GPA", "Total  (C)  2.00", "X  (C)  2.00", "Y ", "Chemistry and "};
    // The total is (0.3 + 0.7 + 1.0) / 3 = 0.667, shown as 0.67.
    QTest::newRow("lowest letters") << "1 E+ 1; 2 D- 1; 3 D 1"
                                    << QStringList{"GPA", "Total  (D-)  0.67", "X  (E+)  0.30",
                                                   "Y  (D-)  0.70", "Chemistry and  (D)  1.00"};
}

void TestGradeAverages::comboItems()
{
    QFETCH(QString, work);
    QFETCH(QStringList, items);
    RecordStore store;
    fillClasses(store);
    addGraded(store, work);
    QCOMPARE(gradeAverageItems(store), items);
}

// Each row pairs a grade with an unrelated weight to cover two tables at once; neither result
// depends on the other column. The weights show that 1 and 100 are themselves in range, that
// fractions between them are kept, and that anything outside or unreadable, such as "0", "100.5",
// "abc" or an empty text, counts as 5.
void TestGradeAverages::gradesAndWeights_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<float>("points");
    QTest::addColumn<float>("weightValue");

    QTest::newRow("A") << "A"
                       << "5" << 4.0f << 5.0f;
    QTest::newRow("A-") << "A-"
                        << "1" << 3.7f << 1.0f;
    QTest::newRow("B+") << "B+"
                        << "100" << 3.3f << 100.0f;
    QTest::newRow("B") << "B"
                       << "2.5" << 3.0f << 2.5f;
    QTest::newRow("B-") << "B-"
                        << " 7" << 2.7f << 7.0f;
    QTest::newRow("C+") << "C+"
                        << "0" << 2.3f << 5.0f;
    QTest::newRow("C") << "C"
                       << "101" << 2.0f << 5.0f;
    QTest::newRow("C-") << "C-"
                        << "abc" << 1.7f << 5.0f;
    QTest::newRow("D+") << "D+"
                        << "" << 1.3f << 5.0f;
    QTest::newRow("D") << "D"
                       << "0.5" << 1.0f << 5.0f;
    QTest::newRow("D-") << "D-"
                        << "-3" << 0.7f << 5.0f;
    QTest::newRow("E+") << "E+"
                        << "100.5" << 0.3f << 5.0f;
    QTest::newRow("E") << "E"
                       << "3" << 0.0f << 3.0f;
    QTest::newRow("lower case is no grade letter") << "a"
                                                   << "3" << 0.0f << 3.0f;
    QTest::newRow("F is any other text") << "F"
                                         << "3" << 0.0f << 3.0f;
}

void TestGradeAverages::gradesAndWeights()
{
    QFETCH(QString, grade);
    QFETCH(QString, weight);
    // QTEST compares with the named column of the current row, and for floats it allows a tiny
    // relative difference. Exact bits are checked for the weights in weightReadsAsItsText.
    QTEST(gradePoints(grade), "points");
    QTEST(gradeWeight(weight), "weightValue");
}

void TestGradeAverages::thresholdsAreSinglePrecision()
{
    // 3.8f lies below 3.8 in double: a double threshold would refuse the A.
    QCOMPARE(classLetter(3.8f), QStringLiteral(" (A)  "));
    // An average that comes from a division has to meet the limit as well: 19 / 5 in float rounds
    // to the same value as 3.8f.
    QCOMPARE(classLetter(19.0f / 5.0f), QStringLiteral(" (A)  "));
    QCOMPARE(totalLetter(3.8f), QStringLiteral(" (A-)  "));
    QCOMPARE(classLetter(3.7999f), QStringLiteral(" (A-)  "));
    // A class gets the letter when its average equals the limit, while the total has to exceed it:
    // 0.2 is an E+ for a class but an E for the total. The total is therefore tested with 2.21
    // below, where the class is tested with 2.2.
    QCOMPARE(classLetter(0.2f), QStringLiteral(" (E+)  "));
    QCOMPARE(totalLetter(0.2f), QStringLiteral(" (E)  "));
    QCOMPARE(classLetter(0.19f), QStringLiteral(" (E)  "));
    QCOMPARE(classLetter(2.2f), QStringLiteral(" (C+)  "));
    QCOMPARE(totalLetter(2.21f), QStringLiteral(" (C+)  "));
}

void TestGradeAverages::halfwayRoundsAwayFromZero()
{
    // 2.125 and 0.375 have exact binary forms, so they are true halves. Rounding halves to the
    // even digit would turn 2.125 into 2.12; it would not show with 0.375, which gives 0.38 either
    // way.
    QCOMPARE(twoDecimals(2.125f), QStringLiteral("2.13"));
    QCOMPARE(twoDecimals(0.375f), QStringLiteral("0.38"));
    QCOMPARE(twoDecimals(3.796f), QStringLiteral("3.80"));
    QCOMPARE(twoDecimals(4.0f), QStringLiteral("4.00"));
    QCOMPARE(twoDecimals(0.0f), QStringLiteral("0.00"));

    // A weight 17 and E weight 15: exactly 2.125.
    RecordStore store;
    // (17 * 4 + 15 * 0) / 32 = 2.125, so the half reaches the formatting through the whole
    // computation. With a single graded class the total is the same number and must round the same
    // way.
    fillClasses(store);
    addGraded(store, QStringLiteral("1 A 17; 1 E 15"));
    QCOMPARE(gradeAverageItems(store).mid(1, 2),
             QStringList({QStringLiteral("Total  (C)  2.13"), QStringLiteral("X  (C)  2.13")}));
}

void TestGradeAverages::whichAssignmentsCount()
{
    RecordStore store;
    fillClasses(store);
    // Adds a weight 1 assignment. change runs after the common fields are set and before the
    // record is stored, so it can override any of them.
    auto graded = [&](const QString &classLink, const QString &grade, auto &&change) {
        AssignmentFields a;
        a.classLink = classLink;
        a.grade = grade;
        a.weight = QStringLiteral("1");
        change(a);
        addAssignment(store, a);
    };
    auto same = [](AssignmentFields &) {};
    graded(QStringLiteral("1"), QStringLiteral("A"), same);
    graded(QStringLiteral("1"), QStringLiteral("E"),
           [](AssignmentFields &a) { a.description = kDeletedRecordMark; });
    // Being marked done does not make an assignment count when it has no grade, and the B further
    // down counts although it is marked not done. Only the grade decides.
    graded(QStringLiteral("1"), QString(), [](AssignmentFields &a) { a.done = kTrueText; });
    graded(QStringLiteral("1"), QStringLiteral(" "), same);
    graded(QStringLiteral("2"), QStringLiteral("B"), [](AssignmentFields &a) { a.done = kFalseText; });
    graded(QStringLiteral(" 2"), QStringLiteral("C"), same); // links compare as numbers
    graded(QStringLiteral("5"), QStringLiteral("E"), same);  // a class of another term
    graded(QStringLiteral("6"), QStringLiteral("E"), same);  // a deleted class
    graded(QStringLiteral("x"), QStringLiteral("E"), same);  // a link that does not read

    // The lists exist, with full class names, before anything is summed; ComputeGPA then fills in
    // the sums and texts. Class 1 keeps only its A: 4 / 1. Class 2 has B and C: (3 + 2) / 2 = 2.5.
    // Class 3 has a weight of 0 and gets an empty result instead of a division, so the total is (4
    // + 2.5) / 2 = 3.25.
    GPAWork work = gpaWorkLists(store);
    QCOMPARE(work.GPAClassName, QStringList({"X", "Y", "Chemistry and Physics"}));
    QCOMPARE(work.GPAClassID, QList<int>({1, 2, 3}));
    ComputeGPA(store, work);
    QCOMPARE(work.GPAPointSum, QList<float>({4.0f, 5.0f, 0.0f}));
    QCOMPARE(work.GPAWeightSum, QList<float>({1.0f, 2.0f, 0.0f}));
    QCOMPARE(work.GPAClassResult, QStringList({" (A)  4.00", " (B-)  2.50", ""}));
    QCOMPARE(work.GPATotalText, QStringLiteral(" (B+)  3.25"));
}

void TestGradeAverages::noActiveTermShowsOnlyTheHeads()
{
    RecordStore store;
    fillClasses(store);
    addGraded(store, QStringLiteral("1 A 5"));
    // Set after fillClasses, which makes term 4 active. The graded assignment of class 1 is still
    // stored, but neither its class nor its points may show.
    store.ActiveTermID = 0;
    QCOMPARE(gradeAverageItems(store), QStringList({"GPA", "Total "}));
    store.ActiveTermID = 9; // a term without classes
    QCOMPARE(gradeAverageItems(store), QStringList({"GPA", "Total "}));
}

void TestGradeAverages::decimalSeparatorFollowsTheLocale()
{
    // Set before the items are made, because the separator is taken from the default locale while
    // the numbers are formatted. cleanup restores the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RecordStore store;
    fillClasses(store);
    addGraded(store, QStringLiteral("1 A 5; 2 A- 3; 2 B+ 1"));
    QCOMPARE(gradeAverageItems(store).mid(1, 3),
             QStringList({"Total  (A-)  3,80", "X  (A)  4,00", "Y  (A-)  3,60"}));
}

void TestGradeAverages::keptItemsFollowEveryEdit()
{
    // Generated: 60 classes over three terms (two share an ID, one is
    // deleted) and 600 assignments with every grade, weights in and out of
    // range, a few deleted or linked to no class.
    const QStringList grades = {"",   " ",  "A",  "A-", "B+", "B", "B-", "C+",
                                "C", "C-", "D+", "D",  "D-", "E+", "E", "F"};
    // The fixed seed gives the same records in every run, so a failure can be repeated.
    QRandomGenerator random(3107);
    RecordStore store;
    store.ActiveTermID = 2;
    for (int c = 1; c <= 60; ++c)
        addClass(store, QString::number(c == 30 ? 29 : c), QString::number(1 + c % 3),
                 c == 31 ? kDeletedRecordMark : QStringLiteral("Class %1").arg(c));
    for (int i = 0; i < 600; ++i) {
        AssignmentFields a;
        // Links go up to 64 while the class IDs end at 60, so some assignments match no class.
        a.classLink = QString::number(1 + random.bounded(64));
        a.grade = grades.at(int(random.bounded(grades.size())));
        a.weight = random.bounded(10) == 0 ? QStringLiteral("x") : QString::number(random.bounded(120));
        if (random.bounded(30) == 0)
            a.description = kDeletedRecordMark;
        addAssignment(store, a);
    }
    // One source lives through all the edits below. It has to notice each change to the store by
    // itself, since nothing tells it about them.
    GradeAverageSource source(store);
    // The first comparison shows that the edit was noticed, the second that an answer given
    // without any change in between is still right. A failing QVERIFY2 returns from this lambda
    // only, so the later edits still run, and the text passed in names the one that failed.
    const auto check = [&](const char *edit) {
        QVERIFY2(source.items() == gradeAverageItems(store), edit);
        QVERIFY2(source.items() == gradeAverageItems(store), edit); // and again, kept
    };
    check("no edit");
    AssignmentLists &a = store.assignments;
    ClassLists &c = store.classes;
    a.AssignmentGrade.replace(1, QStringLiteral("A"));
    a.AssignmentGrade.replace(2, QStringLiteral("E"));
    check("grade");
    a.AssignmentWeight.replace(3, QStringLiteral("100"));
    check("weight");
    a.AssignmentClassLink.replace(4, QStringLiteral("2"));
    check("class link");
    a.AssignmentDescription.replace(5, kDeletedRecordMark);
    check("description");
    // Class 2 is in term 3 (1 + 2 % 3), so its new name can show only once term 3 becomes active
    // below.
    c.ClassName.replace(2, QStringLiteral("Renamed"));
    check("class name");
    c.ClassID.replace(3, QStringLiteral("2"));
    check("class ID");
    c.ClassTermLink.replace(5, QStringLiteral("2")); // from term 3
    check("term link");
    store.ActiveTermID = 3;
    check("active term");
    // No list changes here, yet the kept items contain formatted numbers, so a change of the
    // default locale must also make them out of date.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    check("decimal separator");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AssignmentFields added;
    added.classLink = QStringLiteral("3");
    added.grade = QStringLiteral("A");
    addAssignment(store, added);
    check("assignment added");
    // Classes 51 to 60 go, and with them 53, 56 and 59 of the active term 3, so the item list gets
    // shorter.
    c.truncate(50);
    check("classes cut");
}

void TestGradeAverages::weightReadsAsItsText()
{
    QRandomGenerator random(5107);
    for (int k = 0; k < 5000; ++k) {
        const QString text = oddWeight(random);
        // toLatin1 cannot represent a character such as U+0663. The expected value for the Latin-1
        // overload is therefore worked out from these bytes turned back into text, not from the
        // original text.
        const QByteArray bytes = text.toLatin1();
        const quint32 expected = std::bit_cast<quint32>(referenceWeight(text));
        QVERIFY2(std::bit_cast<quint32>(gradeWeight(text)) == expected, qPrintable(text));
        QVERIFY2(std::bit_cast<quint32>(gradeWeight(QStringView(text))) == expected, qPrintable(text));
        QVERIFY2(std::bit_cast<quint32>(gradeWeight(QLatin1StringView(bytes)))
                     == std::bit_cast<quint32>(referenceWeight(QString::fromLatin1(bytes))),
                 bytes.constData());
    }
}

void TestGradeAverages::oddTextsAddUpAsTheirTexts()
{
    // The sums read from the loaded bytes, from the texts, and kept between
    // edits must be those of a straightforward reading of the texts, to the
    // last bit; the items those of a fresh computation, in two locales.
    QRandomGenerator random(20261215);
    RecordStore texts = oddGrades(random);
    // Makes a store with the same classes and active term, whose assignments are in the form a
    // load leaves them, decoded or not. It reads texts by reference, so both copies have to be
    // made before the edits further down change it.
    const auto loaded = [&texts](bool decoded) {
        RecordStore out;
        out.ActiveTermID = texts.ActiveTermID;
        out.classes = texts.classes;
        out.assignments = assignmentsAsLoaded(texts.assignments, decoded);
        return out;
    };
    const RecordStore bytes = loaded(false);
    const RecordStore decoded = loaded(true);
    const GPAWork reference = referenceSums(decoded);
    // With no classes listed, sameSums would compare empty lists and succeed without testing
    // anything.
    QVERIFY(reference.GPAClassID.size() > 10);
    // The reference sums are worked out once, outside the loop: the sums must be equal in both
    // locales, and only the formatted items may differ.
    for (const QLocale &locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English)}) {
        QLocale::setDefault(locale);
        for (const RecordStore *store : {&bytes, &decoded}) {
            GradeAverageSource source(*store);
            GPAWork work = gpaWorkLists(*store);
            ComputeGPA(*store, work);
            QVERIFY(sameSums(work, reference));
            QCOMPARE(source.items(), gpaComboItems(work));
        }
    }

    // One field at a time changed under a kept source.
    GradeAverageSource source(texts);
    AssignmentLists &a = texts.assignments;
    ClassLists &c = texts.classes;
    // Continues with the same generator, so these are different records from those in texts. They
    // serve only as a supply of odd texts to copy from.
    const RecordStore more = oddGrades(random);
    const AssignmentLists &m = more.assignments;
    // A position of `to` takes the text of a position of `from`.
    const auto copyOne = [&random](FieldList &to, const FieldList &from) {
        // Positions count from 1, while bounded() returns 0 to count - 1, hence the 1 added to
        // both.
        to.replace(1 + random.bounded(to.count()), from.at(1 + random.bounded(from.count())));
    };
    const std::function<void()> edits[] = {
        [&] { copyOne(a.AssignmentClassLink, m.AssignmentClassLink); },
        [&] { copyOne(a.AssignmentDescription, m.AssignmentDescription); },
        [&] { copyOne(a.AssignmentGrade, m.AssignmentGrade); },
        [&] { copyOne(a.AssignmentWeight, m.AssignmentWeight); },
        [&] { copyOne(c.ClassID, m.AssignmentClassLink); },
        [&] { c.ClassTermLink.replace(1 + random.bounded(c.count()), QString::number(random.bounded(4))); },
        [&] { texts.ActiveTermID = 1 + int(random.bounded(3)); },
    };
    // Seventy rounds give each of the seven edits ten turns. The source is asked in every round,
    // so exactly one edit lies between two answers. The round in a failure message tells the kind
    // of edit: 16 % 7 = 2 is the grade.
    for (int round = 0; round < 70; ++round) {
        edits[size_t(round) % std::size(edits)]();
        GPAWork work = gpaWorkLists(texts);
        ComputeGPA(texts, work);
        QVERIFY2(sameSums(work, referenceSums(texts)), qPrintable(QStringLiteral("edit %1").arg(round)));
        QVERIFY2(source.items() == gpaComboItems(work), qPrintable(QStringLiteral("edit %1").arg(round)));
    }
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestGradeAverages)

} // namespace tst_grade_averages
#include "tst_grade_averages.moc"
