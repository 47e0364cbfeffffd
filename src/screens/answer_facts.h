#pragma once

#include "data/question.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// How one question was answered, as the views put it into words (ScreenWords.qml): the same
// on the quiz screen after an answer and in the review. An option is named by its letter and
// text ("B. Paris"); those of a question with several answers by their letters alone.
struct AnswerFacts {
    Q_GADGET
    QML_VALUE_TYPE(answerFacts)
    Q_PROPERTY(bool answered MEMBER answered)
    Q_PROPERTY(bool right MEMBER right)
    Q_PROPERTY(bool skipped MEMBER skipped)
    Q_PROPERTY(bool multiple MEMBER multiple)
    Q_PROPERTY(QString chosen MEMBER chosen)
    Q_PROPERTY(QStringList chosenLetters MEMBER chosenLetters)
    Q_PROPERTY(QString correct MEMBER correct)
    Q_PROPERTY(QStringList correctLetters MEMBER correctLetters)
    Q_PROPERTY(QStringList explanations MEMBER explanations)

public:
    bool answered = false;
    bool right = false;
    // Left unanswered with "Next"; otherwise the time ran out.
    bool skipped = false;
    // "Select all that apply": the letters tell the options.
    bool multiple = false;
    QString chosen;             // "B. Paris", the option chosen of a single answer
    QStringList chosenLetters;  // "A", "C", the options ticked
    QString correct;            // "A. Rome"; empty when no option is counted correct
    QStringList correctLetters; // the options to tick; empty when none is
    // The explanation of each option told ("B. Paris: it is the capital of France"), then the
    // question's own; those the file leaves empty are left out.
    QStringList explanations;

    // `question` answered with the options at `chosen` (in stored order; none when it was
    // not answered), `correct` the option counted correct of a single answer; the
    // explanations are those of the options at `explained`. Right and skipped stay false.
    static AnswerFacts of(const Question &question, const QList<qint64> &chosen, qint64 correct,
                          const QList<qint64> &explained);

    friend bool operator==(const AnswerFacts &, const AnswerFacts &) = default;
};
