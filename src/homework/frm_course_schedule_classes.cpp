// The class editor of the term editor: the class list, Add Class and Edit
// Class, the name, notes and colours of one class, and its OK, Cancel and
// Delete.

#include "frm_course_schedule.h"

#include "dialogs/dialog_support.h"
#include "input/typing_limits.h"
#include "look/cell_palette.h"
#include "look/color_literal.h"
#include "look/drawing_surface.h"
#include "look/fixed_colors.h"
#include "named_colors.h"
#include "record_store.h"
#include "services/message_service.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace termschedule;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");
const QString kWhite = QStringLiteral("White");
const QString kBlack = QStringLiteral("Black");

} // namespace

// Returns the dialog to its state with no class open. It runs at each showing and after a class is
// saved, cancelled or deleted, so whatever has to be kept must be in `classes` before the call.
void frmCourseSchedule::ResetClassEditor()
{
    TextBoxClassName->clear();
    TextBoxNotes->clear();
    paintClassName(Qt::black, Qt::white);
    // These names are what SaveClass stores, while paintClassName changes just the look of the
    // box; the two have to be set together.
    EditorBackColorName = kWhite;
    EditorForeColorName = kBlack;
    OptionForeColor->setChecked(true);
    // An empty original name means no existing class is loaded, and MarkClassDeleted then does
    // nothing.
    OriginalClassName.clear();
    EnableClassEditor(false);

    ButtonOK->setEnabled(true);
    ButtonCancel->setEnabled(true);
    ButtonDelete->setEnabled(EditMode == TermEditMode::Edit);
    ButtonOKClass->setEnabled(false);
    ButtonCancelClass->setEnabled(false);
    ButtonDeleteClass->setEnabled(false);
    ButtonAddClass->setEnabled(true);
    ComboBoxClassList->setEnabled(true);

    // The buttons below depend on the row chosen here, so the list is filled first.
    FillClassList();
    // Edit Class works on the selected row: none, nothing to edit.
    ButtonEditClass->setEnabled(ComboBoxClassList->currentIndex() >= 0);
    // Back to the button that opened the editor, where it can take it.
    QPushButton *back = m_classOpener && m_classOpener->isEnabled() ? m_classOpener : ButtonAddClass;
    // Forgotten after one use, so a later reset with no editor opened goes to Add Class. After the
    // sole class is deleted the list is empty, Edit Class is disabled, and the focus goes to Add
    // Class as well.
    m_classOpener = nullptr;
    back->setFocus();
}

// Deleted classes get no row, so a row number and an index in `classes` can differ. With classes
// A, a deleted one and C, the rows are A and C and IndexClassIDArray is {0, 2}: row 1 means
// classes index 2.
void frmCourseSchedule::FillClassList()
{
    // Read before clear(), which resets the current row to -1.
    const int remembered = ComboBoxClassList->currentIndex();
    ComboBoxClassList->clear();
    IndexClassIDArray.clear();
    for (int i = 0; i < classes.count(); ++i) {
        const QString &name = classes.tempClassNameArray.at(i);
        if (name == kDeletedRecordMark)
            continue;
        ComboBoxClassList->addItem(lineForBox(name));
        IndexClassIDArray.append(i);
    }
    const int rows = ComboBoxClassList->count();
    int row = rows > 0 ? 0 : -1;
    // A new class is appended at the end, so the last row shows it. After an edit the same row
    // stays chosen, capped at the last: deleting row 2 of three leaves rows 0 and 1, and qMin(2,
    // 1) picks row 1. With no rows left the result is -1, no selection.
    if (ClassEditMode == ClassEditing::Add)
        row = rows - 1;
    else if (ClassEditMode == ClassEditing::Edit && remembered >= 0)
        row = qMin(remembered, rows - 1);
    ComboBoxClassList->setCurrentIndex(row);
}

void frmCourseSchedule::EnableClassEditor(bool on)
{
    // The list type is spelled out because the pointers are of different classes and no common
    // type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{TextBoxClassName, TextBoxNotes, OptionForeColor,
                                                       OptionBackColor, picColorGrid, ButtonAccentColor})
        w->setEnabled(on);
}

