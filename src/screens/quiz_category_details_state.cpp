#include "screens/quiz_category_details_state.h"

#include "data/shown_text.h"
#include "screens/quiz_category_state.h"

QuizCategoryDetailsState::QuizCategoryDetailsState(QObject *parent) : PageState(parent)
{}

void QuizCategoryDetailsState::setCategory(const Category &category)
{
    if (_category == category)
        return;
    _category = category;
    emit categoryChanged();
}

QString QuizCategoryDetailsState::badgeText(qsizetype questionCount)
{
    QString digits = QString::number(questionCount);
    for (QChar &digit : digits)
        digit = QChar(char16_t(0x0660 + (digit.unicode() - u'0'))); // ٠ to ٩
    return digits + QStringLiteral(" سؤال");
}

void QuizCategoryDetailsState::start()
{
    whileAlive(
        store()->loadQuizListByCategoryAsync(_category.id),
        [this](const QList<Quiz> &quizzes) {
            _quizList = quizzes;
            _shownQuizList = quizzes;
            _badgeTexts.clear();
            _badgeTexts.reserve(quizzes.size());
            for (Quiz &quiz : _shownQuizList) {
                _badgeTexts.append(badgeText(quiz.questions.size()));
                quiz.title = ShownText::capped(quiz.title);
                quiz.description = ShownText::capped(quiz.description);
            }
            emit quizListChanged();
        },
        [this](const std::exception_ptr &error) { showFailed("loading the quizzes", error); });
}

void QuizCategoryDetailsState::openQuiz(int index)
{
    if (index < 0 || index >= _quizList.size() || !onTop())
        return;
    navigator()->push(QStringLiteral("/quiz"), QVariant::fromValue(_quizList.at(index)));
}

qreal QuizCategoryDetailsState::sideInset(qreal windowWidth)
{
    return QuizCategoryState::sideInset(windowWidth);
}
