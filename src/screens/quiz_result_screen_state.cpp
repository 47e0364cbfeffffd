#include "screens/quiz_result_screen_state.h"

QuizResultScreenState::QuizResultScreenState(QObject *parent) : PageState(parent)
{}

void QuizResultScreenState::setQuizResult(const QuizResult &result)
{
    if (started()) {
        qWarning("QuizResultScreenState: the result cannot change once the screen has started");
        return;
    }
    if (_quizResult == result)
        return;
    _quizResult = result;
    emit quizResultChanged();
}

void QuizResultScreenState::start()
{
    _score = _quizResult.score;
    _questionCount = int(_quizResult.quiz.questions.size());
    emit scoreChanged();
}

QString QuizResultScreenState::scoreText() const
{
    return ::scoreText(_score, _questionCount);
}

QString QuizResultScreenState::notSavedReason() const
{
    return started() ? _quizResult.notSavedReason : QString();
}

void QuizResultScreenState::history()
{
    // A practice round is opened from a review, and a review from the history: this screen
    // took the round's place over the review.
    constexpr int overTheHistory = 2;
    if (_quizResult.practice && goBackPast(overTheHistory))
        return;
    replaceSelf(QStringLiteral("/quizHistory"));
}
