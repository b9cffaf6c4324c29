/*
 * Drives the study timer and its panel with a clock that moves only when a test advances it, so no
 * test waits for real seconds. The first tests work on a bare StudyTimer: advance the clock, call
 * tick, then read the display or the counted fields. The others click the controls of a
 * TimerWindow and read the label, buttons and focus back. The order matters throughout: the clock
 * is moved first, and the tick or pause after it takes up the new time.
 */
#include "study_timer.h"
#include "study_timer_panel.h"
#include "test_main.h"
#include "test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace tst_study_timer {

namespace {

// The timer's controls on a window of their own, with a list to take the
// focus.
struct TimerWindow
{
    TimerWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        label = new QLabel(QStringLiteral("00:00"));
        start = new QPushButton(QStringLiteral("Start"));
        reset = new QPushButton(QStringLiteral("Reset"));
        list = new QWidget;
        // A plain QWidget accepts no focus by default, and the panel is expected to hand the focus
        // to this one.
        list->setFocusPolicy(Qt::StrongFocus);
        list->setMinimumSize(100, 50);
        // The casts give the braced list one element type, without which it would not compile.
        // Adding the widgets to the layout makes the window their parent, so it deletes them.
        for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(start),
                           static_cast<QWidget *>(reset), list})
            layout->addWidget(w);
        tick = new QTimer(&window);
        panel = new StudyTimerPanel(label, start, reset, tick, list, &window);
        // The panel must read this clock before anything is clicked, or the advances in the tests
        // would not reach its timer.
        panel->setClock(clock);
    }

    // The panel shows its state by colour, so the tests read the text colour from the label's
    // palette: grey while stopped, black while running.
    QColor digits() const { return label->palette().color(QPalette::WindowText); }

    // Declared before the window and so destroyed after it: the clock is still there while the
    // window and its children are taken down.
    ManualMonotonicClock clock;
    QWidget window;
    QLabel *label;
    QPushButton *start, *reset;
    QWidget *list;
    QTimer *tick;
    StudyTimerPanel *panel;
};

// Runs the timer for `seconds` seconds with a tick at each.
void runSeconds(StudyTimer &timer, ManualMonotonicClock &clock, int seconds)
{
    // Moving the clock by itself shows nothing; the tick after each second lets the timer take it
    // up.
    for (int i = 0; i < seconds; ++i) {
        clock.advanceSeconds(1);
        timer.tick();
    }
}

} // namespace

class TestStudyTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void pauseKeepsTheCountAndStartGoesOn();
    void colonBlinksAndSecondsShowOnRequest();
    void lateAndMissedTicksLoseNothing();
    void pausesKeepTheFractionsOfASecond_data();
    void pausesKeepTheFractionsOfASecond();
    void resetOnlyWhileStopped();
    void wallClockChangesDoNotMatter();
    void hundredHoursKeepTheLastTwoDigits();

    void buttonsSwitchBetweenRunningAndStopped();
    void clickOnTheTimeSwitchesTheFormat();
    void resetShowsZeroAndFocusesTheList();
};

void TestStudyTimer::pauseKeepsTheCountAndStartGoesOn()
{
    ManualMonotonicClock clock;
    StudyTimer timer(clock);
    timer.start();
    // 90 s with ticks and 400 ms without one make 90400 ms, which shows as one whole minute.
    runSeconds(timer, clock, 90);
    clock.advance(400); // part of a second after the last tick
    timer.pause();
    QCOMPARE(timer.StudyAccumulatedMsecs, 90400);
    QCOMPARE(timer.display(), QStringLiteral("00:01"));
    clock.advanceSeconds(600); // paused time does not count
    timer.start();
    clock.advanceSeconds(30);
    timer.tick();
    QCOMPARE(timer.display(), QStringLiteral("00:02"));
    // The elapsed seconds are those of the current run, 30, while the display adds the earlier
    // run: 90.4 + 30 = 120.4 s, or 2 minutes.
    QCOMPARE(timer.StudyElapsed, 30);
}

