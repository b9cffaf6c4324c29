#include "grade_averages.h"

#include "kept_field.h"
#include "record_store.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct GradeRow
{
    const char *grade;
    float points;
};

// The points of each grade above "E", whose points are 0.
constexpr std::array<GradeRow, 12> kGradePoints = {{{"A", 4.0f},
                                                    {"A-", 3.7f},
                                                    {"B+", 3.3f},
                                                    {"B", 3.0f},
                                                    {"B-", 2.7f},
                                                    {"C+", 2.3f},
                                                    {"C", 2.0f},
                                                    {"C-", 1.7f},
                                                    {"D+", 1.3f},
                                                    {"D", 1.0f},
                                                    {"D-", 0.7f},
                                                    {"E+", 0.3f}}};

struct LetterRow
{
    float threshold;
    const char *letter;
};

// Tried from the top; below the last threshold the letter is " (E)  ".
constexpr std::array<LetterRow, 12> kLetters = {{{3.8f, " (A)  "},
                                                 {3.5f, " (A-)  "},
                                                 {3.2f, " (B+)  "},
                                                 {2.8f, " (B)  "},
                                                 {2.5f, " (B-)  "},
                                                 {2.2f, " (C+)  "},
                                                 {1.8f, " (C)  "},
                                                 {1.5f, " (C-)  "},
                                                 {1.2f, " (D+)  "},
                                                 {0.8f, " (D)  "},
                                                 {0.5f, " (D-)  "},
                                                 {0.2f, " (E+)  "}}};
constexpr const char *kLowestLetter = " (E)  ";

constexpr float kDefaultWeight = 5.0f;
constexpr int kNoClassID = INT_MIN; // a class ID that does not read: no assignment links to it

// The value in hundredths, exactly halfway rounded away from zero. A float
// times 100 is exact in double, so the halfway case is seen as it is.
qint64 hundredths(float value)
{
    return qint64(std::llround(double(value) * 100.0));
}

QString hundredthsText(qint64 h)
{
    const QString sign = h < 0 ? QStringLiteral("-") : QString();
    const qint64 a = h < 0 ? -h : h;
    return sign + QString::number(a / 100) + QLocale().decimalPoint() +
           QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
}

// The running total is kept as the text of a 32-bit number, seven
// significant digits.
QString floatText(float value)
{
    return QString::number(double(value), 'g', 7);
}
float floatFromText(const QString &text)
{
    return float(text.toDouble());
}

} // namespace

namespace {

template <typename Text>
float pointsOf(Text grade)
{
    for (const GradeRow &row : kGradePoints) {
        if (grade == QLatin1String(row.grade))
            return row.points;
    }
    return 0.0f;
}

template <typename Text>
bool graded(Text grade)
{
    return !grade.isEmpty() && grade != QLatin1String(" ");
}

float weightInRange(float value)
{
    return value >= 1.0f && value <= 100.0f ? value : kDefaultWeight;
}

// The weight of a Weight text as gradeWeight reads it. A plain decimal
// ("7", "2.5": digits with at most one point between digits, 15 digits at
// most) is read where it lies: its digits and the power of ten are exact
// doubles, so their quotient is the text's nearest double, as toDouble
// gives it. Anything else is read from the text.
template <typename Text>
float weightOf(Text weight)
{
    static constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype n = weight.size();
    quint64 digits = 0;
    int count = 0;
    int decimals = -1; // digits after the point; -1 without a point
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = QChar(weight[k]).unicode();
        if (c >= u'0' && c <= u'9' && count < 15) {
            digits = digits * 10 + quint64(c - u'0');
            ++count;
            if (decimals >= 0)
                ++decimals;
        } else if (c == u'.' && decimals < 0 && k > 0 && k + 1 < n) {
            decimals = 0;
        } else {
            return gradeWeight(weight.toString());
        }
    }
    if (count == 0)
        return gradeWeight(weight.toString());
    return weightInRange(float(double(digits) / kPowersOfTen[size_t(qMax(decimals, 0))]));
}

} // namespace

float gradePoints(const QString &grade)
{
    return pointsOf(QStringView(grade));
}

