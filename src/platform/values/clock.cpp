/*
 * Holds the program's one replaceable clock; null brings back the static system clock, so
 * instance() never dereferences null.
 */
#include "values/clock.h"

namespace {
Clock g_systemClock;
Clock *g_clock = &g_systemClock;
} // namespace

QDate Clock::today() const { return QDate::currentDate(); }
QDateTime Clock::now() const { return QDateTime::currentDateTime(); }

Clock &Clock::instance() { return *g_clock; }
void Clock::install(Clock *clock) { g_clock = clock ? clock : &g_systemClock; }
