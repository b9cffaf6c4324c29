// Building the main window: its menus, its controls at their design
// positions (twips within the client area), its hidden pictures and the
// context-help numbers of its controls.

#include "frm_main.h"

#include "access/accessible_controls.h"
#include "calendar_box.h"
#include "dialogs/dialog_support.h"
#include "input/presses.h"
#include "list_images.h"
#include "look/color_literal.h"
#include "look/drawing_surface.h"
#include "look/fixed_colors.h"
#include "main_window_geometry.h"
#include "stash_images.h"
#include "study_timer_panel.h"
#include "tile_button.h"
#include "values/twips.h"

#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

// Builds the main window's menus, controls, hidden pictures and timers in code and points the
// window's members at them. createControls carries most of the work: it sets the central widget,
// has createStash draw the pictures, then makes the panels, calendar, grid and timers, and
// finishes with the tab order. That sequence matters, because the stash holders are children of
// the central widget and the mode bar, day arrows and calendar read their pictures from the stash.
// Arrays for modes and summary fields hold the same pointers as the named members and are indexed
// by enum value, so their order is fixed. The help numbers are given to controls that already
// exist.
void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twips::toPixels(left), twips::toPixels(top), twips::toPixels(width), twips::toPixels(height));
}

// Returns the pointer it was given, with its type kept, so that creating, naming and storing a
// control fit in one expression.
template <class W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// The position is relative to the parent: a label on a side panel counts its twips from the
// panel's corner, not from the client area's.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                  int height, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = named(new QLabel(caption, parent), name);
    label->setAlignment(align);
    place(label, left, top, width, height);
    return label;
}

// Makes a box that only displays a figure: it is read-only and takes no focus, so neither Tab nor
// a click stops on it. It comes back sized but hidden and without a position, so whoever creates
// one must see that it gets placed and shown.
QLineEdit *makeTextBox(QWidget *parent, const QString &name)
{
    auto *box = named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFrame(true);
    box->resize(twips::toPixels(kSummaryBoxWidth), twips::toPixels(kSummaryBoxHeight));
    setFixedColors(box, Qt::white, Qt::black);
    box->hide();
    return box;
}

// The geometry is set before the surface is returned, so callers can use its size() straight away
// to draw a picture that fits it.
DrawingSurface *makeSurface(QWidget *parent, const QString &name, int left, int top, int width, int height,
                            const QColor &back = Qt::white)
{
    auto *surface = named(new DrawingSurface(parent), name);
    place(surface, left, top, width, height);
    surface->setBackColor(back);
    return surface;
}

} // namespace

