// The term and class-schedule editor: loading, showing, and the dialog's own
// OK, Cancel and Delete.

#include "frm_course_schedule.h"

#include "access/accessible_controls.h"
#include "access/accessible_qt_widgets.h"
#include "date_box.h"
#include "dialogs/dialog_support.h"
#include "dialogs/form_placement.h"
#include "input/input_modality.h"
#include "input/typing_limits.h"
#include "look/cell_palette.h"
#include "look/color_literal.h"
#include "look/drawing_surface.h"
#include "named_colors.h"
#include "popup_date_picker.h"
#include "services/message_service.h"
#include "values/clock.h"
#include "values/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace termschedule;

namespace {

// Rows give left, top, width and height in twips and are looked up by the control's name, so a
// name here has to match the one createControls passes to placed(). Content ends at 6615 on the
// right: TextBoxTermName runs from 240 for 6375, ButtonDelete from 5640 for 975. The class part's
// rows are measured from the form's corner too, because classPart itself starts at (0, 0).
constexpr Placement kTermPlacements[] = {
    {"LabelTermName", 240, 60, 2400, 240},
    {"TextBoxTermName", 240, 300, 6375, 315},
    {"LabelTermStart", 240, 720, 2400, 240},
    {"TextboxTermStart", 240, 960, 2895, 315},
    {"LabelTermEnd", 3720, 720, 2400, 240},
    {"TextboxTermEnd", 3720, 960, 2895, 315},
    {"LabelClassList", 240, 1440, 2400, 240},
    {"ComboBoxClassList", 240, 1680, 3855, 315},
    {"ButtonAddClass", 4200, 1665, 1140, 345},
    {"ButtonEditClass", 5475, 1665, 1140, 345},
    {"LabelClassName", 240, 2160, 2400, 240},
    {"TextBoxClassName", 240, 2400, 3000, 315},
    {"LabelNotes", 240, 2835, 2400, 240},
    {"TextBoxNotes", 240, 3075, 3000, 1530},
    {"LabelClassColor", 3480, 2160, 2400, 240},
    {"OptionForeColor", 3480, 2400, 1000, 255},
    {"OptionBackColor", 4560, 2400, 1500, 255},
    {"picColorGrid", 3480, 2760, 2115, 1515},
    {"ButtonAccentColor", 5760, 2760, 450, 345},
    {"ButtonOKClass", 3480, 4350, 975, 345},
    {"ButtonCancelClass", 4560, 4350, 975, 345},
    {"ButtonDeleteClass", 5640, 4350, 975, 345},
    {"picHelp", 240, 5040, 375, 375},
    {"ButtonOK", 3480, 5040, 975, 405},
    {"ButtonCancel", 4560, 5040, 975, 405},
    {"ButtonDelete", 5640, 5040, 975, 405},
};
// The content's right edge, 6615, plus the same 240 margin as on the left gives 6855. In height,
// the bottom buttons end at 5040 + 405 = 5445, which leaves 195 below them.
constexpr int kTermClientWidth = 6855;
constexpr int kClientHeight = 5640;

// "AliceBlue" as a reader says it: "Alice Blue".
QString spacedColorName(const QString &name)
{
    QString spaced;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A space goes in where a capital follows a small letter: in "AliceBlue" at i = 5, 'B'
        // after 'e'. The i > 0 test has to come first, as at(i - 1) would otherwise reach before
        // the start. Two capitals in a row stay together, and an empty name comes back empty.
        if (i > 0 && name.at(i).isUpper() && name.at(i - 1).isLower())
            spaced += QLatin1Char(' ');
        spaced += name.at(i);
    }
    return spaced;
}

void termInfo(const QString &text)
{
    showMessage(kProgramTitle, text, MessageIcon::Information);
}

} // namespace

std::span<const Placement> frmCourseSchedule::placements()
{
    return kTermPlacements;
}

