/*
 * Loads the quizzes of one category and opens the one tapped. Two lists are kept in the same order
 * and length: the quizzes as loaded, and a copy with capped texts for display, so an index from
 * the view fits both. The category has to be set before start(), which reads its id.
 */
#include "screens/quiz_category_details_screen_state.h"

#include "data/shown_text.h"
#include "screens/quiz_category_screen_state.h"

QuizCategoryDetailsScreenState::QuizCategoryDetailsScreenState(QObject *parent) : PageState(parent)
{}

void QuizCategoryDetailsScreenState::setCategory(const Category &category)
{
    // An equal category emits nothing. A different one only tells the view; the quizzes are not
    // loaded again.
    if (_category == category)
        return;
    _category = category;
    emit categoryChanged();
}

void QuizCategoryDetailsScreenState::start()
{
    whileAlive(
        store()->loadQuizListByCategoryAsync(_category.id),
        [this](const QList<Quiz> &quizzes) {
            _quizList = quizzes;
            _shownQuizList = quizzes;
            for (Quiz &quiz : _shownQuizList) {
                quiz.title = ShownText::capped(quiz.title);
                quiz.description = ShownText::capped(quiz.description);
            }
            emit quizListChanged();
        },
        [this](const std::exception_ptr &error) { showFailed("loading the quizzes", error); });
}

void QuizCategoryDetailsScreenState::openQuiz(int index)
{
    if (index < 0 || index >= _quizList.size() || !onTop())
        return;
    // Taken from the uncapped list, so that the quiz screen gets the full texts.
    navigator()->push(QStringLiteral("/quiz"), QVariant::fromValue(_quizList.at(index)));
}

qreal QuizCategoryDetailsScreenState::sideInset(qreal windowWidth)
{
    return QuizCategoryScreenState::sideInset(windowWidth);
}
