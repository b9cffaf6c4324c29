#pragma once

#include "date_box.h"
#include "dialogs/editor_dialog.h"
#include "dialogs/form_placement.h"
#include "task_edit.h"

#include <optional>
#include <span>

class DrawingSurface;
class PopupDatePicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The task editor: description, deadline with its date picker, type,
// priority, advance notice, done state and notes of one task. It is filled
// from its parameter block when constructed and gives its result after OK or
// a confirmed Delete; it never touches the record store.
class FrmTask : public ResultEditorDialog<FrmTask, TaskResult>
{
    Q_OBJECT

public:
    explicit FrmTask(const TaskParams &params, QWidget *parent = nullptr);
    ~FrmTask() override;

    // What OK would give now: the controls and the task date.
    TaskResult shownTask() const;

    // The design positions of the controls (twips), and the client size.
    static std::span<const Placement> placements();
    static QSize designSize();

    // --- Parameter block and flags -------------------------------------------
    DialogMode EditMode = DialogMode::New;
    QDate tempTaskDate; // the date shown in TextboxTaskDate

    // --- Controls --------------------------------------------------------------
    QLabel *LabelDescription = nullptr;
    QLineEdit *TextBoxDescription = nullptr;
    QLabel *LabelDeadline = nullptr;
    QCheckBox *CheckBoxDeadline = nullptr;
    DateBox *TextboxTaskDate = nullptr;          // a press on it or its button opens the picker
    DrawingSurface *picButtonTaskDate = nullptr; // the button at the box's right end
    QLabel *LabelType = nullptr, *LabelDifficulty = nullptr, *LabelRemind = nullptr;
    QComboBox *ComboType = nullptr, *ComboPriority = nullptr, *ComboRemindMe = nullptr;
    QLabel *LabelDoneBG = nullptr;
    QCheckBox *CheckBoxDone = nullptr;
    QLabel *LabelNotes = nullptr;
    QPlainTextEdit *TextBoxNotes = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr, *ButtonDelete = nullptr, *ButtonShare = nullptr;
    DrawingSurface *picHelp = nullptr;
    PopupDatePicker *datePicker = nullptr; // picCalendar and its timers

    // --- Handlers ---------------------------------------------------------------
    void ButtonOK_Click();
    void ButtonDelete_Click();
    void CheckBoxDeadline_Click();
    void CheckBoxDone_Click();
    void picHelp_Click();

    // What a pick in the date picker does here: the picked day becomes the
    // task date and gives the task a deadline.
    void TaskDatePicked(QDate picked);

    // Shows `date` as the task date without changing the deadline tick.
    void setTaskDate(QDate date);

protected:
    QString cancelQuestion() const override;

private:
    void Form_Load();
    void Form_Activate(const TaskParams &params);
    void showDeadline(bool deadline);
    void showDone(const QColor &back);
};
