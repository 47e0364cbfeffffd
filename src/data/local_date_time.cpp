#include "data/local_date_time.h"

#include <QTimeZone>

#include <chrono>
#include <limits>

namespace {

// Wall-clock times within this distance of a transition take the slow road.
// Two days is more than any offset change (Samoa skipped a whole day).
constexpr qint64 transitionMargin = qint64{2} * 24 * 3600 * 1000;
// The zone may change while the program runs; a learnt span is trusted this long.
constexpr auto spanLifetime = std::chrono::seconds(1);

struct OffsetSpan {
    qint64 firstWall = 0; // wall-clock msecs, as if UTC
    qint64 endWall = 0;
    int offset = 0;
    std::chrono::steady_clock::time_point learnt;
    bool valid = false;
};

thread_local OffsetSpan span;

qint64 wallMSecs(QDate date, QTime time)
{
    constexpr qint64 unixEpochJulianDay = 2440588;
    return (date.toJulianDay() - unixEpochJulianDay) * 86400000LL + time.msecsSinceStartOfDay();
}

QDateTime withOffset(QDate date, QTime time, int offset)
{
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

QDateTime learn(QDate date, QTime time, std::chrono::steady_clock::time_point now)
{
    const QDateTime local(date, time); // resolved by the C library, as currentDateTime() is
    if (!local.isValid()) {
        const QDateTime dayBefore(date.addDays(-1), time);
        return withOffset(date, time, dayBefore.isValid() ? dayBefore.offsetFromUtc() : 0);
    }
    const int offset = local.offsetFromUtc();

    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(local.toMSecsSinceEpoch(), Qt::UTC);
    // Learn the span only when the zone database agrees with the C library here.
    if (zone.isValid() && zone.offsetFromUtc(moment) == offset) {
        OffsetSpan fresh;
        fresh.firstWall = std::numeric_limits<qint64>::min();
        fresh.endWall = std::numeric_limits<qint64>::max();
        fresh.offset = offset;
        fresh.learnt = now;
        fresh.valid = true;
        if (zone.hasTransitions()) {
            const auto previous = zone.previousTransition(moment);
            const auto next = zone.nextTransition(moment);
            const qint64 offsetMSecs = offset * 1000LL;
            if (previous.atUtc.isValid())
                fresh.firstWall =
                    previous.atUtc.toMSecsSinceEpoch() + offsetMSecs + transitionMargin;
            if (next.atUtc.isValid())
                fresh.endWall = next.atUtc.toMSecsSinceEpoch() + offsetMSecs - transitionMargin;
        }
        if (fresh.firstWall < fresh.endWall)
            span = fresh;
    }
    return withOffset(date, time, offset);
}

} // namespace

QDateTime LocalDateTime::fromWallClock(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    const auto now = std::chrono::steady_clock::now();
    const qint64 wall = wallMSecs(date, time);
    if (span.valid && wall >= span.firstWall && wall < span.endWall &&
        now - span.learnt < spanLifetime)
        return withOffset(date, time, span.offset);
    return learn(date, time, now);
}
