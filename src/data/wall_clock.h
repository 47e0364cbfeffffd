#pragma once

#include <QtGlobal>

#include <functional>

// The time of day the records go by: when a round ended, and so when its questions are due.
// Microseconds since 1970 (UTC), from the system clock, or from a clock a test sets.
namespace WallClock {

qint64 nowMicros();
// Until set again, `now` tells the time; an empty function goes back to the system clock.
void setForTesting(std::function<qint64()> now);

} // namespace WallClock