frmCourseSchedule::frmCourseSchedule(QWidget *parent) : EditorDialog(parent, QStringLiteral("frmCourseSchedule"))
{
    // While this is set result() returns nothing, so a caller that asks before the first showing
    // gets no term.
    CancelledFlag = true;
    setFixedSize(twips::toPixels(kTermClientWidth), twips::toPixels(kClientHeight));
    createControls();

    // The table copies the control pointers as they stand, so it must come after createControls;
    // before it they are still the header's nullptr.
    const std::pair<QWidget *, int> helpNumbers[] = {
        {TextBoxTermName, 319}, {TextboxTermStart, 312},  {picButtonStart, 312},
        {TextboxTermEnd, 311},  {picButtonEnd, 311},      {ComboBoxClassList, 310},
        {ButtonAddClass, 302},  {ButtonEditClass, 307},   {TextBoxClassName, 317},
        {TextBoxNotes, 318},    {picColorGrid, 313},      {ButtonAccentColor, 301},
        {ButtonOKClass, 309},   {ButtonCancelClass, 304}, {ButtonDeleteClass, 306},
        {ButtonOK, 308},        {ButtonCancel, 303},      {ButtonDelete, 305},
        {picHelp, 314}};
    for (const auto &[control, number] : helpNumbers)
        control->setProperty("helpContextId", number);

    drawColorGrid();
    // A change of the desktop's colours clears the grid to the new back.
    connect(picColorGrid, &DrawingSurface::desktopBackChanged, this, [this] { drawColorGrid(); });
}

