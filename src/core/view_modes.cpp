/*
 * Supplies a constant table of settings for each mode and keeps the state that changes as the user
 * moves between modes. The tables are built together on the first lookup and then shared by
 * reference, so a switch hands out a pointer into them, not a copy. beginSwitch() saves the
 * selections of the mode being left, moves to the target and returns a plan with the table, the
 * restored selections, the tint and the sort. From then until finishSwitch() the two click
 * handlers give an empty outcome, so that second call must follow once the plan is applied.
 */
#include "view_modes.h"

namespace {

using TC = TileControl;
using SL = SummaryLabel;
using SB = SummaryBox;

// Shown state of ButtonNewAssignment, ButtonNewTask, ButtonNewEvent,
// PictureBoxStudySessions, PictureBoxReminders.
constexpr std::array<bool, kTileControlCount> tiles(bool assignment, bool task, bool event, bool sessions,
                                                    bool reminders)
{
    // The order must stay that of TileControl, because tileShown is indexed by that enum; two
    // swapped arguments would show the wrong tile.
    return {assignment, task, event, sessions, reminders};
}

// Each block is stored under its own ViewMode value, so the blocks may stand in any sequence. The
// array starts value-initialised: a mode without a block would have empty texts, a left of 0 and
// no summary rows.
std::array<ModeTable, kViewModeCount> buildTables()
{
    std::array<ModeTable, kViewModeCount> t{};

    // Three summary rows, so all three labels are in use: they stand 390 twips apart (990, 1380,
    // 1770), each box 60 above its label. This is the one mode that shows the view menus and
    // enables the class schedule item.
    t[size_t(ViewMode::Homework)] = ModeTable{
        .mode = ViewMode::Homework,
        .menuName = QStringLiteral("MenuHomework"),
        .menuCaption = QStringLiteral("Homework"),
        .modeBar = {.name = QStringLiteral("PictureBarHomework"),
                    .left = 720,
                    .toolTip = QStringLiteral(" Homework "),
                    .stashUp = QStringLiteral("picStashHomeworkUp"),
                    .stashDown = QStringLiteral("picStashHomeworkDown")},
        .switcherName = QStringLiteral("SetHomeworkMode"),
        .listItems = {kListAll, kListDone, kListNotDone},
        .listDefault = kListAll,
        .rangeItems = {kRangeDay, kRangeTerm},
        .rangeDefault = kRangeTerm,
        .editMenu = {.MenuClassSchedule = true,
                     .MenuNewAssignment = true,
                     .MenuNewTask = false,
                     .MenuNewEvent = false},
        .exportCalendarCaption = QStringLiteral("Homework Calendar..."),
        .exportListCaption = QStringLiteral("This Assignment List..."),
        .calendarExport = CalendarExportKind::Homework,
        .statusText = QStringLiteral("Homework Mode"),
        .frontTile = TC::ButtonNewAssignment,
        .tileShown = tiles(true, false, false, false, false),
        .sidePanel = SidePanel::PictureBoxTerm,
        .showsViewMenus = true,
        .picLockShown = false,
        .summaryRows = {{.label = SL::LabelTotalAssignments,
                         .labelTop = 990,
                         .caption = QStringLiteral("Total Assignments:"),
                         .box = SB::TextBoxTotalAssignments,
                         .boxTop = 930},
                        {.label = SL::LabelFinishedAssignments,
                         .labelTop = 1380,
                         .caption = QStringLiteral("Unfinished Assignments:"),
                         .box = SB::TextBoxFinishedAssignments,
                         .boxTop = 1320},
                        {.label = SL::LabelTimeRemaining,
                         .labelTop = 1770,
                         .caption = QStringLiteral("Time Left:"),
                         .box = SB::TextBoxTimeRemaining,
                         .boxTop = 1710}},
    };

    // With a single List choice there is nothing to filter, and none of the four Edit items is
    // enabled. The calendar export stays the homework one. Two summary rows reuse the first and
    // last label under other captions, 420 twips apart, which makes hidesFinishedLabel() true.
    t[size_t(ViewMode::StudySessions)] = ModeTable{
        .mode = ViewMode::StudySessions,
        .menuName = QStringLiteral("MenuStudySessions"),
        .menuCaption = QStringLiteral("Study Sessions"),
        .modeBar = {.name = QStringLiteral("PictureBarStudySessions"),
                    .left = 1320,
                    .toolTip = QStringLiteral(" Study Sessions "),
                    .stashUp = QStringLiteral("picStashSessionsUp"),
                    .stashDown = QStringLiteral("picStashSessionsDown")},
        .switcherName = QStringLiteral("SetStudySessionMode"),
        .listItems = {kListAll},
        .listDefault = kListAll,
        .rangeItems = {kRangeDay, kRangeTerm},
        .rangeDefault = kRangeTerm,
        .editMenu = {.MenuClassSchedule = false,
                     .MenuNewAssignment = false,
                     .MenuNewTask = false,
                     .MenuNewEvent = false},
        .exportCalendarCaption = QStringLiteral("Homework Calendar..."),
        .exportListCaption = QStringLiteral("This Study List..."),
        .calendarExport = CalendarExportKind::Homework,
        .statusText = QStringLiteral("Study Session Mode"),
        .frontTile = TC::PictureBoxStudySessions,
        // ButtonNewAssignment stays shown behind the picture.
        .tileShown = tiles(true, false, false, true, false),
        .sidePanel = SidePanel::PictureBoxTerm,
        .showsViewMenus = false,
        .picLockShown = false,
        .summaryRows = {{.label = SL::LabelTotalAssignments,
                         .labelTop = 1230,
                         .caption = QStringLiteral("Study Sessions:"),
                         .box = SB::TextBoxStudySessions,
                         .boxTop = 1170},
                        {.label = SL::LabelTimeRemaining,
                         .labelTop = 1650,
                         .caption = QStringLiteral("Study Time:"),
                         .box = SB::TextBoxStudyTime,
                         .boxTop = 1590}},
    };

    // The default range is "All", the second item, so dated and undated tasks both show at first.
    // kRangeAll and kListAll hold the same text but go to different boxes. No side panel is used
    // here.
    t[size_t(ViewMode::Tasks)] = ModeTable{
        .mode = ViewMode::Tasks,
        .menuName = QStringLiteral("MenuTasks"),
        .menuCaption = QStringLiteral("Tasks"),
        .modeBar = {.name = QStringLiteral("PictureBarTasks"),
                    .left = 1920,
                    .toolTip = QStringLiteral(" Tasks "),
                    .stashUp = QStringLiteral("picStashTasksUp"),
                    .stashDown = QStringLiteral("picStashTasksDown")},
        .switcherName = QStringLiteral("SetTaskMode"),
        .listItems = {kListAll, kListDone, kListNotDone},
        .listDefault = kListAll,
        .rangeItems = {kRangeDay, kRangeAll, kRangeWithDate, kRangeWithoutDate},
        .rangeDefault = kRangeAll,
        .editMenu = {.MenuClassSchedule = false,
                     .MenuNewAssignment = false,
                     .MenuNewTask = true,
                     .MenuNewEvent = false},
        .exportCalendarCaption = QStringLiteral("Task Calendar..."),
        .exportListCaption = QStringLiteral("This Task List..."),
        .calendarExport = CalendarExportKind::Task,
        .statusText = QStringLiteral("Task Mode"),
        .frontTile = TC::ButtonNewTask,
        .tileShown = tiles(false, true, false, false, false),
        .sidePanel = SidePanel::None,
        .showsViewMenus = false,
        .picLockShown = false,
        .summaryRows = {{.label = SL::LabelTotalAssignments,
                         .labelTop = 1230,
                         .caption = QStringLiteral("Total Tasks:"),
                         .box = SB::TextBoxTotalTasks,
                         .boxTop = 1170},
                        {.label = SL::LabelTimeRemaining,
                         .labelTop = 1650,
                         .caption = QStringLiteral("Unfinished Tasks:"),
                         .box = SB::TextBoxFinishedTasks,
                         .boxTop = 1590}},
    };

    // The default range is "Month", the third item, so the default cannot be taken as the first of
    // the list. The List texts sort events by kind, not by done state, and have their own tints in
    // viewPanelTint().
    t[size_t(ViewMode::Events)] = ModeTable{
        .mode = ViewMode::Events,
        .menuName = QStringLiteral("MenuEvents"),
        .menuCaption = QStringLiteral("Events"),
        .modeBar = {.name = QStringLiteral("PictureBarEvents"),
                    .left = 2520,
                    .toolTip = QStringLiteral(" Events "),
                    .stashUp = QStringLiteral("picStashEventsUp"),
                    .stashDown = QStringLiteral("picStashEventsDown")},
        .switcherName = QStringLiteral("SetEventMode"),
        .listItems = {kListAll, kListClasses, kListOtherEvents},
        .listDefault = kListAll,
        .rangeItems = {kRangeDay, kRangeWeek, kRangeMonth, kRangeYear},
        .rangeDefault = kRangeMonth,
        .editMenu = {.MenuClassSchedule = false,
                     .MenuNewAssignment = false,
                     .MenuNewTask = false,
                     .MenuNewEvent = true},
        .exportCalendarCaption = QStringLiteral("Event Calendar..."),
        .exportListCaption = QStringLiteral("This Event List..."),
        .calendarExport = CalendarExportKind::Event,
        .statusText = QStringLiteral("Event Mode"),
        .frontTile = TC::ButtonNewEvent,
        .tileShown = tiles(false, false, true, false, false),
        .sidePanel = SidePanel::None,
        .showsViewMenus = false,
        .picLockShown = false,
        .summaryRows = {{.label = SL::LabelTotalAssignments,
                         .labelTop = 1230,
                         .caption = QStringLiteral("Classes:"),
                         .box = SB::TextBoxClasses,
                         .boxTop = 1170},
                        {.label = SL::LabelTimeRemaining,
                         .labelTop = 1650,
                         .caption = QStringLiteral("Other Events:"),
                         .box = SB::TextBoxOtherEvents,
                         .boxTop = 1590}},
    };

    // Last block here but leftmost on the mode bar: the buttons stand 600 twips apart, from 120
    // for this one to 2520 for Events. It is the one mode that shows picLock and the study time
    // panel, and its Range box has a single choice.
    t[size_t(ViewMode::Reminders)] = ModeTable{
        .mode = ViewMode::Reminders,
        .menuName = QStringLiteral("MenuReminders"),
        .menuCaption = QStringLiteral("Today's Reminders"),
        .modeBar = {.name = QStringLiteral("PictureBarReminders"),
                    .left = 120,
                    .toolTip = QStringLiteral(" Today's Reminders "),
                    .stashUp = QStringLiteral("picStashRemindersUp"),
                    .stashDown = QStringLiteral("picStashRemindersDown")},
        .switcherName = QStringLiteral("SetReminderMode"),
        .listItems = {kListAll, kListHomework, kListTasks, kListEvents},
        .listDefault = kListAll,
        .rangeItems = {kRangeToday},
        .rangeDefault = kRangeToday,
        .editMenu = {.MenuClassSchedule = false,
                     .MenuNewAssignment = false,
                     .MenuNewTask = false,
                     .MenuNewEvent = false},
        .exportCalendarCaption = QStringLiteral("Homework Calendar..."),
        .exportListCaption = QStringLiteral("This Reminder List..."),
        .calendarExport = CalendarExportKind::Homework,
        .statusText = QStringLiteral("Today's Reminders"),
        .frontTile = TC::PictureBoxReminders,
        .tileShown = tiles(false, false, false, false, true),
        .sidePanel = SidePanel::PictureBoxStudyTime,
        .showsViewMenus = false,
        .picLockShown = true,
        .summaryRows = {{.label = SL::LabelTotalAssignments,
                         .labelTop = 990,
                         .caption = QStringLiteral("Assignments:"),
                         .box = SB::TextBoxAssignments,
                         .boxTop = 930},
                        {.label = SL::LabelFinishedAssignments,
                         .labelTop = 1380,
                         .caption = QStringLiteral("Tasks:"),
                         .box = SB::TextBoxTasks,
                         .boxTop = 1320},
                        {.label = SL::LabelTimeRemaining,
                         .labelTop = 1770,
                         .caption = QStringLiteral("Events:"),
                         .box = SB::TextBoxEvents,
                         .boxTop = 1710}},
    };

    return t;
}

} // namespace