void frmMain::createMenus()
{
    homeAndEndInMenus();
    // addAction appends, so the order of these calls is the order the user sees. The menu owns the
    // action it returns; the window's members only point to it.
    auto action = [this](QMenu *menu, const QString &name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };

    MenuFile = named(menuBar()->addMenu(QStringLiteral("&File")), QStringLiteral("MenuFile"));
    MenuReminders = action(MenuFile, QStringLiteral("MenuReminders"), QStringLiteral("Today's Reminders"));
    MenuHomework = action(MenuFile, QStringLiteral("MenuHomework"), QStringLiteral("Homework"));
    MenuStudySessions = action(MenuFile, QStringLiteral("MenuStudySessions"), QStringLiteral("Study Sessions"));
    MenuTasks = action(MenuFile, QStringLiteral("MenuTasks"), QStringLiteral("Tasks"));
    MenuEvents = action(MenuFile, QStringLiteral("MenuEvents"), QStringLiteral("Events"));
    MenuFile->addSeparator();
    MenuExport = named(MenuFile->addMenu(QStringLiteral("Export for Printing")), QStringLiteral("MenuExport"));
    MenuExportCalendar =
        action(MenuExport, QStringLiteral("MenuExportCalendar"), QStringLiteral("Homework Calendar..."));
    MenuExportList = action(MenuExport, QStringLiteral("MenuExportList"), QStringLiteral("This Assignment List..."));
    MenuPrintScreen = action(MenuFile, QStringLiteral("MenuPrintScreen"), QStringLiteral("Print Screen..."));
    MenuFile->addSeparator();
    MenuExit = action(MenuFile, QStringLiteral("MenuExit"), QStringLiteral("Exit"));

    MenuEdit = named(menuBar()->addMenu(QStringLiteral("&Edit")), QStringLiteral("MenuEdit"));
    MenuClassSchedule = action(MenuEdit, QStringLiteral("MenuClassSchedule"), QStringLiteral("Class Schedule..."));
    MenuNewAssignment = action(MenuEdit, QStringLiteral("MenuNewAssignment"), QStringLiteral("New Assignment..."));
    MenuEdit->addSeparator();
    MenuNewTask = action(MenuEdit, QStringLiteral("MenuNewTask"), QStringLiteral("New Task..."));
    MenuNewEvent = action(MenuEdit, QStringLiteral("MenuNewEvent"), QStringLiteral("New Event..."));

    MenuOptions = named(menuBar()->addMenu(QStringLiteral("&Options")), QStringLiteral("MenuOptions"));
    MenuStartDay = named(MenuOptions->addMenu(QStringLiteral("Start Day of Week")), QStringLiteral("MenuStartDay"));
    MenuStartSat = action(MenuStartDay, QStringLiteral("MenuStartSat"), QStringLiteral("Saturday"));
    MenuStartSun = action(MenuStartDay, QStringLiteral("MenuStartSun"), QStringLiteral("Sunday"));
    MenuStartMon = action(MenuStartDay, QStringLiteral("MenuStartMon"), QStringLiteral("Monday"));

    MenuHelp = named(menuBar()->addMenu(QStringLiteral("&Help")), QStringLiteral("MenuHelp"));
    MenuHelpDB = action(MenuHelp, QStringLiteral("MenuHelpDB"), QStringLiteral("Help"));
    MenuVideos = named(MenuHelp->addMenu(QStringLiteral("Video Tutorials")), QStringLiteral("MenuVideos"));
    MenuVideo1 = action(MenuVideos, QStringLiteral("MenuVideo1"), QStringLiteral("1) Add a Class Schedule"));
    MenuVideo2 = action(MenuVideos, QStringLiteral("MenuVideo2"), QStringLiteral("2) Add an Assignment"));
    MenuVideo3 = action(MenuVideos, QStringLiteral("MenuVideo3"), QStringLiteral("3) Finish an Assignment"));
    MenuHomeworkHelp = action(MenuHelp, QStringLiteral("MenuHomeworkHelp"), QStringLiteral("Online Homework Help"));
    MenuHelp->addSeparator();
    MenuShowTips = action(MenuHelp, QStringLiteral("MenuShowTips"), QStringLiteral("Show Tips at Startup..."));
    MenuAbout = action(MenuHelp, QStringLiteral("MenuAbout"), QStringLiteral("About Brindlecove..."));

    // The mode items carry the check mark of the mode shown; the code sets
    // every mark, so they are not an exclusive group.
    m_modeMenus = {MenuHomework, MenuStudySessions, MenuTasks, MenuEvents, MenuReminders};
    // modeMenu() indexes m_modeMenus by the enum value, so the list above must keep the order of
    // ViewMode. The menu itself has another order, with Today's Reminders first.
    for (ViewMode m : kViewModes) {
        QAction *item = modeMenu(m);
        item->setCheckable(true);
        // mode() is read from the checked item, so one mode has to be checked from the start.
        item->setChecked(m == ViewMode::Homework);
        // The mode is captured by value, so each item keeps its own one after the loop has moved
        // on.
        connectCommand(item, this, [this, m] { modeCommand(m); });
    }
    // None of the three is checked here; connectCalendar later hands them to the MainCalendar.
    for (QAction *item : {MenuStartSat, MenuStartSun, MenuStartMon})
        item->setCheckable(true);

    // Goes through close(), so that Exit takes the same path through closeEvent as the window's
    // close box.
    connectCommand(MenuExit, this, [this] { close(); });
    connectExportCommands();
}

