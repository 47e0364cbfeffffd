#include "screens/quiz_history_screen_state.h"

#include "data/attempt_answers.h"
#include "data/shown_text.h"

QuizHistoryScreenState::QuizHistoryScreenState(QObject *parent) : PageState(parent)
{}

void QuizHistoryScreenState::start()
{
    whileAlive(
        store()->loadQuizHistoryAsync(),
        [this](const QList<QuizHistory> &entries) {
            _quizHistoryList = entries;
            emit quizHistoryListChanged();
            takeNotice();
        },
        [this](const std::exception_ptr &error) {
            showFailed("loading the history", error);
            takeNotice();
        });
}

void QuizHistoryScreenState::takeNotice()
{
    const QString notice = store()->takeHistoryNotice();
    if (notice.isEmpty())
        return;
    _notice = notice;
    emit noticeChanged();
}

QString QuizHistoryScreenState::shownTitle(const QuizHistory &entry)
{
    return ShownText::capped(entry.quizTitle);
}

QString QuizHistoryScreenState::shownScore(const QuizHistory &entry)
{
    return ShownText::capped(entry.score);
}

QString QuizHistoryScreenState::shownTimeTaken(const QuizHistory &entry)
{
    return ShownText::capped(entry.timeTaken);
}

QString QuizHistoryScreenState::shownDate(const QuizHistory &entry)
{
    // The stored wall-clock fields, whatever offset the value carries.
    const QDate date = entry.quizDate.date();
    const QTime time = entry.quizDate.time();
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(time.hour())
        .arg(time.minute());
}

void QuizHistoryScreenState::startAgain(int index)
{
    if (index < 0 || index >= _quizHistoryList.size() || !onTop())
        return;
    const QuizHistory &entry = _quizHistoryList.at(index);
    whileAlive(
        store()->getQuizByIdAsync(entry.quizId, entry.categoryId),
        // Only a history screen still on top is replaced.
        [this](const Quiz &quiz) {
            replaceSelf(QStringLiteral("/quiz"), QVariant::fromValue(quiz));
        },
        [this](const std::exception_ptr &error) { warnFailed("finding the quiz", error); });
}

void QuizHistoryScreenState::review(int index)
{
    if (index < 0 || index >= _quizHistoryList.size() || !onTop())
        return;
    // The list is newest first; the store counts from the oldest.
    const AttemptRef attempt{_quizHistoryList.at(index), _quizHistoryList.size() - 1 - index};
    navigator()->push(QStringLiteral("/quizReview"), QVariant::fromValue(attempt));
}

void QuizHistoryScreenState::openProgress()
{
    if (onTop())
        navigator()->push(QStringLiteral("/progress"));
}
