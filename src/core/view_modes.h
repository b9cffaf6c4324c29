#pragma once

#include "refresh_plan.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The five modes of the main window as data: what each mode shows in the List
// and Range boxes, which controls it arranges, and the remembered choices of
// every mode with the rules of a mode switch. No widget code here: `frmMain`
// applies what these tables say.

// Tints (colour literals, "&HBBGGRR") of the view panel and the day marks.
inline const QString kColorPaleBlue = QStringLiteral("&HF0E8E2");
inline const QString kColorPaleGreen = QStringLiteral("&HE2F7E1");
inline const QString kColorPaleRed = QStringLiteral("&HE5E5FF");
inline const QString kColorPaleGold = QStringLiteral("&HD7EBFA");

// List and Range texts (compared exactly).
inline const QString kListAll = QStringLiteral("All");
inline const QString kListDone = QStringLiteral("Done");
inline const QString kListNotDone = QStringLiteral("Not Done");
inline const QString kListClasses = QStringLiteral("Classes");
inline const QString kListOtherEvents = QStringLiteral("Other Events");
inline const QString kListHomework = QStringLiteral("Homework");
inline const QString kListTasks = QStringLiteral("Tasks");
inline const QString kListEvents = QStringLiteral("Events");
inline const QString kRangeDay = QStringLiteral("Day");
inline const QString kRangeTerm = QStringLiteral("Term");
inline const QString kRangeAll = QStringLiteral("All");
inline const QString kRangeWithDate = QStringLiteral("With Date");
inline const QString kRangeWithoutDate = QStringLiteral("Without Date");
inline const QString kRangeWeek = QStringLiteral("Week");
inline const QString kRangeMonth = QStringLiteral("Month");
inline const QString kRangeYear = QStringLiteral("Year");
inline const QString kRangeToday = QStringLiteral("Today");

// Controls of the tile under the mode bar, stacked in one place.
enum class TileControl { ButtonNewAssignment, ButtonNewTask, ButtonNewEvent, PictureBoxStudySessions, PictureBoxReminders };
inline constexpr int kTileControlCount = 5;

// The side panel place, which the term and the study time panels share.
enum class SidePanel { None, PictureBoxTerm, PictureBoxStudyTime };

enum class SummaryLabel { LabelTotalAssignments, LabelFinishedAssignments, LabelTimeRemaining };
inline constexpr int kSummaryLabelCount = 3;

enum class SummaryBox {
    TextBoxTotalAssignments,
    TextBoxFinishedAssignments,
    TextBoxTimeRemaining,
    TextBoxStudySessions,
    TextBoxStudyTime,
    TextBoxTotalTasks,
    TextBoxFinishedTasks,
    TextBoxClasses,
    TextBoxOtherEvents,
    TextBoxAssignments,
    TextBoxTasks,
    TextBoxEvents,
};
inline constexpr int kSummaryBoxCount = 12;

// Which calendar File > Export > calendar writes in a mode.
enum class CalendarExportKind { Homework, Task, Event };

struct SummaryRow
{
    SummaryLabel label;
    int labelTop;
    QString caption;
    SummaryBox box;
    int boxTop;
};

// Enabled state of the four Edit items a switch sets.
struct EditMenuEnabling
{
    bool MenuClassSchedule = false;
    bool MenuNewAssignment = false;
    bool MenuNewTask = false;
    bool MenuNewEvent = false;
    bool operator==(const EditMenuEnabling &) const = default;
};

struct ModeBarButton
{
    QString name;      // "PictureBarHomework"
    int left;          // twips
    QString toolTip;   // " Homework " (blanks included)
    QString stashUp;   // raised image: "picStashHomeworkUp"
    QString stashDown; // pressed image: "picStashHomeworkDown"
};

// Everything a switch into one mode sets.
struct ModeTable
{
    ViewMode mode;
    QString menuName;    // "MenuHomework"
    QString menuCaption; // "Homework"
    ModeBarButton modeBar;
    QString switcherName; // "SetHomeworkMode"

    // ComboList and ComboDateRange items in order, and the defaults of
    // `InitViewSelections`.
    QStringList listItems;
    QString listDefault;
    QStringList rangeItems;
    QString rangeDefault;

    EditMenuEnabling editMenu;
    QString exportCalendarCaption; // MenuExportCalendar
    QString exportListCaption;     // MenuExportList
    CalendarExportKind calendarExport;
    QString statusText; // `StatusTexts` entry 1

    TileControl frontTile; // brought to the front and shown
    std::array<bool, kTileControlCount> tileShown; // by TileControl
    SidePanel sidePanel;
    bool showsViewMenus; // the switch shows PictureBoxViewMenus (no switch hides it)
    bool picLockShown;