// Draws the pictures once and keeps each in a hidden surface, registered in m_stash under its
// name. Needs the central widget, which becomes the parent of the holders. Names must be unique:
// inserting one twice would replace the first pointer in the table, while the first widget stayed
// on as a child.
void frmMain::createStash()
{
    // Hidden picture holders, drawn once.
    auto holder = [this](const QString &name, const QImage &picture) {
        auto *surface = named(new DrawingSurface(centralWidget()), name);
        surface->resize(picture.size());
        surface->setPicture(picture);
        surface->hide();
        m_stash.insert(name, surface);
    };
    // The same two constants size the mode bar buttons in createControls, so a picture fits its
    // button exactly.
    const QSize modeSize(twips::toPixels(kModeBarButtonWidth), twips::toPixels(kModeBarButtonHeight));
    const struct
    {
        ViewMode mode;
        stash::Glyph glyph;
    } modeGlyphs[] = {{ViewMode::Homework, stash::Glyph::Homework},
                      {ViewMode::StudySessions, stash::Glyph::StudySessions},
                      {ViewMode::Tasks, stash::Glyph::Tasks},
                      {ViewMode::Events, stash::Glyph::Events},
                      {ViewMode::Reminders, stash::Glyph::Reminders}};
    // Each mode gets two holders, one up and one down, ten in all. Their names come from the mode
    // table, where createControls looks them up again, so the two places cannot drift apart.
    for (const auto &mg : modeGlyphs) {
        const ModeBarButton &bar = modeTable(mg.mode).modeBar;
        holder(bar.stashUp, stash::barButton(mg.glyph, false, modeSize));
        holder(bar.stashDown, stash::barButton(mg.glyph, true, modeSize));
    }
    holder(QStringLiteral("picStashGridTitle"), listimages::gridTitle(listimages::HeaderState::Plain));
    holder(QStringLiteral("picStashGridTitleUp"), listimages::gridTitle(listimages::HeaderState::Up));
    holder(QStringLiteral("picStashGridTitleDown"), listimages::gridTitle(listimages::HeaderState::Down));
    holder(QStringLiteral("picStashChecked"), listimages::checkBox(true));
    holder(QStringLiteral("picStashUnchecked"), listimages::checkBox(false));
    // Tomorrow has the longer caption, so its face is 1125 twips wide against 750, at the same
    // height.
    const QSize todaySize(twips::toPixels(750), twips::toPixels(240));
    const QSize tomorrowSize(twips::toPixels(1125), twips::toPixels(240));
    holder(QStringLiteral("picStashTodayUp"), stash::buttonFace(false, todaySize));
    holder(QStringLiteral("picStashTodayDown"), stash::buttonFace(true, todaySize));
    holder(QStringLiteral("picStashTomorrowUp"), stash::buttonFace(false, tomorrowSize));
    holder(QStringLiteral("picStashTomorrowDown"), stash::buttonFace(true, tomorrowSize));
    const QSize monthArrow(twips::toPixels(315), twips::toPixels(270));
    const QSize dayArrow(twips::toPixels(315), twips::toPixels(330));
    // The first flag turns the arrow to the right and the second draws it pressed: false, false is
    // LeftUp and true, true is RightDown. Month and day arrows differ only in height, 270 against
    // 330 twips; 315 by 330 is also the size createControls gives picCalDayDown and picCalDayUp.
    holder(QStringLiteral("picStashCalMonthLeftUp"), stash::arrow(false, false, monthArrow));
    holder(QStringLiteral("picStashCalMonthLeftDown"), stash::arrow(false, true, monthArrow));
    holder(QStringLiteral("picStashCalMonthRightUp"), stash::arrow(true, false, monthArrow));
    holder(QStringLiteral("picStashCalMonthRightDown"), stash::arrow(true, true, monthArrow));
    holder(QStringLiteral("picStashCalDayLeftUp"), stash::arrow(false, false, dayArrow));
    holder(QStringLiteral("picStashCalDayLeftDown"), stash::arrow(false, true, dayArrow));
    holder(QStringLiteral("picStashCalDayRightUp"), stash::arrow(true, false, dayArrow));
    holder(QStringLiteral("picStashCalDayRightDown"), stash::arrow(true, true, dayArrow));
}

// Looks the holder up and returns its picture. For an unknown name the table yields a null pointer
// and this a null QImage, so a misspelt name passes without any error.
QImage frmMain::stashImage(const QString &name) const
{
    const DrawingSurface *surface = stash(name);
    return surface ? surface->image() : QImage();
}

