#pragma once

// For test programs that link the planner library: answers the task and
// event editors from a script and records what they were opened with.

#include "planner_forms.h"

#include <QList>

class ScriptedPlannerForms : public PlannerForms
{
public:
    ScriptedPlannerForms() { PlannerForms::install(this); }
    ~ScriptedPlannerForms() override { PlannerForms::install(nullptr); }

    // The coming task editors' outcomes, in order: a result for OK or Delete,
    // nothing for Cancel. When none is left the editor is cancelled.
    void queueTask(std::optional<TaskResult> outcome) { m_tasks.append(std::move(outcome)); }

    std::optional<TaskResult> editTask(const TaskParams &params) override
    {
        taskAsked.append(params);
        return m_tasks.isEmpty() ? std::nullopt : m_tasks.takeFirst();
    }

    // The same for the event editor.
    void queueEvent(std::optional<EventResult> outcome) { m_events.append(std::move(outcome)); }

    std::optional<EventResult> editEvent(const EventParams &params) override
    {
        eventAsked.append(params);
        return m_events.isEmpty() ? std::nullopt : m_events.takeFirst();
    }

    QList<TaskParams> taskAsked;
    QList<EventParams> eventAsked;

private:
    QList<std::optional<TaskResult>> m_tasks;
    QList<std::optional<EventResult>> m_events;
};
