#pragma once

#include "services/quiz_time_source.h"

#include <QtGlobal>

#include <chrono>
#include <functional>

// A periodic one-second timer on a QuizTimeSource: each firing is due a whole number of
// seconds after the start, and seconds that passed without a firing (a busy or suspended
// process) are skipped rather than caught up. It only calls back; what a second means is
// the caller's business.
class Countdown {
public:
    // `onSecond` runs on each firing; it may stop the countdown.
    Countdown(QuizTimeSource *time, std::function<void()> onSecond);
    Countdown(const Countdown &) = delete;
    Countdown &operator=(const Countdown &) = delete;
    ~Countdown();

    // Starts anew from now, whether or not it was running.
    void start();
    void stop();
    bool isRunning() const { return _timer != 0; }

private:
    void arm();
    void fired();

    QuizTimeSource *_time;
    std::function<void()> _onSecond;
    QuizTimeSource::TimerId _timer = 0;
    std::chrono::microseconds _start{};
    qint64 _firings = 0;
};