// Locks the rest of the form while a class is open. The term's OK stays off, so a half-typed class
// cannot be passed over, and the list stays off, so the row chosen for editing cannot change
// underneath it.
void frmCourseSchedule::openClassEditor(bool editing)
{
    m_classOpener = editing ? ButtonEditClass : ButtonAddClass;
    // The heading a reader hears as it enters the part.
    classPart->setAccessibleName(editing ? QStringLiteral("Edit Class %1").arg(ComboBoxClassList->currentText())
                                         : QStringLiteral("New Class"));
    EnableClassEditor(true);
    ButtonAddClass->setEnabled(false);
    ButtonEditClass->setEnabled(false);
    ComboBoxClassList->setEnabled(false);
    ButtonOKClass->setEnabled(true);
    ButtonCancelClass->setEnabled(true);
    ButtonDeleteClass->setEnabled(editing);
    ButtonOK->setEnabled(false);
    ButtonCancel->setEnabled(false);
    ButtonDelete->setEnabled(false);
    // Comes after the enabling above, since a disabled box does not take the focus.
    TextBoxClassName->setFocus();
}

void frmCourseSchedule::ButtonAddClass_Click()
{
    openClassEditor(false);
    // The number is borrowed and not yet used up: SaveClass raises NextClassID, so cancelling
    // leaves it as it was. With NextClassID at 4, the class is saved as 4 and the next one gets 5.
    SelectedClassID = NextClassID;
    OriginalClassName.clear();
    ClassEditMode = ClassEditing::Add;
}

void frmCourseSchedule::ButtonEditClass_Click()
{
    const int row = ComboBoxClassList->currentIndex();
    if (row < 0 || row >= IndexClassIDArray.size())
        return;
    openClassEditor(true);
    ClassEditMode = ClassEditing::Edit;
    SelectedClassIndex = IndexClassIDArray.at(row);
    SelectedClassID = classes.tempClassIDArray.at(SelectedClassIndex);
    // Converted just as LoadClassIntoEditor converts the name for the box, so that an untouched
    // name still matches the original when checked.
    OriginalClassName = lineForBox(classes.tempClassNameArray.at(SelectedClassIndex));
    LoadClassIntoEditor();
}

void frmCourseSchedule::LoadClassIntoEditor()
{
    const int i = SelectedClassIndex;
    TextBoxClassName->setText(lineForBox(classes.tempClassNameArray.at(i)));
    TextBoxNotes->setPlainText(notesForBox(classes.tempClassNotesArray.at(i)));
    EditorForeColorName = classes.tempClassForeColorArray.at(i);
    EditorBackColorName = classes.tempClassBackColorArray.at(i);
    paintClassName(colorFromValue(NamedColorTable::foreColorValue(EditorForeColorName)),
                   colorFromValue(NamedColorTable::backColorValue(EditorBackColorName)));
}

// SaveClass must run before ResetClassEditor, which clears the boxes and colours it reads. After a
// refusal or a declined rename ClassError is still set, and the focus goes to the box at fault.
void frmCourseSchedule::ButtonOKClass_Click()
{
    ValidateClass([this] {
        SaveClass();
        ResetClassEditor();
        ChangeFlag = true;
    });
    if (ClassError)
        ClassErrorField->setFocus();
}

// Dropping the boxes is enough: nothing typed reaches `classes` before SaveClass.
void frmCourseSchedule::ButtonCancelClass_Click()
{
    ResetClassEditor();
}

void frmCourseSchedule::ValidateClass(const std::function<void()> &save)
{
    // Starts out as refused; just the two paths that call `save` clear it.
    ClassError = true;
    ClassErrorField = TextBoxClassName;
    const QString name = TextBoxClassName->text();
    const ClassNameCheck check = CheckClassName(name, OriginalClassName, SelectedClassID, EditMode, classes);
    // What the record cannot hold is refused before anything else but a
    // blank name, and stays as typed.
    if (const std::optional<ScheduleProblem> problem = UnstorableClassText(name, notesText());
        problem && check != ClassNameCheck::Empty) {
        showMessage(kProgramTitle, problem->message, MessageIcon::Information);
        // The name box is assumed at fault unless the problem names the notes box.
        if (problem->field == TextBoxNotes->objectName())
            ClassErrorField = TextBoxNotes;
        return;
    }
    switch (check) {
    case ClassNameCheck::Empty:
        showMessage(kProgramTitle, kEnterClassName, MessageIcon::Information);
        break;
    case ClassNameCheck::Duplicate:
        showMessage(kProgramTitle, kDuplicateClass, MessageIcon::Information);
        // Puts back the name the class had; for a class being added that is empty, so the box is
        // cleared.
        TextBoxClassName->setText(OriginalClassName);
        break;
    case ClassNameCheck::Renamed:
        // Yes runs the function, No restores the old name. The function holds `save` by reference,
        // so it must not be kept beyond this call.
        if (!askYesNo(kProgramTitle, renameClassQuestion(OriginalClassName, name), [this, &save] {
                ClassError = false;
                save();
            }))
            TextBoxClassName->setText(OriginalClassName);
        break;
    case ClassNameCheck::Ok:
        ClassError = false;
        save();
        break;
    }
}

