#pragma once

#include "models/quiz.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the quiz screen hands to the result screen.
struct QuizResult {
    Q_GADGET
    QML_VALUE_TYPE(quizResult)
    Q_PROPERTY(Quiz quiz MEMBER quiz)
    Q_PROPERTY(double score MEMBER score)

public:
    Quiz quiz;
    double score = 0.0; // number of correct answers, always whole

    friend bool operator==(const QuizResult &, const QuizResult &) = default;
};
