#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class RecordStore;
struct StudyTime;

// The main window's homework summaries, written into its controls.

// `RefreshGPA`: refills ComboGPA with the grade point averages of the active
// term and selects its first item ("GPA").
void RefreshGPA(const RecordStore &store, QComboBox &ComboGPA);
// The same with the items already computed.
void showGradeAverages(const QStringList &items, QComboBox &ComboGPA);

// `ComputeSuggestedStudyTime`: writes the minimum and suggested study time of
// `day` into the two boxes and highlights one of them with the colour literal
// `highlightLiteral` (the other, or both, white).
void ComputeSuggestedStudyTime(const RecordStore &store, QDate day, QLineEdit &TextBoxMinimum,
                               QLineEdit &TextBoxSuggested, const QString &highlightLiteral);
void showStudyTime(const StudyTime &time, QLineEdit &TextBoxMinimum, QLineEdit &TextBoxSuggested,
                   const QString &highlightLiteral);
