// The event editor's controls: where they sit, how they look, their lists
// and help topics, and what each of them tells the editor.

#include "frm_event.h"

#include "access/accessible_controls.h"
#include "access/accessible_surface.h"
#include "date_box.h"
#include "editor_controls.h"
#include "input/typing_limits.h"
#include "look/drawing_surface.h"
#include "planner_glyphs.h"
#include "popup_date_picker.h"
#include "values/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// In twips within the client area; the controls of the recurrence bar, the
// frames and the hidden end frame within their parents.
constexpr Placement kEventPlacements[] = {
    // Upper part.
    {"LabelDate", 240, 120, 2895, 225},
    {"TextboxEventDate", 240, 360, 2895, 315},
    {"LabelType", 3480, 120, 2610, 225},
    {"ComboType", 3480, 360, 2610, 315},
    {"LabelTime", 240, 840, 1935, 225},
    {"ComboTime", 240, 1080, 1935, 315},
    {"LabelRemind", 240, 1560, 1935, 225},
    {"ComboRemindMe", 240, 1800, 1935, 315},
    {"LabelDescription", 2400, 840, 3690, 225},
    {"TextBoxEvent", 2400, 1080, 3690, 315},
    {"LabelNotes", 2400, 1560, 3690, 225},
    {"TextBoxNotes", 2400, 1800, 3690, 1335},
    {"picHelp", 240, 3360, 375, 375},
    {"ButtonOK", 1590, 3360, 1035, 375},
    {"ButtonCancel", 2745, 3360, 1035, 375},
    {"ButtonDelete", 3900, 3360, 1035, 375},
    {"ButtonShare", 5055, 3360, 1035, 375},
    {"LabelViewRecurring", 240, 3900, 2895, 255},
    {"Label1", 120, 4365, 6090, 30},
    // Recurrence bar.
    {"Picture1", 240, 4470, 5850, 300},
    {"LabelRecurrence", 0, 30, 1035, 225},
    {"RadioRepeatNone", 1080, 15, 945, 270},
    {"RadioRepeatDaily", 2070, 15, 945, 270},
    {"RadioRepeatMonthly", 3060, 15, 1125, 270},
    {"RadioRepeatYearly", 4230, 15, 1035, 270},
    // Settings area and its four frames.
    {"Picture2", 240, 4800, 5850, 600},
    {"FrameNone", 0, 0, 5850, 600},
    {"FrameDaily", 0, 0, 5850, 600},
    {"CheckBoxMonday", 0, 0, 1335, 270},
    {"CheckBoxTuesday", 1440, 0, 1335, 270},
    {"CheckBoxWednesday", 2880, 0, 1455, 270},
    {"CheckBoxThursday", 4440, 0, 1335, 270},
    {"CheckBoxFriday", 0, 315, 1335, 270},
    {"CheckBoxSaturday", 1440, 315, 1335, 270},
    {"CheckBoxSunday", 2880, 315, 1455, 270},
    {"FrameMonthly", 0, 0, 5850, 600},
    {"RadioMonthlyThisDate", 0, 0, 3000, 270},
    {"RadioMonthlyUser", 0, 300, 615, 270},
    {"ComboMonthlyNumber", 660, 285, 1095, 315},
    {"ComboMonthlyDay", 1815, 285, 1335, 315},
    {"LabelRepeat", 3240, 330, 2550, 225},
    {"FrameYearly", 0, 0, 5850, 600},
    {"RadioYearlyThisDate", 0, 0, 3000, 270},
    {"RadioYearlyUser", 0, 300, 615, 270},
    {"ComboYearlyNumber", 660, 285, 1095, 315},
    {"ComboYearlyDay", 1815, 285, 1335, 315},
    {"LabelRepeatMonth", 3240, 330, 2550, 225},
    // End-date row.
    {"LabelEndDate", 600, 5430, 2895, 225},
    {"CheckboxEndDate", 270, 5700, 255, 255},
    {"TextboxEndDate", 600, 5670, 2895, 315},
    {"FrameEndDate", 3720, 5490, 2370, 615},
    {"RadioEndOn", 60, 45, 2250, 255},
    {"RadioEndNone", 60, 315, 2250, 255},
};
// The right-hand controls end at 6090 twips (2400 + 3690 for the notes), which leaves 240, the
// same as the left margin. At 15 twips to a pixel, as on a 96 dpi screen, 6330 twips make 422
// pixels.
constexpr int kEventDesignWidth = 6330;
// The compact edge must fall between the link, which ends at 3900 + 255 = 4155, and the separating
// line Label1 at 4365. Moving either one means checking this height again.
constexpr int kCompactHeight = 4305;
// The lowest entry in the table is FrameEndDate, which ends at 5490 + 615 = 6105, so 540 twips
// stay free below it.
constexpr int kExpandedHeight = 6645;

