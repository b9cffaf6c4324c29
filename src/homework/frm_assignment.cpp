/*
 * Builds the assignment editor and fills it for a new or a stored assignment. Controls are placed
 * by name from one table in twips, in a window that switches between two fixed heights. The
 * constructor creates the controls, loads the fixed lists once and then activates the dialog,
 * which sets the size, fills in the values with signals blocked and finally runs the Done rule by
 * hand. The steps depend on each other: lists must be filled before an entry can be selected, and
 * sessions must be loaded before Done is judged.
 */
#include "frm_assignment.h"

#include "access/accessible_controls.h"
#include "access/accessible_surface.h"
#include "date_box.h"
#include "input/typing_limits.h"
#include "look/drawing_surface.h"
#include "look/fixed_colors.h"
#include "popup_date_picker.h"
#include "record_store.h"
#include "values/clock.h"
#include "values/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <memory>
#include <vector>

namespace {

// The compact dialog shows the rows down to the buttons; the expanded one
// adds, below Line1, the Done box, grade, weight and study sessions.
constexpr Placement kAssignmentPlacements[] = {
    {"LabelDue", 240, 120, 2895, 225},
    {"TextboxDateDue", 240, 360, 2895, 315},
    {"LabelClass", 3240, 120, 2760, 225},
    {"ComboClassNameList", 3240, 360, 2760, 315},
    {"LabelType", 240, 780, 1380, 225},
    {"ComboTypeList", 240, 1020, 1380, 315},
    {"LabelDifficulty", 1700, 780, 1380, 225},
    {"ComboDifficulty", 1700, 1020, 1380, 315},
    {"LabelET", 3160, 780, 1380, 225},
    {"ComboEstTime", 3160, 1020, 1380, 315},
    {"LabelRemind", 4620, 780, 1380, 225},
    {"ComboRemindMe", 4620, 1020, 1380, 315},
    {"LabelDescription", 240, 1440, 5760, 225},
    {"TextBoxDescription", 240, 1680, 5760, 315},
    {"LabelNotes", 240, 2100, 5760, 225},
    {"TextBoxNotes", 240, 2340, 5760, 1095},
    {"picHelp", 240, 3600, 375, 375},
    {"LabelViewSessions", 720, 3660, 1800, 255},
    {"ButtonShare", 2580, 3600, 810, 375},
    {"ButtonDelete", 3450, 3600, 810, 375},
    {"ButtonCancel", 4320, 3600, 810, 375},
    {"ButtonOK", 5190, 3600, 810, 375},
    // The expanded area.
    {"Line1", 120, 4140, 6000, 30},
    {"Label13", 240, 4260, 2640, 240},
    {"LabelDoneBG", 240, 4560, 1260, 525},
    {"CheckBoxDone", 360, 4665, 1020, 315},
    {"Label8", 1620, 4560, 660, 225},
    {"ComboGrade", 1620, 4800, 660, 315},
    {"Label9", 2340, 4560, 720, 225},
    {"ComboWeight", 2340, 4800, 660, 315},
    {"Label6", 3120, 4305, 1620, 225},
    {"TextBoxTotalTime", 4860, 4260, 1020, 315},
    {"Label7", 3120, 4680, 1620, 225},
    {"TextBoxTimeLeft", 4860, 4635, 1020, 315},
    {"Label11", 240, 5040, 1260, 225},
    {"ComboSessionLength", 240, 5280, 1260, 315},
    {"Label12", 3120, 5040, 2775, 225},
    {"TextboxSessionDate", 3120, 5280, 2775, 315},
    {"LabelStudySessions", 240, 5730, 2880, 240},
    {"ButtonSessionAdd", 4740, 5670, 570, 315},
    {"ButtonSessionDelete", 5370, 5670, 630, 315},
    {"ListBoxStudySessions", 240, 6045, 5760, 840},
};

// The dialog is 6360 twips wide, 4650 high compact and 7425 expanded, its
// frame and caption included; these are its client sizes.
constexpr int kAssignmentClientWidth = 6360 - 120;
// 4650 - 465 = 4185 twips, which leaves room below the button row ending at 3600 + 375 = 3975.
constexpr int kCompactClientHeight = 4650 - 465;
// 7425 - 465 = 6960 twips, just past the session list, which ends at 6045 + 840 = 6885. A row
// added below it needs a larger value here.
constexpr int kExpandedClientHeight = 7425 - 465;

const QColor kFormBack(90, 108, 139);

// Context help topics.
constexpr ControlHelpTopic kAssignmentHelpTopics[] = {
    {"ButtonCancel", 201},        {"ButtonDelete", 202},         {"ButtonOK", 203},
    {"ButtonSessionAdd", 204},    {"ButtonSessionDelete", 205},  {"ButtonShare", 206},
    {"CheckBoxDone", 207},        {"ComboClassNameList", 208},   {"ComboDifficulty", 209},
    {"ComboEstTime", 210},        {"ComboGrade", 211},           {"ComboRemindMe", 212},
    {"ComboSessionLength", 213},  {"ComboTypeList", 214},        {"ComboWeight", 215},
    {"TextboxDateDue", 216},      {"picButtonDateDue", 216},     {"TextboxSessionDate", 217},
    {"picButtonSessionDate", 217}, {"picHelp", 218},             {"ListBoxStudySessions", 230},
    {"TextBoxDescription", 231},  {"TextBoxNotes", 232},         {"TextBoxTimeLeft", 233},
    {"TextBoxTotalTime", 234},
};

// findText gives -1 for a text that is not in the list, and the box then shows nothing selected.
// Callers therefore pass a default or a value already checked against the list.
void selectText(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

} // namespace

std::span<const Placement> frmAssignment::placements() { return kAssignmentPlacements; }
QSize frmAssignment::compactSize()
{
    return QSize(twips::toPixels(kAssignmentClientWidth), twips::toPixels(kCompactClientHeight));
}
QSize frmAssignment::expandedSize()
{
    return QSize(twips::toPixels(kAssignmentClientWidth), twips::toPixels(kExpandedClientHeight));
}

// The order matters. Form_Load uses controls of the session area, so both create steps come first,
// and Form_Activate selects entries from the lists Form_Load has filled.
frmAssignment::frmAssignment(const AssignmentParams &params, QWidget *parent)
    : ResultEditorDialog(parent, QStringLiteral("frmAssignment"), kFormBack)
{
    createControls();
    createSessionArea();
    Form_Load();
    Form_Activate(params);
}

frmAssignment::~frmAssignment() = default;

QLabel *frmAssignment::makeLabel(const char *name, const QString &caption)
{
    QLabel *l = placed(new QLabel(caption, this), kAssignmentPlacements, name);
    setFixedTextColor(l, Qt::white);
    return l;
}

QComboBox *frmAssignment::makeList(const char *name)
{
    QComboBox *box = placed(new QComboBox(this), kAssignmentPlacements, name);
    // Nothing can be typed, so a box holds one of its entries or, at index -1, none.
    box->setEditable(false);
    box->setMaxVisibleItems(12);
    return box;
}

QPushButton *frmAssignment::makeButton(const char *name, const QString &caption)
{
    QPushButton *b = placed(new QPushButton(caption, this), kAssignmentPlacements, name);
    // Qt makes push buttons in a dialog auto-default unless told otherwise, and Enter could then
    // press one of them while the student is in another field.
    b->setAutoDefault(false);
    return b;
}

void frmAssignment::createControls()
{
    auto label = [this](const char *name, const QString &caption) { return makeLabel(name, caption); };
    auto list = [this](const char *name) { return makeList(name); };
    auto button = [this](const char *name, const QString &caption) { return makeButton(name, caption); };

    // Comes first because the DateBox below is constructed with a reference to it.
    datePicker = new PopupDatePicker(this);

    // Left without text here: the caption contains the term's name, which Form_Activate supplies.
    LabelClass = label("LabelClass", QString());
    ComboClassNameList = list("ComboClassNameList");
    LabelDue = label("LabelDue", QStringLiteral("Due Date"));
    TextboxDateDue = placed(new DateBox(*datePicker, this), kAssignmentPlacements, "TextboxDateDue");
    TextboxDateDue->setNames(QStringLiteral("TextboxDateDue"), QStringLiteral("picButtonDateDue"));
    // The due date's picker drops just below the box.
    const Placement &due = *findPlacement(kAssignmentPlacements, "TextboxDateDue");
    // In the table's twips: left 240 and top 360 + 315 = 675, so moving the box in the table moves
    // the picker too.
    TextboxDateDue->setDropPosition(QPoint(due.left, due.top + due.height));
    picButtonDateDue = TextboxDateDue->button();
    LabelType = label("LabelType", QStringLiteral("Type"));
    ComboTypeList = list("ComboTypeList");
    LabelDifficulty = label("LabelDifficulty", QStringLiteral("Difficulty"));
    ComboDifficulty = list("ComboDifficulty");
    LabelET = label("LabelET", QStringLiteral("Estimated Time"));
    ComboEstTime = list("ComboEstTime");
    LabelRemind = label("LabelRemind", QStringLiteral("Advance Notice"));
    ComboRemindMe = list("ComboRemindMe");
    LabelDescription = label("LabelDescription", QStringLiteral("Description"));
    TextBoxDescription = placed(new QLineEdit(this), kAssignmentPlacements, "TextBoxDescription");
    limitTyping(TextBoxDescription, kAssignmentDescriptionWidth);
    LabelNotes = label("LabelNotes", QStringLiteral("Notes"));
    TextBoxNotes = placed(new NotesBox(kAssignmentNotesWidth, this), kAssignmentPlacements, "TextBoxNotes");
    // Without this, Tab would be typed into the notes and keyboard users could not move on to the
    // buttons.
    TextBoxNotes->setTabChangesFocus(true);

    picHelp = button("picHelp", QStringLiteral("?"));
    LabelViewSessions = label("LabelViewSessions", QStringLiteral("Show Study Sessions"));
    QFont link = LabelViewSessions->font();
    link.setUnderline(true);
    LabelViewSessions->setFont(link);
    LabelViewSessions->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches the label's events itself, and
    // KeyClick is given the same action.
    LabelViewSessions->installEventFilter(this);
    KeyClick::attach(LabelViewSessions, [this] { LabelViewSessions_Click(); });
    // The caption is a bare "?", which tells a screen reader's user little.
    picHelp->setAccessibleName(QStringLiteral("Help"));
    ButtonShare = button("ButtonShare", QStringLiteral("Share"));
    ButtonDelete = button("ButtonDelete", QStringLiteral("Delete"));
    ButtonCancel = button("ButtonCancel", QStringLiteral("Cancel"));
    ButtonOK = button("ButtonOK", QStringLiteral("OK"));

    // Every edit counts. The dialog's own filling blocks these signals and
    // runs what it needs of the handlers itself.
    connect(TextBoxDescription, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(TextBoxNotes, &QPlainTextEdit::textChanged, this, [this] { markChanged(); });
    // The estimated time is not in this list because its change has a handler of its own,
    // connected next.
    for (QComboBox *box : {ComboClassNameList, ComboTypeList, ComboDifficulty, ComboRemindMe})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { markChanged(); });
    connect(ComboEstTime, &QComboBox::currentIndexChanged, this, [this] { ComboEstTime_Click(); });
    connect(TextboxDateDue, &DateBox::datePicked, this, &frmAssignment::DateDuePicked);
    connect(picHelp, &QPushButton::clicked, this, [this] { picHelp_Click(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOK_Click(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancel_Click(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDelete_Click(); });
    connectShare(ButtonShare);
}

void frmAssignment::Form_Load()
{
    // These lists do not depend on the assignment, so they are filled once; the classes wait for
    // the term in Form_Activate. Qt selects the first entry when an empty box gets items, and no
    // signals are blocked yet, so the handlers connected in createControls already run here.
    ComboTypeList->addItems(assignmentTypes());
    ComboDifficulty->addItems(assignmentDifficulties());
    ComboGrade->addItems(assignmentGrades());
    ComboWeight->addItems(assignmentWeights());
    ComboEstTime->addItems(assignmentEstTimes());
    ComboSessionLength->addItems(studySessionLengths());
    ComboRemindMe->addItems(assignmentReminders());
    LabelStudySessions->setFont(designFont(QStringLiteral("MS Sans Serif"), 9, true));
    setHelpTopics(this, kAssignmentHelpTopics);

    // Names for a screen reader from the captions above the boxes.
    const std::pair<QWidget *, QLabel *> captions[] = {
        {TextboxDateDue, LabelDue},         {ComboTypeList, LabelType},      {ComboDifficulty, LabelDifficulty},
        {ComboEstTime, LabelET},            {ComboRemindMe, LabelRemind},    {TextBoxDescription, LabelDescription},
        {TextBoxNotes, LabelNotes},         {ComboGrade, Label8},            {ComboWeight, Label9},
        {TextBoxTotalTime, Label6},         {TextBoxTimeLeft, Label7},       {ComboSessionLength, Label11},
        {TextboxSessionDate, Label12},      {ListBoxStudySessions, LabelStudySessions}};
    // The class box is missing from the pairs on purpose: Form_Activate gives it a name of its
    // own.
    for (const auto &[field, label] : captions)
        nameByLabel(field, label);

    // Tab order: as the form reads, left to right and down; the study
    // sessions below the buttons.
    setTabChain({TextboxDateDue, ComboClassNameList, ComboTypeList, ComboDifficulty, ComboEstTime, ComboRemindMe,
                 TextBoxDescription, TextBoxNotes, picHelp, LabelViewSessions, ButtonShare, ButtonDelete,
                 ButtonCancel, ButtonOK, CheckBoxDone, ComboGrade, ComboWeight, ComboSessionLength,
                 TextboxSessionDate, ButtonSessionAdd, ButtonSessionDelete, ListBoxStudySessions});
    // A click beside an open picker has always left the focus in Class.
    datePicker->setFocusAfterClickBeside(ComboClassNameList);
}

void frmAssignment::Form_Activate(const AssignmentParams &params)
{
    // The size the caller asked for; FormSmall then tells the state.
    showExpanded(!params.FormSmall);
    LabelClass->setText(QStringLiteral(" Classes ") + params.ActiveTermName);
    // The caption names the term whose classes the box lists; the box holds
    // one class: it is named "Class", and the caption is no label of it (a
    // reader says a field's label before its name).
    ComboClassNameList->setAccessibleName(QStringLiteral("Class"));

    // The controls are set with their signals held back; what their handlers
    // would do (the Done rule, the study times) runs explicitly below.
    std::vector<std::unique_ptr<QSignalBlocker>> held;
    // Each blocker holds back its control's signals for as long as it exists. The vector keeps
    // them all until held.clear(), past the end of this loop.
    for (QObject *control : std::initializer_list<QObject *>{
             ComboClassNameList, ComboTypeList, ComboDifficulty, ComboEstTime, ComboRemindMe, ComboGrade,
             ComboWeight, ComboSessionLength, TextBoxDescription, TextBoxNotes, CheckBoxDone, ListBoxStudySessions})
        held.push_back(std::make_unique<QSignalBlocker>(control));

    EditMode = params.EditMode;
    if (EditMode == DialogMode::New)
        activateNew(params);
    else if (EditMode == DialogMode::Edit)
        activateEdit(params);
    ButtonShare->setText(QStringLiteral("Share"));
    // The session date starts at today in both modes; the stored sessions' dates are in
    // tempStudySessions. Field and box are set together so that they agree.
    tempStudySessionDate = Clock::instance().today();
    TextboxSessionDate->setDate(tempStudySessionDate);
    held.clear();

    // Only an edit can arrive here with Done checked, as activateNew unchecks it. The box was set
    // with its signals held back, so the handler is called directly, after the sessions have been
    // loaded.
    if (EditMode == DialogMode::Edit && CheckBoxDone->isChecked())
        CheckBoxDone_Click(); // refuses Done without sessions, with its message
    else
        doneRule();

    ComboClassNameList->setFocus(Qt::OtherFocusReason);
    // Runs after the filling and the handler calls, so that opening the dialog does not count as a
    // change by the student.
    clearFlags();
    datePicker->SetCalendarDayHeaders();
    datePicker->HideCalendar();
}

void frmAssignment::activateNew(const AssignmentParams &params)
{
    setWindowTitle(QStringLiteral("Brindlecove - New Assignment"));
    tempStudySessions = StudySessionArrays{};
    TextBoxDescription->clear();
    TextBoxNotes->clear();
    CheckBoxDone->setChecked(false);
    // Nothing is stored yet that could be deleted.
    ButtonDelete->setEnabled(false);
    selectText(ComboGrade, kNoGrade);
    selectText(ComboWeight, kDefaultWeight);
    // The first type is "Assignment" and the first reminder "1 Day"; like the other choices made
    // here they equal the defaults in AssignmentResult.
    ComboTypeList->setCurrentIndex(0);
    selectText(ComboDifficulty, QStringLiteral("Average"));
    ComboRemindMe->setCurrentIndex(0);
    selectText(ComboSessionLength, kDefaultSessionLength);
    selectText(ComboEstTime, kDefaultEstTime);
    ButtonSessionDelete->setEnabled(false);
    ListBoxStudySessions->clear();
    // False fits the starting values: no sessions against an estimate of 30 minutes leaves 30, and
    // the flag is for 0 or less.
    UpdateEstimateFlag = false;
    ComboClassNameList->clear();
    // The rows must stay in the order of tempClassNameArray, because the caller turns the chosen
    // position back into a class ID.
    ComboClassNameList->addItems(linesForBox(params.tempClassNameArray));
    // Needed after addItems, which would otherwise leave the first class selected without the
    // student having chosen it.
    ComboClassNameList->setCurrentIndex(-1); // the student picks the class
    setDueDate(params.ClickedDate.isValid() ? params.ClickedDate : Clock::instance().today());
}

void frmAssignment::activateEdit(const AssignmentParams &params)
{
    setWindowTitle(QStringLiteral("Brindlecove - Edit Assignment"));
    ButtonSessionDelete->setEnabled(false);
    // Must come before fillSessionList, which gets no argument and works from the dialog's own
    // copy.
    tempStudySessions = params.sessions;
    fillSessionList();
    TextBoxDescription->setText(lineForBox(params.tempAssignmentDescription));
    TextBoxNotes->setPlainText(notesForBox(params.tempAssignmentNotes));
    ButtonDelete->setEnabled(true);
    DeleteFlag = false;
    selectText(ComboGrade, normalisedGrade(params.tempAssignmentGrade));
    // The normalised value is an entry of the list, so the selection succeeds: a stored "42" is
    // shown as it is, a stored "150" becomes "5".
    selectText(ComboWeight, normalisedWeight(params.tempAssignmentWeight));
    // A stored value outside its list (a damaged record) shows what a new
    // assignment starts with.
    selectText(ComboTypeList, listEntry(assignmentTypes(), params.tempAssignmentType).value_or(assignmentTypes().first()));
    selectText(ComboDifficulty,
               listEntry(assignmentDifficulties(), params.tempAssignmentDifficulty).value_or(QStringLiteral("Average")));
    // The list runs in steps of five minutes, so a stored "00 : 07" has no entry and shows "00 :
    // 30".
    selectText(ComboEstTime, listEntry(assignmentEstTimes(), params.tempAssignmentEstTime).value_or(kDefaultEstTime));
    selectText(ComboSessionLength, kDefaultSessionLength);
    selectText(ComboRemindMe,
               listEntry(assignmentReminders(), params.tempAssignmentReminder).value_or(assignmentReminders().first()));
    // No Done rule runs at this point, because the box's signals are blocked; Form_Activate
    // applies it once everything is filled.
    CheckBoxDone->setChecked(encoding::isTrue(params.tempAssignmentDone));
    ComboClassNameList->clear();
    ComboClassNameList->addItems(linesForBox(params.tempClassNameArray));
    // A class no longer in the term shows none: the student picks one. The
    // row is found by the stored name, which no two classes share.
    ComboClassNameList->setCurrentIndex(int(params.tempClassNameArray.indexOf(params.tempAssignmentClassName)));
    setDueDate(params.tempAssignmentDate.isValid() ? params.tempAssignmentDate : Clock::instance().today());
}

// Keeps the field and the box in step; setting one alone would let the date shown differ from the
// date held.
void frmAssignment::setDueDate(QDate date)
{
    tempAssignmentDate = date;
    TextboxDateDue->setDate(date);
}

// Reads the state from the window itself, which works because showExpanded fixes the height to one
// of two values. It would fail if both sizes had the same height.
bool frmAssignment::isExpanded() const { return height() == expandedSize().height(); }

void frmAssignment::showExpanded(bool expanded)
{
    setFixedSize(expanded ? expandedSize() : compactSize());
    // The widgets are hidden as well as cut off by the smaller window; otherwise Tab could still
    // move the focus to controls nobody can see.
    for (QWidget *w : m_sessionArea)
        w->setVisible(expanded);
    LabelViewSessions->setText(expanded ? QStringLiteral("Hide Study Sessions") : QStringLiteral("Show Study Sessions"));
    // What a press showed or hid.
    tellShown(LabelViewSessions, QStringLiteral("Study sessions"), expanded);
    FormSmall = expanded;
    // An open calendar could belong to the session date, whose box has just been hidden.
    if (!expanded)
        datePicker->HideCalendar();
}
