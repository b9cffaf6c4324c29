#pragma once

#include <QDate>
#include <QDateTime>

// "Today" and "now" for the whole program. Tests set a fixed moment.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDate today() const;
    virtual QDateTime now() const;

    static Clock &instance();
    // Replaces the clock; nullptr restores the system clock. Not owned.
    static void install(Clock *clock);
};

class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime moment) : m_now(std::move(moment)) {}
    QDate today() const override { return m_now.date(); }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &moment) { m_now = moment; }
    void setToday(QDate day) { m_now = QDateTime(day, m_now.time()); }

private:
    QDateTime m_now;
};
