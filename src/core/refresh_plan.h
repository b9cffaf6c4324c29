#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

// What the main window redraws, by why it is asked (`RefreshReason`) and the
// mode shown. `RefreshView` looks the steps up in one table and runs them
// through an interface, so the table is tested without a window.

// The five modes of the main window, in the order the mode menus are asked.
enum class ViewMode { Homework, StudySessions, Tasks, Events, Reminders };
inline constexpr int kViewModeCount = 5;
inline constexpr std::array<ViewMode, kViewModeCount> kViewModes = {
    ViewMode::Homework, ViewMode::StudySessions, ViewMode::Tasks, ViewMode::Events, ViewMode::Reminders};

// The mode shown: the first mode menu that carries the check mark, asked
// Homework, Study Sessions, Tasks, Events, Today's Reminders. `checked` is
// indexed by ViewMode. None checked gives no mode.
std::optional<ViewMode> currentModeFromChecks(const std::array<bool, kViewModeCount> &checked);

// `RefreshReason`. None is the idle state.
enum class RefreshReason { None, ModeChange, ViewChange, Calendar, StartDayofWeek, NewRecord, NewTerm, Resize };

// The stored and compared texts of the reasons (exact, letter case included).
inline const QString kReasonModeChange = QStringLiteral("Mode Change");
inline const QString kReasonViewChange = QStringLiteral("ViewChange");
inline const QString kReasonCalendar = QStringLiteral("Calendar");
inline const QString kReasonStartDayofWeek = QStringLiteral("StartDayofWeek");
inline const QString kReasonNewRecord = QStringLiteral("NewRecord");
inline const QString kReasonNewTerm = QStringLiteral("NewTerm");
inline const QString kReasonResize = QStringLiteral("Resize");
inline const QString kReasonNone = QStringLiteral("None");

QString refreshReasonText(RefreshReason reason);
// Exact match against the eight texts; anything else gives no reason.
std::optional<RefreshReason> refreshReasonFromText(const QString &text);

// One step of a redraw.
enum class RefreshStep {
    RestoreDay,   // Y: ClickedDate = CalendarDate, LoadedMonth = 13
    ForceMarks,   // M: LoadedMonth = 13
    Today,        // D: ClickedDate = today
    DrawCalendar, // C: DrawCalendar
    Layout,       // L: the mode's list layout
    BuildList,    // B: the mode's list builder and painter
    RefreshGPA,   // G: RefreshGPA
    StudyTime,    // St: ComputeSuggestedStudyTime(ClickedDate)
};

// "Y", "M", "D", "C", "L", "B", "G", "St"
QString refreshStepCode(RefreshStep step);

using RefreshPlan = QList<RefreshStep>;

// The steps of one cell of the reason x mode table, left to right. None and
// no mode give no step.
RefreshPlan refreshPlan(RefreshReason reason, std::optional<ViewMode> mode);
// The same from a reason text; a text that is none of the seven reasons gives
// no step.
RefreshPlan refreshPlan(const QString &reasonText, std::optional<ViewMode> mode);

// What a redraw calls. The main window implements it; tests record the calls.
class RefreshSteps
{
public:
    virtual ~RefreshSteps() = default;

    // The mode shown now (the checked mode menu); read once at the start of
    // every refresh.
    virtual std::optional<ViewMode> currentMode() const = 0;

    virtual void restoreDay() = 0;   // ClickedDate = CalendarDate, LoadedMonth = 13
    virtual void forceMarks() = 0;   // LoadedMonth = 13
    virtual void today() = 0;        // ClickedDate = today
    virtual void drawCalendar() = 0; // DrawCalendar
    virtual void layoutList(ViewMode mode) = 0; // LayoutHomeworkList ... LayoutReminderList
    virtual void buildList(ViewMode mode) = 0;  // RefreshHomeworkList ... RefreshReminderList
    virtual void refreshGPA() = 0;              // RefreshGPA
    virtual void computeStudyTime() = 0;        // ComputeSuggestedStudyTime(ClickedDate)
};

// Runs the steps of a plan in order for `mode`.
void runRefreshPlan(const RefreshPlan &plan, ViewMode mode, RefreshSteps &steps);

// `RefreshView` with the reason it is asked for. A refresh runs to its end;
// one asked for while another runs (from inside a step) is queued and runs
// after it, with the mode shown at that time, so no refresh ever starts in
// the middle of another.
class RefreshDispatcher
{
public:
    explicit RefreshDispatcher(RefreshSteps &steps) : m_steps(steps) {}

    // Asks for a redraw. Runs it at once when idle, else queues it (a request
    // equal to the last one queued is not queued twice). Returns when the
    // queue is empty, or at once when called from inside a refresh.
    void RefreshView(RefreshReason reason);

    // `RefreshReason`: the reason being redrawn, None when idle.
    RefreshReason reason() const { return m_current; }
    bool isRunning() const { return m_running; }
    int pendingCount() const { return int(m_pending.size()); }

private:
    RefreshSteps &m_steps;
    RefreshReason m_current = RefreshReason::None;
    bool m_running = false;
    QList<RefreshReason> m_pending;
};
