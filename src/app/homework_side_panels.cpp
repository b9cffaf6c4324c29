/*
 * Passes what the two sources give for the record store straight to the functions that fill the
 * controls, keeping no results itself.
 */
#include "homework_side_panels.h"

#include "homework_panels.h"

// The controls and the highlight string are held by reference and must outlive this object; a
// temporary string would dangle.
HomeworkSidePanels::HomeworkSidePanels(const RecordStore &store, QComboBox &ComboGPA, QLineEdit &TextBoxMinimum,
                                       QLineEdit &TextBoxSuggested, const QString &highlightLiteral)
    : m_ComboGPA(ComboGPA), m_TextBoxMinimum(TextBoxMinimum), m_TextBoxSuggested(TextBoxSuggested),
      m_highlightLiteral(highlightLiteral), m_gradeAverages(store), m_studyTime(store)
{
}

void HomeworkSidePanels::RefreshGPA() { showGradeAverages(m_gradeAverages.items(), m_ComboGPA); }

void HomeworkSidePanels::ComputeSuggestedStudyTime(QDate day)
{
    showStudyTime(m_studyTime.studyTime(day), m_TextBoxMinimum, m_TextBoxSuggested, m_highlightLiteral);
}
