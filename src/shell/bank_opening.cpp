/*
 * Runs one bank import at a time on a pool thread and ends it with one of the caller's three
 * callbacks. open() starts the work and two timers, one delaying the window and one polling the
 * progress; finished() stops both, takes the result and calls back. The worker holds a bare
 * pointer to the BankProgress, which finished() frees only once the work is over.
 */
#include "shell/bank_opening.h"

#include "data/error_text.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QtConcurrent>

#include <utility>

BankOpening::BankOpening(QObject *parent) : QObject(parent)
{
    _showTimer.setSingleShot(true);
    _showTimer.setInterval(showDelay);
    connect(&_showTimer, &QTimer::timeout, this, [this] { setShown(reading()); });
    // The bar moves ten times a second at most.
    _progressTimer.setInterval(100);
    connect(&_progressTimer, &QTimer::timeout, this, &BankOpening::takeProgress);
    connect(&_watcher, &QFutureWatcherBase::finished, this, &BankOpening::finished);
}

BankOpening *BankOpening::instance()
{
    static BankOpening opening;
    return &opening;
}

BankOpening *BankOpening::create(QQmlEngine *, QJSEngine *)
{
    BankOpening *opening = instance();
    // Otherwise the QML engine could take ownership and delete a static object.
    QJSEngine::setObjectOwnership(opening, QJSEngine::CppOwnership);
    return opening;
}

// On false, `work` is not run and no callback of `outcome` is called.
bool BankOpening::open(const QString &fileName, Work work, Outcome outcome)
{
    if (reading())
        return false;
    _progress = std::make_unique<BankProgress>();
    _outcome = std::move(outcome);
    _fileName = fileName;
    _shownProgress = 0;
    emit fileNameChanged();
    emit progressChanged();
    emit readingChanged();
    BankProgress *progress = _progress.get();
    // Exceptions end up in the Result, so that result() in finished() does not throw them again.
    _watcher.setFuture(QtConcurrent::run([work = std::move(work), progress] {
        Result result;
        try {
            result.imported = work(progress);
        } catch (const BankReadCancelled &) {
            result.cancelled = true;
        } catch (...) {
            result.refused = errorText(std::current_exception());
        }
        // Cancelled while the folder was written: it stands, and is played next time.
        result.cancelled = result.cancelled || progress->cancelled();
        return result;
    }));
    _showTimer.start();
    _progressTimer.start();
    return true;
}

void BankOpening::cancel()
{
    if (_progress)
        _progress->cancel();
}

void BankOpening::refuse(const QString &why)
{
    _failure = why;
    emit failureChanged();
    setShown(true);
}

void BankOpening::close()
{
    // Cancelling only asks the worker to stop; the event loop goes on until finished() has
    // reported.
    if (reading())
        cancel();
    else if (!_failure.isEmpty())
        QCoreApplication::exit(_exitStatus);
}

void BankOpening::stop()
{
    if (!reading())
        return;
    cancel();
    _watcher.waitForFinished();
    // The watcher's signal needs the event loop; called directly, the outcome is delivered before
    // stop() returns.
    finished();
}

void BankOpening::takeProgress()
{
    // qFuzzyCompare is relative, so the 1 added keeps tiny differences near 0 from counting as
    // progress.
    if (!_progress || qFuzzyCompare(_progress->done() + 1, _shownProgress + 1))
        return;
    _shownProgress = _progress->done();
    emit progressChanged();
}

void BankOpening::setShown(bool shown)
{
    if (_shown == shown)
        return;
    _shown = shown;
    emit shownChanged();
}

void BankOpening::finished()
{
    // stop() finishes itself; the watcher's signal then comes to nothing.
    if (!_progress)
        return;
    const Result result = _watcher.result();
    _showTimer.stop();
    _progressTimer.stop();
    _progress.reset();
    // Moved out first, so a callback that calls open() again does not lose its new outcome.
    const Outcome outcome = std::exchange(_outcome, {});
    emit readingChanged();
    setShown(false);
    // Tested first, since a cancelled result may hold an import too.
    if (result.cancelled) {
        if (outcome.cancelled)
            outcome.cancelled();
    } else if (result.imported) {
        if (outcome.imported)
            outcome.imported(*result.imported);
    } else if (outcome.refused) {
        outcome.refused(result.refused);
    }
}