// Context help topics.
constexpr ControlHelpTopic kEventHelpTopics[] = {
    {"ButtonCancel", 501},         {"ButtonDelete", 502},       {"ButtonOK", 503},
    {"ButtonShare", 504},          {"CheckBoxFriday", 505},     {"CheckBoxMonday", 506},
    {"CheckBoxSaturday", 507},     {"CheckBoxSunday", 508},     {"CheckBoxThursday", 509},
    {"CheckBoxTuesday", 510},      {"CheckBoxWednesday", 511},  {"ComboMonthlyDay", 512},
    {"ComboMonthlyNumber", 513},   {"ComboRemindMe", 514},      {"ComboTime", 515},
    {"ComboYearlyDay", 516},       {"ComboYearlyNumber", 517},  {"TextboxEndDate", 518},
    {"picButtonEndDate", 518},     {"TextboxEventDate", 519},   {"picButtonEventDate", 519},
    {"ComboType", 525},            {"picHelp", 526},            {"RadioMonthlyThisDate", 540},
    {"RadioMonthlyUser", 541},     {"RadioRepeatDaily", 542},   {"RadioRepeatMonthly", 543},
    {"RadioRepeatNone", 544},      {"RadioRepeatYearly", 545},  {"RadioYearlyThisDate", 546},
    {"RadioYearlyUser", 547},      {"TextBoxEvent", 548},       {"TextBoxNotes", 549},
};

} // namespace

// Static like the two sizes below, so the design can be read without building a dialog.
std::span<const Placement> FrmEvent::placements() { return kEventPlacements; }
QSize FrmEvent::compactSize() { return QSize(twips::toPixels(kEventDesignWidth), twips::toPixels(kCompactHeight)); }
QSize FrmEvent::expandedSize() { return QSize(twips::toPixels(kEventDesignWidth), twips::toPixels(kExpandedHeight)); }

// The order of the four steps matters. The controls must exist before they are connected, and the
// lists must have their entries before Form_Activate selects from them. As the handlers are
// connected by then, the filling sets the changed flag, which Form_Activate clears near its end.
FrmEvent::FrmEvent(const EventParams &params, QWidget *parent)
    : ResultEditorDialog(parent, QStringLiteral("frmEvent"), kEditorBackColor)
{
    createControls();
    connectControls();
    Form_Load();
    Form_Activate(params);
}

// Nothing is deleted by hand: the controls are created with the dialog as parent, and Qt deletes
// children with their parent.
FrmEvent::~FrmEvent() = default;

