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
    return {assignment, task, event, sessions, reminders};
}

std::array<ModeTable, kViewModeCount> buildTables()
{
    std::array<ModeTable, kViewModeCount> t{};

    t[size_t(ViewMode::Homework)] = ModeTable{
        ViewMode::Homework,
        QStringLiteral("MenuHomework"),
        QStringLiteral("Homework"),
        {QStringLiteral("PictureBarHomework"), 720, QStringLiteral(" Homework "), QStringLiteral("picStashHomeworkUp"),
         QStringLiteral("picStashHomeworkDown")},
        QStringLiteral("SetHomeworkMode"),
        {kListAll, kListDone, kListNotDone},
        kListAll,
        {kRangeDay, kRangeTerm},
        kRangeTerm,
        EditMenuEnabling{true, true, false, false},
        QStringLiteral("Homework Calendar..."),
        QStringLiteral("This Assignment List..."),
        CalendarExportKind::Homework,
        QStringLiteral("Homework Mode"),
        7,
        TC::ButtonNewAssignment,
        tiles(true, false, false, false, false),
        SidePanel::PictureBoxTerm,
        true,
        false,
        {{SL::LabelTotalAssignments, 990, QStringLiteral("Total Assignments:"), SB::TextBoxTotalAssignments, 930},
         {SL::LabelFinishedAssignments, 1380, QStringLiteral("Unfinished Assignments:"),
          SB::TextBoxFinishedAssignments, 1320},
         {SL::LabelTimeRemaining, 1770, QStringLiteral("Time Left:"), SB::TextBoxTimeRemaining, 1710}},
    };

    t[size_t(ViewMode::StudySessions)] = ModeTable{
        ViewMode::StudySessions,
        QStringLiteral("MenuStudySessions"),
        QStringLiteral("Study Sessions"),
        {QStringLiteral("PictureBarStudySessions"), 1320, QStringLiteral(" Study Sessions "),
         QStringLiteral("picStashSessionsUp"), QStringLiteral("picStashSessionsDown")},
        QStringLiteral("SetStudySessionMode"),
        {kListAll},
        kListAll,
        {kRangeDay, kRangeTerm},
        kRangeTerm,
        EditMenuEnabling{false, false, false, false},
        QStringLiteral("Homework Calendar..."),
        QStringLiteral("This Study List..."),
        CalendarExportKind::Homework,
        QStringLiteral("Study Session Mode"),
        6,
        TC::PictureBoxStudySessions,
        // ButtonNewAssignment stays shown behind the picture.
        tiles(true, false, false, true, false),
        SidePanel::PictureBoxTerm,
        false,
        false,
        {{SL::LabelTotalAssignments, 1230, QStringLiteral("Study Sessions:"), SB::TextBoxStudySessions, 1170},
         {SL::LabelTimeRemaining, 1650, QStringLiteral("Study Time:"), SB::TextBoxStudyTime, 1590}},
    };

    t[size_t(ViewMode::Tasks)] = ModeTable{
        ViewMode::Tasks,
        QStringLiteral("MenuTasks"),
        QStringLiteral("Tasks"),
        {QStringLiteral("PictureBarTasks"), 1920, QStringLiteral(" Tasks "), QStringLiteral("picStashTasksUp"),
         QStringLiteral("picStashTasksDown")},
        QStringLiteral("SetTaskMode"),
        {kListAll, kListDone, kListNotDone},
        kListAll,
        {kRangeDay, kRangeAll, kRangeWithDate, kRangeWithoutDate},
        kRangeAll,
        EditMenuEnabling{false, false, true, false},
        QStringLiteral("Task Calendar..."),
        QStringLiteral("This Task List..."),
        CalendarExportKind::Task,
        QStringLiteral("Task Mode"),
        5,
        TC::ButtonNewTask,
        tiles(false, true, false, false, false),
        SidePanel::None,
        false,
        false,
        {{SL::LabelTotalAssignments, 1230, QStringLiteral("Total Tasks:"), SB::TextBoxTotalTasks, 1170},
         {SL::LabelTimeRemaining, 1650, QStringLiteral("Unfinished Tasks:"), SB::TextBoxFinishedTasks, 1590}},
    };

    t[size_t(ViewMode::Events)] = ModeTable{
        ViewMode::Events,
        QStringLiteral("MenuEvents"),
        QStringLiteral("Events"),
        {QStringLiteral("PictureBarEvents"), 2520, QStringLiteral(" Events "), QStringLiteral("picStashEventsUp"),
         QStringLiteral("picStashEventsDown")},
        QStringLiteral("SetEventMode"),
        {kListAll, kListClasses, kListOtherEvents},
        kListAll,
        {kRangeDay, kRangeWeek, kRangeMonth, kRangeYear},
        kRangeMonth,
        EditMenuEnabling{false, false, false, true},
        QStringLiteral("Event Calendar..."),
        QStringLiteral("This Event List..."),
        CalendarExportKind::Event,
        QStringLiteral("Event Mode"),
        3,
        TC::ButtonNewEvent,
        tiles(false, false, true, false, false),
        SidePanel::None,
        false,
        false,
        {{SL::LabelTotalAssignments, 1230, QStringLiteral("Classes:"), SB::TextBoxClasses, 1170},
         {SL::LabelTimeRemaining, 1650, QStringLiteral("Other Events:"), SB::TextBoxOtherEvents, 1590}},
    };

    t[size_t(ViewMode::Reminders)] = ModeTable{
        ViewMode::Reminders,
        QStringLiteral("MenuReminders"),
        QStringLiteral("Today's Reminders"),
        {QStringLiteral("PictureBarReminders"), 120, QStringLiteral(" Today's Reminders "),
         QStringLiteral("picStashRemindersUp"), QStringLiteral("picStashRemindersDown")},
        QStringLiteral("SetReminderMode"),
        {kListAll, kListHomework, kListTasks, kListEvents},
        kListAll,
        {kRangeToday},
        kRangeToday,
        EditMenuEnabling{false, false, false, false},
        QStringLiteral("Homework Calendar..."),
        QStringLiteral("This Reminder List..."),
        CalendarExportKind::Homework,
        QStringLiteral("Today's Reminders"),
        5,
        TC::PictureBoxReminders,
        tiles(false, false, false, false, true),
        SidePanel::PictureBoxStudyTime,
        false,
        true,
        {{SL::LabelTotalAssignments, 990, QStringLiteral("Assignments:"), SB::TextBoxAssignments, 930},
         {SL::LabelFinishedAssignments, 1380, QStringLiteral("Tasks:"), SB::TextBoxTasks, 1320},
         {SL::LabelTimeRemaining, 1770, QStringLiteral("Events:"), SB::TextBoxEvents, 1710}},
    };

    return t;
}

} // namespace

