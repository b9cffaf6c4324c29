// The assignment editor's buttons and what they read: OK with its checks,
// Cancel and the close box, the two-step Delete, the Show/Hide link, help,
// the due date's picks and the share file's filling.

#include "frm_assignment.h"

#include "date_box.h"
#include "input/input_modality.h"
#include "input/typing_limits.h"
#include "look/drawing_surface.h"
#include "record_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {


// Selects the entry `text` when the box has it; otherwise the box keeps
// what it shows.
void selectListed(QComboBox *box, const QString &text)
{
    const int row = box->findText(text);
    if (row >= 0)
        box->setCurrentIndex(row);
}

} // namespace

AssignmentResult frmAssignment::shownAssignment() const
{
    AssignmentResult r;
    r.ComboClassNameList = ComboClassNameList->currentIndex();
    r.ClassName = ComboClassNameList->currentText();
    r.tempAssignmentDate = tempAssignmentDate;
    r.ComboTypeList = ComboTypeList->currentText();
    r.ComboDifficulty = ComboDifficulty->currentText();
    r.ComboEstTime = ComboEstTime->currentText();
    r.TextBoxDescription = TextBoxDescription->text();
    r.CheckBoxDone = CheckBoxDone->isChecked();
    r.ComboGrade = ComboGrade->currentText();
    r.ComboWeight = ComboWeight->currentText();
    r.ComboRemindMe = ComboRemindMe->currentText();
    r.TextBoxNotes = notesForRecord(typedNotes(TextBoxNotes));
    r.sessions = tempStudySessions;
    r.DeleteFlag = DeleteFlag;
    return r;
}

void frmAssignment::ButtonOK_Click()
{
    const AssignmentResult shown = shownAssignment();
    if (const std::optional<FieldProblem> problem = ValidateAssignment(shown, UpdateEstimateFlag)) {
        reportProblem(this, *problem, MessageIcon::Information);
        return;
    }
    acceptWith(shown);
}

QString frmAssignment::cancelQuestion() const
{
    const QString T = ComboTypeList->currentText();
    return EditMode == DialogMode::New ? assignmentmsg::cancelNew(T) : assignmentmsg::cancelEdit(T);
}

void frmAssignment::hideStep() { showExpanded(false); }

void frmAssignment::ButtonDelete_Click()
{
    DeleteFlag = false;
    const QString T = ComboTypeList->currentText();
    const auto deleteAssignment = [this] {
        TextBoxDescription->setText(kDeletedRecordMark);
        CheckBoxDone->setChecked(false);
        tempStudySessions = StudySessionArrays{};
        ListBoxStudySessions->clear();
        TextBoxNotes->clear();
        DeleteFlag = true;
        acceptWith(shownAssignment());
    };
    // With study sessions the second question's Yes deletes.
    if (tempStudySessions.isEmpty())
        askYesNo(kProgramTitle, assignmentmsg::confirmDelete(T), deleteAssignment);
    else if (askYesNo(kProgramTitle, assignmentmsg::confirmDelete(T)))
        askYesNo(kProgramTitle, assignmentmsg::confirmDeleteSessions(T), deleteAssignment);
}

void frmAssignment::LabelViewSessions_Click()
{
    // Showing or hiding the area is no edit.
    showExpanded(!FormSmall);
}

void frmAssignment::picHelp_Click() { askWhatsThis(picHelp); }

void frmAssignment::DateDuePicked(QDate picked)
{
    markChanged();
    tempAssignmentDate = picked;
}

bool frmAssignment::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LabelViewSessions && event->type() == QEvent::MouseButtonRelease)
        LabelViewSessions_Click();
    return QDialog::eventFilter(watched, event);
}

void frmAssignment::fillShared(const QString &className, const QString &description, QDate due,
                               const QString &type, const QString &difficulty, const QString &estTime,
                               const QString &weight, const QString &notes)
{
    // Each box's own change handler runs when its content changes.
    selectListed(ComboClassNameList, className);
    TextBoxDescription->setText(lineForBox(description));
    if (due.isValid() && due != tempAssignmentDate) {
        setDueDate(due);
        markChanged();
    }
    selectListed(ComboTypeList, type);
    selectListed(ComboDifficulty, difficulty);
    selectListed(ComboEstTime, estTime);
    selectListed(ComboWeight, weight);
    const QString shownNotes = notesForBox(notes);
    if (typedNotes(TextBoxNotes) != shownNotes)
        TextBoxNotes->setPlainText(shownNotes);
}
