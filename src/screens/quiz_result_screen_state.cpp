#include "screens/quiz_result_screen_state.h"

#include "common/navigator.h"

QuizResultScreenState::QuizResultScreenState(QObject *parent) : QObject(parent)
{}

void QuizResultScreenState::setQuizResult(const QuizResult &result)
{
    if (_started) {
        qWarning("QuizResultScreenState: the result cannot change once the screen has started");
        return;
    }
    if (_quizResult == result)
        return;
    _quizResult = result;
    emit quizResultChanged();
}

void QuizResultScreenState::componentComplete()
{
    _started = true;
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

void QuizResultScreenState::close()
{
    if (_left)
        return;
    _left = true;
    Navigator::of(this)->pop();
}

void QuizResultScreenState::correction()
{
    // There is no correction view; it leaves exactly as "Close" does.
    close();
}

void QuizResultScreenState::history()
{
    if (_left)
        return;
    _left = true;
    Navigator::of(this)->replace(QStringLiteral("/quizHistory"));
}

bool QuizResultScreenState::handleKey(int key, int modifiers)
{
    if (Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier)
        return false;
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}
