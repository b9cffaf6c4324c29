/*
 * Counts study time as closed runs, summed in milliseconds, plus the open run, measured from the
 * clock reading taken at its start. A tick turns that sum into hours, minutes and seconds, and the
 * display texts are built from those fields alone, so they stand still between ticks.
 */
#include "study_timer.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

QString twoDigits(qint64 n)
{
    return QString(QStringLiteral("0") + QString::number(n)).right(2);
}

} // namespace

qint64 MonotonicClock::msecs() const
{
    static const QElapsedTimer origin = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return origin.elapsed();
}

const MonotonicClock &MonotonicClock::system()
{
    static const MonotonicClock clock;
    return clock;
}

qint64 StudyTimer::msecsSinceStart() const
{
    // A clock swapped in by setClock during a run may read less than the start; that counts as 0,
    // not as negative time.
    return std::max<qint64>(0, m_clock->msecs() - m_startMsecs);
}

void StudyTimer::start()
{
    if (m_running)
        return;
    m_running = true;
    m_startMsecs = m_clock->msecs();
}

void StudyTimer::pause()
{
    if (!m_running)
        return;
    m_running = false;
    StudyAccumulatedMsecs += msecsSinceStart();
}

void StudyTimer::reset()
{
    if (m_running)
        return;
    StudySeconds = StudyMinutes = StudyHours = 0;
    StudyAccumulatedMsecs = 0;
}

void StudyTimer::tick()
{
    if (!m_running)
        return;
    const qint64 since = msecsSinceStart();
    StudyElapsed = since / 1000;
    // The milliseconds are added before the division: runs of 600 ms and 600 ms give 1 second, not
    // 0. A total of 3725 then splits into 1 hour, 2 minutes and 5 seconds.
    const qint64 total = (StudyAccumulatedMsecs + since) / 1000;
    StudyHours = total / 3600;
    const qint64 rest = total - StudyHours * 3600;
    StudyMinutes = rest / 60;
    StudySeconds = rest - StudyMinutes * 60;
}

QString StudyTimer::display() const
{
    if (ShowSeconds)
        return twoDigits(StudyHours) + QLatin1Char(':') + twoDigits(StudyMinutes) + QLatin1Char(':') +
               twoDigits(StudySeconds);
    const QChar separator = StudySeconds % 2 == 0 ? QLatin1Char(':') : QLatin1Char(' ');
    return twoDigits(StudyHours) + separator + twoDigits(StudyMinutes);
}

QString StudyTimer::steadyDisplay() const
{
    QString shown = display();
    if (shown.size() > 2)
        shown[2] = QLatin1Char(':');
    return shown;
}
