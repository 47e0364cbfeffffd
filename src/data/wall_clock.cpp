/*
 * Tells the time from a replaceable function, or from the system clock while none is set.
 */
#include "data/wall_clock.h"

#include <QMutex>

#include <chrono>

namespace {

QMutex clockMutex;
std::function<qint64()> testClock;

} // namespace

qint64 WallClock::nowMicros()
{
    {
        // Held while testClock runs, so that function must not call WallClock itself: QMutex is
        // not recursive.
        const QMutexLocker locker(&clockMutex);
        if (testClock)
            return testClock();
    }
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::setForTesting(std::function<qint64()> now)
{
    const QMutexLocker locker(&clockMutex);
    testClock = std::move(now);
}