void TestStudyTimer::colonBlinksAndSecondsShowOnRequest()
{
    ManualMonotonicClock clock;
    StudyTimer timer(clock);
    timer.start();
    // 11107 seconds. Without seconds the colon shows on even seconds and gives way to a space on
    // odd ones, so 7 gives "03 05", 8 gives "03:05" and 9 the space again. With seconds shown the
    // colons stay.
    clock.advanceSeconds(3 * 3600 + 5 * 60 + 7);
    timer.tick();
    QCOMPARE(timer.display(), QStringLiteral("03 05"));
    timer.toggleSeconds();
    QCOMPARE(timer.display(), QStringLiteral("03:05:07"));
    timer.toggleSeconds();
    runSeconds(timer, clock, 1);
    QCOMPARE(timer.display(), QStringLiteral("03:05"));
    runSeconds(timer, clock, 1);
    QCOMPARE(timer.display(), QStringLiteral("03 05"));
}

void TestStudyTimer::lateAndMissedTicksLoseNothing()
{
    ManualMonotonicClock clock;
    StudyTimer timer(clock);
    timer.start();
    // One millisecond short of a minute must still read 59: parts of a second are cut off, not
    // rounded.
    clock.advance(59999);
    timer.tick();
    QCOMPARE(timer.StudySeconds, 59);
    clock.advance(65001); // ticks missed: 125 s in all
    timer.tick();
    QCOMPARE(timer.StudyMinutes, 2);
    QCOMPARE(timer.StudySeconds, 5);
    timer.toggleSeconds();
    QCOMPARE(timer.display(), QStringLiteral("00:02:05"));
}

void TestStudyTimer::pausesKeepTheFractionsOfASecond_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("msecsPerRun");
    QTest::addColumn<QString>("shown"); // with seconds, after one more tick

    // 9 x 1600 = 14400 ms. Dropping the fraction at each pause would leave 9 s instead of 14.
    QTest::newRow("nine runs of 1.6 s") << 9 << 1600 << "00:00:14";
    // No run lasts long enough for a tick, so the whole 9000 ms must come from the pauses.
    QTest::newRow("ten runs of 0.9 s") << 10 << 900 << "00:00:09";
    // 178500 ms are 2 minutes and 58.5 seconds, cut to 58.
    QTest::newRow("three runs of 59.5 s") << 3 << 59500 << "00:02:58";
    QTest::newRow("whole seconds") << 4 << 2000 << "00:00:08";
}

void TestStudyTimer::pausesKeepTheFractionsOfASecond()
{
    QFETCH(int, runs);
    QFETCH(int, msecsPerRun);
    QFETCH(QString, shown);
    ManualMonotonicClock clock;
    StudyTimer timer(clock);
    timer.toggleSeconds();
    for (int i = 0; i < runs; ++i) {
        timer.start();
        // One tick for each full second of the run; the rest passes without one, 600 ms for a run
        // of 1600, so pause has to pick it up.
        for (int t = 1000; t <= msecsPerRun; t += 1000) {
            clock.advance(1000);
            timer.tick();
        }
        clock.advance(msecsPerRun % 1000);
        timer.pause();
        clock.advanceSeconds(5); // paused
    }
    QCOMPARE(timer.StudyAccumulatedMsecs, qint64(runs) * msecsPerRun);
    // The clock does not move between this start and the tick, so the display is made from the
    // saved sum alone.
    timer.start();
    timer.tick();
    QCOMPARE(timer.display(), shown);
}

void TestStudyTimer::resetOnlyWhileStopped()
{
    ManualMonotonicClock clock;
    StudyTimer timer(clock);
    timer.start();
    runSeconds(timer, clock, 75);
    timer.reset(); // ignored while running
    QCOMPARE(timer.StudyMinutes, 1);
    timer.pause();
    timer.reset();
    QCOMPARE(timer.display(), QStringLiteral("00:00"));
    QCOMPARE(timer.StudyAccumulatedMsecs, 0);
    // After the reset a new run counts from 0: three seconds show as 3, not as 78.
    timer.start();
    runSeconds(timer, clock, 3);
    timer.toggleSeconds();
    QCOMPARE(timer.display(), QStringLiteral("00:00:03"));
}

void TestStudyTimer::wallClockChangesDoNotMatter()
{
    ScopedFixedClock wall(QDateTime(QDate(2026, 10, 25), QTime(2, 59, 30)));
    ManualMonotonicClock clock;
    StudyTimer timer(clock);
    timer.start();
    // Time taken from the wall clock would come out 59 minutes and 30 seconds negative here; the
    // timer must count just the 45 seconds of its own clock.
    wall.set(QDateTime(QDate(2026, 10, 25), QTime(2, 0, 0))); // the clock goes back an hour
    clock.advanceSeconds(45);
    timer.tick();
    timer.pause();
    QCOMPARE(timer.StudyAccumulatedMsecs, 45000);
    timer.toggleSeconds();
    QCOMPARE(timer.display(), QStringLiteral("00:00:45"));
}

