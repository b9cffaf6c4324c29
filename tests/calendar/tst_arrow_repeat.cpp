// Press and hold on a calendar arrow: when the repeat runs, steps and stops.

#include "arrow_repeat.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tst_arrow_repeat {

// Each test builds its own Rig. The tests that count steps exactly call TimerButton_Timer()
// themselves and never run the event loop, so the real timer cannot add a tick of its own.
class TestArrowRepeat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdStepsEachTickUntilRelease();
    void aShortClickStartsNoRepeat();
    void aTickWithNoButtonDownEndsTheHold();
    void anotherWindowTakingTheFocusEndsTheHold();
    void theArrowsOwnWindowTakingTheFocusKeepsTheHold();
    void theTimerItselfDrivesTheTicks();
};

namespace {

struct Rig
{
    // The timer and the window stand before repeat because it is given pointers to both: members
    // are built in this order and destroyed in reverse.
    QTimer timer;
    QWidget window;
    ArrowRepeat repeat{&timer, &window};
    bool buttonDown = true;
    Rig()
    {
        // Replaces the real mouse state. The lambda reads buttonDown at each call, so a test can
        // change it in the middle of a hold.
        repeat.mouseButtonDown = [this] { return buttonDown; };
    }
};

} // namespace

void TestArrowRepeat::holdStepsEachTickUntilRelease()
{
    Rig rig;
    QSignalSpy steps(&rig.repeat, &ArrowRepeat::step);
    QVERIFY(rig.repeat.ButtonReleased());
    rig.repeat.press(true, true);
    QVERIFY(!rig.repeat.ButtonReleased());
    QVERIFY(rig.repeat.ButtonForward());
    QVERIFY(rig.repeat.ButtonIsMonth());
    QVERIFY(!rig.repeat.isRepeating()); // the press takes its own first step
    rig.repeat.startRepeat();
    QVERIFY(rig.repeat.isRepeating());
    QCOMPARE(rig.timer.interval(), 300);
    rig.repeat.TimerButton_Timer();
    rig.repeat.TimerButton_Timer();
    QCOMPARE(steps.size(), 2);
    QCOMPARE(steps.at(0), QList<QVariant>({true, true}));
    rig.repeat.release();
    QVERIFY(!rig.repeat.isRepeating());
    rig.repeat.TimerButton_Timer(); // a tick already queued: no step
    QCOMPARE(steps.size(), 2);

    // A second hold with both flags turned round: the step must carry the flags of the latest
    // press, not those of the first.
    rig.repeat.press(false, false);
    rig.repeat.startRepeat();
    rig.repeat.TimerButton_Timer();
    QCOMPARE(steps.last(), QList<QVariant>({false, false}));
}

void TestArrowRepeat::aShortClickStartsNoRepeat()
{
    Rig rig;
    rig.repeat.press(true, false);
    rig.repeat.release(); // released during the first step
    // The caller starts the repeat after its first step, and the release may already have come by
    // then. Starting regardless would leave a repeat that no release ends.
    rig.repeat.startRepeat();
    QVERIFY(!rig.repeat.isRepeating());
}

void TestArrowRepeat::aTickWithNoButtonDownEndsTheHold()
{
    Rig rig;
    QSignalSpy steps(&rig.repeat, &ArrowRepeat::step);
    QSignalSpy cancelled(&rig.repeat, &ArrowRepeat::cancelled);
    rig.repeat.press(false, true);
    rig.repeat.startRepeat();
    rig.buttonDown = false; // the release went to another window
    rig.repeat.TimerButton_Timer();
    // The button is checked before stepping, so this tick gives no step, only one cancelled signal
    // with the flags of the press.
    QCOMPARE(steps.size(), 0);
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(cancelled.at(0), QList<QVariant>({false, true}));
    QVERIFY(rig.repeat.ButtonReleased());
    QVERIFY(!rig.repeat.isRepeating());
}

void TestArrowRepeat::anotherWindowTakingTheFocusEndsTheHold()
{
    Rig rig;
    QSignalSpy cancelled(&rig.repeat, &ArrowRepeat::cancelled);
    rig.repeat.press(true, true);
    rig.repeat.startRepeat();
    QWindow other;
    other.show();
    other.requestActivate();
    // The focus change arrives through the event loop, so the result has to be waited for.
    QTRY_COMPARE(cancelled.size(), 1);
    QVERIFY(!rig.repeat.isRepeating());
    // Not held: focus changes do nothing.
    QWindow third;
    third.show();
    third.requestActivate();
    // Nothing is expected to happen, so there is no condition to wait on; the pause gives a wrong
    // second signal time to show.
    QTest::qWait(20);
    QCOMPARE(cancelled.size(), 1);
}

void TestArrowRepeat::theArrowsOwnWindowTakingTheFocusKeepsTheHold()
{
    Rig rig;
    QSignalSpy cancelled(&rig.repeat, &ArrowRepeat::cancelled);
    // The press itself brings the arrows' window to the front.
    rig.repeat.press(true, true);
    rig.repeat.startRepeat();
    rig.window.show();
    rig.window.activateWindow();
    // Without this wait the checks below could pass before the focus had moved at all.
    QTRY_COMPARE(QGuiApplication::focusWindow(), rig.window.windowHandle());
    QVERIFY(rig.repeat.isRepeating());
    QCOMPARE(cancelled.size(), 0);
}

void TestArrowRepeat::theTimerItselfDrivesTheTicks()
{
    Rig rig;
    rig.repeat.ButtonRepeatInterval = 5;
    QSignalSpy steps(&rig.repeat, &ArrowRepeat::step);
    rig.repeat.press(true, false);
    rig.repeat.startRepeat();
    // At least two, since more ticks may arrive before the check; the second one shows that the
    // timer repeats.
    QTRY_VERIFY(steps.size() >= 2);
    rig.repeat.release();
}

BRINDLECOVE_TEST_MAIN(TestArrowRepeat)

} // namespace tst_arrow_repeat
#include "tst_arrow_repeat.moc"
