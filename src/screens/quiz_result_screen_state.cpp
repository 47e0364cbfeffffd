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

QString QuizResultScreenState::message() const
{
    return passed() ? QStringLiteral("Congratulations!")
                    : QStringLiteral("TRY AGAIN YOU HAVE BEEN FAILED :( !");
}

QString QuizResultScreenState::scoreText() const
{
    return ::scoreText(_score, _questionCount);
}

QString QuizResultScreenState::notSavedText() const
{
    if (!started() || _quizResult.notSavedReason.isEmpty())
        return {};
    return QStringLiteral("This attempt was not saved in your history: %1.")
        .arg(_quizResult.notSavedReason);
}

QString QuizResultScreenState::practiceText() const
{
    return _quizResult.practice
               ? QStringLiteral("Practice round of missed questions: not added to the history")
               : QString();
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
