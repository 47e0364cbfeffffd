#pragma once

#include "services/quiz_time_source.h"

#include <map>
#include <utility>

// A clock that moves only when told to, for playing timed runs in tests: a 10-second question
// takes microseconds of real time. Starts at zero.
class VirtualTimeSource final : public QuizTimeSource {
public:
    std::chrono::microseconds now() const override { return _now; }
    TimerId callLater(std::chrono::milliseconds delay, Callback callback) override;
    void cancel(TimerId id) override;

    // Moves the clock on by `by`, running every call that falls due on the way in order of due
    // time (then of scheduling), each with the clock set to its due time. Calls scheduled by those
    // callbacks run too if they fall due within the window.
    void advance(std::chrono::microseconds by);
    // Moves the clock to the earliest pending call and runs it (and any other call due at that
    // same instant). Returns false when nothing is pending.
    bool advanceToNext();
    // Moves the clock on without running anything: the time that a callback itself takes.
    void spend(std::chrono::microseconds by) { _now += by; }

    qsizetype pendingCount() const { return qsizetype(_pending.size()); }
    // Time until the earliest pending call, or -1 µs when nothing is pending.
    std::chrono::microseconds nextDueIn() const;

private:
    bool runNextDueBy(std::chrono::microseconds limit);

    // Keyed by (due time, id): ids grow, so calls due at the same instant run in scheduling order.
    std::map<std::pair<std::chrono::microseconds, TimerId>, Callback> _pending;
    std::chrono::microseconds _now{0};
    TimerId _lastId = 0;
};
