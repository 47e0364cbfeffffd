#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Turning a local wall-clock date and time into a moment, many times over.
//
// A Qt::LocalTime QDateTime asks the C library for the zone on every one made;
// with glibc and no TZ variable each such call checks /etc/localtime again
// (about 2 us), which dominates the decoding of a long history. This keeps the
// span of the current UTC offset (between two transitions of the system zone)
// and answers from it, so only moments near a transition take the slow road.
namespace LocalDateTime {

// The moment that the local wall clock reads as `date` `time`, as a QDateTime
// with the local UTC offset of that moment (Qt::OffsetFromUTC): date() and
// time() give back the wall-clock fields, and it compares equal to the
// Qt::LocalTime value of the same moment. A wall-clock time that the local zone
// skips (clocks going forward) keeps the offset in force before the jump.
// Invalid when the date or the time is invalid.
QDateTime fromWallClock(QDate date, QTime time);

} // namespace LocalDateTime