void frmCourseSchedule::SaveClass()
{
    const QString name = TextBoxClassName->text();
    const QString notes = notesText();
    if (ClassEditMode == ClassEditing::Add) {
        // The class goes to the end of the list, where FillClassList looks for it in Add mode.
        classes.append(SelectedClassID, name, EditorForeColorName, EditorBackColorName, notes);
        ++NextClassID;
        return;
    }
    // An edit overwrites the fields in place and leaves the class's number alone.
    const int i = SelectedClassIndex;
    classes.tempClassNameArray[i] = name;
    classes.tempClassNotesArray[i] = notes;
    classes.tempClassForeColorArray[i] = EditorForeColorName;
    classes.tempClassBackColorArray[i] = EditorBackColorName;
}

void frmCourseSchedule::ButtonDeleteClass_Click()
{
    const auto deleteClass = [this] {
        MarkClassDeleted();
        ResetClassEditor();
    };
    // Editing a term, the second question's Yes deletes.
    if (EditMode != TermEditMode::Edit)
        askYesNo(kProgramTitle, kDeleteClass, deleteClass);
    else if (askYesNo(kProgramTitle, kDeleteClass))
        askYesNo(kProgramTitle, deleteClassQuestion(OriginalClassName), deleteClass);
}

// The entry keeps its place and just its name is replaced by the mark, so the indexes of the
// classes after it do not shift. FillClassList skips it from then on.
void frmCourseSchedule::MarkClassDeleted()
{
    if (OriginalClassName.isEmpty() || SelectedClassIndex < 0 || SelectedClassIndex >= classes.count())
        return;
    classes.tempClassNameArray[SelectedClassIndex] = kDeletedRecordMark;
}

void frmCourseSchedule::picColorGrid_MouseDown(int x, int y)
{
    const std::optional<int> k = ColorGridIndex(x, y);
    if (!k)
        return; // beyond the 140 cells
    const QString name = NamedColorTable::ColorNames(*k);
    // The box's palette holds the colours now shown; the one not being picked is read from it and
    // painted again unchanged.
    const QPalette pal = TextBoxClassName->palette();
    if (OptionForeColor->isChecked()) {
        paintClassName(colorFromValue(NamedColorTable::foreColorValue(name)), pal.color(QPalette::Base));
        EditorForeColorName = name;
    } else {
        paintClassName(pal.color(QPalette::Text), colorFromValue(NamedColorTable::backColorValue(name)));
        EditorBackColorName = name;
    }
    ChangeFlag = true;
}

// The caption is the switch's state: from "B" a click turns it to "W" and paints the name white,
// and the next click goes back to "B" and black.
void frmCourseSchedule::ButtonAccentColor_Click()
{
    const QColor back = TextBoxClassName->palette().color(QPalette::Base);
    if (ButtonAccentColor->text() != QLatin1String("W")) {
        ButtonAccentColor->setText(QStringLiteral("W"));
        paintClassName(Qt::white, back);
    } else {
        ButtonAccentColor->setText(QStringLiteral("B"));
        paintClassName(Qt::black, back);
    }
}

void frmCourseSchedule::paintClassName(const QColor &text, const QColor &back)
{
    // Mind the order: setFixedColors takes the back colour before the text colour, the reverse of
    // this function.
    setFixedColors(TextBoxClassName, back, text, BackRole::Base, BackFill::Behind);
}

// Turns each LF into CR LF, so "a", LF, "b" grows from 3 characters to 4. The text must come with
// bare LFs; a CR LF already in it would become CR CR LF.
QString frmCourseSchedule::notesText() const
{
    QString text = typedNotes(TextBoxNotes);
    return text.replace(kLf, kCrLf);
}
