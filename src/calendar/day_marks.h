#pragma once

#include "calendar_model.h"
#include "refresh_plan.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct AssignmentLists;
struct StudySessionLists;
struct TaskLists;
struct EventLists;
struct ReminderRow;
class RecordStore;

// The day marks of the main calendar: which of the 42 cells shown from
// `firstCell` on carry at least one item of the mode shown that passes the
// List choice, and the tint that tells the List choice. Each marker clears
// every flag and sets the tint, also when no cell ends up marked. A record
// whose date or flag does not read (a damaged file) marks nothing.

// Homework: due dates of assignments not deleted. "All" blue, "Done" green
// (done only), "Not Done" red (not done only), any other text red and nothing
// marked.
DayMarks MarkHomeworkDays(const AssignmentLists &assignments, QDate firstCell, const QString &listText);
// Study Sessions: the days of sessions still linked to an assignment; blue
// whatever the List text.
DayMarks MarkStudySessionDays(const StudySessionLists &sessions, QDate firstCell);
// Tasks: the dates of tasks not deleted that have a deadline; tints as for
// homework.
DayMarks MarkTaskDays(const TaskLists &tasks, QDate firstCell, const QString &listText);
// Events: every day an event not deleted occurs on. "All" blue, "Classes"
// gold (type "Class" only), "Other Events" green (the other types), any other
// text green and nothing marked.
DayMarks MarkEventDays(const EventLists &events, QDate firstCell, const QString &listText);
// Today's Reminders: the dates of the reminder rows as they were last built.
// "Homework" red, "Tasks" gold, "Events" green (rows of that kind only),
// "All" and any other text blue ("All" marks every row, any other text none).
DayMarks MarkReminderDays(const QList<ReminderRow> &rows, QDate firstCell, const QString &listText);

// What the marks of the mode shown are made from.
struct DayMarkSources
{
    std::optional<ViewMode> mode; // the checked mode menu; none leaves the marks as they are
    QString listText;             // ComboList
    const RecordStore *store = nullptr;
    const QList<ReminderRow> *reminderRows = nullptr; // Today's Reminders mode
};

// The marks of the mode shown for the grid that starts at `firstCell`: the
// marker of that mode, or `previous` unchanged when no mode is shown.
DayMarks MarkCalendarDays(const DayMarkSources &sources, QDate firstCell, const DayMarks &previous);