// Meant to run once per window, since a second run would make a second set of timers and
// connections. Positions are in twips from the corner of the client area, or from the corner of
// the panel for the controls placed on one.
void frmMain::createControls()
{
    auto *client = named(new QWidget(this), QStringLiteral("frmMainClient"));
    setCentralWidget(client);
    // A grouping with no name of its own: a reader names the window once,
    // by its title, and says nothing of a plain container inside it.
    setAccessibleRole(client, QAccessible::Grouping);
    // Children inherit this font unless they set their own, as the Verdana titles below do.
    client->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    createStash();

    const QFont verdanaTitle = designFont(QStringLiteral("Verdana"), 9.75, true);
    // The result is dereferenced directly, so the constant has to be a literal that
    // colorFromLiteral can read.
    const QColor paleBlue = *colorFromLiteral(kColorPaleBlue);

    // Mode bar.
    const std::array<DrawingSurface **, kViewModeCount> barSlots = {
        &PictureBarHomework, &PictureBarStudySessions, &PictureBarTasks, &PictureBarEvents, &PictureBarReminders};
    // Each button goes into its named member and into m_modeBar at the same index, so both lists
    // must keep the order of ViewMode. Where a button stands on the bar comes from bar.left, so it
    // is independent of the order of creation.
    for (ViewMode m : kViewModes) {
        const ModeBarButton &bar = modeTable(m).modeBar;
        DrawingSurface *button =
            makeSurface(client, bar.name, bar.left, kModeBarTop, kModeBarButtonWidth, kModeBarButtonHeight);
        button->setToolTip(bar.toolTip);
        // The window starts in the look of Homework mode. This picture, the checked state below,
        // the menu item checked in createMenus and the one New button left visible all have to
        // agree; a different starting mode means changing each of them.
        button->setPicture(stashImage(m == ViewMode::Homework ? bar.stashDown : bar.stashUp));
        button->setCursor(Qt::PointingHandCursor);
        // A key, a reader's press and a click switch alike; the mode shown
        // is the checked one.
        button->makeButton(modeTable(m).menuCaption);
        button->setCheckable(true);
        button->setChecked(m == ViewMode::Homework);
        connect(button, &DrawingSurface::clicked, this, [this, m] { modeCommand(m); });
        connect(button, &DrawingSurface::activated, this, [this, m] { modeCommand(m); });
        *barSlots[size_t(m)] = button;
        m_modeBar[size_t(m)] = button;
    }
    PictureBarWeb =
        makeSurface(client, QStringLiteral("PictureBarWeb"), kPictureBarWebLeft, kModeBarTop, 465, 345);
    PictureBarWeb->setToolTip(QStringLiteral(" Online Homework Help "));
    // Drawn here for its one button instead of being kept in the stash, because no code here swaps
    // it for a pressed picture. What the web and help buttons do is connected in connectCommands,
    // which therefore needs both to exist.
    PictureBarWeb->setPicture(stash::barButton(stash::Glyph::Web, false, PictureBarWeb->size()));
    PictureBarWeb->makeButton(QStringLiteral("Online Homework Help"));
    picHelp = makeSurface(client, QStringLiteral("picHelp"), 6150, kModeBarTop, 345, 345);
    picHelp->setPicture(stash::barButton(stash::Glyph::Help, false, picHelp->size()));
    picHelp->makeButton(QStringLiteral("Help"));

    // Study timer, between the mode bar and the web button.
    LabelTime = makeLabel(client, QStringLiteral("LabelTime"), QStringLiteral("00:00"), 3240, 45, 885, 285,
                          Qt::AlignCenter);
    LabelTime->setFont(verdanaTitle);
    setFixedColors(LabelTime, Qt::white, *colorFromLiteral(QStringLiteral("&HA0A0A0")), BackRole::Window);
    LabelTime->setFrameShape(QFrame::Panel);
    LabelTime->setFrameShadow(QFrame::Sunken);
    ButtonStart = named(new QPushButton(QStringLiteral("Start"), client), QStringLiteral("ButtonStart"));
    // The timer row is laid out by hand: LabelTime ends at 3240 + 885 = 4125, Start runs from 4200
    // to 4815 and Reset begins at 4860. Widening one means moving those to its right.
    place(ButtonStart, 4200, kModeBarTop, 615, 345);
    ButtonReset = named(new QPushButton(QStringLiteral("Reset"), client), QStringLiteral("ButtonReset"));
    place(ButtonReset, 4860, kModeBarTop, 615, 345);

    // Day arrows either side of the list caption.
    picCalDayDown = makeSurface(client, QStringLiteral("picCalDayDown"), 120, 480, 315, 330);
    picCalDayDown->setPicture(stashImage(QStringLiteral("picStashCalDayLeftUp")));
    picCalDayUp = makeSurface(client, QStringLiteral("picCalDayUp"), 6300, 480, 315, 330);
    picCalDayUp->setPicture(stashImage(QStringLiteral("picStashCalDayRightUp")));
    // Fills the space between the arrows without a gap: the left arrow ends at 120 + 315 = 435,
    // where the caption begins, and the caption ends at 435 + 5865 = 6300, where the right arrow
    // begins.
    LabelTop = makeLabel(client, QStringLiteral("LabelTop"), QString(), 435, 480, 5865, 330, Qt::AlignCenter);
    LabelTop->setFont(verdanaTitle);
    // The list's caption is also the list's name: to a reader a heading,
    // not one of the window's loose texts that it reads out each time the
    // window is entered, before it says the list by the same name.
    setAccessibleRole(LabelTop, QAccessible::Heading);

    // The tile under the mode bar: the New buttons and two pictures, stacked.
    auto tileButton = [&](const QString &name, const QString &caption, stash::Glyph glyph) {
        // The glyph's 40 by 34 is in pixels, unlike the twips used for positions, so it is not
        // converted.
        auto *button = named(new TileButton(caption, stash::barButton(glyph, false, QSize(40, 34)), client), name);
        place(button, kTileLeft, kTileTop, kTileButtonWidth, kTileButtonHeight);
        return button;
    };
    ButtonNewAssignment =
        tileButton(QStringLiteral("ButtonNewAssignment"), QStringLiteral("New Assignment"), stash::Glyph::Homework);
    ButtonNewTask = tileButton(QStringLiteral("ButtonNewTask"), QStringLiteral("New Task"), stash::Glyph::Tasks);
    ButtonNewEvent = tileButton(QStringLiteral("ButtonNewEvent"), QStringLiteral("New Event"), stash::Glyph::Events);
    // The three buttons and the two pictures share one corner, so no more than one of them may be
    // visible at a time. New Assignment is left showing because the window starts in Homework
    // mode.
    ButtonNewTask->hide();
    ButtonNewEvent->hide();
    PictureBoxStudySessions = makeSurface(client, QStringLiteral("PictureBoxStudySessions"), kTileLeft, kTileTop,
                                          kTilePictureWidth, kTilePictureHeight);
    PictureBoxStudySessions->setPicture(stash::tilePicture(stash::Glyph::StudySessions, QStringLiteral("Study Sessions"),
                                                           PictureBoxStudySessions->size()));
    PictureBoxStudySessions->hide();
    setAccessibleRole(PictureBoxStudySessions, QAccessible::Graphic);
    PictureBoxStudySessions->setAccessibleName(QStringLiteral("Study Sessions"));
    PictureBoxReminders = makeSurface(client, QStringLiteral("PictureBoxReminders"), kTileLeft, kTileTop,
                                      kTilePictureWidth, kTilePictureHeight);
    PictureBoxReminders->setPicture(stash::tilePicture(stash::Glyph::Reminders, QStringLiteral("Today's Reminders"),
                                                       PictureBoxReminders->size()));
    PictureBoxReminders->hide();
    setAccessibleRole(PictureBoxReminders, QAccessible::Graphic);
    PictureBoxReminders->setAccessibleName(QStringLiteral("Today's Reminders"));

    // Summary labels and boxes; each mode switch places and shows them. A
    // caption stands at the top of its label, level with its box's text.
    const Qt::Alignment captionAlign = Qt::AlignLeft | Qt::AlignTop;
    // The captions start empty, in rows 390 twips apart: 990, 1380 and 1770.
    LabelTotalAssignments = makeLabel(client, QStringLiteral("LabelTotalAssignments"), QString(), kSummaryLabelLeft,
                                      990, kSummaryLabelWidth, kSummaryLabelHeight, captionAlign);
    LabelFinishedAssignments = makeLabel(client, QStringLiteral("LabelFinishedAssignments"), QString(),
                                         kSummaryLabelLeft, 1380, kSummaryLabelWidth, kSummaryLabelHeight, captionAlign);
    LabelTimeRemaining = makeLabel(client, QStringLiteral("LabelTimeRemaining"), QString(), kSummaryLabelLeft, 1770,
                                   kSummaryLabelWidth, kSummaryLabelHeight, captionAlign);
    // summaryLabel() indexes this by SummaryLabel, so the order must follow that enum.
    m_summaryLabels = {LabelTotalAssignments, LabelFinishedAssignments, LabelTimeRemaining};
    TextBoxTotalAssignments = makeTextBox(client, QStringLiteral("TextBoxTotalAssignments"));
    TextBoxFinishedAssignments = makeTextBox(client, QStringLiteral("TextBoxFinishedAssignments"));
    TextBoxTimeRemaining = makeTextBox(client, QStringLiteral("TextBoxTimeRemaining"));
    TextBoxStudySessions = makeTextBox(client, QStringLiteral("TextBoxStudySessions"));
    TextBoxStudyTime = makeTextBox(client, QStringLiteral("TextBoxStudyTime"));
    TextBoxTotalTasks = makeTextBox(client, QStringLiteral("TextBoxTotalTasks"));
    TextBoxFinishedTasks = makeTextBox(client, QStringLiteral("TextBoxFinishedTasks"));
    TextBoxClasses = makeTextBox(client, QStringLiteral("TextBoxClasses"));
    TextBoxOtherEvents = makeTextBox(client, QStringLiteral("TextBoxOtherEvents"));
    TextBoxAssignments = makeTextBox(client, QStringLiteral("TextBoxAssignments"));
    TextBoxTasks = makeTextBox(client, QStringLiteral("TextBoxTasks"));
    TextBoxEvents = makeTextBox(client, QStringLiteral("TextBoxEvents"));
    // summaryBox() indexes this by SummaryBox, so the order must follow that enum. A new box needs
    // its entry at the matching place: with too few initialisers the array still compiles and
    // leaves null pointers at its end.
    m_summaryBoxes = {TextBoxTotalAssignments, TextBoxFinishedAssignments, TextBoxTimeRemaining,
                      TextBoxStudySessions,    TextBoxStudyTime,           TextBoxTotalTasks,
                      TextBoxFinishedTasks,    TextBoxClasses,             TextBoxOtherEvents,
                      TextBoxAssignments,      TextBoxTasks,               TextBoxEvents};

    // Side panels: the active term, and the study time of Today's Reminders.
    PictureBoxTerm = makeSurface(client, QStringLiteral("PictureBoxTerm"), kSidePanelLeft, kSidePanelTop,
                                 kSidePanelWidth, kSidePanelHeight, paleBlue);
    PictureBoxTerm->setBorder(true);
    setAccessibleRole(PictureBoxTerm, QAccessible::Grouping);
    PictureBoxTerm->setAccessibleName(QStringLiteral("Active Term"));
    // This label and the other controls of the panel are its children, so they show and hide
    // together with it.
    LabelTerm = makeLabel(PictureBoxTerm, QStringLiteral("LabelTerm"), QString(), 45, 60, 1935, 285, Qt::AlignCenter);
    LabelTerm->setFont(verdanaTitle);
    LabelDaysLeft =
        makeLabel(PictureBoxTerm, QStringLiteral("LabelDaysLeft"), QString(), 45, 375, 1935, 255, Qt::AlignCenter);
    ButtonSelectTerm =
        named(new QPushButton(QStringLiteral("Select Term"), PictureBoxTerm), QStringLiteral("ButtonSelectTerm"));
    place(ButtonSelectTerm, 405, 690, 1215, 345);
    LabelGPA = makeLabel(PictureBoxTerm, QStringLiteral("LabelGPA"), QStringLiteral("GPA:"), 90, 1155, 435, 285);
    ComboGPA = named(new QComboBox(PictureBoxTerm), QStringLiteral("ComboGPA"));
    place(ComboGPA, 525, 1125, 1425, 345);
    nameByLabel(ComboGPA, LabelGPA);

    PictureBoxStudyTime = makeSurface(client, QStringLiteral("PictureBoxStudyTime"), kSidePanelLeft, kSidePanelTop,
                                      kSidePanelWidth, kSidePanelHeight, paleBlue);
    PictureBoxStudyTime->setBorder(true);
    setAccessibleRole(PictureBoxStudyTime, QAccessible::Grouping);
    LabelStudy = makeLabel(PictureBoxStudyTime, QStringLiteral("LabelStudy"), QStringLiteral("Study Time Today"), 45,
                           90, 1935, 285, Qt::AlignCenter);
    LabelStudy->setFont(verdanaTitle);
    // Named by its heading, which then is not said again as its text.
    nameByLabel(PictureBoxStudyTime, LabelStudy);
    LabelRecommended = makeLabel(PictureBoxStudyTime, QStringLiteral("LabelRecommended"),
                                 QStringLiteral("Suggested:"), 120, 570, 1035, 255);
    TextBoxSuggested = makeTextBox(PictureBoxStudyTime, QStringLiteral("TextBoxSuggested"));
    place(TextBoxSuggested, 1170, 555, kSummaryBoxWidth, kSummaryBoxHeight);
    // Needed because makeTextBox hides its box. A child hidden explicitly stays hidden when its
    // parent is shown, so without this the panel would appear with no figure in it.
    TextBoxSuggested->show();
    nameByLabel(TextBoxSuggested, LabelRecommended);
    LabelMinimum =
        makeLabel(PictureBoxStudyTime, QStringLiteral("LabelMinimum"), QStringLiteral("Minimum:"), 120, 1035, 1035, 255);
    TextBoxMinimum = makeTextBox(PictureBoxStudyTime, QStringLiteral("TextBoxMinimum"));
    place(TextBoxMinimum, 1170, 1020, kSummaryBoxWidth, kSummaryBoxHeight);
    TextBoxMinimum->show();
    nameByLabel(TextBoxMinimum, LabelMinimum);
    // Lies on the same rectangle as PictureBoxTerm, so the two panels take turns. The term panel
    // is the one visible at the start.
    PictureBoxStudyTime->hide();

    // The List and Range boxes on the view panel.
    PictureBoxViewMenus = makeSurface(client, QStringLiteral("PictureBoxViewMenus"), kViewMenusLeft, kViewMenusTop,
                                      kViewMenusWidth, kViewMenusHeight, paleBlue);
    PictureBoxViewMenus->setBorder(true);
    setAccessibleRole(PictureBoxViewMenus, QAccessible::Grouping);
    PictureBoxViewMenus->setAccessibleName(QStringLiteral("View"));
    LabelList = makeLabel(PictureBoxViewMenus, QStringLiteral("LabelList"), QStringLiteral("List:"), 90, 60, 480, 285);
    ComboList = named(new QComboBox(PictureBoxViewMenus), QStringLiteral("ComboList"));
    place(ComboList, 570, 45, 1500, 315);
    LabelRange =
        makeLabel(PictureBoxViewMenus, QStringLiteral("LabelRange"), QStringLiteral("Range:"), 2250, 60, 630, 285);
    ComboDateRange = named(new QComboBox(PictureBoxViewMenus), QStringLiteral("ComboDateRange"));
    place(ComboDateRange, 2880, 45, 1290, 315);
    nameByLabel(ComboList, LabelList);
    nameByLabel(ComboDateRange, LabelRange);
    // activated is sent only when the user picks an entry. Filling the box or changing its index
    // from code does not send it, so code can set up both boxes without running these handlers.
    connect(ComboList, &QComboBox::activated, this, [this] { ComboList_Click(); });
    connect(ComboDateRange, &QComboBox::activated, this, [this] { ComboDateRange_Click(); });

    // The month calendar and its day arrows.
    createCalendar(client);

    // The list grid with its headers and scroll bar; the layouts size them.
    picGrid = makeSurface(client, QStringLiteral("picGrid"), 100, 2650, 9400, 3000);
    picGrid->setBorder(true);
    // The headers are children of the grid and start hidden with no width. The count must match
    // the size of picColHeader, and the "index" property lets code that holds only the surface
    // tell which column it belongs to.
    for (int k = 0; k < 9; ++k) {
        DrawingSurface *header = makeSurface(picGrid, QStringLiteral("picColHeader%1").arg(k), 0, 0, 0, 315);
        header->setProperty("index", k);
        setAccessiblePart(header); // the table's column header
        header->hide();
        picColHeader[size_t(k)] = header;
    }
    VSGridScroll = named(new QScrollBar(Qt::Vertical, picGrid), QStringLiteral("VSGridScroll"));
    place(VSGridScroll, 0, 0, 255, 3000);
    // Disabled to begin with, as the grid has no rows yet.
    VSGridScroll->setEnabled(false);
    setAccessiblePart(VSGridScroll); // the table scrolls by its rows

    // The status bar starts 225 twips high; the first list layout makes it 300.
    picStatusBar = makeSurface(client, QStringLiteral("picStatusBar"), 0, 6975, 9600, 225, kButtonFace);
    // A reader gets the texts DrawStatusBar writes as its name.
    setAccessibleRole(picStatusBar, QAccessible::StatusBar);

    // Timers.
    TimerStatusBar = named(new QTimer(this), QStringLiteral("TimerStatusBar"));
    // The status bar is redrawn every ten seconds even when nothing else happens in the window.
    TimerStatusBar->setInterval(10000);
    connect(TimerStatusBar, &QTimer::timeout, this, [this] { DrawStatusBar(); });
    // The one timer this method starts itself; the other three only get their intervals here.
    TimerStatusBar->start();
    TimerButton = named(new QTimer(this), QStringLiteral("TimerButton"));
    // The interval is copied once, so a later change to ButtonRepeatInterval does not reach the
    // timer by itself.
    TimerButton->setInterval(ButtonRepeatInterval);
    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    TimerTip = named(new QTimer(this), QStringLiteral("TimerTip"));
    TimerTip->setInterval(500);
    // Connected but not started, so TimerTip_Timer does not run until other code starts this
    // timer.
    connect(TimerTip, &QTimer::timeout, this, [this] { TimerTip_Timer(); });

    // Takes pointers to controls and a timer made above, so it has to come after all of them.
    studyTimer = new StudyTimerPanel(LabelTime, ButtonStart, ButtonReset, Timer1, picGrid, this);
    setReadingTabOrder();
}

