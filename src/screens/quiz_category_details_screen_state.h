#pragma once

#include "data/category.h"
#include "data/quiz.h"
#include "screens/page_state.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

// The quizzes of one category. They load once when the screen starts; a tap on
// a quiz starts it.
class QuizCategoryDetailsScreenState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // The category shown; the view gives it before the screen starts.
    Q_PROPERTY(Category category READ category WRITE setCategory NOTIFY categoryChanged REQUIRED)
    // Empty until the load completes, then the category's quizzes in file order, their
    // titles and descriptions as shown (ShownText::capped). A failed load leaves it empty
    // and sets loadError.
    Q_PROPERTY(QList<Quiz> quizList READ quizList NOTIFY quizListChanged)

public:
    explicit QuizCategoryDetailsScreenState(QObject *parent = nullptr);

    const Category &category() const { return _category; }
    void setCategory(const Category &category);
    const QList<Quiz> &quizList() const { return _shownQuizList; }
    // The count of questions of the quiz at `index` of quizList, which its badge gives; 0
    // past its end.
    Q_INVOKABLE int questionCountAt(int index) const
    {
        return index >= 0 && index < _quizList.size() ? int(_quizList.at(index).questions.size())
                                                      : 0;
    }

    // Pushes the quiz screen for the quiz at `index` of quizList.
    Q_INVOKABLE void openQuiz(int index);

    // The side insets of the category screen (QuizCategoryScreenState::sideInset).
    Q_INVOKABLE static qreal sideInset(qreal windowWidth);

signals:
    void categoryChanged();
    void quizListChanged();

protected:
    void start() override;

private:
    Category _category;
    // As loaded; a tap starts the quiz whole.
    QList<Quiz> _quizList;
    QList<Quiz> _shownQuizList;
};
