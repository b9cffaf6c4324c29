#include "grade_averages.h"

#include "record_store.h"

#include <QHash>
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

} // namespace

float gradePoints(const QString &grade)
{
    return pointsOf(QStringView(grade));
}

float gradeWeight(const QString &weight)
{
    bool ok = false;
    const float value = float(weight.toDouble(&ok));
    if (ok && value >= 1.0f && value <= 100.0f)
        return value;
    return kDefaultWeight;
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

void ComputeGPA(const RecordStore &store, GPAWork &work)
{
    const AssignmentLists &a = store.assignments;
    const int classCount = int(work.GPAClassID.size());

    // The work items by class ID, in list order within one ID: an
    // assignment adds to every item whose class ID is its ClassLink (damaged
    // files may give two classes one ID).
    std::vector<std::pair<int, int>> items; // class ID, item
    items.reserve(size_t(classCount));
    for (int g = 0; g < classCount; ++g)
        items.emplace_back(work.GPAClassID[g], g);
    std::sort(items.begin(), items.end());

    // 1. Points x weight and weight of every graded assignment, by class.
    for (int i = 1; i <= a.count(); ++i) {
        int link = 0;
        if (!a.AssignmentClassLink.recordNumberAt(i, link))
            continue;
        auto item = std::lower_bound(items.begin(), items.end(), std::pair(link, 0));
        if (item == items.end() || item->first != link)
            continue;
        if (fieldread::isDeletedAt(a.AssignmentDescription, i))
            continue;
        const float points = a.AssignmentGrade.visit(i, [](auto grade) {
            return graded(grade) ? pointsOf(grade) : -1.0f;
        });
        if (points < 0.0f) // not graded
            continue;
        const float weight = gradeWeight(a.AssignmentWeight.at(i));
        for (; item != items.end() && item->first == link; ++item) {
            work.GPAPointSum[item->second] += points * weight;
            work.GPAWeightSum[item->second] += weight;
        }
    }

    // 2. The class averages, and their running sum.
    work.GPATotalText = QStringLiteral("0");
    int counted = 0;
    for (int g = 0; g < classCount; ++g) {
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

const QStringList &GradeAverageSource::items()
{
    const ClassLists &c = m_store.classes;
    const AssignmentLists &a = m_store.assignments;
    const std::array<quint64, 9> key = {c.ClassID.stamp(),
                                        c.ClassTermLink.stamp(),
                                        c.ClassName.stamp(),
                                        a.AssignmentClassLink.stamp(),
                                        a.AssignmentDescription.stamp(),
                                        a.AssignmentGrade.stamp(),
                                        a.AssignmentWeight.stamp(),
                                        quint64(quint32(m_store.ActiveTermID)),
                                        quint64(qHash(QLocale().decimalPoint()))};
    if (!m_read || key != m_key) {
        m_items = gradeAverageItems(m_store);
        m_key = key;
        m_read = true;
    }
    return m_items;
}