float gradeWeight(QStringView weight)
{
    return weightOf(weight);
}

float gradeWeight(QLatin1StringView weight)
{
    return weightOf(weight);
}

float gradeWeight(const QString &weight)
{
    bool ok = false;
    const float value = float(weight.toDouble(&ok));
    return ok ? weightInRange(value) : kDefaultWeight;
}

bool isGraded(const QString &grade)
{
    return graded(QStringView(grade));
}

QString classLetter(float average)
{
    for (const LetterRow &row : kLetters) {
        if (average >= row.threshold)
            return QLatin1String(row.letter);
    }
    return QLatin1String(kLowestLetter);
}

QString totalLetter(float total)
{
    for (const LetterRow &row : kLetters) {
        if (total > row.threshold)
            return QLatin1String(row.letter);
    }
    return QLatin1String(kLowestLetter);
}

QString twoDecimals(float value)
{
    return hundredthsText(hundredths(value));
}

GPAWork gpaWorkLists(const RecordStore &store)
{
    GPAWork work;
    const ClassLists &c = store.classes;
    if (store.ActiveTermID == 0)
        return work;
    for (int i = 1; i <= c.count(); ++i) {
        int termLink = 0;
        if (!c.ClassTermLink.recordNumberAt(i, termLink) || termLink != store.ActiveTermID)
            continue;
        if (c.ClassName.at(i) == kDeletedRecordMark)
            continue;
        int id = kNoClassID;
        if (!c.ClassID.recordNumberAt(i, id))
            id = kNoClassID;
        work.GPAClassName.append(c.ClassName.at(i));
        work.GPAClassID.append(id);
        work.GPAPointSum.append(0.0f);
        work.GPAWeightSum.append(0.0f);
        work.GPAClassResult.append(QString());
    }
    return work;
}

namespace {

// What the averages read from each assignment field, one position at a time.
constexpr int kNoLink = INT_MAX; // a ClassLink that does not read: counts for no class
constexpr float kNotGraded = -1.0f;

int linkAt(const FieldList &links, int i)
{
    int link = 0;
    return links.recordNumberAt(i, link) ? link : kNoLink;
}

bool deletedAt(const FieldList &descriptions, int i)
{
    return fieldread::isDeletedAt(descriptions, i);
}

float pointsAt(const FieldList &grades, int i)
{
    return grades.visit(i, [](auto grade) { return graded(grade) ? pointsOf(grade) : kNotGraded; });
}

float weightAt(const FieldList &weights, int i)
{
    return weights.visit(i, [](auto weight) { return gradeWeight(weight); });
}

// Step 1 of ComputeGPA over assignments 1 to count: link(i), deleted(i),
// points(i) (kNotGraded when not graded) and weight(i) of each.
template<class Link, class Deleted, class Points, class Weight>
void addUpGraded(GPAWork &work, int count, Link &&link, Deleted &&deleted, Points &&points, Weight &&weight)
{
    // The work items by class ID, in list order within one ID: an
    // assignment adds to every item whose class ID is its ClassLink (damaged
    // files may give two classes one ID).
    const int classCount = int(work.GPAClassID.size());
    std::vector<std::pair<int, int>> items; // class ID, item
    items.reserve(size_t(classCount));
    for (int g = 0; g < classCount; ++g)
        items.emplace_back(work.GPAClassID[g], g);
    std::sort(items.begin(), items.end());

    // Points x weight and weight of every graded assignment, by class.
    for (int i = 1; i <= count; ++i) {
        const int classLink = link(i);
        if (classLink == kNoLink)
            continue;
        auto item = std::lower_bound(items.begin(), items.end(), std::pair(classLink, 0));
        if (item == items.end() || item->first != classLink)
            continue;
        if (deleted(i))
            continue;
        const float p = points(i);
        if (p == kNotGraded)
            continue;
        const float w = weight(i);
        for (; item != items.end() && item->first == classLink; ++item) {
            work.GPAPointSum[item->second] += p * w;
            work.GPAWeightSum[item->second] += w;
        }
    }
}

// Steps 2 to 4 of ComputeGPA: the class results and the total.
void finishGPA(GPAWork &work)
{
    // 2. The class averages, and their running sum.
    work.GPATotalText = QStringLiteral("0");
    int counted = 0;
    for (qsizetype g = 0; g < work.GPAClassID.size(); ++g) {
        if (work.GPAWeightSum[g] == 0.0f) {
            work.GPAClassResult[g] = QString();
            continue;
        }
        const float average = work.GPAPointSum[g] / work.GPAWeightSum[g];
        ++counted;
        work.GPATotalText = floatText(floatFromText(work.GPATotalText) + average);
        work.GPAClassResult[g] = classLetter(average) + twoDecimals(average);
    }

    // 3. No graded work at all.
    if (counted == 0) {
        work.GPATotalText = QString();
        return;
    }

    // 4. The plain mean of the class averages; its letter follows the
    // two-decimal text.
    const float total = floatFromText(work.GPATotalText) / float(counted);
    const qint64 shown = hundredths(total);
    work.GPATotalText = totalLetter(float(double(shown) / 100.0)) + hundredthsText(shown);
}

} // namespace