    // One row per summary line (two or three). With two rows
    // LabelFinishedAssignments is hidden; with three all three labels are shown.
    QList<SummaryRow> summaryRows;
    bool hidesFinishedLabel() const { return summaryRows.size() < 3; }
    bool showsBox(SummaryBox box) const;
};

const ModeTable &modeTable(ViewMode mode);

// The view panel's tint for a ComboList text; any other text leaves the tint
// unchanged (no value).
std::optional<QString> viewPanelTint(const QString &listText);

// The List and Range choice of one mode.
struct ViewSelection
{
    QString list;
    QString range;
    bool operator==(const ViewSelection &) const = default;
};

// The ten remembered selections (HomeworkListSelection ...
// ReminderRangeSelection). They last for the run only.
class ViewSelections
{
public:
    // `InitViewSelections`: every mode's default List and Range.
    void InitViewSelections();

    const ViewSelection &operator[](ViewMode mode) const { return m_selections[size_t(mode)]; }
    ViewSelection &operator[](ViewMode mode) { return m_selections[size_t(mode)]; }

private:
    std::array<ViewSelection, kViewModeCount> m_selections;
};

// The directions a list is sorted in, as `SortDirection` holds them.
inline constexpr int kSortAscending = 1;
inline constexpr int kSortDescending = 2;

// What a mode switch arranges; `frmMain` applies it between beginSwitch()
// and finishSwitch().
struct ModeSwitchPlan
{
    std::optional<ViewMode> from; // the mode left
    ViewMode to = ViewMode::Homework;
    const ModeTable *table = nullptr;      // menus, captions, tiles, summary rows, status text
    ViewSelection restored;                // selected in ComboList and ComboDateRange
    std::optional<QString> tint;           // view panel tint after the restore
    bool saved = false;                    // the save step stored the choices of `from`
    int SortColumn = 0;
    int SortDirection = kSortAscending;
};

// What a List or Range click does.
struct ComboClickOutcome
{
    std::optional<QString> tint; // retint the view panel
    bool refresh = false;        // ask for a "ViewChange" redraw
};

// The mode shown, the remembered selections, `FirstModeSwitch`,
// `ModeSwitching` and the sort of the list, with the rules of a switch.
// The main window starts with Homework checked, sorted on its list's default
// column ascending.
class ModeSwitch
{
public:
    // The header each mode's list sorts on after a switch into it, by mode:
    // the lists' column tables say which (listview's defaultSortColumns()).
    using DefaultSorts = std::array<int, kViewModeCount>;
    explicit ModeSwitch(const DefaultSorts &defaultSortColumns);

    // The checked mode menu (exactly one after construction).
    std::optional<ViewMode> mode() const { return m_mode; }
    bool isChecked(ViewMode mode) const { return m_mode == mode; }

    bool ModeSwitching() const { return m_modeSwitching; }
    bool FirstModeSwitch() const { return m_firstModeSwitch; }
    const ViewSelections &selections() const { return m_selections; }

    int SortColumn() const { return m_sortColumn; }
    int SortDirection() const { return m_sortDirection; }
    // A header click changes the sort within the mode.
    void setSort(int column, int direction);

    // Start-up: `FirstModeSwitch` = true, then `InitViewSelections`.
    void InitViewSelections();

    // Menu*_Click and PictureBar*_Click: nothing (no value) when `target` is
    // the mode shown; otherwise beginSwitch().
    std::optional<ModeSwitchPlan> chooseMode(ViewMode target, const QString &comboListText,
                                             const QString &comboRangeText);

    // `SetHomeworkMode` ... `SetReminderMode`: always switches. Sets
    // `ModeSwitching`, saves the choices of the mode shown from the texts of
    // ComboList and ComboDateRange (the first switch saves nothing), checks
    // `target`, gives the choices remembered for it to restore, and resets
    // the sort to the mode's default column, ascending. Call finishSwitch()
    // once the controls are arranged, then ask for the "Mode Change" redraw.
    ModeSwitchPlan beginSwitch(ViewMode target, const QString &comboListText, const QString &comboRangeText);
    void finishSwitch() { m_modeSwitching = false; }

    // `ComboList_Click` and `ComboDateRange_Click`, given `RefreshReason` now.
    ComboClickOutcome ComboList_Click(const QString &listText, RefreshReason current) const;
    ComboClickOutcome ComboDateRange_Click(RefreshReason current) const;

private:
    std::optional<ViewMode> m_mode = ViewMode::Homework;
    ViewSelections m_selections;
    bool m_firstModeSwitch = true;
    bool m_modeSwitching = false;
    DefaultSorts m_defaultSorts;
    // Before the first switch: the Homework list's.
    int m_sortColumn = m_defaultSorts[size_t(ViewMode::Homework)];
    int m_sortDirection = kSortAscending;
};
