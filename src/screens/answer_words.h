#pragma once

#include "data/question.h"

#include <QList>
#include <QString>
#include <QStringList>

// The words that tell how one question was answered, the same on the quiz screen after an
// answer and in the review: the options by letter and text, the verdict, the correct options
// and the explanations the quiz file gives.
namespace AnswerWords {

// "B. Paris"
QString option(const Question &question, qint64 position);
// "A, C"
QString letters(const QList<qint64> &positions);
// "✓ Right", "✗ Wrong" or "– No answer": a mark and a word, so that colour is never all.
QString mark(bool right, bool answered);
// "Your answer: B. Paris"; for a multiple-answer question "Your answers: A, C".
QString yourAnswer(const Question &question, const QList<qint64> &chosen);
// "Correct answer: A. Rome" (`correct`, the option counted correct, for a single answer);
// "Correct answers: A, B"; or that the question has none.
QString correctAnswer(const Question &question, qint64 correct);
// The same within a sentence: "the correct answer is A. Rome", "the correct answers are A, B",
// "the question has no correct option".
QString correctClause(const Question &question, qint64 correct);
// The explanation of each option chosen ("B. Paris: it is the capital of France"), then the
// question's own; those the file leaves empty are left out.
QStringList explanations(const Question &question, const QList<qint64> &chosen);

} // namespace AnswerWords