// Runs once, from the constructor. Later showings refill these same controls, so each connection
// below is made a single time and no click is handled twice.
void frmCourseSchedule::createControls()
{
    // Without a parent the label belongs to the form; the class part's labels pass classPart,
    // which puts them in its group.
    auto label = [this](const QString &caption, const char *name, QWidget *parent = nullptr) {
        return placed(new QLabel(caption, parent ? parent : this), kTermPlacements, name);
    };
    auto button = [this](const QString &caption, const char *name, QWidget *parent = nullptr) {
        auto *b = placed(new QPushButton(caption, parent ? parent : this), kTermPlacements, name);
        // Qt makes a push button in a dialog auto-default, so that Enter can press it; here that
        // is turned off for each button.
        b->setAutoDefault(false);
        return b;
    };
    // The term dates: each box drops the picker just below itself.
    datePicker = new PopupDatePicker(this);
    // Both date boxes share the one datePicker. `member` is a reference to a field of this dialog,
    // tempTermStart or tempTermEnd, and the connection below keeps using it after this lambda has
    // returned, so a local variable must not be passed.
    auto dateBox = [this](const char *name, const char *buttonName, QDate &member) {
        auto *box = placed(new DateBox(*datePicker, this), kTermPlacements, name);
        box->setNames(QString::fromLatin1(name), QString::fromLatin1(buttonName));
        // The drop point is the box's lower left corner, turned from pixels back into twips. For
        // TextboxTermStart that is about (240, 1275): its top 960 plus its height 315.
        box->setDropPosition(QPoint(box->x(), box->y() + box->height()) * twips::kPerPixel);
        // A picked date goes straight into the member, which ValidateTerm and result() read;
        // neither of them asks the box for its date.
        connect(box, &DateBox::datePicked, this, [this, &member](QDate picked) {
            ChangeFlag = true;
            member = picked;
        });
        return box;
    };

    LabelTermName = label(QStringLiteral("Term Name"), "LabelTermName");
    TextBoxTermName = placed(new QLineEdit(this), kTermPlacements, "TextBoxTermName");
    limitTyping(TextBoxTermName, kTermNameWidth);
    LabelTermStart = label(QStringLiteral("Start Date"), "LabelTermStart");
    TextboxTermStart = dateBox("TextboxTermStart", "picButtonStart", tempTermStart);
    // The DateBox supplies its own calendar button. The pointer is kept so that the constructor
    // can give the button the same help number as its box.
    picButtonStart = TextboxTermStart->button();
    LabelTermEnd = label(QStringLiteral("End Date"), "LabelTermEnd");
    TextboxTermEnd = dateBox("TextboxTermEnd", "picButtonEnd", tempTermEnd);
    picButtonEnd = TextboxTermEnd->button();

    LabelClassList = label(QStringLiteral("Class Schedule"), "LabelClassList");
    ComboBoxClassList = placed(new QComboBox(this), kTermPlacements, "ComboBoxClassList");
    ButtonAddClass = button(QStringLiteral("Add Class"), "ButtonAddClass");
    ButtonEditClass = button(QStringLiteral("Edit Class"), "ButtonEditClass");

    // The class part: a group for a reader, beneath the term's controls.
    classPart = new QWidget(this);
    classPart->setObjectName(QStringLiteral("classPart"));
    // With its corner at (0, 0) and the form's full size, a child's position in this widget equals
    // its position in the form, so one placement table serves both.
    classPart->setGeometry(0, 0, twips::toPixels(kTermClientWidth), twips::toPixels(kClientHeight));
    // Being newer than the term's controls and as large as the form, this widget would otherwise
    // lie on top of them and take their clicks.
    classPart->lower();
    setAccessibleRole(classPart, QAccessible::Grouping);
    classPart->setAccessibleName(QStringLiteral("Class"));
    LabelClassName = label(QStringLiteral("Class Name"), "LabelClassName", classPart);
    TextBoxClassName = placed(new QLineEdit(classPart), kTermPlacements, "TextBoxClassName");
    limitTyping(TextBoxClassName, kClassNameWidth);
    LabelNotes = label(QStringLiteral("Notes"), "LabelNotes", classPart);
    TextBoxNotes = placed(new NotesBox(kClassNotesWidth, classPart), kTermPlacements, "TextBoxNotes");
    TextBoxNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character into the notes.
    TextBoxNotes->setTabChangesFocus(true);
    LabelClassColor = label(QStringLiteral("Class Color"), "LabelClassColor", classPart);
    // The two radio buttons share classPart as their parent, so Qt lets one at a time be checked:
    // checking this one in ResetClassEditor unchecks Background.
    OptionForeColor = placed(new QRadioButton(QStringLiteral("Text"), classPart), kTermPlacements, "OptionForeColor");
    OptionBackColor =
        placed(new QRadioButton(QStringLiteral("Background"), classPart), kTermPlacements, "OptionBackColor");
    picColorGrid = placed(new CellPalette(classPart), kTermPlacements, "picColorGrid");
    ButtonAccentColor = button(QStringLiteral("B"), "ButtonAccentColor", classPart);
    ButtonOKClass = button(QStringLiteral("OK"), "ButtonOKClass", classPart);
    ButtonCancelClass = button(QStringLiteral("Cancel"), "ButtonCancelClass", classPart);
    ButtonDeleteClass = button(QStringLiteral("Delete"), "ButtonDeleteClass", classPart);

    picHelp = button(QStringLiteral("?"), "picHelp");
    ButtonOK = button(QStringLiteral("OK"), "ButtonOK");
    ButtonCancel = button(QStringLiteral("Cancel"), "ButtonCancel");
    ButtonDelete = button(QStringLiteral("Delete"), "ButtonDelete");

    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOK_Click(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancel_Click(); });
    connect(picHelp, &QPushButton::clicked, this, [this] { askWhatsThis(picHelp); }); // picHelp_Click
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDelete_Click(); });
    connect(ButtonAddClass, &QPushButton::clicked, this, [this] { ButtonAddClass_Click(); });
    connect(ButtonEditClass, &QPushButton::clicked, this, [this] { ButtonEditClass_Click(); });
    connect(ButtonOKClass, &QPushButton::clicked, this, [this] { ButtonOKClass_Click(); });
    connect(ButtonCancelClass, &QPushButton::clicked, this, [this] { ButtonCancelClass_Click(); });
    connect(ButtonDeleteClass, &QPushButton::clicked, this, [this] { ButtonDeleteClass_Click(); });
    connect(ButtonAccentColor, &QPushButton::clicked, this, [this] { ButtonAccentColor_Click(); });
    // The mouse button is ignored, so a press with any of them picks the colour under the pointer.
    connect(picColorGrid, &DrawingSurface::mousePressed, this,
            [this](Qt::MouseButton, QPoint at) { picColorGrid_MouseDown(at.x(), at.y()); });
    // Space on the palette's current cell picks it as a click there does.
    connect(picColorGrid, &CellPalette::pickedAt, this, [this](QPoint at) { picColorGrid_MouseDown(at.x(), at.y()); });

    // Names for a screen reader from the captions above the boxes.
    const std::pair<QWidget *, QLabel *> captions[] = {
        {TextBoxTermName, LabelTermName},     {TextboxTermStart, LabelTermStart}, {TextboxTermEnd, LabelTermEnd},
        {ComboBoxClassList, LabelClassList}, {TextBoxClassName, LabelClassName}, {TextBoxNotes, LabelNotes},
        {picColorGrid, LabelClassColor}};
    for (const auto &[field, caption] : captions)
        nameByLabel(field, caption);
    ButtonAccentColor->setAccessibleName(QStringLiteral("Black or White Text"));
    picHelp->setAccessibleName(QStringLiteral("Help"));

    // Tab order: as the form reads, left to right and down.
    setTabChain({TextBoxTermName, TextboxTermStart, TextboxTermEnd, ComboBoxClassList, ButtonAddClass,
                 ButtonEditClass, TextBoxClassName, OptionForeColor, OptionBackColor, picColorGrid,
                 ButtonAccentColor, TextBoxNotes, ButtonOKClass, ButtonCancelClass, ButtonDeleteClass, picHelp,
                 ButtonOK, ButtonCancel, ButtonDelete});
    // A click beside an open picker has always left the focus in the name.
    datePicker->setFocusAfterClickBeside(TextBoxTermName);
}

