#pragma once

// The records as value types of the views. They live in the data library, which
// knows nothing of QML; the interface library registers them from here.

#include "models/category.h"
#include "models/dto/option_selection.h"
#include "models/dto/quiz_result.h"
#include "models/option.h"
#include "models/question.h"
#include "models/quiz.h"
#include "models/quiz_history.h"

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
