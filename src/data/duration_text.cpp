#include "data/duration_text.h"

#include <cstdint>

QString DurationText::format(std::chrono::microseconds duration)
{
    const auto count = duration.count();
    // The magnitude in unsigned arithmetic, so that the most negative value cannot overflow.
    const std::uint64_t magnitude =
        count < 0 ? std::uint64_t(0) - std::uint64_t(count) : std::uint64_t(count);
    const std::uint64_t totalSeconds = magnitude / 1'000'000;
    const std::uint64_t hours = totalSeconds / 3600;
    const std::uint64_t minutes = totalSeconds / 60 % 60;
    const std::uint64_t seconds = totalSeconds % 60;

    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(hours)
                             .arg(minutes, 2, 10, QLatin1Char('0'))
                             .arg(seconds, 2, 10, QLatin1Char('0'))
                             .rightJustified(8, QLatin1Char('0'));
    return count < 0 ? QLatin1Char('-') + text : text;
}
