#pragma once

// Fixtures of the tests of presses on windows beneath a dialog.

#include "../core/record_test_fixture.h"
#include "app_fixture.h"

#include <QDialog>

#include <memory>

// A term, "Spring 2026", with the class Algebra and two assignments,
// written before the planner starts.
inline void writeTwoAssignments(const StartedPlanner &p)
{
    p.drive.initPaths();
    p.drive.writeDataFile(QStringLiteral("Terms.txt"), termRec("1", "Spring 2026", "2026/01/12", "2026/05/29"));
    p.drive.writeDataFile(QStringLiteral("Classes.txt"), classRec("1", "1", "Algebra"));
    p.drive.writeDataFile(QStringLiteral("Assignments.txt"),
                          assignmentRec(1, "1", "Worksheet 4", "2026/03/10") +
                              assignmentRec(2, "1", "Chapter 7 review", "2026/03/12"));
}

// A dialog that blocks every other window, as an open editor does.
inline std::unique_ptr<QDialog> openBlocker(QWidget *owner)
{
    auto blocker = std::make_unique<QDialog>(owner);
    blocker->setObjectName(QStringLiteral("blocker"));
    blocker->setWindowModality(Qt::ApplicationModal);
    blocker->resize(100, 60);
    blocker->show();
    return blocker;
}