// Scans the mode's two or three rows. Each SummaryBox value appears in the rows of exactly one
// mode, so a box that is true here is false for the other four modes; the labels, by contrast, are
// shared between modes.
bool ModeTable::showsBox(SummaryBox box) const
{
    for (const SummaryRow &row : summaryRows) {
        if (row.box == box)
            return true;
    }
    return false;
}

// The mode is used as an array index without a range check, so it must be one of the enum's
// values. The reference stays valid until the program ends, which lets ModeSwitchPlan keep a plain
// pointer to it.
const ModeTable &modeTable(ViewMode mode)
{
    // Built once, on the first call; the language guarantees that this happens a single time even
    // if two threads arrive together.
    static const std::array<ModeTable, kViewModeCount> tables = buildTables();
    return tables[size_t(mode)];
}

// One lookup serves the List texts of every mode, so texts of different modes share a tint:
// "Done", "Other Events" and "Events" are all pale green. The comparison is case-sensitive, and
// "done" would give no value.
std::optional<QString> viewPanelTint(const QString &listText)
{
    if (listText == kListAll)
        return kColorPaleBlue;
    if (listText == kListDone || listText == kListOtherEvents || listText == kListEvents)
        return kColorPaleGreen;
    if (listText == kListNotDone || listText == kListHomework)
        return kColorPaleRed;
    if (listText == kListClasses || listText == kListTasks)
        return kColorPaleGold;
    return std::nullopt;
}