void TestStudyTimer::hundredHoursKeepTheLastTwoDigits()
{
    ManualMonotonicClock clock;
    StudyTimer timer(clock);
    timer.start();
    // 100 hours and 1 minute: the hour count goes on to 100, but the display has room for its last
    // two digits, 00.
    clock.advanceSeconds(100 * 3600 + 60);
    timer.tick();
    QCOMPARE(timer.StudyHours, 100);
    QCOMPARE(timer.display(), QStringLiteral("00:01"));
}

void TestStudyTimer::buttonsSwitchBetweenRunningAndStopped()
{
    TimerWindow w;
    w.window.show();
    const QColor grey(0xA0, 0xA0, 0xA0);
    QCOMPARE(w.label->text(), QStringLiteral("00:00"));
    QCOMPARE(w.digits(), grey);
    QVERIFY(w.start->isEnabled());
    QVERIFY(w.reset->isEnabled());
    QVERIFY(!w.tick->isActive());

    QTest::mouseClick(w.start, Qt::LeftButton);
    QCOMPARE(w.start->text(), QStringLiteral("Pause"));
    QVERIFY(!w.reset->isEnabled());
    QCOMPARE(w.digits(), QColor(Qt::black));
    QVERIFY(w.tick->isActive());
    QCOMPARE(w.tick->interval(), 1000);

    w.clock.advanceSeconds(61);
    // The tick's handler is called directly instead of waiting for the QTimer. 61 s is an odd
    // second, hence the space in the text.
    w.panel->Timer1_Timer();
    QCOMPARE(w.label->text(), QStringLiteral("00 01"));

    QTest::mouseClick(w.start, Qt::LeftButton);
    QCOMPARE(w.start->text(), QStringLiteral("Start"));
    QVERIFY(w.reset->isEnabled());
    QCOMPARE(w.digits(), grey);
    QVERIFY(!w.tick->isActive());
    QCOMPARE(w.panel->timer().StudyAccumulatedMsecs, 61000);
    QCOMPARE(w.label->text(), QStringLiteral("00 01"));
}

void TestStudyTimer::clickOnTheTimeSwitchesTheFormat()
{
    // The timer is not started here, so the format must also switch while stopped; the right
    // button must leave it alone.
    TimerWindow w;
    w.window.show();
    QTest::mouseClick(w.label, Qt::LeftButton);
    QCOMPARE(w.label->text(), QStringLiteral("00:00:00"));
    QTest::mouseClick(w.label, Qt::LeftButton);
    QCOMPARE(w.label->text(), QStringLiteral("00:00"));
    QTest::mouseClick(w.label, Qt::RightButton);
    QCOMPARE(w.label->text(), QStringLiteral("00:00"));
}

void TestStudyTimer::resetShowsZeroAndFocusesTheList()
{
    TimerWindow w;
    w.window.show();
    w.window.activateWindow();
    // A focus widget is reported only while the window is active, so the focus checks below have
    // to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::mouseClick(w.start, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.list);
    // 3725 s = 1 hour, 2 minutes and 5 seconds.
    w.clock.advanceSeconds(3725);
    w.panel->Timer1_Timer();
    // Pauses the timer first, since Reset is disabled while it runs.
    QTest::mouseClick(w.start, Qt::LeftButton);
    QTest::mouseClick(w.label, Qt::LeftButton);
    QCOMPARE(w.label->text(), QStringLiteral("01:02:05"));
    // The click on Start has already moved the focus to the list. Moving it away again makes the
    // last check prove that Reset does so too.
    w.start->setFocus();
    QTest::mouseClick(w.reset, Qt::LeftButton);
    QCOMPARE(w.label->text(), QStringLiteral("00:00:00"));
    QCOMPARE(QApplication::focusWidget(), w.list);
}

BRINDLECOVE_TEST_MAIN(TestStudyTimer)

} // namespace tst_study_timer
#include "tst_study_timer.moc"
