/*
 * Drives the planner's main window over small sets of records and checks what it shows: the grade
 * average rows, the two study time boxes and the study timer. The grade and study time tests write
 * records to the drive, start the planner and read the widgets; two of them then change the store
 * in memory and call RefreshView. The timer test swaps in a manual clock, so hours pass without
 * waiting. Each test builds its own StartedPlanner, so it brings its own records and window.
 */
#include "app_fixture.h"
#include "test_main.h"

#include "../homework/homework_fixture.h"
#include "look/color_literal.h"
#include "study_timer_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace tst_homework_panels {

namespace {

// Reads the Base role, which a line edit fills its background with; this is the palette's colour,
// not a painted pixel.
QColor backOf(const QLineEdit *box)
{
    return box->palette().color(QPalette::Base);
}

} // namespace

class TestHomeworkPanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useTestLocale();
        installFontSubstitutions();
    }

    void gradeAveragesInHomeworkAndStudySessions();
    void gradeAveragesFollowAnEdit();
    void studyTimeInTodaysReminders();
    void timerRunsOnTheMainWindow();
};

void TestHomeworkPanels::gradeAveragesInHomeworkAndStudySessions()
{
    StartedPlanner planner;
    const QDate today = planner.clock.today();
    // Y averages by weight: with A- as 3.7 and B+ as 3.3, (3 * 3.7 + 1 * 3.3) / 4 = 3.60. The
    // blank grade must not count, whatever its weight of 9. The total is the mean of the two
    // classes, (4.00 + 3.60) / 2 = 3.80; pooling all the weights would give 3.82.
    writeHomework(planner.drive, {{"1", today, "01 : 00", "A", "5", nullptr},
                                  {"2", today, "01 : 00", "A-", "3", nullptr},
                                  {"2", today, "01 : 00", "B+", "1", nullptr},
                                  {"2", today, "01 : 00", " ", "9", nullptr}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    const QStringList expected = {"GPA", "Total  (A-)  3.80", "X  (A)  4.00", "Y  (A-)  3.60",
                                  "Chemistry and "};
    QCOMPARE(itemsOf(w.ComboGPA), expected);
    QCOMPARE(w.ComboGPA->currentIndex(), 0);

    // Emptied first, so that the rows compared below must come from the switch to Study Sessions
    // and cannot be left over from Homework.
    w.ComboGPA->clear();
    w.modeCommand(ViewMode::StudySessions);
    QCOMPARE(itemsOf(w.ComboGPA), expected);
    QCOMPARE(w.ComboGPA->currentText(), QStringLiteral("GPA"));
    QCOMPARE(planner.messages.count(), 0);
}

void TestHomeworkPanels::gradeAveragesFollowAnEdit()
{
    StartedPlanner planner;
    writeHomework(planner.drive, {{"1", planner.clock.today(), "01 : 00", "A", "4", nullptr}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    QCOMPARE(w.ComboGPA->itemText(2), QStringLiteral("X  (A)  4.00"));

    // A new assignment of X graded B with weight 1, as the flows append it.
    AssignmentFields quiz;
    quiz.grade = QStringLiteral("B");
    quiz.weight = QStringLiteral("1");
    quiz.done = kTrueText;
    addAssignment(w.store, quiz);
    // The record went straight into the store, so the refresh is asked for by hand. X is now (4 *
    // 4.0 + 1 * 3.0) / 5 = 3.80, and as the one class with grades it sets the total too.
    w.RefreshView(RefreshReason::NewRecord);
    QCOMPARE(w.ComboGPA->itemText(1), QStringLiteral("Total  (A-)  3.80"));
    QCOMPARE(w.ComboGPA->itemText(2), QStringLiteral("X  (A)  3.80"));
}

void TestHomeworkPanels::studyTimeInTodaysReminders()
{
    StartedPlanner planner;
    const QDate today = planner.clock.today();
    // Due tomorrow: 60 minutes. Due in 5 days: 360 minutes less the 60 in the last column, so 300.
    // The minimum is the 60 due tomorrow; the suggestion spreads both over 5 days, (60 + 300) / 5
    // = 72 minutes, or 01:12.
    writeHomework(planner.drive, {{"1", today.addDays(1), "01 : 00", "", "5", nullptr},
                                  {"2", today.addDays(5), "06 : 00", "", "5", "01 : 00"}});
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    w.modeCommand(ViewMode::Reminders);
    QVERIFY(w.PictureBoxStudyTime->isVisible());
    QCOMPARE(w.TextBoxMinimum->text(), QStringLiteral("01:00"));
    QCOMPARE(w.TextBoxSuggested->text(), QStringLiteral("01:12"));
    QCOMPARE(backOf(w.TextBoxMinimum), QColor(Qt::white));
    QCOMPARE(backOf(w.TextBoxSuggested), *colorFromLiteral(kColorPaleRed));

    // The first assignment done: only the second is left, 300 minutes in 5 days.
    w.store.assignments.AssignmentDone.replace(1, QStringLiteral("True"));
    w.RefreshView(RefreshReason::NewRecord);
    QCOMPARE(w.TextBoxMinimum->text(), QStringLiteral("00:00"));
    QCOMPARE(w.TextBoxSuggested->text(), QStringLiteral("01:00"));

    w.store.assignments.AssignmentDone.replace(2, QStringLiteral("True"));
    // With nothing left to do both times fall to zero, and the suggested box must lose its pale
    // red.
    w.RefreshView(RefreshReason::NewRecord);
    QCOMPARE(w.TextBoxMinimum->text(), QStringLiteral("00:00"));
    QCOMPARE(w.TextBoxSuggested->text(), QStringLiteral("00:00"));
    QCOMPARE(backOf(w.TextBoxMinimum), QColor(Qt::white));
    QCOMPARE(backOf(w.TextBoxSuggested), QColor(Qt::white));
}

void TestHomeworkPanels::timerRunsOnTheMainWindow()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    ManualMonotonicClock clock;
    // Set before Start is clicked, so that the start and the later tick read the same clock.
    w.studyTimer->setClock(clock);
    QCOMPARE(w.LabelTime->text(), QStringLiteral("00:00"));
    QVERIFY(w.ButtonStart->isEnabled());
    QVERIFY(w.ButtonReset->isEnabled());

    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    QCOMPARE(w.ButtonStart->text(), QStringLiteral("Pause"));
    QVERIFY(w.Timer1->isActive());
    QVERIFY(!w.ButtonReset->isEnabled());
    clock.advanceSeconds(3 * 3600 + 5 * 60 + 7);
    // The tick is called directly, as Timer1 runs on real time and knows nothing of the manual
    // clock.
    w.studyTimer->Timer1_Timer();
    QCOMPARE(w.LabelTime->text(), QStringLiteral("03 05"));
    QTest::mouseClick(w.LabelTime, Qt::LeftButton);
    QCOMPARE(w.LabelTime->text(), QStringLiteral("03:05:07"));
    // The seconds fit the display; without them it has its own font again.
    const auto advance = [&] {
        return QFontMetrics(w.LabelTime->font()).horizontalAdvance(w.LabelTime->text());
    };
    // Kept to compare with the size after the next click. QFont gives -1 here for a font sized in
    // points, so the check needs a label font set in pixels.
    const int shrunkSize = w.LabelTime->font().pixelSize();
    QVERIFY(advance() <= w.LabelTime->contentsRect().width());
    QTest::mouseClick(w.LabelTime, Qt::LeftButton);
    QCOMPARE(w.LabelTime->text(), QStringLiteral("03 05"));
    QVERIFY(w.LabelTime->font().pixelSize() > shrunkSize);

    // The unload stops the tick.
    w.Form_Unload();
    QVERIFY(!w.Timer1->isActive());
}

BRINDLECOVE_TEST_MAIN(TestHomeworkPanels)

} // namespace tst_homework_panels
#include "tst_homework_panels.moc"
