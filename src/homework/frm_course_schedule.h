#pragma once

#include "dialogs/editor_dialog.h"
#include "dialogs/form_placement.h"
#include "look/cell_palette.h"
#include "term_schedule.h"

#include <functional>
#include <optional>
#include <span>

class DateBox;
class DrawingSurface;
class PopupDatePicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The term and class-schedule editor: the term's name and dates, and its
// classes with their notes and colours. It stays loaded between showings;
// each showing starts from the caller's parameter block, and the caller reads
// the result after it hides. It never touches the record lists or files.
class frmCourseSchedule : public EditorDialog
{
    Q_OBJECT

public:
    // Form_Load: controls, help numbers, the colour grid.
    explicit frmCourseSchedule(QWidget *parent = nullptr);

    // Every showing.
    void Form_Activate(const CourseScheduleParams &params);
    // After OK or a confirmed Delete; nothing when cancelled.
    // Where each control stands, in twips.
    static std::span<const Placement> placements();

    std::optional<CourseScheduleResult> result() const;

    // What the class editor is doing; kept after it closes, and across
    // showings, until the next Add Class or Edit Class.
    enum class ClassEditing
    {
        None,
        Add,
        Edit
    };

    // --- Parameter block ----------------------------------------------------
    TermEditMode EditMode = TermEditMode::New;
    QString tempTermName;
    QDate tempTermStart;
    QDate tempTermEnd;
    ClassSchedule classes; // tempClassIDArray ... tempClassNotesArray
    int NextClassID = 1;
    QStringList tempPreviousTermNamesArray;
    QString ThisTermsPreviousName;
    // CancelledFlag (the editor's) is set from every showing on: only OK and
    // Delete clear it.
    bool DeleteFlag = false;

    // --- Working state ------------------------------------------------------
    QList<int> IndexClassIDArray; // row r of the class list shows class IndexClassIDArray[r]
    int SelectedClassIndex = -1;  // index in `classes` of the class in the editor
    int SelectedClassID = 0;
    ClassEditing ClassEditMode = ClassEditing::None;
    QString OriginalClassName;
    bool ClassError = false;
    QWidget *ClassErrorField = nullptr; // the box a refused class OK focuses
    QString EditorForeColorName = QStringLiteral("Black");
    QString EditorBackColorName = QStringLiteral("White");

    // --- Controls -----------------------------------------------------------
    QLabel *LabelTermName = nullptr, *LabelTermStart = nullptr, *LabelTermEnd = nullptr,
           *LabelClassList = nullptr, *LabelClassName = nullptr, *LabelNotes = nullptr,
           *LabelClassColor = nullptr;
    QLineEdit *TextBoxTermName = nullptr;
    DateBox *TextboxTermStart = nullptr, *TextboxTermEnd = nullptr;
    DrawingSurface *picButtonStart = nullptr, *picButtonEnd = nullptr; // the boxes' calendar buttons
    PopupDatePicker *datePicker = nullptr;                             // picCalendar and its timers
    QComboBox *ComboBoxClassList = nullptr;
    QPushButton *ButtonAddClass = nullptr, *ButtonEditClass = nullptr;
    QLineEdit *TextBoxClassName = nullptr;
    QPlainTextEdit *TextBoxNotes = nullptr;
    QRadioButton *OptionForeColor = nullptr, *OptionBackColor = nullptr;
    CellPalette *picColorGrid = nullptr; // the colours; a click or Space on one takes it
    QPushButton *ButtonAccentColor = nullptr;
    QPushButton *ButtonOKClass = nullptr, *ButtonCancelClass = nullptr, *ButtonDeleteClass = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr, *ButtonDelete = nullptr, *picHelp = nullptr;
    // The class part (name, notes, colours and its three buttons), as a
    // reader finds it: a group named after the class edited. It spans the
    // form beneath the other controls, so that its controls stand where the
    // placement table puts them.
    QWidget *classPart = nullptr;

    // A press on the colour grid at (x, y) twips.
    void picColorGrid_MouseDown(int x, int y);

protected:
    QString cancelQuestion() const override;

private:
    void createControls();
    void drawColorGrid();
    void showTermDates();

    void ButtonOK_Click();
    void ButtonDelete_Click();

    // The class editor (frm_course_schedule_classes.cpp).
    void ButtonAddClass_Click();
    void ButtonEditClass_Click();
    void ButtonOKClass_Click();
    void ButtonCancelClass_Click();
    void ButtonDeleteClass_Click();
    void ButtonAccentColor_Click();
    void ResetClassEditor();
    void FillClassList();
    // Checks the class in the editor; `save` runs once it may be saved: at
    // once, or as a rename's Yes is given. ClassError is set otherwise.
    void ValidateClass(const std::function<void()> &save);
    void SaveClass();
    void MarkClassDeleted();
    void EnableClassEditor(bool on);
    void LoadClassIntoEditor();
    void openClassEditor(bool editing);
    void paintClassName(const QColor &text, const QColor &back);
    QString notesText() const; // TextBoxNotes with CR LF line breaks

    // The button that opened the class editor: the focus goes back to it.
    QPushButton *m_classOpener = nullptr;
};
