#include "services/countdown.h"

#include <algorithm>
#include <utility>

Countdown::Countdown(QuizTimeSource *time, std::function<void()> onSecond)
    : _time(time), _onSecond(std::move(onSecond))
{}

Countdown::~Countdown()
{
    stop();
}

void Countdown::start()
{
    stop();
    _start = _time->now();
    _firings = 0;
    arm();
}

void Countdown::stop()
{
    if (!_timer)
        return;
    _time->cancel(_timer);
    _timer = 0;
}

void Countdown::arm()
{
    using namespace std::chrono;
    const auto elapsed = _time->now() - _start;
    _firings = std::max<qint64>(_firings, elapsed / seconds(1));
    const auto due = _start + seconds(_firings + 1);
    const auto wait = ceil<milliseconds>(std::max(due - _time->now(), microseconds(0)));
    _timer = _time->callLater(wait, [this] { fired(); });
}

void Countdown::fired()
{
    _timer = 0;
    ++_firings;
    // Armed before the callback, which may stop it.
    arm();
    _onSecond();
}
