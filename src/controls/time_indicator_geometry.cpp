/*
 * Scales the frame's width by the time left: 5 of 20 in a 204-wide frame with border 2 gives 51 -
 * 4 = 47.
 */
#include "time_indicator_geometry.h"

#include <algorithm>

qreal TimeIndicatorGeometry::barWidth(int timeLeft, int totalTime, qreal frameWidth,
                                      qreal borderWidth)
{
    if (totalTime <= 0)
        return 0;
    // The cast comes before the division; between integers 5 / 20 would be 0.
    const qreal share = static_cast<qreal>(timeLeft) / totalTime;
    return std::max<qreal>(0, share * frameWidth - 2 * borderWidth);
}
