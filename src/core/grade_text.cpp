#include "grade_text.h"

#include "field_list.h"

#include <array>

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

constexpr float kDefaultWeight = 5.0f;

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

namespace fieldread {

float gradePointsAt(const FieldList &grades, int i)
{
    return grades.visit(i, [](auto grade) { return graded(grade) ? pointsOf(grade) : kNotGraded; });
}

float gradeWeightAt(const FieldList &weights, int i)
{
    return weights.visit(i, [](auto weight) { return gradeWeight(weight); });
}

} // namespace fieldread
