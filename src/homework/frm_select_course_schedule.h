#pragma once

#include "dialogs/editor_dialog.h"
#include "dialogs/form_placement.h"
#include "homework_forms.h"

#include <optional>
#include <span>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The term chooser: make a term active, edit its class schedule, or start a
// new term (empty, or with the chosen term's classes). It asks nothing: each
// button closes it with its flag set, and nothing in it is an edit, so Cancel
// and the close box close it at once.
class frmSelectCourseSchedule : public EditorDialog
{
    Q_OBJECT

public:
    // Form_Load: caption and help numbers.
    explicit frmSelectCourseSchedule(QWidget *parent = nullptr);

    // Every showing: fills the list and the buttons from the caller's
    // values and clears the flags.
    void Form_Activate(const TermChooserParams &params);
    // The answer once hidden; nothing when cancelled.
    // Where each control stands, in twips.
    static std::span<const Placement> placements();

    std::optional<TermChooserResult> result() const;

    // The user cancelled (Cancel or close box): the editor's CancelledFlag.
    bool &Cancelled = CancelledFlag;
    bool MakeActive = false;
    bool NewCourse = false;
    QList<int> tempTermIDArray;

    QLabel *LabelTermName = nullptr;
    QComboBox *ComboTermList = nullptr;
    QPushButton *ButtonActive = nullptr, *ButtonEdit = nullptr, *ButtonNew = nullptr, *ButtonCancel = nullptr,
                *picHelp = nullptr;
    QCheckBox *CheckBoxBasedOnTerm = nullptr;

protected:
    QString cancelQuestion() const override { return QString(); }

private:
    void ButtonActive_Click();
    void ButtonEdit_Click();
    void ButtonNew_Click();
    // Make Active and Edit need a chosen term.
    void enableTermButtons();

    bool m_termButtonsAllowed = false;
};
