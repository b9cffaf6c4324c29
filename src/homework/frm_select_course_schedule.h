#pragma once

#include "form_placement.h"
#include "homework_forms.h"

#include <QDialog>
#include <optional>
#include <span>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The term chooser: make a term active, edit its class schedule, or start a
// new term (empty, or with the chosen term's classes). It asks nothing: each
// button closes it with its flag set.
class frmSelectCourseSchedule : public QDialog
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
    static std::span<const ControlPlacement> placements();

    std::optional<TermChooserResult> result() const;

    bool Cancelled = false;
    bool MakeActive = false;
    bool NewCourse = false;
    bool CloseOK = true;
    QList<int> tempTermIDArray;

    QLabel *LabelTermName = nullptr;
    QComboBox *ComboTermList = nullptr;
    QPushButton *ButtonActive = nullptr, *ButtonEdit = nullptr, *ButtonNew = nullptr, *ButtonCancel = nullptr,
                *picHelp = nullptr;
    QCheckBox *CheckBoxBasedOnTerm = nullptr;

public Q_SLOTS:
    // Escape: as Cancel.
    void reject() override;

protected:
    // The close box: as Cancel.
    void closeEvent(QCloseEvent *event) override;

private:
    void ButtonActive_Click();
    void ButtonEdit_Click();
    void ButtonNew_Click();
    void ButtonCancel_Click();
    void CancelSelection();
    // Make Active and Edit need a chosen term.
    void enableTermButtons();
    void hideForm();

    bool m_termButtonsAllowed = false;
};
