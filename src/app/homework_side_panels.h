#pragma once

#include "grade_averages.h"
#include "main_window_services.h"
#include "study_time.h"

#include <QString>

class QComboBox;
class QLineEdit;
class RecordStore;

// The main window's homework side panels: the grade point averages in
// ComboGPA and the study time of the day in TextBoxMinimum and
// TextBoxSuggested, from the window's record store. The study time's
// highlight is read from `highlightLiteral` at each redraw.
class HomeworkSidePanels : public HomeworkPanelService
{
public:
    HomeworkSidePanels(const RecordStore &store, QComboBox &ComboGPA, QLineEdit &TextBoxMinimum,
                       QLineEdit &TextBoxSuggested, const QString &highlightLiteral);
    void RefreshGPA() override;
    void ComputeSuggestedStudyTime(QDate day) override;

private:
    QComboBox &m_ComboGPA;
    QLineEdit &m_TextBoxMinimum;
    QLineEdit &m_TextBoxSuggested;
    const QString &m_highlightLiteral;
    GradeAverageSource m_gradeAverages;
    StudyTimeSource m_studyTime;
};
