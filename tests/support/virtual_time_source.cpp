/*
 * Keeps scheduled calls in a map sorted by due time and then id, and runs them on the caller's
 * stack while a test moves the clock. Both advancing methods loop over runNextDueBy, which looks
 * at the map afresh each time, so calls that a callback adds or cancels count at once.
 */
#include "support/virtual_time_source.h"

#include <algorithm>

QuizTimeSource::TimerId VirtualTimeSource::callLater(std::chrono::milliseconds delay,
                                                     Callback callback)
{
    const TimerId id = ++_lastId;
    // A negative delay counts as zero: due now, not in the past.
    const auto due = _now + std::max(delay, std::chrono::milliseconds(0));
    _pending.emplace(std::make_pair(std::chrono::microseconds(due), id), std::move(callback));
    return id;
}

void VirtualTimeSource::cancel(TimerId id)
{
    std::erase_if(_pending, [id](const auto &entry) { return entry.first.second == id; });
}

void VirtualTimeSource::advance(std::chrono::microseconds by)
{
    const auto target = _now + by;
    while (runNextDueBy(target)) {
    }
    _now = std::max(_now, target);
}

bool VirtualTimeSource::advanceToNext()
{
    if (_pending.empty())
        return false;
    const auto due = _pending.begin()->first.first;
    while (runNextDueBy(due)) {
    }
    _now = std::max(_now, due);
    return true;
}

std::chrono::microseconds VirtualTimeSource::nextDueIn() const
{
    if (_pending.empty())
        return std::chrono::microseconds(-1);
    return std::max(_pending.begin()->first.first - _now, std::chrono::microseconds(0));
}

bool VirtualTimeSource::runNextDueBy(std::chrono::microseconds limit)
{
    if (_pending.empty() || _pending.begin()->first.first > limit)
        return false;
    // Taken out before it runs, so the callback may schedule or cancel calls, even its own id.
    auto node = _pending.extract(_pending.begin());
    // A callback that spent time may already have moved the clock past this due time.
    _now = std::max(_now, node.key().first);
    node.mapped()();
    return true;
}