void ComputeGPA(const RecordStore &store, GPAWork &work)
{
    const AssignmentLists &a = store.assignments;
    addUpGraded(
        work, a.count(), [&a](int i) { return linkAt(a.AssignmentClassLink, i); },
        [&a](int i) { return deletedAt(a.AssignmentDescription, i); },
        [&a](int i) { return pointsAt(a.AssignmentGrade, i); },
        [&a](int i) { return weightAt(a.AssignmentWeight, i); });
    finishGPA(work);
}

QStringList gpaComboItems(const GPAWork &work)
{
    QStringList items;
    items << QStringLiteral("GPA") << QStringLiteral("Total ") + work.GPATotalText;
    for (qsizetype g = 0; g < work.GPAClassName.size(); ++g)
        items << work.GPAClassName[g].left(13) + QLatin1Char(' ') + work.GPAClassResult[g];
    return items;
}

QStringList gradeAverageItems(const RecordStore &store)
{
    GPAWork work = gpaWorkLists(store);
    ComputeGPA(store, work);
    return gpaComboItems(work);
}

struct GradeAverageSource::Kept
{
    std::array<quint64, 4> classKey{}; // the class fields' stamps and the term
    GPAWork classes;                   // their work lists, sums 0
    KeptField<int> links;
    KeptField<bool> deleted;
    KeptField<float> points, weights;
    QString decimalPoint; // the texts' decimal separator
};

GradeAverageSource::GradeAverageSource(const RecordStore &store)
    : m_store(store), m_kept(std::make_unique<Kept>())
{
}

GradeAverageSource::~GradeAverageSource() = default;

const QStringList &GradeAverageSource::items()
{
    const ClassLists &c = m_store.classes;
    const AssignmentLists &a = m_store.assignments;
    Kept &k = *m_kept;
    bool changed = !m_read;
    const std::array<quint64, 4> classKey = {c.ClassID.stamp(), c.ClassTermLink.stamp(), c.ClassName.stamp(),
                                             quint64(quint32(m_store.ActiveTermID))};
    if (!m_read || classKey != k.classKey) {
        k.classes = gpaWorkLists(m_store);
        k.classKey = classKey;
        changed = true;
    }
    const int count = a.count();
    changed |= k.links.update(a.AssignmentClassLink, count, linkAt);
    changed |= k.deleted.update(a.AssignmentDescription, count, deletedAt);
    changed |= k.points.update(a.AssignmentGrade, count, pointsAt);
    changed |= k.weights.update(a.AssignmentWeight, count, weightAt);
    const QString decimalPoint = QLocale().decimalPoint();
    if (decimalPoint != k.decimalPoint) {
        k.decimalPoint = decimalPoint;
        changed = true;
    }
    if (changed) {
        GPAWork work = k.classes;
        addUpGraded(
            work, count, [&k](int i) { return k.links.at(i); }, [&k](int i) { return k.deleted.at(i); },
            [&k](int i) { return k.points.at(i); }, [&k](int i) { return k.weights.at(i); });
        finishGPA(work);
        m_items = gpaComboItems(work);
        m_read = true;
    }
    return m_items;
}
