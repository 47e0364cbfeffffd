#pragma once

// The records as value types of the views. They live in the data library, which
// knows nothing of QML; the interface library registers them from here.

#include "data/attempt_answers.h"
#include "data/category.h"
#include "data/option.h"
#include "data/option_selection.h"
#include "data/progress.h"
#include "data/question.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/quiz_result.h"
#include "data/review_round.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

struct CategoryValueType {
    Q_GADGET
    QML_FOREIGN(Category)
    QML_VALUE_TYPE(category)
};

struct OptionValueType {
    Q_GADGET
    QML_FOREIGN(Option)
    QML_VALUE_TYPE(option)
};

struct QuestionValueType {
    Q_GADGET
    QML_FOREIGN(Question)
    QML_VALUE_TYPE(question)
};

struct QuizValueType {
    Q_GADGET
    QML_FOREIGN(Quiz)
    QML_VALUE_TYPE(quiz)
};

struct QuizHistoryValueType {
    Q_GADGET
    QML_FOREIGN(QuizHistory)
    QML_VALUE_TYPE(quizHistory)
};

struct QuizResultValueType {
    Q_GADGET
    QML_FOREIGN(QuizResult)
    QML_VALUE_TYPE(quizResult)
};

struct OptionSelectionValueType {
    Q_GADGET
    QML_FOREIGN(OptionSelection)
    QML_VALUE_TYPE(optionSelection)
};

struct AttemptRefValueType {
    Q_GADGET
    QML_FOREIGN(AttemptRef)
    QML_VALUE_TYPE(attemptRef)
};

struct QuestionAnswerValueType {
    Q_GADGET
    QML_FOREIGN(QuestionAnswer)
    QML_VALUE_TYPE(questionAnswer)
};

struct QuizProgressValueType {
    Q_GADGET
    QML_FOREIGN(QuizProgress)
    QML_VALUE_TYPE(quizProgress)
};

struct ReviewQuestionValueType {
    Q_GADGET
    QML_FOREIGN(ReviewQuestion)
    QML_VALUE_TYPE(reviewQuestion)
};

struct ReviewRoundValueType {
    Q_GADGET
    QML_FOREIGN(ReviewRound)
    QML_VALUE_TYPE(reviewRound)
};

struct CategoryProgressValueType {
    Q_GADGET
    QML_FOREIGN(CategoryProgress)
    QML_VALUE_TYPE(categoryProgress)
};
