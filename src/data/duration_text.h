#pragma once

#include <QString>

#include <chrono>

// The text of a duration, as the history stores an attempt's time taken.
class DurationText {
public:
    // "H:MM:SS" with the hours unpadded and the fraction of a second dropped (not
    // rounded), then padded on the left with "0" to eight characters: 00:02:07,
    // 10:00:00, 125:00:03. A negative duration gets a leading "-".
    static QString format(std::chrono::microseconds duration);
};
