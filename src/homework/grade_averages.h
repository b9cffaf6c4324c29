#pragma once

#include "grade_text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class RecordStore;

// The grade point averages of the active term: one per class and one for the
// term as a whole, computed from the grades and weights of the term's
// assignments in memory. All arithmetic is in 32-bit floating point, and
// every threshold is a 32-bit value: an average of exactly 3.8 (A weight 4
// and B weight 1) meets the 3.8 of the A.

// The work lists, one item per live class of the active term, in class-list
// order.
struct GPAWork
{
    QStringList GPAClassName;
    QList<int> GPAClassID;
    QList<float> GPAPointSum;
    QList<float> GPAWeightSum;
    QStringList GPAClassResult; // "" when the class has no graded assignment
    // The running sum of the class averages while they are added up, then the
    // total's result text ("" when no class has a graded assignment).
    QString GPATotalText;
};

// The letter texts " (A)  " ... " (E)  ": a class average meets a threshold
// when it is at least that value, the term total only when above it.
QString classLetter(float average);
QString totalLetter(float total);

// The value with two decimals and the locale's decimal separator, exactly
// halfway rounded away from zero: 2.125 gives "2.13".
QString twoDecimals(float value);

// Steps 1 and 2 of RefreshGPA: the work lists for the classes of the store's
// active term that are not deleted, with zero sums and empty results.
GPAWork gpaWorkLists(const RecordStore &store);

// `ComputeGPA`: adds up the graded assignments of each class and fills the
// sums, the class results and the total.
void ComputeGPA(const RecordStore &store, GPAWork &work);

// The items of ComboGPA: "GPA", "Total " and the total's result, then for
// every class its name cut to 13 characters, a blank and its result.
QStringList gpaComboItems(const GPAWork &work);

// Everything above for the store: the items ComboGPA shows.
QStringList gradeAverageItems(const RecordStore &store);

// The items of ComboGPA kept between refreshes until a field they were
// computed from (the store's assignment facts, the classes, the active term
// or the locale) changes: gives exactly what
// gradeAverageItems gives. The store must outlive it.
class GradeAverageSource
{
public:
    explicit GradeAverageSource(const RecordStore &store);
    ~GradeAverageSource();
    const QStringList &items();

private:
    const RecordStore &m_store;
    // The work lists of the classes and what the items were made from: the
    // store's assignment facts (their stamp) and the locale.
    struct Kept;
    std::unique_ptr<Kept> m_kept;
    bool m_read = false;
    QStringList m_items;
};