// Draws the grid lines and one small colour box in each cell, and gives the palette the names a
// reader hears. It runs from the constructor and again whenever the desktop's back colour changes,
// so it must redraw everything and rely on nothing drawn before.
void frmCourseSchedule::drawColorGrid()
{
    using namespace NamedColorTable;
    DrawingSurface *grid = picColorGrid;
    grid->followDesktopBack(QPalette::Window);
    const int cell = kColorGridCell;
    for (int x = 0; x <= kColorGridColumns * cell; x += cell) {
        for (int y = 0; y <= kColorGridRows * cell; y += cell) {
            grid->line(x, y, x + cell, y, Qt::black);
            grid->line(x + cell, y, x + cell, y + cell, Qt::black);
            grid->line(x, y + cell, x + cell, y + cell, Qt::black);
            grid->line(x, y, x, y + cell, Qt::black);
        }
    }
    // Colour numbers start at 1, so names[0] belongs to colour 1. The list has to keep the order
    // of the boxes drawn below, or a reader would hear another colour than the one shown.
    QStringList names;
    for (int k = 1; k <= kColorGridRows * kColorGridColumns; ++k)
        names << spacedColorName(ColorNames(k));
    picColorGrid->setCells(kColorGridColumns, kColorGridRows, cell, names);
    for (int r = 1; r <= kColorGridRows; ++r) {
        for (int c = 1; c <= kColorGridColumns; ++c) {
            // Colours are numbered along each row, then down: row 1 holds 1 to kColorGridColumns,
            // and row 2, column 3 is kColorGridColumns + 3.
            const int k = (r - 1) * kColorGridColumns + c;
            // The box sits 15 twips in from the cell's corner, clear of its lines: in the first
            // cell it covers 15 to 135 both ways, and in the next column the same span shifted by
            // one cell.
            const int left = cell * (c - 1) + 15;
            const int top = cell * (r - 1) + 15;
            grid->filledBox(left, top, left + 120, top + 120, colorFromValue(foreColorValue(ColorNames(k))));
        }
    }
}

