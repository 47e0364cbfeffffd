#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QObject>
#include <QPointer>

#include <exception>
#include <type_traits>
#include <utility>

// Continues an asynchronous step of a screen on the interface thread, for as long as
// the screen's object exists: `onResult` gets the result, `onFailure` the failure as a
// std::exception_ptr. Once the object is gone, both are dropped.
//
// Qt 6.4's QFuture::then(context, ...) asserts in debug builds, and warns in release
// builds, when the context dies before the future finishes, which is what happens
// whenever a person leaves a screen while its data is still loading. So the continuation
// runs in the application's context and checks a guard instead.
template <typename T, typename OnResult, typename OnFailure>
void continueWhileAlive(const QObject *screen, QFuture<T> future, OnResult onResult,
                        OnFailure onFailure)
{
    const QPointer<const QObject> guard(screen);
    QObject *context = QCoreApplication::instance();
    // Qt hands a failure over only inside its handler; it leaves here as a value.
    auto guardedFailure = [guard, onFailure = std::move(onFailure)]() mutable {
        const std::exception_ptr error = std::current_exception();
        if (guard)
            onFailure(error);
    };
    if constexpr (std::is_void_v<T>) {
        future
            .then(context,
                  [guard, onResult = std::move(onResult)]() mutable {
                      if (guard)
                          onResult();
                  })
            .onFailed(context, std::move(guardedFailure));
    } else {
        future
            .then(context,
                  [guard, onResult = std::move(onResult)](const T &value) mutable {
                      if (guard)
                          onResult(value);
                  })
            .onFailed(context, std::move(guardedFailure));
    }
}
