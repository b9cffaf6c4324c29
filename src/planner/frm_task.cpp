/*
 * Builds and runs the task editor, a dialog of one fixed size that takes a TaskParams block and
 * gives back a TaskResult. The constructor places the controls from one table, connects them,
 * fills the lists and then shows the parameters, after which the changed flag is cleared. The
 * deadline has two parts, a tick box and tempTaskDate: picking a date sets both, while unticking
 * keeps the date. OK checks the shown values before handing them on; a confirmed Delete hands them
 * on unchecked, with the description replaced by the deleted mark and the task set to done.
 */
#include "frm_task.h"

#include "access/accessible_controls.h"
#include "date_box.h"
#include "editor_controls.h"
#include "input/input_modality.h"
#include "input/typing_limits.h"
#include "look/color_literal.h"
#include "look/drawing_surface.h"
#include "look/fixed_colors.h"
#include "named_colors.h"
#include "planner_glyphs.h"
#include "popup_date_picker.h"
#include "record_store.h"
#include "values/clock.h"
#include "values/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// clang-format off
constexpr Placement kTaskPlacements[] = {
    {"LabelDeadline", 600, 120, 2895, 225},
    {"CheckBoxDeadline", 270, 390, 255, 255},
    {"TextboxTaskDate", 600, 360, 2895, 315},
    {"LabelDescription", 270, 840, 3225, 225},
    {"TextBoxDescription", 270, 1080, 3225, 315},
    {"LabelDoneBG", 270, 1620, 1335, 495},
    {"CheckBoxDone", 390, 1710, 1095, 315},
    {"LabelType", 3840, 120, 2475, 225},
    {"ComboType", 3840, 360, 2475, 315},
    {"LabelDifficulty", 3840, 840, 2475, 225},
    {"ComboPriority", 3840, 1080, 2475, 315},
    {"LabelRemind", 3840, 1560, 2475, 225},
    {"ComboRemindMe", 3840, 1800, 2475, 315},
    {"LabelNotes", 270, 2280, 6045, 225},
    {"TextBoxNotes", 270, 2520, 6045, 1860},
    {"picHelp", 270, 4620, 375, 375},
    {"ButtonShare", 900, 4620, 1095, 375},
    {"ButtonDelete", 2400, 4620, 1095, 375},
    {"ButtonCancel", 4020, 4620, 1095, 375},
    {"ButtonOK", 5220, 4620, 1095, 375},
};
// clang-format on
constexpr int kTaskDesignWidth = 6585;
// The bottom row ends at 4620 + 375 = 4995, which leaves 240 twips. Across, the right-hand column
// ends at 3840 + 2475 = 6315, and the width of 6585 leaves 270, the same as the left margin.
constexpr int kDesignHeight = 5235;

const QColor kFormBack(90, 108, 139);
// The back of the done area until the Done box is first toggled. A task opened as not done keeps
// this colour, because its box does not change while the dialog is filled.
const QColor kDoneStart(192, 0, 0);

// Context help topics.
constexpr ControlHelpTopic kTaskHelpTopics[] = {
    {"ButtonCancel", 601},      {"ButtonDelete", 602},  {"ButtonOK", 603},      {"ButtonShare", 604},
    {"CheckBoxDone", 606},      {"ComboPriority", 607}, {"ComboRemindMe", 608}, {"TextboxTaskDate", 610},
    {"picButtonTaskDate", 610}, {"ComboType", 611},     {"picHelp", 612},       {"TextBoxDescription", 620},
    {"TextBoxNotes", 621},
};

// Serves widgets that need nothing but a parent; the name must have an entry in kTaskPlacements.
// The date box and the notes box take further arguments and are therefore built and placed in the
// constructor.
template <class W> W *make(QWidget *form, const char *name)
{
    return placed(new W(form), FrmTask::placements(), name);
}

QLabel *makeLabel(QWidget *form, const char *name, const QString &caption)
{
    QLabel *label = make<QLabel>(form, name);
    label->setText(caption);
    // Fixed to white because the form's dark back is fixed too; a text colour from the desktop
    // theme could be unreadable on it.
    setFixedTextColor(label, Qt::white);
    return label;
}

QComboBox *makeList(QWidget *form, const char *name)
{
    QComboBox *box = make<QComboBox>(form, name);
    // In a list that cannot be typed into, setCurrentText selects a matching entry and does
    // nothing for an unknown text. This is why stored values go through listEntryOrFirst first.
    box->setEditable(false);
    box->setMaxVisibleItems(12);
    return box;
}

} // namespace

std::span<const Placement> FrmTask::placements()
{
    return kTaskPlacements;
}
QSize FrmTask::designSize()
{
    return QSize(twips::toPixels(kTaskDesignWidth), twips::toPixels(kDesignHeight));
}

