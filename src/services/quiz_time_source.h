#pragma once

#include <QHash>
#include <QtGlobal>

#include <chrono>
#include <functional>

class QTimer;

// The engine's clock and tick scheduling. Behind an interface so that a run can be played in
// virtual time; in the application it is SteadyTimeSource.
class QuizTimeSource {
public:
    using Callback = std::function<void()>;
    using TimerId = quint64; // never 0

    virtual ~QuizTimeSource() = default;

    // Monotonic time since an arbitrary origin; never goes back.
    virtual std::chrono::microseconds now() const = 0;
    // Runs callback once, delay from now, on the calling thread's event loop.
    virtual TimerId callLater(std::chrono::milliseconds delay, Callback callback) = 0;
    // Drops a call that has not run yet; unknown or spent ids are ignored.
    virtual void cancel(TimerId id) = 0;
};

// std::chrono::steady_clock and one-shot QTimers on the calling thread.
class SteadyTimeSource final : public QuizTimeSource {
public:
    SteadyTimeSource() = default;
    SteadyTimeSource(const SteadyTimeSource &) = delete;
    SteadyTimeSource &operator=(const SteadyTimeSource &) = delete;
    ~SteadyTimeSource() override;

    std::chrono::microseconds now() const override;
    TimerId callLater(std::chrono::milliseconds delay, Callback callback) override;
    void cancel(TimerId id) override;

private:
    QHash<TimerId, QTimer *> _timers;
    TimerId _lastId = 0;
};