// Overwrites whatever was remembered. The defaults come from the mode tables, so a changed default
// there takes effect here without another edit.
void ViewSelections::InitViewSelections()
{
    for (ViewMode mode : kViewModes) {
        const ModeTable &table = modeTable(mode);
        m_selections[size_t(mode)] = ViewSelection{table.listDefault, table.rangeDefault};
    }
}

// m_defaultSorts must be declared before m_sortColumn in the class: members are initialised in
// declaration order, and m_sortColumn's initialiser reads the Homework entry of it.
ModeSwitch::ModeSwitch(const DefaultSorts &defaultSortColumns) : m_defaultSorts(defaultSortColumns)
{
    m_selections.InitViewSelections();
}

// Holds only until the next switch, since beginSwitch() overwrites both values; a sort picked by
// the user is not remembered per mode.
void ModeSwitch::setSort(int column, int direction)
{
    m_sortColumn = column;
    m_sortDirection = direction;
}

// Leaves the checked mode, the sort and the switching flag as they are. Setting the first-switch
// flag again keeps the next beginSwitch() from storing box texts over the defaults.
void ModeSwitch::InitViewSelections()
{
    m_firstModeSwitch = true;
    m_selections.InitViewSelections();
}

// With no value returned nothing has changed and the switching flag was not set, so no
// finishSwitch() is due. Homework is checked from construction on, so arranging it at the start
// needs beginSwitch() directly.
std::optional<ModeSwitchPlan> ModeSwitch::chooseMode(ViewMode target, const QString &comboListText,
                                                     const QString &comboRangeText)
{
    if (isChecked(target))
        return std::nullopt;
    return beginSwitch(target, comboListText, comboRangeText);
}

