/*
 * Puts the grade averages and the study times into the main window's controls. Each summary has
 * one function that computes and then displays, and one that only displays values the caller
 * already has.
 */
#include "homework_panels.h"

#include "dialogs/dialog_support.h"
#include "grade_averages.h"
#include "look/color_literal.h"
#include "look/fixed_colors.h"
#include "study_time.h"

#include <QComboBox>
#include <QLineEdit>

void RefreshGPA(const RecordStore &store, QComboBox &ComboGPA)
{
    showGradeAverages(gradeAverageItems(store), ComboGPA);
}

void showGradeAverages(const QStringList &items, QComboBox &ComboGPA)
{
    ComboGPA.clear();
    ComboGPA.addItems(items);
    ComboGPA.setCurrentIndex(0);
}

void showStudyTime(const StudyTime &time, QLineEdit &TextBoxMinimum, QLineEdit &TextBoxSuggested,
                   const QString &highlightLiteral)
{
    // A literal that gives no colour falls back to white, so neither box stands out.
    const QColor highlight = colorFromLiteral(highlightLiteral).value_or(QColor(Qt::white));
    TextBoxMinimum.setText(time.TextBoxMinimum);
    TextBoxSuggested.setText(time.TextBoxSuggested);
    // Both boxes are coloured on every call, which clears an earlier highlight when it moves to
    // the other box or to neither.
    setFixedColors(&TextBoxMinimum, time.highlight == StudyTimeHighlight::Minimum ? highlight : QColor(Qt::white),
                   Qt::black);
    setFixedColors(&TextBoxSuggested,
                   time.highlight == StudyTimeHighlight::Suggested ? highlight : QColor(Qt::white), Qt::black);
}

void ComputeSuggestedStudyTime(const RecordStore &store, QDate day, QLineEdit &TextBoxMinimum,
                               QLineEdit &TextBoxSuggested, const QString &highlightLiteral)
{
    // The inner call with two arguments is the computing overload from study_time.h, so this does
    // not recurse.
    showStudyTime(ComputeSuggestedStudyTime(store, day), TextBoxMinimum, TextBoxSuggested, highlightLiteral);
}