FrmTask::FrmTask(const TaskParams &params, QWidget *parent)
    : ResultEditorDialog(parent, QStringLiteral("FrmTask"), kFormBack)
{
    setFixedSize(designSize());

    LabelDeadline = makeLabel(this, "LabelDeadline", QStringLiteral("No Date Set"));
    CheckBoxDeadline = make<QCheckBox>(this, "CheckBoxDeadline");
    // The deadline's date box drops the picker just below itself.
    datePicker = new PopupDatePicker(this);
    TextboxTaskDate = placed(new DateBox(*datePicker, this), placements(), "TextboxTaskDate");
    TextboxTaskDate->setNames(QStringLiteral("TextboxTaskDate"), QStringLiteral("picButtonTaskDate"));
    // Left 600 and 360 + 315 = 675, the lower left corner of TextboxTaskDate in the table. The
    // numbers are written out, so they must follow when that entry moves.
    TextboxTaskDate->setDropPosition(QPoint(600, 675));
    picButtonTaskDate = TextboxTaskDate->button();

    LabelDescription = makeLabel(this, "LabelDescription", QStringLiteral("Description"));
    TextBoxDescription = make<QLineEdit>(this, "TextBoxDescription");
    limitTyping(TextBoxDescription, kTaskDescriptionTyped);

    // Made before CheckBoxDone because later siblings lie on top in Qt. The label is the coloured
    // area around the box: it spans 270 to 1605 across, and the box lies within it from 390 to
    // 1485.
    LabelDoneBG = makeLabel(this, "LabelDoneBG", QString());
    CheckBoxDone = make<QCheckBox>(this, "CheckBoxDone");
    CheckBoxDone->setText(QStringLiteral("Done"));
    // Colours the label and the check box together, so both have to exist by now.
    showDone(kDoneStart);

    LabelType = makeLabel(this, "LabelType", QStringLiteral("Type"));
    ComboType = makeList(this, "ComboType");
    LabelDifficulty = makeLabel(this, "LabelDifficulty", QStringLiteral("Priority"));
    ComboPriority = makeList(this, "ComboPriority");
    LabelRemind = makeLabel(this, "LabelRemind", QStringLiteral("Advance Notice"));
    ComboRemindMe = makeList(this, "ComboRemindMe");

    LabelNotes = makeLabel(this, "LabelNotes", QStringLiteral("Notes"));
    TextBoxNotes = placed(new NotesBox(kTaskNotesWidth, this), placements(), "TextBoxNotes");
    // Lets Tab leave the notes for the help button instead of typing a tab character.
    TextBoxNotes->setTabChangesFocus(true);

    picHelp = make<DrawingSurface>(this, "picHelp");
    // Needs the size that placing has just given to picHelp.
    picHelp->setPicture(plannerglyph::helpButton(picHelp->size()));
    picHelp->makeButton(QStringLiteral("Help"));
    ButtonShare = make<QPushButton>(this, "ButtonShare");
    ButtonDelete = make<QPushButton>(this, "ButtonDelete");
    ButtonDelete->setText(QStringLiteral("Delete"));
    ButtonCancel = make<QPushButton>(this, "ButtonCancel");
    ButtonCancel->setText(QStringLiteral("Cancel"));
    ButtonOK = make<QPushButton>(this, "ButtonOK");
    ButtonOK->setText(QStringLiteral("OK"));
    // In a dialog, Qt makes push buttons auto-default, and Enter in a text field could then press
    // one of them. Turning this off keeps Enter from sharing, deleting or closing by accident.
    for (QPushButton *b : {ButtonShare, ButtonDelete, ButtonCancel, ButtonOK})
        b->setAutoDefault(false);

    // Names for a screen reader from the captions above the boxes; the
    // date's caption follows the deadline tick (showDeadline).
    const std::pair<QWidget *, QLabel *> captions[] = {{TextBoxDescription, LabelDescription},
                                                       {ComboType, LabelType},
                                                       {ComboPriority, LabelDifficulty},
                                                       {ComboRemindMe, LabelRemind},
                                                       {TextBoxNotes, LabelNotes}};
    // The date box is not in this list, since showDeadline names it.
    for (const auto &[field, label] : captions)
        nameByLabel(field, label);
    // The tick box has no text of its own, so a screen reader needs this name.
    CheckBoxDeadline->setAccessibleName(QStringLiteral("Set a Date"));

    // Tab order: as the form reads, left to right and down, then the buttons.
    setTabChain({CheckBoxDeadline, TextboxTaskDate, ComboType, TextBoxDescription, ComboPriority, CheckBoxDone,
                 ComboRemindMe, TextBoxNotes, picHelp, ButtonShare, ButtonDelete, ButtonCancel, ButtonOK});

    // Every edit counts; the box handlers also run when the dialog itself
    // changes a value, as the filling below does before the flags are cleared.
    connect(TextBoxDescription, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(TextBoxNotes, &QPlainTextEdit::textChanged, this, [this] { markChanged(); });
    // The advance notice counts as an edit here, unlike in the event editor.
    for (QComboBox *box : {ComboType, ComboPriority, ComboRemindMe})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { markChanged(); });
    // toggled fires when the state really changes, by hand or by code. Setting a box to the state
    // it already has runs no handler, so the code below calls showDeadline itself where that
    // matters.
    connect(CheckBoxDeadline, &QCheckBox::toggled, this, [this] { CheckBoxDeadline_Click(); });
    connect(CheckBoxDone, &QCheckBox::toggled, this, [this] { CheckBoxDone_Click(); });
    connect(TextboxTaskDate, &DateBox::datePicked, this, [this](QDate picked) { TaskDatePicked(picked); });
    connect(picHelp, &DrawingSurface::clicked, this, [this] { picHelp_Click(); });
    connect(picHelp, &DrawingSurface::activated, this, [this] { picHelp_Click(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOK_Click(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancel_Click(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDelete_Click(); });
    connectShare(ButtonShare);

    Form_Load();
    Form_Activate(params);
}

FrmTask::~FrmTask() = default;

// Has to run before Form_Activate, which selects entries in these lists. Adding the first entries
// to an empty list already selects one, so this too sets the changed flag that is cleared later.
void FrmTask::Form_Load()
{
    ComboRemindMe->addItems(taskReminders());
    ComboPriority->addItems(taskPriorities());
    ComboType->addItems(taskTypes());
    setHelpTopics(this, kTaskHelpTopics);
}

// Shows a blank or a stored task. The handlers are already connected, so the filling runs them;
// clearFlags comes after it so that an untouched dialog does not count as edited.
void FrmTask::Form_Activate(const TaskParams &params)
{
    EditMode = params.EditMode;
    if (EditMode == DialogMode::New) {
        setWindowTitle(QStringLiteral("Brindlecove - New Task"));
        TextBoxDescription->clear();
        TextBoxNotes->clear();
        CheckBoxDone->setChecked(false);
        ButtonDelete->setEnabled(false);
        ComboPriority->setCurrentIndex(0);
        ComboRemindMe->setCurrentIndex(0);
        ComboType->setCurrentIndex(0);
        // A new task has a date ready from the start, though the deadline is off; ticking the box
        // then brings that date into use.
        setTaskDate(params.ClickedDate.isValid() ? params.ClickedDate : Clock::instance().today());
        CheckBoxDeadline->setChecked(false);
        // Called directly because the box was already unticked, so setChecked sent no signal and
        // the date box would not yet show its unused state.
        showDeadline(false);
    } else if (EditMode == DialogMode::Edit) {
        setWindowTitle(QStringLiteral("Brindlecove - Edit Task"));
        TextBoxDescription->setText(lineForBox(params.tempTaskDescription));
        TextBoxNotes->setPlainText(notesForBox(params.tempTaskNotes));
        // For a task stored as done, this change runs CheckBoxDone_Click, which recolours the
        // area; otherwise the starting colour stays.
        CheckBoxDone->setChecked(encoding::isTrue(params.tempTaskDone));
        ButtonDelete->setEnabled(true);
        // A stored value outside a list (a damaged record) shows the list's
        // first entry, "None".
        ComboPriority->setCurrentText(listEntryOrFirst(taskPriorities(), params.tempTaskPriority));
        ComboType->setCurrentText(listEntryOrFirst(taskTypes(), params.tempTaskType));
        ComboRemindMe->setCurrentText(listEntryOrFirst(taskReminders(), params.tempTaskReminder));
        // The date is set whether or not a deadline exists. An invalid one is replaced by today,
        // so the box has something to show once the deadline is ticked.
        setTaskDate(params.tempTaskDate.isValid() ? params.tempTaskDate : Clock::instance().today());
        CheckBoxDeadline->setChecked(encoding::isTrue(params.tempTaskDateExists));
        showDeadline(CheckBoxDeadline->isChecked());
    }
    ButtonShare->setText(QStringLiteral("Share"));

    TextBoxDescription->setFocus(Qt::OtherFocusReason);
    clearFlags();
    datePicker->SetCalendarDayHeaders();
    datePicker->HideCalendar();
}

// Reads the task from the controls as they stand now, without checking it. ButtonOK_Click
// validates the result, while Delete passes it on directly.
TaskResult FrmTask::shownTask() const
{
    TaskResult r;
    r.TextBoxDescription = TextBoxDescription->text();
    r.CheckBoxDeadline = CheckBoxDeadline->isChecked();
    // Given even when the deadline is off; CheckBoxDeadline in the result tells whether the date
    // counts.
    r.tempTaskDate = tempTaskDate;
    r.ComboType = ComboType->currentText();
    r.ComboPriority = ComboPriority->currentText();
    r.CheckBoxDone = CheckBoxDone->isChecked();
    r.TextBoxNotes = notesForRecord(typedNotes(TextBoxNotes));
    r.ComboRemindMe = ComboRemindMe->currentText();
    return r;
}

// ---------------------------------------------------------------------------
// Deadline, done state and the date picker

void FrmTask::showDeadline(bool deadline)
{
    // Changes how the date box looks and is described, but not tempTaskDate, so a date survives
    // unticking and ticking again.
    showDateInUse(TextboxTaskDate, deadline);
    LabelDeadline->setText(deadline ? QStringLiteral("Date") : QStringLiteral("No Date Set"));
    // The caption tells the state; the box is named by what it holds, and
    // described by the state. The caption is no label of it: a reader says
    // a field's label before its name.
    TextboxTaskDate->setAccessibleName(QStringLiteral("Date"));
    const QString description =
        deadline ? DateBox::keyHint() : QStringLiteral("No date set. ") + DateBox::keyHint();
    // A pick can lead here twice, through the tick box and directly. Setting the text just when it
    // differs spares a screen reader a second notice of the same description.
    if (TextboxTaskDate->accessibleDescription() != description)
        TextboxTaskDate->setAccessibleDescription(description);
}

void FrmTask::CheckBoxDeadline_Click()
{
    // The tick is an edit in its own right, even though the date itself stays the same.
    markChanged();
    // The date stays in the box either way.
    showDeadline(CheckBoxDeadline->isChecked());
}

void FrmTask::showDone(const QColor &back)
{
    // A check box fills its back in the button colour; its tick box (the
    // base colour) follows the desktop.
    for (QWidget *w : {static_cast<QWidget *>(CheckBoxDone), static_cast<QWidget *>(LabelDoneBG)})
        setFixedColors(w, back, Qt::white, BackRoles(BackRole::Window) | BackRole::Button);
}

void FrmTask::CheckBoxDone_Click()
{
    // Ticked gives the table's Green and unticked its Sienna, so a task that is ticked and
    // unticked again does not return to kDoneStart.
    showDone(colorFromValue(NamedColorTable::backColorValue(CheckBoxDone->isChecked() ? QStringLiteral("Green")
                                                                  : QStringLiteral("Sienna"))));
    markChanged();
}

// Changes the stored date and the box together, without marking an edit. That lets Form_Activate
// use it too; TaskDatePicked does its own marking.
void FrmTask::setTaskDate(QDate date)
{
    tempTaskDate = date;
    TextboxTaskDate->setDate(date);
}

// Choosing a day also sets the deadline, so the user need not tick the box first.
void FrmTask::TaskDatePicked(QDate picked)
{
    markChanged();
    setTaskDate(picked);
    CheckBoxDeadline->setChecked(true); // runs CheckBoxDeadline_Click when it was unticked
    // Needed when the deadline was already ticked, since setChecked then sends no signal.
    showDeadline(true);
}

void FrmTask::picHelp_Click()
{
    askWhatsThis(picHelp);
}

// ---------------------------------------------------------------------------
// OK, Cancel, Delete and the close box

void FrmTask::ButtonOK_Click()
{
    // One snapshot serves both the check and the result, so what is handed on is what was
    // validated.
    const TaskResult shown = shownTask();
    // On a problem the dialog reports it and stays open with the entries kept.
    if (const std::optional<FieldProblem> problem = ValidateTask(shown)) {
        reportProblem(this, *problem, MessageIcon::Information);
        return;
    }
    acceptWith(shown);
}

QString FrmTask::cancelQuestion() const
{
    // The question depends on the mode, as cancelling drops a whole new task in one case and
    // changes to a stored one in the other.
    return EditMode == DialogMode::New ? taskmsg::kCancelNew : taskmsg::kCancelEdit;
}

void FrmTask::ButtonDelete_Click()
{
    askYesNo(kProgramTitle, taskmsg::kConfirmDelete, [this] {
        // Both changes are made in the controls because shownTask reads its values from there.
        // ValidateTask is not run on this path.
        TextBoxDescription->setText(kDeletedRecordMark);
        // The deleted task is handed on as done, whatever its state was before.
        CheckBoxDone->setChecked(true);
        acceptWith(shownTask());
    });
}