// The order inside matters: save under the old mode, then change m_mode, then read what is
// remembered for the target. If target is the mode already shown, the texts just saved are the
// ones restored, except on the first switch.
ModeSwitchPlan ModeSwitch::beginSwitch(ViewMode target, const QString &comboListText,
                                       const QString &comboRangeText)
{
    ModeSwitchPlan plan;
    // Set before the caller touches the boxes, so that clicks raised while they are refilled
    // neither retint the panel nor ask for a redraw.
    m_modeSwitching = true;

    // The choices of the mode being left are saved: the menus still show it.
    plan.from = m_mode;
    // On the first switch the box texts passed in are ignored and plan.saved stays false, so the
    // defaults survive for the mode being left.
    if (m_firstModeSwitch) {
        m_firstModeSwitch = false;
    } else if (m_mode) {
        // For example, leaving Tasks with "Not Done" and "With Date" stores that pair, and a later
        // switch back to Tasks returns it in plan.restored.
        m_selections[*m_mode] = ViewSelection{comboListText, comboRangeText};
        plan.saved = true;
    }

    m_mode = target;
    plan.to = target;
    plan.table = &modeTable(target);

    // The choices to restore for the new mode, then the view panel's tint.
    plan.restored = m_selections[target];
    // Worked out here because ComboList_Click() gives no tint while the switch is under way.
    plan.tint = viewPanelTint(plan.restored.list);

    m_sortColumn = m_defaultSorts[size_t(target)];
    m_sortDirection = kSortAscending;
    plan.SortColumn = m_sortColumn;
    plan.SortDirection = m_sortDirection;
    return plan;
}

// During a switch the outcome has neither tint nor refresh. Otherwise the tint is given even when
// another refresh reason is pending; only the redraw request is held back then.
ComboClickOutcome ModeSwitch::ComboList_Click(const QString &listText, RefreshReason current) const
{
    ComboClickOutcome outcome;
    if (m_modeSwitching)
        return outcome;
    outcome.tint = viewPanelTint(listText);
    outcome.refresh = current == RefreshReason::None;
    return outcome;
}

// The range has no bearing on the tint, so that field is left without a value.
ComboClickOutcome ModeSwitch::ComboDateRange_Click(RefreshReason current) const
{
    ComboClickOutcome outcome;
    if (m_modeSwitching)
        return outcome;
    outcome.refresh = current == RefreshReason::None;
    return outcome;
}
