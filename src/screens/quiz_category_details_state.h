#pragma once

#include "data/category.h"
#include "data/quiz.h"
#include "screens/page_state.h"

#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The quizzes of one category. They load once when the screen starts; a tap on
// a quiz starts it.
class QuizCategoryDetailsState : public PageState {
    Q_OBJECT
    QML_ELEMENT

    // The category shown; the view gives it before the screen starts.
    Q_PROPERTY(Category category READ category WRITE setCategory NOTIFY categoryChanged REQUIRED)
    // Empty until the load completes, then the category's quizzes in file order, their
    // titles and descriptions as shown (ShownText::capped). A failed load leaves it empty
    // and sets loadError.
    Q_PROPERTY(QList<Quiz> quizList READ quizList NOTIFY quizListChanged)

public:
    explicit QuizCategoryDetailsState(QObject *parent = nullptr);

    const Category &category() const { return _category; }
    void setCategory(const Category &category);
    const QList<Quiz> &quizList() const { return _shownQuizList; }
    // A badge's text for a quiz of `questionCount` questions: the count in Arabic-Indic
    // digits and "سؤال" (30 gives "٣٠ سؤال").
    static QString badgeText(qsizetype questionCount);
    // The badge of the quiz at `index` of quizList; empty past its end.
    Q_INVOKABLE QString badgeTextAt(int index) const { return _badgeTexts.value(index); }

    // Pushes the quiz screen for the quiz at `index` of quizList.
    Q_INVOKABLE void openQuiz(int index);

    // The side insets of the category screen (QuizCategoryState::sideInset).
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
    QStringList _badgeTexts;
};