// Creates the controls and places them by name from kEventPlacements, so a name used here has to
// match its table entry. The picker comes first because the date box and the recurrence frame both
// take it, and the tab chain comes last because it needs the finished frame.
void FrmEvent::createControls()
{
    const EditorControls make{kEventPlacements};
    datePicker = new PopupDatePicker(this);

    LabelDate = make.label(this, "LabelDate", dateCaption(::Recurrence::None));
    // Built directly and then placed, since a DateBox needs the picker besides its parent. The
    // picker is shared with the recurrence frame.
    TextboxEventDate = placed(new DateBox(*datePicker, this), kEventPlacements, "TextboxEventDate");
    // The box and its button get separate names; the help table lists both, with the same topic.
    TextboxEventDate->setNames(QStringLiteral("TextboxEventDate"), QStringLiteral("picButtonEventDate"));
    // The picker drops just below the box.
    const Placement &dateBox = *findPlacement(kEventPlacements, "TextboxEventDate");
    // In twips like the table: left 240, top 360 + 315 = 675. The table has to keep its
    // TextboxEventDate entry, as the pointer found is dereferenced at once.
    TextboxEventDate->setDropPosition(QPoint(dateBox.left, dateBox.top + dateBox.height));
    // The button belongs to the date box, which is why the placement table has no entry for it.
    picButtonEventDate = TextboxEventDate->button();

    LabelType = make.label(this, "LabelType", QStringLiteral("Type"));
    ComboType = make.list(this, "ComboType");
    LabelTime = make.label(this, "LabelTime", QStringLiteral("Time"));
    ComboTime = make.list(this, "ComboTime");
    LabelRemind = make.label(this, "LabelRemind", QStringLiteral("Advance Notice"));
    ComboRemindMe = make.list(this, "ComboRemindMe");
    LabelDescription = make.label(this, "LabelDescription", QStringLiteral("Description"));
    TextBoxEvent = make.widget<QLineEdit>(this, "TextBoxEvent");
    limitTyping(TextBoxEvent, kEventDescriptionTyped);
    LabelNotes = make.label(this, "LabelNotes", QStringLiteral("Notes"));
    // Built directly because a NotesBox takes the width of the notes besides its parent.
    TextBoxNotes = placed(new NotesBox(kEventNotesWidth, this), make.table, "TextBoxNotes");
    // Tab moves on to the help button instead of typing a tab character into the notes, which
    // would end the tab chain here for keyboard users.
    TextBoxNotes->setTabChangesFocus(true);
    // A bar that is permanently there keeps the width for text the same, so lines do not wrap anew
    // once the notes outgrow the box.
    TextBoxNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    picHelp = make.widget<DrawingSurface>(this, "picHelp");
    // The picture is made for the size of the control, so picHelp has to be placed before this
    // line.
    picHelp->setPicture(plannerglyph::helpButton(picHelp->size()));
    picHelp->makeButton(QStringLiteral("Help"));
    ButtonOK = make.button(this, "ButtonOK", QStringLiteral("OK"));
    ButtonCancel = make.button(this, "ButtonCancel", QStringLiteral("Cancel"));
    ButtonDelete = make.button(this, "ButtonDelete", QStringLiteral("Delete"));
    ButtonShare = make.button(this, "ButtonShare", QStringLiteral("Share"));

    LabelViewRecurring = make.label(this, "LabelViewRecurring", QStringLiteral("Show Recurring Events"));
    // A copy of the label's font, so that underlining changes nothing but this link.
    QFont link = LabelViewRecurring->font();
    link.setUnderline(true);
    LabelViewRecurring->setFont(link);
    LabelViewRecurring->setCursor(Qt::PointingHandCursor);
    // The mouse reaches the link through eventFilter and the keyboard through KeyClick below; both
    // end in LabelViewRecurring_Click.
    LabelViewRecurring->installEventFilter(this);
    KeyClick::attach(LabelViewRecurring, [this] { LabelViewRecurring_Click(); });

    Label1 = make.widget<QLabel>(this, "Label1");
    Label1->setFrameShape(QFrame::HLine);
    Label1->setFrameShadow(QFrame::Sunken);

    // The frame works with the dialog's picker, placement table and event date, so datePicker must
    // exist by now.
    recurrence = new RecurrenceFrame(this, *datePicker, kEventPlacements, StoreEventDate);

    // Names for a screen reader from the captions above the boxes; the
    // date's caption follows the recurrence (connectControls).
    const std::pair<QWidget *, QLabel *> captions[] = {{TextboxEventDate, LabelDate}, {ComboType, LabelType},
                                                       {ComboTime, LabelTime},        {ComboRemindMe, LabelRemind},
                                                       {TextBoxEvent, LabelDescription}, {TextBoxNotes, LabelNotes}};
    // The event date gets its first name here, from the caption for no recurrence. Form_Activate
    // and the recurrenceChanged handler name it again when the caption is set.
    for (const auto &[field, label] : captions)
        nameByLabel(field, label);

    // Tab order: as the form reads, left to right and down: the upper part,
    // the buttons, the link, then the recurrence area.
    const RecurrenceFrame &r = *recurrence;
    // The chain may list the recurrence controls although the dialog can open compact: Qt passes
    // over hidden widgets when Tab moves the focus. A new control belongs in this list at the
    // place where it is read.
    setTabChain({TextboxEventDate, ComboType, ComboTime, TextBoxEvent, ComboRemindMe, TextBoxNotes, picHelp,
                 ButtonOK, ButtonCancel, ButtonDelete, ButtonShare, LabelViewRecurring, r.RadioRepeatNone,
                 r.RadioRepeatDaily, r.RadioRepeatMonthly, r.RadioRepeatYearly, r.CheckBoxMonday, r.CheckBoxTuesday,
                 r.CheckBoxWednesday, r.CheckBoxThursday, r.CheckBoxFriday, r.CheckBoxSaturday, r.CheckBoxSunday,
                 r.RadioMonthlyThisDate, r.RadioMonthlyUser, r.ComboMonthlyNumber, r.ComboMonthlyDay,
                 r.RadioYearlyThisDate, r.RadioYearlyUser, r.ComboYearlyNumber, r.ComboYearlyDay, r.CheckboxEndDate,
                 r.TextboxEndDate, r.RadioEndOn, r.RadioEndNone});
}

