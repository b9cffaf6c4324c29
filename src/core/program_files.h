#pragma once

#include <QString>

// The HTML templates the planner ships in its program folder
// (U3_DEVICE_EXEC_PATH), beside the help page: five for the list exports and
// two for the calendar exports. The exports read them; nothing the student
// saves may replace one (own_data_files.h).
inline const QString kHomeworkListTemplate = QStringLiteral("Homework List Template.html");
inline const QString kStudyListTemplate = QStringLiteral("Study List Template.html");
inline const QString kTaskListTemplate = QStringLiteral("Task List Template.html");
inline const QString kReminderListTemplate = QStringLiteral("Reminder List Template.html");
inline const QString kEventListTemplate = QStringLiteral("Event List Template.html");
inline const QString kHomeworkCalendarTemplate = QStringLiteral("Homework Calendar Template.html");
inline const QString kTasksEventsCalendarTemplate = QStringLiteral("Tasks-Events Calendar Template.html");