void frmMain::setReadingTabOrder()
{
    // Left to right along the top (the mode bar by its places, the study
    // timer, the web and help buttons), the month calendar at the top right
    // (its month arrows, its days, Today and Tomorrow),
    // then down the left: the day arrows, the tile, the side panels, the
    // List and Range boxes, and the list below them all. The calendar and
    // the list keep the order of their own parts.
    std::array<DrawingSurface *, kViewModeCount> bar = m_modeBar;
    // Sorts a copy by position. Sorting m_modeBar itself would break modeBarButton(), which
    // expects the order of ViewMode.
    std::sort(bar.begin(), bar.end(), [](const DrawingSurface *a, const DrawingSurface *b) { return a->x() < b->x(); });
    QList<QWidget *> order(bar.begin(), bar.end());
    // Buttons that are hidden at the moment belong in the chain as well. Tab passes over hidden
    // widgets, so one order serves whichever New button or side panel is showing.
    order << LabelTime << ButtonStart << ButtonReset << PictureBarWeb << picHelp << picCalMonthDown << picCalMonthUp
          << picCalendar << picToday << picTomorrow << picCalDayDown << picCalDayUp << ButtonNewAssignment
          << ButtonNewTask << ButtonNewEvent << ButtonSelectTerm << ComboGPA << ComboList << ComboDateRange << picGrid;
    setTabChain(order);
}