// Links the controls to the editor. Edits in the upper part call markChanged here, the frame
// reports its own through the edited signal, and a picked event date is marked in EventDatePicked.
void FrmEvent::connectControls()
{
    // These edits count; the boxes' handlers also run when the dialog itself
    // changes a value, before the showing clears the flag.
    connect(TextBoxEvent, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(TextBoxNotes, &QPlainTextEdit::textChanged, this, [this] { markChanged(); });
    // currentIndexChanged fires for changes made by code as well as by the user, so a filling
    // after the dialog has opened, as in fillShared, counts as an edit when it selects another
    // entry.
    for (QComboBox *box : {ComboType, ComboTime})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { markChanged(); });
    // The advance notice alone is no edit that Cancel asks about.

    connect(TextboxEventDate, &DateBox::datePicked, this, &FrmEvent::EventDatePicked);
    // The frame reports its edits in one signal, so its controls need no connections here.
    connect(recurrence, &RecurrenceFrame::edited, this, [this] { markChanged(); });
    // The date's caption depends on the recurrence, for instance when another repeat is chosen, so
    // caption and spoken name are renewed together.
    connect(recurrence, &RecurrenceFrame::recurrenceChanged, this,
            [this](::Recurrence r) {
                LabelDate->setText(dateCaption(r));
                nameByLabel(TextboxEventDate, LabelDate);
            });

    connect(picHelp, &DrawingSurface::clicked, this, [this] { picHelp_Click(); });
    connect(picHelp, &DrawingSurface::activated, this, [this] { picHelp_Click(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOK_Click(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancel_Click(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDelete_Click(); });
    connectShare(ButtonShare);
}

// Runs once, before Form_Activate. That order is needed because selecting an index or a text has
// no effect while a list is still empty.
void FrmEvent::Form_Load()
{
    // These are the same lists that Form_Activate passes to listEntryOrFirst, so the entry it
    // returns can be found in the box.
    ComboRemindMe->addItems(eventReminders());
    ComboTime->addItems(eventTimes());
    ComboType->addItems(eventTypes());
    setHelpTopics(this, kEventHelpTopics);
}

// Shows one of the two layouts without touching FormSmall; applyLayoutRule keeps that flag.
// Picture1 and Picture2 take the controls inside them along, as Qt hides children with their
// parent, so those need no entry of their own in the loop.
void FrmEvent::showLayout(bool expanded)
{
    // A fixed size, so the user cannot drag the compact dialog open over the hidden part.
    setFixedSize(expanded ? expandedSize() : compactSize());
    // The caption names what the next press does, not the present state: an expanded dialog offers
    // to hide.
    LabelViewRecurring->setText(expanded ? QStringLiteral("Hide Recurring Events")
                                         : QStringLiteral("Show Recurring Events"));
    // What a press showed or hid.
    tellShown(LabelViewRecurring, QStringLiteral("Recurrence options"), expanded);
    // What lies below the compact edge takes no focus while it is hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, recurrence->Picture1, recurrence->Picture2,
                                                       recurrence->LabelEndDate, recurrence->CheckboxEndDate,
                                                       recurrence->TextboxEndDate})
        w->setVisible(expanded);
}
