/*
 * Decides which redraw steps a refresh needs and runs them in order. A fixed table, looked up by
 * reason and mode, gives a plan; runRefreshPlan turns each step of it into one call on
 * RefreshSteps. RefreshDispatcher wraps the two in a loop that reads the mode anew for each
 * reason. It holds the state that changes: a running flag, the reason in hand and a queue for
 * requests made from inside a step. A second table pairs reasons with their texts and serves the
 * translation both ways.
 */
#include "refresh_plan.h"

namespace {

using S = RefreshStep;

// One row per reason (ModeChange ... Resize), one column per mode (Homework,
// Study Sessions, Tasks, Events, Today's Reminders).
struct ReasonRow
{
    RefreshReason reason;
    // Indexed by the ViewMode value, so the cells must stand in the order of that enum.
    std::array<RefreshPlan, kViewModeCount> cells;
};

// Step order differs by mode: where a cell both builds the list and draws the calendar, Reminders
// builds first and the other modes draw first. An empty cell means that the reason redraws nothing
// in that mode, as NewTerm does for Tasks, Events and Reminders.
const std::array<ReasonRow, 7> &planTable()
{
    static const std::array<ReasonRow, 7> table = {{
        {RefreshReason::ModeChange,
         {{{S::Layout, S::RestoreDay, S::DrawCalendar, S::BuildList, S::RefreshGPA},
           {S::Layout, S::RestoreDay, S::DrawCalendar, S::BuildList, S::RefreshGPA},
           {S::Layout, S::RestoreDay, S::DrawCalendar, S::BuildList},
           {S::Layout, S::RestoreDay, S::DrawCalendar, S::BuildList},
           {S::Layout, S::ForceMarks, S::Today, S::BuildList, S::DrawCalendar, S::StudyTime}}}},
        {RefreshReason::ViewChange,
         {{{S::RestoreDay, S::DrawCalendar, S::Layout, S::BuildList},
           {S::RestoreDay, S::DrawCalendar, S::Layout, S::BuildList},
           {S::RestoreDay, S::DrawCalendar, S::Layout, S::BuildList},
           {S::RestoreDay, S::DrawCalendar, S::Layout, S::BuildList},
           {S::RestoreDay, S::Layout, S::BuildList, S::DrawCalendar, S::StudyTime}}}},
        {RefreshReason::Calendar,
         {{{S::DrawCalendar, S::Layout, S::BuildList},
           {S::DrawCalendar, S::Layout, S::BuildList},
           {S::DrawCalendar, S::Layout, S::BuildList},
           {S::DrawCalendar, S::Layout, S::BuildList},
           {S::ForceMarks, S::Layout, S::BuildList, S::DrawCalendar, S::StudyTime}}}},
        {RefreshReason::StartDayofWeek,
         {{{S::RestoreDay, S::DrawCalendar},
           {S::RestoreDay, S::DrawCalendar},
           {S::RestoreDay, S::DrawCalendar},
           {S::RestoreDay, S::DrawCalendar},
           {S::RestoreDay, S::DrawCalendar}}}},
        {RefreshReason::NewRecord,
         {{{S::RestoreDay, S::DrawCalendar, S::Layout, S::BuildList, S::RefreshGPA},
           {S::RestoreDay, S::DrawCalendar, S::Layout, S::BuildList, S::RefreshGPA},
           {S::RestoreDay, S::DrawCalendar, S::Layout, S::BuildList},
           {S::RestoreDay, S::DrawCalendar, S::Layout, S::BuildList},
           {S::RestoreDay, S::Layout, S::BuildList, S::DrawCalendar, S::StudyTime}}}},
        {RefreshReason::NewTerm,
         {{{S::RestoreDay, S::DrawCalendar, S::Layout, S::BuildList, S::RefreshGPA},
           {S::RestoreDay, S::DrawCalendar, S::Layout, S::BuildList, S::RefreshGPA},
           {},
           {},
           {}}}},
        {RefreshReason::Resize,
         {{{S::Layout, S::BuildList},
           {S::Layout, S::BuildList},
           {S::Layout, S::BuildList},
           {S::Layout, S::BuildList},
           {S::Layout, S::BuildList}}}},
    }};
    return table;
}

struct ReasonText
{
    RefreshReason reason;
    // The address of the header's constant, not a copy: the table can be built whether or not that
    // string is constructed yet, since the text is read only at lookup.
    const QString *text;
};

const std::array<ReasonText, 8> &reasonTexts()
{
    static const std::array<ReasonText, 8> texts = {{
        {RefreshReason::ModeChange, &kReasonModeChange},
        {RefreshReason::ViewChange, &kReasonViewChange},
        {RefreshReason::Calendar, &kReasonCalendar},
        {RefreshReason::StartDayofWeek, &kReasonStartDayofWeek},
        {RefreshReason::NewRecord, &kReasonNewRecord},
        {RefreshReason::NewTerm, &kReasonNewTerm},
        {RefreshReason::Resize, &kReasonResize},
        {RefreshReason::None, &kReasonNone},
    }};
    return texts;
}

} // namespace

