#include "services/quiz_time_source.h"

#include <QTimer>

#include <utility>

SteadyTimeSource::~SteadyTimeSource()
{
    // deleteLater rather than delete: this may run inside one of these timers' own callbacks.
    for (QTimer *timer : std::as_const(_timers)) {
        timer->stop();
        timer->deleteLater();
    }
}

std::chrono::microseconds SteadyTimeSource::now() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

QuizTimeSource::TimerId SteadyTimeSource::callLater(std::chrono::milliseconds delay,
                                                    Callback callback)
{
    const TimerId id = ++_lastId;
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    // The engine's pause is short; a coarse timer could be 5% off.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, callback = std::move(callback)] {
        // Forget the timer before running, so the callback may schedule again or destroy this
        // source; the lambda (and callback) live until the deferred delete.
        if (QTimer *self = _timers.take(id))
            self->deleteLater();
        callback();
    });
    _timers.insert(id, timer);
    timer->start(delay);
    return id;
}

void SteadyTimeSource::cancel(TimerId id)
{
    if (QTimer *timer = _timers.take(id)) {
        timer->stop();
        timer->deleteLater();
    }
}
