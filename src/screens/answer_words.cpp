/*
 * Builds the finished English sentences about one answered question. In the answer sentences a
 * multiple-answer question is told by letters alone, and its correct options are read from the
 * question instead of the `correct` argument; a single-answer one shows letter and text.
 * Explanations name their option by letter and text for both kinds.
 */
#include "screens/answer_words.h"

#include "data/attempt_answers.h"
#include "data/shown_text.h"

namespace AnswerWords {

// The position must be a valid index into the options.
QString option(const Question &question, qint64 position)
{
    // The text is filled in last, so a "%1" inside it stays as written.
    return QStringLiteral("%1. %2")
        .arg(QChar(char16_t(65 + position)))
        .arg(ShownText::capped(question.options.at(position).text));
}

QString letters(const QList<qint64> &positions)
{
    QStringList named;
    for (qint64 position : positions)
        named.append(QString(QChar(char16_t(65 + position))));
    return named.join(QStringLiteral(", "));
}

QString mark(bool right, bool answered)
{
    // `right` is tested first, so `answered` only separates a wrong answer from none.
    return right      ? QStringLiteral("✓ Right")
           : answered ? QStringLiteral("✗ Wrong")
                      : QStringLiteral("– No answer");
}

QString yourAnswer(const Question &question, const QList<qint64> &chosen)
{
    if (question.multipleAnswers)
        return QStringLiteral("Your answers: ") + letters(chosen);
    return QStringLiteral("Your answer: ") + option(question, chosen.value(0, 0));
}

QString correctAnswer(const Question &question, qint64 correct)
{
    if (question.multipleAnswers) {
        const QList<qint64> positions = QuestionAnswer::correctOptionsOf(question);
        if (positions.isEmpty())
            return QStringLiteral("This question has no correct option");
        // Positions 0 and 2 give "Correct answers: A, C"; position 1 alone gives "Correct answer:
        // B".
        return (positions.size() == 1 ? QStringLiteral("Correct answer: ")
                                      : QStringLiteral("Correct answers: ")) +
               letters(positions);
    }
    if (correct < 0 || correct >= question.options.size())
        return QStringLiteral("This question has no correct option");
    return QStringLiteral("Correct answer: ") + option(question, correct);
}

QString correctClause(const Question &question, qint64 correct)
{
    if (question.multipleAnswers) {
        const QList<qint64> positions = QuestionAnswer::correctOptionsOf(question);
        if (positions.size() > 1)
            return QStringLiteral("the correct answers are ") + letters(positions);
        // One correct option is told by its letter here. With none, -1 is stored and falls through
        // to the range check below, which words the missing answer for both kinds of question.
        correct = positions.value(0, -1);
        if (correct >= 0)
            return QStringLiteral("the correct answer is ") + letters(positions);
    }
    if (correct < 0 || correct >= question.options.size())
        return QStringLiteral("the question has no correct option");
    return QStringLiteral("the correct answer is ") + option(question, correct);
}

QStringList explanations(const Question &question, const QList<qint64> &chosen)
{
    QStringList texts;
    for (qint64 position : chosen) {
        // A position outside the options has no explanation to give and is passed over.
        if (position < 0 || position >= question.options.size())
            continue;
        const QString &why = question.options.at(position).explanation;
        if (!why.isEmpty())
            texts.append(option(question, position) + QStringLiteral(": ") +
                         ShownText::capped(why));
    }
    if (!question.explanation.isEmpty())
        texts.append(ShownText::capped(question.explanation));
    return texts;
}

} // namespace AnswerWords
