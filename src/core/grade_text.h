#pragma once

#include <QString>

class FieldList;

// Readers of an assignment's Grade and Weight texts.

// Points of a grade text, compared exactly: "A" 4.0 ... "E+" 0.3, any other
// text 0.
float gradePoints(const QString &grade);
// The weight of a Weight text: its value when it is a number from 1 to 100
// (fractions included), else 5.
float gradeWeight(const QString &weight);
// The same, a plain decimal ("7", "2.5") read where it lies.
float gradeWeight(QStringView weight);
float gradeWeight(QLatin1StringView weight);
// A grade is counted unless it is "" or " ".
bool isGraded(const QString &grade);

namespace fieldread {
// What a grade average reads of position i of AssignmentGrade: gradePoints,
// or kNotGraded when the grade is not counted (isGraded).
inline constexpr float kNotGraded = -1.0f;
float gradePointsAt(const FieldList &grades, int i);
// gradeWeight of position i of AssignmentWeight.
float gradeWeightAt(const FieldList &weights, int i);
} // namespace fieldread