// Must run after the controls are made: a pointer that is still null looks just like a deliberate
// gap and would be passed over without a word.
void frmMain::assignHelpContextIds()
{
    // Numbered up from 101 in this order; 114 and 130 to 132 are not used.
    const std::initializer_list<QObject *> controls = {
        ButtonNewAssignment, ButtonNewEvent,     ButtonNewTask,       ButtonSelectTerm,        ComboDateRange,
        ComboGPA,            ComboList,          picGrid,             picHelp,                 picCalDayDown,
        picCalDayUp,         picCalMonthDown,    picCalMonthUp,       nullptr,                 LabelCalDayBG,
        LabelDaysLeft,       LabelMonth,         LabelTerm,           LabelToday,              LabelTomorrow,
        LabelTop,            picCalendar,        PictureBarEvents,    PictureBarHomework,      PictureBarReminders,
        PictureBarStudySessions, PictureBarTasks, PictureBoxReminders, PictureBoxStudySessions, nullptr,
        nullptr,             nullptr,            picStatusBar,        TextBoxAssignments,      TextBoxClasses,
        TextBoxEvents,       TextBoxFinishedAssignments, TextBoxFinishedTasks, TextBoxMinimum, TextBoxOtherEvents,
        TextBoxStudySessions, TextBoxStudyTime,  TextBoxSuggested,    TextBoxTasks,            TextBoxTimeRemaining,
        TextBoxTotalAssignments, TextBoxTotalTasks, picLock,          PictureBarWeb};
    int id = 101;
    // For example, the 14th entry is null and stands for 114, so LabelCalDayBG after it gets 115.
    // The three nulls after PictureBoxStudySessions, which has 129, make picStatusBar 133, and the
    // last entry, PictureBarWeb, gets 149.
    for (QObject *control : controls) {
        if (control)
            control->setProperty("helpContextId", id);
        // Counts the empty entries too, which is what keeps the later numbers in place. A new
        // control belongs at the end of the list, since inserting one earlier would shift every
        // number after it.
        ++id;
    }
}
