#pragma once

#include <QString>
#include <QtGlobal>

// A clock that only moves forward: changes of the system time or of daylight
// saving never move it. Tests put in one they move by hand.
class MonotonicClock
{
public:
    virtual ~MonotonicClock() = default;
    // Milliseconds from a fixed but arbitrary moment.
    virtual qint64 msecs() const;

    // The system's monotonic clock.
    static const MonotonicClock &system();
};

// A monotonic clock that moves only when told to.
class ManualMonotonicClock : public MonotonicClock
{
public:
    qint64 msecs() const override { return m_msecs; }
    void advance(qint64 ms) { m_msecs += ms; }
    void advanceSeconds(qint64 seconds) { m_msecs += seconds * 1000; }

private:
    qint64 m_msecs = 0;
};

// The stopwatch of the main window: it measures the time between Start and
// Pause over any number of runs. The running time is always counted afresh
// from the last Start, so late or missed ticks lose nothing.
class StudyTimer
{
public:
    explicit StudyTimer(const MonotonicClock &clock = MonotonicClock::system()) : m_clock(&clock) {}

    void setClock(const MonotonicClock &clock) { m_clock = &clock; }

    bool running() const { return m_running; }

    // Start: remembers the moment; the shown values stay until the next tick.
    void start();
    // Pause: adds the time since the last Start, to the millisecond, to the
    // accumulated count, without a tick, so the display keeps the last
    // tick's values.
    void pause();
    // Reset (only while stopped): everything back to 0.
    void reset();
    // `Timer1_Timer`: the shown hours, minutes and seconds: the whole
    // seconds of the accumulated count and the time since the last Start.
    void tick();
    // `LabelTime_Click`: seconds shown or not.
    void toggleSeconds() { ShowSeconds = !ShowSeconds; }

    // `ShowStudyTimer`: "hh:mm:ss" with seconds shown, else "hh:mm" with a
    // blank in place of the colon when the seconds are odd. Each part keeps
    // its last two digits.
    QString display() const;
    // The same with the colon always shown: what a screen reader gets, which
    // changes only when the time does.
    QString steadyDisplay() const;

    qint64 StudyElapsed = 0;     // whole seconds from the last Start to the last tick
    qint64 StudyAccumulatedMsecs = 0; // milliseconds counted before the last Pause
    qint64 StudyHours = 0, StudyMinutes = 0, StudySeconds = 0;
    bool ShowSeconds = false;

private:
    qint64 msecsSinceStart() const;

    const MonotonicClock *m_clock;
    qint64 m_startMsecs = 0; // StudyStartTime
    bool m_running = false;
};
