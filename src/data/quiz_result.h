#pragma once

#include "data/quiz.h"

#include <QObject>
#include <QString>

// What the quiz screen hands to the result screen.
struct QuizResult {
    Q_GADGET
    Q_PROPERTY(Quiz quiz MEMBER quiz)
    Q_PROPERTY(double score MEMBER score)
    Q_PROPERTY(QString notSavedReason MEMBER notSavedReason)
    Q_PROPERTY(bool practice MEMBER practice)
    Q_PROPERTY(bool review MEMBER review)

public:
    Quiz quiz;
    double score = 0.0; // number of correct answers, always whole
    // Why the attempt is not in the stored history; empty when it was saved.
    QString notSavedReason;
    // A round of questions missed before, kept out of the history.
    bool practice = false;
    // A round of the questions due for review, kept out of the history.
    bool review = false;

    QuizResult() = default;
    QuizResult(Quiz quiz, double score, bool practice = false)
        : quiz(std::move(quiz)), score(score), practice(practice)
    {}

    friend bool operator==(const QuizResult &, const QuizResult &) = default;
};

// The score as the result and history screens show it: the number of correct
// answers as the shortest decimal that reads back, always with a fractional
// part, "/" and the number of questions: scoreText(3, 5) is "3.0/5".
QString scoreText(double score, qsizetype questionCount);

// Whether `score` right answers out of `questionCount` pass a quiz that asks for
// `passPercent` percent (held to 0..100): a quiz without questions never passes.
bool passes(double score, qsizetype questionCount, qint64 passPercent);
