#pragma once

#include "data/fsrs.h"
#include "data/question_identity.h"

#include <QtGlobal>

#include <optional>

// What the spaced-review scheduler keeps of one question, as stored: times in microseconds
// since 1970 (UTC), the state as the scheduler numbers it (0 new, 1 learning, 2 review, 3
// relearning).
struct QuestionMemory {
    QuestionIdentity question;
    double stability = 0;
    double difficulty = 0;
    qint64 dueMicros = 0;
    std::optional<qint64> lastReviewMicros;
    qint64 elapsedDays = 0;
    qint64 scheduledDays = 0;
    qint64 reps = 0;
    qint64 lapses = 0;
    qint64 learningStep = 0;
    int state = 0;

    // The scheduler's card of it; a state out of range reads as new.
    Fsrs::Card card() const;
    static QuestionMemory of(const QuestionIdentity &question, const Fsrs::Card &card);

    friend bool operator==(const QuestionMemory &, const QuestionMemory &) = default;
};

namespace Fsrs {

// A stored time as the scheduler's, and back.
inline Time timeOf(qint64 micros)
{
    return Time(std::chrono::microseconds(micros));
}
inline qint64 microsOf(Time time)
{
    return time.time_since_epoch().count();
}

} // namespace Fsrs
