#include "grade_averages.h"

#include "assignment_facts.h"
#include "record_store.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace {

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

constexpr int kNoLink = INT_MAX; // a ClassLink that does not read: counts for no class

// Step 1 of ComputeGPA over assignments 1 to count: link(i), deleted(i),
// points(i) (fieldread::kNotGraded when not graded) and weight(i) of each.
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
        if (p == fieldread::kNotGraded)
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

namespace {

// Step 1 of ComputeGPA from the store's assignment facts.
void addUpGraded(GPAWork &work, const AssignmentFacts &facts)
{
    const std::vector<AssignmentFacts::Assignment> &a = facts.assignments();
    const auto at = [&a](int i) -> const AssignmentFacts::Assignment & { return a[size_t(i - 1)]; };
    addUpGraded(
        work, int(a.size()),
        [&at](int i) { return at(i).classLink == AssignmentFacts::kNoNumber ? kNoLink : int(at(i).classLink); },
        [&at](int i) { return at(i).deleted; }, [&at](int i) { return at(i).points; },
        [&at](int i) { return at(i).weight; });
}

} // namespace

void ComputeGPA(const RecordStore &store, GPAWork &work)
{
    addUpGraded(work, store.assignmentFacts());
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
    quint64 assignments = 0;           // the assignment facts' stamp
    QString decimalPoint;              // the texts' decimal separator
};

GradeAverageSource::GradeAverageSource(const RecordStore &store)
    : m_store(store), m_kept(std::make_unique<Kept>())
{
}

GradeAverageSource::~GradeAverageSource() = default;

const QStringList &GradeAverageSource::items()
{
    const ClassLists &c = m_store.classes;
    Kept &k = *m_kept;
    bool changed = !m_read;
    const std::array<quint64, 4> classKey = {c.ClassID.stamp(), c.ClassTermLink.stamp(), c.ClassName.stamp(),
                                             quint64(quint32(m_store.ActiveTermID))};
    if (!m_read || classKey != k.classKey) {
        k.classes = gpaWorkLists(m_store);
        k.classKey = classKey;
        changed = true;
    }
    const AssignmentFacts &facts = m_store.assignmentFacts();
    if (facts.assignmentsStamp() != k.assignments) {
        k.assignments = facts.assignmentsStamp();
        changed = true;
    }
    const QString decimalPoint = QLocale().decimalPoint();
    if (decimalPoint != k.decimalPoint) {
        k.decimalPoint = decimalPoint;
        changed = true;
    }
    if (changed) {
        GPAWork work = k.classes;
        addUpGraded(work, facts);
        finishGPA(work);
        m_items = gpaComboItems(work);
        m_read = true;
    }
    return m_items;
}