// Copies the caller's block into the dialog, so edits stay in these members until the caller takes
// result(). EditMode and classes must be set before ResetClassEditor, which reads both for the
// Delete button and the class list.
void frmCourseSchedule::Form_Activate(const CourseScheduleParams &params)
{
    EditMode = params.EditMode;
    tempTermName = params.tempTermName;
    tempTermStart = params.tempTermStart;
    tempTermEnd = params.tempTermEnd;
    classes = params.classes;
    NextClassID = params.NextClassID;
    tempPreviousTermNamesArray = params.tempPreviousTermNamesArray;
    ThisTermsPreviousName = params.ThisTermsPreviousName;

    const QDate today = Clock::instance().today();
    switch (EditMode) {
    case TermEditMode::New:
        setWindowTitle(QStringLiteral("Brindlecove - New Term"));
        fillUntold(TextBoxTermName, [&] { TextBoxTermName->setText(newTermName(today)); });
        // A new term starts today and ends kNewTermDays later. The other two modes keep the dates
        // from the caller's block.
        tempTermStart = today;
        tempTermEnd = today.addDays(kNewTermDays);
        tempTermName.clear();
        ChangeFlag = false;
        break;
    case TermEditMode::NewBasedOn:
        setWindowTitle(QStringLiteral("Brindlecove - New Term"));
        fillUntold(TextBoxTermName, [&] { TextBoxTermName->setText(lineForBox(tempTermName)); });
        // A term based on another counts as changed from the start, before the user has touched
        // it.
        ChangeFlag = true;
        break;
    case TermEditMode::Edit:
        setWindowTitle(QStringLiteral("Brindlecove - Edit Term"));
        fillUntold(TextBoxTermName, [&] { TextBoxTermName->setText(lineForBox(tempTermName)); });
        ChangeFlag = false;
        break;
    }
    // Must follow the switch, since a new term gets its dates there.
    showTermDates();
    CancelledFlag = true;
    // The dialog is used again for later showings; left set, a deletion would carry over to the
    // next term's result.
    DeleteFlag = false;

    // This puts the focus on a class button, so the term name can take it only afterwards.
    ResetClassEditor();
    CloseOK = false;
    TextBoxTermName->setFocus();
    datePicker->SetCalendarDayHeaders();
    datePicker->HideCalendar();
}

void frmCourseSchedule::showTermDates()
{
    TextboxTermStart->setDate(tempTermStart);
    TextboxTermEnd->setDate(tempTermEnd);
}

// The name comes from the box, as typing does not update tempTermName; the dates come from the
// members. A deletion returns a filled result as well, so the caller must look at DeleteFlag
// before using the rest.
std::optional<CourseScheduleResult> frmCourseSchedule::result() const
{
    if (CancelledFlag)
        return std::nullopt;
    CourseScheduleResult r;
    r.EditMode = EditMode;
    r.DeleteFlag = DeleteFlag;
    r.TermName = TextBoxTermName->text();
    r.tempTermStart = tempTermStart;
    r.tempTermEnd = tempTermEnd;
    // Deleted classes are still in here, their names replaced by kDeletedRecordMark.
    r.classes = classes;
    r.NextClassID = NextClassID;
    return r;
}

// A refused term keeps the dialog open, with the focus on the box at fault.
void frmCourseSchedule::ButtonOK_Click()
{
    if (const std::optional<ScheduleProblem> problem =
            ValidateTerm(TextBoxTermName->text(), tempTermStart, tempTermEnd, EditMode,
                         tempPreviousTermNamesArray, ThisTermsPreviousName)) {
        termInfo(problem->message);
        // The problem names its control by object name. findChild also searches inside child
        // widgets and returns null for an unknown name; then the message alone is shown.
        if (auto *field = findChild<QWidget *>(problem->field))
            field->setFocus();
        return;
    }
    hideAccepted();
}

QString frmCourseSchedule::cancelQuestion() const { return kCancelChanges; }

// Two questions stand before a term is deleted: No to the first ends it here, and Yes to the
// second runs the function passed along. ResetClassEditor enables this button just for an existing
// term.
void frmCourseSchedule::ButtonDelete_Click()
{
    if (!askYesNo(kProgramTitle, kDeleteTerm))
        return;
    askYesNo(kProgramTitle, kDeleteTermSure, [this] {
        // Set before hiding, because the caller reads the result once the dialog has hidden.
        DeleteFlag = true;
        hideAccepted();
    });
}
