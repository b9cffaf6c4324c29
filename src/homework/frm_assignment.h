#pragma once

#include "assignment_edit.h"
#include "dialogs/editor_dialog.h"
#include "dialogs/form_placement.h"

#include <optional>
#include <span>

class DateBox;
class DrawingSurface;
class PopupDatePicker;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The assignment editor: class, due date, type, difficulty, estimated time,
// advance notice, description and notes of one assignment, and in its
// expanded area the Done mark, grade, weight and study sessions. It is
// filled from its parameter block when constructed and gives its result
// after OK or a confirmed Delete; it never touches the record store.
class frmAssignment : public ResultEditorDialog<frmAssignment, AssignmentResult>
{
    Q_OBJECT

public:
    explicit frmAssignment(const AssignmentParams &params, QWidget *parent = nullptr);
    ~frmAssignment() override;

    // What OK would give now: the controls, the due date and the sessions.
    AssignmentResult shownAssignment() const;

    // The design positions of the controls (twips), and the client sizes of
    // the compact and the expanded dialog.
    static std::span<const Placement> placements();
    static QSize compactSize();
    static QSize expandedSize();
    // The study-session area is shown.
    bool isExpanded() const;

    // --- Parameter block and flags -------------------------------------------
    DialogMode EditMode = DialogMode::New;
    // Opens compact when true; once shown it tells whether the area is
    // expanded (true) or compact (false).
    bool FormSmall = true;
    QDate tempAssignmentDate;   // the due date shown in TextboxDateDue
    QDate tempStudySessionDate; // the date the next added session gets
    StudySessionArrays tempStudySessions;
    bool UpdateEstimateFlag = false;
    bool DeleteFlag = false;

    // --- Controls --------------------------------------------------------------
    QLabel *LabelClass = nullptr, *LabelDue = nullptr, *LabelType = nullptr, *LabelDifficulty = nullptr,
           *LabelET = nullptr, *LabelRemind = nullptr, *LabelDescription = nullptr, *LabelNotes = nullptr;
    QComboBox *ComboClassNameList = nullptr, *ComboTypeList = nullptr, *ComboDifficulty = nullptr,
              *ComboEstTime = nullptr, *ComboRemindMe = nullptr;
    DateBox *TextboxDateDue = nullptr;
    DrawingSurface *picButtonDateDue = nullptr;
    QLineEdit *TextBoxDescription = nullptr;
    QPlainTextEdit *TextBoxNotes = nullptr;
    QLabel *LabelViewSessions = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr, *ButtonDelete = nullptr, *ButtonShare = nullptr,
                *picHelp = nullptr;
    PopupDatePicker *datePicker = nullptr; // picCalendar and its timers

    // The expanded area.
    QFrame *Line1 = nullptr;
    QLabel *Label13 = nullptr, *LabelDoneBG = nullptr, *Label8 = nullptr, *Label9 = nullptr;
    QCheckBox *CheckBoxDone = nullptr;
    QComboBox *ComboGrade = nullptr, *ComboWeight = nullptr, *ComboSessionLength = nullptr;
    QLabel *LabelStudySessions = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label11 = nullptr,
           *Label12 = nullptr;
    QListWidget *ListBoxStudySessions = nullptr;
    QPushButton *ButtonSessionAdd = nullptr, *ButtonSessionDelete = nullptr;
    QLineEdit *TextBoxTotalTime = nullptr, *TextBoxTimeLeft = nullptr;
    DateBox *TextboxSessionDate = nullptr;
    DrawingSurface *picButtonSessionDate = nullptr;

    // --- Handlers ---------------------------------------------------------------
    void ButtonOK_Click();
    void ButtonDelete_Click();
    void CheckBoxDone_Click();
    void LabelViewSessions_Click();
    void picHelp_Click();
    void ComboEstTime_Click();
    void ComboSessionLength_Click();
    // Picks in the date picker.
    void DateDuePicked(QDate picked);
    void SessionDatePicked(QDate picked);

    // The study sessions (frm_assignment_sessions.cpp).
    void ButtonSessionAdd_Click();
    void ButtonSessionDelete_Click();
    void ListBoxStudySessions_Click();
    void UpdateStudyTimes();

    // Shows `date` as the due date.
    void setDueDate(QDate date);

    // Fills the editor as reading an assignment share file does, in this
    // order: the class (when the list has one of that name), description,
    // due date, type, difficulty, estimated time, weight (each only when its
    // list holds it) and notes. What changes counts as an edit. Done, grade,
    // advance notice and the sessions stay as they are.
    void fillShared(const QString &className, const QString &description, QDate due, const QString &type,
                    const QString &difficulty, const QString &estTime, const QString &weight,
                    const QString &notes);

protected:
    QString cancelQuestion() const override;
    // Every closing path leaves the dialog compact.
    void hideStep() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createSessionArea();
    // A white caption, a drop-down list, a button, at their places.
    QLabel *makeLabel(const char *name, const QString &caption);
    QComboBox *makeList(const char *name);
    QPushButton *makeButton(const char *name, const QString &caption);
    void Form_Load();
    void Form_Activate(const AssignmentParams &params);
    void activateNew(const AssignmentParams &params);
    void activateEdit(const AssignmentParams &params);
    void AddStudySession();
    void fillSessionList();
    void doneRule();
    void showDone(const QString &colorName);
    void showExpanded(bool expanded);

    QList<QWidget *> m_sessionArea; // shown only while expanded
};