bool ModeTable::showsBox(SummaryBox box) const
{
    for (const SummaryRow &row : summaryRows) {
        if (row.box == box)
            return true;
    }
    return false;
}

const ModeTable &modeTable(ViewMode mode)
{
    static const std::array<ModeTable, kViewModeCount> tables = buildTables();
    return tables[size_t(mode)];
}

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

void ViewSelections::InitViewSelections()
{
    for (ViewMode mode : kViewModes) {
        const ModeTable &table = modeTable(mode);
        m_selections[size_t(mode)] = ViewSelection{table.listDefault, table.rangeDefault};
    }
}

ModeSwitch::ModeSwitch() { m_selections.InitViewSelections(); }

void ModeSwitch::setSort(int column, int direction)
{
    m_sortColumn = column;
    m_sortDirection = direction;
}

void ModeSwitch::InitViewSelections()
{
    m_firstModeSwitch = true;
    m_selections.InitViewSelections();
}

std::optional<ModeSwitchPlan> ModeSwitch::chooseMode(ViewMode target, const QString &comboListText,
                                                     const QString &comboRangeText)
{
    if (isChecked(target))
        return std::nullopt;
    return beginSwitch(target, comboListText, comboRangeText);
}

ModeSwitchPlan ModeSwitch::beginSwitch(ViewMode target, const QString &comboListText,
                                       const QString &comboRangeText)
{
    ModeSwitchPlan plan;
    m_modeSwitching = true;

    // SaveViewSelections: the menus still show the mode being left.
    plan.from = m_mode;
    if (m_firstModeSwitch) {
        m_firstModeSwitch = false;
    } else if (m_mode) {
        m_selections[*m_mode] = ViewSelection{comboListText, comboRangeText};
        plan.saved = true;
    }

    m_mode = target;
    plan.to = target;
    plan.table = &modeTable(target);

    // RestoreViewSelections, then UpdateViewMenuColor.
    plan.restored = m_selections[target];
    plan.tint = viewPanelTint(plan.restored.list);

    m_sortColumn = plan.table->defaultSortColumn;
    m_sortDirection = 1;
    plan.SortColumn = m_sortColumn;
    plan.SortDirection = m_sortDirection;
    return plan;
}

ComboClickOutcome ModeSwitch::ComboList_Click(const QString &listText, RefreshReason current) const
{
    ComboClickOutcome outcome;
    if (m_modeSwitching)
        return outcome;
    outcome.tint = viewPanelTint(listText);
    outcome.refresh = current == RefreshReason::None;
    return outcome;
}

ComboClickOutcome ModeSwitch::ComboDateRange_Click(RefreshReason current) const
{
    ComboClickOutcome outcome;
    if (m_modeSwitching)
        return outcome;
    outcome.refresh = current == RefreshReason::None;
    return outcome;
}