std::optional<ViewMode> currentModeFromChecks(const std::array<bool, kViewModeCount> &checked)
{
    // The order of kViewModes settles a tie: with Tasks and Events both checked, the result is
    // Tasks.
    for (ViewMode mode : kViewModes) {
        if (checked[size_t(mode)])
            return mode;
    }
    return std::nullopt;
}

QString refreshReasonText(RefreshReason reason)
{
    for (const ReasonText &entry : reasonTexts()) {
        if (entry.reason == reason)
            return *entry.text;
    }
    // Reached only by a value without an entry; None has its own.
    return kReasonNone;
}

// The text "None" is a match too and gives RefreshReason::None, which differs from the empty
// result for an unknown text.
std::optional<RefreshReason> refreshReasonFromText(const QString &text)
{
    for (const ReasonText &entry : reasonTexts()) {
        if (*entry.text == text)
            return entry.reason;
    }
    return std::nullopt;
}

QString refreshStepCode(RefreshStep step)
{
    switch (step) {
    case RefreshStep::RestoreDay: return QStringLiteral("Y");
    case RefreshStep::ForceMarks: return QStringLiteral("M");
    case RefreshStep::Today: return QStringLiteral("D");
    case RefreshStep::DrawCalendar: return QStringLiteral("C");
    case RefreshStep::Layout: return QStringLiteral("L");
    case RefreshStep::BuildList: return QStringLiteral("B");
    case RefreshStep::RefreshGPA: return QStringLiteral("G");
    case RefreshStep::StudyTime: return QStringLiteral("St");
    }
    // Only a value outside the enum gets here; a new step needs its own case above.
    return {};
}

RefreshPlan refreshPlan(RefreshReason reason, std::optional<ViewMode> mode)
{
    if (!mode)
        return {};
    for (const ReasonRow &row : planTable()) {
        if (row.reason == reason)
            return row.cells[size_t(*mode)];
    }
    // RefreshReason::None has no row, so it ends here with an empty plan.
    return {};
}

RefreshPlan refreshPlan(const QString &reasonText, std::optional<ViewMode> mode)
{
    const std::optional<RefreshReason> reason = refreshReasonFromText(reasonText);
    // Unknown text stops here, while "None" passes on to the table lookup and comes back empty as
    // well.
    return reason ? refreshPlan(*reason, mode) : RefreshPlan();
}

void runRefreshPlan(const RefreshPlan &plan, ViewMode mode, RefreshSteps &steps)
{
    for (RefreshStep step : plan) {
        switch (step) {
        case RefreshStep::RestoreDay: steps.restoreDay(); break;
        case RefreshStep::ForceMarks: steps.forceMarks(); break;
        case RefreshStep::Today: steps.today(); break;
        case RefreshStep::DrawCalendar: steps.drawCalendar(); break;
        // The layout and the list builder get the mode the plan was looked up for, even if an
        // earlier step has changed the mode shown.
        case RefreshStep::Layout: steps.layoutList(mode); break;
        case RefreshStep::BuildList: steps.buildList(mode); break;
        case RefreshStep::RefreshGPA: steps.refreshGPA(); break;
        case RefreshStep::StudyTime: steps.computeStudyTime(); break;
        }
    }
}

void RefreshDispatcher::RefreshView(RefreshReason reason)
{
    if (m_running) {
        // Only the last queued reason is compared. Requests for Calendar, Calendar, Resize,
        // Calendar during one refresh queue Calendar, Resize, Calendar. A request equal to the
        // reason now running is still queued, because steps already done may be out of date.
        if (m_pending.isEmpty() || m_pending.last() != reason)
            m_pending.append(reason);
        return;
    }
    m_running = true;
    RefreshReason next = reason;
    for (;;) {
        m_current = next;
        const std::optional<ViewMode> mode = m_steps.currentMode();
        const RefreshPlan plan = refreshPlan(next, mode);
        // Without a mode nothing is run, but the loop goes on, so queued reasons are still taken
        // off.
        if (mode)
            runRefreshPlan(plan, *mode, m_steps);
        if (m_pending.isEmpty())
            break;
        // Oldest request first. Steps of this next round may add to the queue again, so the loop
        // ends only after a round that leaves it empty.
        next = m_pending.takeFirst();
    }
    m_current = RefreshReason::None;
    m_running = false;
}
