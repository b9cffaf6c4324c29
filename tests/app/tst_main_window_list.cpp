// The list of the main window on a drive with records: what the window gives
// the list (mode, choices, sort) and what it shows of it (caption, boxes,
// header clicks).

#include "../core/record_test_fixture.h"
#include "app_fixture.h"

#include "color_literal.h"
#include "homework_list.h"
#include "study_list.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Term 1 "Spring 2026" with class 1, four assignments due 2026/03/10 and
// three study sessions of 00:45 (of assignments 1, 1 and 3).
void writeRecords(const StartedPlanner &p)
{
    p.drive.initPaths();
    p.drive.writeDataFile(QStringLiteral("Terms.txt"), termRec("1", "Spring 2026", "2026/01/12", "2026/05/29"));
    p.drive.writeDataFile(QStringLiteral("Classes.txt"), classRec("1", "1", "Algebra"));
    p.drive.writeDataFile(QStringLiteral("Assignments.txt"),
                          recordsOf(4, [](int i) {
                              return assignmentRec(i, "1", "Task " + QByteArray::number(5 - i), "2026/03/10");
                          }));
    p.drive.writeDataFile(QStringLiteral("StudySessions.txt"),
                          sessionRec(1, "1", "2026/03/09") + sessionRec(2, "1", "2026/03/10")
                              + sessionRec(3, "3", "2026/03/10"));
}

QColor backOf(const QLineEdit *box) { return box->palette().color(QPalette::Base); }

} // namespace

class TestMainWindowList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useTestLocale();
        installFontSubstitutions();
    }

    void homeworkModeShowsTheTerm()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        QCOMPARE(w.LabelTop->text(), QStringLiteral("Homework for Spring 2026"));
        QCOMPARE(w.ItemCount, 4);
        QCOMPARE(w.TextBoxTotalAssignments->text(), QStringLiteral("4"));
        QCOMPARE(w.TextBoxFinishedAssignments->text(), QStringLiteral("4"));
        // 4 x 1:30 estimated, 3 x 0:45 studied.
        QCOMPARE(w.TextBoxTimeRemaining->text(), QStringLiteral("03:45"));
        QCOMPARE(backOf(w.TextBoxTimeRemaining), *colorFromLiteral(kColorPaleRed));
        QCOMPARE(backOf(w.TextBoxTotalAssignments), QColor(Qt::white));
        QVERIFY(w.picColHeader[8]->isVisible());
        QCOMPARE(w.VisibleRowCount, w.listView().layout().VisibleRowCount);
    }

    void headerClickSortsAndReverses()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        w.show();
        QTest::mouseClick(w.picColHeader[3], Qt::LeftButton);
        QCOMPARE(w.SortColumn(), 3);
        QCOMPARE(w.SortDirection(), 1);
        QCOMPARE(w.listView().homeworkList().rows().first().AssignmentRowIndex, 4); // "Task 1"
        QTest::mouseClick(w.picColHeader[3], Qt::LeftButton);
        QCOMPARE(w.SortDirection(), 2);
        QCOMPARE(w.listView().homeworkList().rows().first().AssignmentRowIndex, 1);
    }

    void choicesReachTheList()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        w.modeCommand(ViewMode::StudySessions);
        QCOMPARE(w.LabelTop->text(), QStringLiteral("Study for Spring 2026"));
        QCOMPARE(w.TextBoxStudySessions->text(), QStringLiteral("3"));
        QCOMPARE(w.TextBoxStudyTime->text(), QStringLiteral("02:15"));
        QVERIFY(!w.picColHeader[8]->isVisible());
        QCOMPARE(w.SortColumn(), 6);

        // Range "Day" lists the sessions of the selected day.
        const int day = w.ComboDateRange->findText(QStringLiteral("Day"));
        w.ComboDateRange->setCurrentIndex(day);
        Q_EMIT w.ComboDateRange->activated(day);
        QCOMPARE(w.LabelTop->text(), QStringLiteral("Study on Tuesday, March 10, 2026"));
        QCOMPARE(w.TextBoxStudySessions->text(), QStringLiteral("2"));
        QCOMPARE(w.listView().studyList().rows().size(), qsizetype(2));
    }
};

QTEST_MAIN(TestMainWindowList)
#include "tst_main_window_list.moc"
