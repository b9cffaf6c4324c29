/*
 * Lets the user pick a term from a list and choose whether to make it active, edit it or start a
 * new one. Form_Activate loads the list and clears the choice flags, so it has to run before each
 * showing. The action buttons set their flag and then hide the dialog, and the caller reads the
 * outcome through result(). Make Active and Edit need a chosen row, which enableTermButtons checks
 * whenever the row changes; New Term does not.
 */
#include "frm_select_course_schedule.h"

#include "access/accessible_controls.h"
#include "dialogs/dialog_support.h"
#include "dialogs/form_placement.h"
#include "input/input_modality.h"
#include "look/drawing_surface.h"
#include "values/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Left, top, width and height in twips, looked up by control name. The content ends at 240 + 4620
// = 4860, which leaves a margin of 240 in the client width of 5100.
constexpr Placement kSelectTermPlacements[] = {
    {"LabelTermName", 240, 180, 2400, 240}, {"ComboTermList", 240, 420, 4620, 315},
    {"ButtonActive", 240, 900, 4620, 405},  {"ButtonEdit", 240, 1380, 4620, 405},
    {"ButtonNew", 240, 2040, 1320, 405},    {"CheckBoxBasedOnTerm", 1740, 2085, 3120, 315},
    {"picHelp", 240, 2700, 375, 375},       {"ButtonCancel", 3300, 2700, 1560, 405},
};
constexpr int kSelectTermClientWidth = 5100;
constexpr int kClientHeight = 3300;

QPushButton *button(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = placed(new QPushButton(caption, parent), kSelectTermPlacements, name);
    // Keeps Qt from making the button one that Enter presses by default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

std::span<const Placement> frmSelectCourseSchedule::placements()
{
    return kSelectTermPlacements;
}

frmSelectCourseSchedule::frmSelectCourseSchedule(QWidget *parent)
    : EditorDialog(parent, QStringLiteral("frmSelectCourseSchedule"))
{
    CloseOK = true; // the chooser may always hide
    setWindowTitle(QStringLiteral("Brindlecove - Select a Term"));
    setFixedSize(twips::toPixels(kSelectTermClientWidth), twips::toPixels(kClientHeight));

    LabelTermName = placed(new QLabel(QStringLiteral("Term Name"), this), kSelectTermPlacements, "LabelTermName");
    ComboTermList = placed(new QComboBox(this), kSelectTermPlacements, "ComboTermList");
    ButtonActive = button(this, QStringLiteral("Make This Term Active"), "ButtonActive");
    ButtonEdit = button(this, QStringLiteral("Edit This Term's Class Schedule"), "ButtonEdit");
    ButtonNew = button(this, QStringLiteral("New Term"), "ButtonNew");
    CheckBoxBasedOnTerm = placed(new QCheckBox(QStringLiteral("Start with This Term's Classes"), this),
                                 kSelectTermPlacements, "CheckBoxBasedOnTerm");
    picHelp = button(this, QStringLiteral("?"), "picHelp");
    ButtonCancel = button(this, QStringLiteral("Cancel"), "ButtonCancel");

    nameByLabel(ComboTermList, LabelTermName);
    picHelp->setAccessibleName(QStringLiteral("Help"));
    setTabChain({ComboTermList, ButtonActive, ButtonEdit, ButtonNew, CheckBoxBasedOnTerm, picHelp, ButtonCancel});

    const std::pair<QWidget *, int> helpNumbers[] = {
        {ComboTermList, 406},       {ButtonActive, 401}, {ButtonEdit, 403}, {ButtonNew, 404},
        {CheckBoxBasedOnTerm, 405}, {ButtonCancel, 402}, {picHelp, 407}};
    for (const auto &[control, number] : helpNumbers)
        control->setProperty("helpContextId", number);

    connect(ButtonActive, &QPushButton::clicked, this, [this] { ButtonActive_Click(); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEdit_Click(); });
    connect(ButtonNew, &QPushButton::clicked, this, [this] { ButtonNew_Click(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancel_Click(); });
    connect(picHelp, &QPushButton::clicked, this, [this] { askWhatsThis(picHelp); }); // picHelp_Click
    connect(ComboTermList, &QComboBox::currentIndexChanged, this, [this] { enableTermButtons(); });
}

void frmSelectCourseSchedule::Form_Activate(const TermChooserParams &params)
{
    tempTermIDArray = params.tempTermIDArray;
    // Emptying and refilling the list moves its current row and so may already call
    // enableTermButtons, still with the previous showing's m_termButtonsAllowed.
    ComboTermList->clear();
    ComboTermList->addItems(params.ComboTermList);
    ComboTermList->setCurrentIndex(params.selectedRow);
    CheckBoxBasedOnTerm->setChecked(false);
    // Both permissions are needed for either button: with Edit allowed and Make Active not, this
    // is false and both end up disabled.
    m_termButtonsAllowed = params.ButtonEditEnabled && params.ButtonActiveEnabled;
    ButtonEdit->setEnabled(params.ButtonEditEnabled);
    ButtonActive->setEnabled(params.ButtonActiveEnabled);
    // Settles the buttons with the new flag. The row signal cannot be relied on for this, as
    // setting the row that is already current sends none.
    enableTermButtons();
    // Every opening starts on the list, whichever button closed it last.
    ComboTermList->setFocus();

    CloseOK = true;
    // The term editor starts out cancelled, but this one does not: result() returns a value unless
    // Cancelled has been set, even if no button was pressed.
    Cancelled = false;
    NewCourse = false;
    MakeActive = false;
}

void frmSelectCourseSchedule::enableTermButtons()
{
    // Without a chosen row (an active term the list does not hold) Make
    // Active and Edit would have no term to work on.
    const bool chosen = m_termButtonsAllowed && ComboTermList->currentIndex() >= 0;
    ButtonEdit->setEnabled(chosen);
    ButtonActive->setEnabled(chosen);
}

// With MakeActive and NewCourse both false the answer means Edit. For a new term the row may be -1
// and the text empty, since New Term needs no chosen row.
std::optional<TermChooserResult> frmSelectCourseSchedule::result() const
{
    if (Cancelled)
        return std::nullopt;
    TermChooserResult r;
    r.MakeActive = MakeActive;
    r.NewCourse = NewCourse;
    r.selectedRow = ComboTermList->currentIndex();
    r.selectedText = ComboTermList->currentText();
    r.CheckBoxBasedOnTerm = CheckBoxBasedOnTerm->isChecked();
    return r;
}

void frmSelectCourseSchedule::ButtonActive_Click()
{
    // Set before hiding, so the flag is in place when the caller reads the result.
    MakeActive = true;
    hideAccepted();
}

void frmSelectCourseSchedule::ButtonEdit_Click()
{
    NewCourse = false;
    hideAccepted();
}

void frmSelectCourseSchedule::ButtonNew_Click()
{
    NewCourse = true;
    hideAccepted();
}

// Cancel, Escape and the close box are the editor's: with no edit to lose,
// its Cancel asks nothing and is the chooser's CancelSelection.
