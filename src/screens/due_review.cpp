/*
 * Loads the review round from the page's store and turns it into the counts the view shows. Both
 * refresh and open go through read, which takes a result only if no later read has begun; open
 * then also pushes the round.
 */
#include "screens/due_review.h"

#include "data/app_settings.h"
#include "data/error_text.h"
#include "data/wall_clock.h"
#include "screens/page_state.h"

#include <QDateTime>

#include <climits>

DueReview::DueReview(PageState *page) : QObject(page), _page(page)
{}

void DueReview::refresh()
{
    read(false);
}

void DueReview::open()
{
    read(true);
}

void DueReview::read(bool thenOpen)
{
    // Without a store nothing is read and the last counts stand.
    if (!_page->store())
        return;
    const int reading = ++_reads;
    const qint64 now = WallClock::nowMicros();
    continueWhileAlive(
        this, _page->store()->loadReviewRoundAsync(now, AppSettings::instance()->reviewRoundSize()),
        [this, reading, now, thenOpen](const ReviewRound &round) {
            // A later read has raised _reads, so this result is out of date.
            if (reading != _reads)
                return;
            take(round, now);
            if (thenOpen && !round.questions.isEmpty() && _page->onTop())
                _page->navigator()->push(QStringLiteral("/reviewRound"),
                                         QVariant::fromValue(round));
        },
        [this, reading](const std::exception_ptr &error) {
            if (reading != _reads)
                return;
            const QString why = errorText(error);
            qWarning("Reading the questions due for review failed: %s", qUtf8Printable(why));
            _known = false;
            _loadError = why;
            emit changed();
        });
}

void DueReview::take(const ReviewRound &round, qint64 nowMicros)
{
    _known = true;
    _loadError.clear();
    _dueCount = int(std::min<qint64>(round.dueCount, INT_MAX));
    // Reset first, so a round without a next due time keeps no old values.
    _nextInDays = -1;
    _nextCount = 0;
    if (round.nextDueMicros) {
        const QDate today = QDateTime::fromMSecsSinceEpoch(nowMicros / 1000).date();
        const QDate day = QDateTime::fromMSecsSinceEpoch(*round.nextDueMicros / 1000).date();
        // Counts calendar days, not hours: from 23:00 to 01:00 the next morning is 1. An earlier
        // day gives 0.
        _nextInDays = int(std::clamp<qint64>(today.daysTo(day), 0, INT_MAX));
        _nextCount = int(std::min<qint64>(round.nextDayCount, INT_MAX));
    }
    emit changed();
}
