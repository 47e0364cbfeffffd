/*
 * Gathers the letters, texts and explanations that describe one answered question. A question with
 * several answers fills only the letter lists, a single-answer one only the chosen and correct
 * texts; explanations are collected the same way for both. Text taken from the question goes
 * through ShownText::capped.
 */
#include "screens/answer_facts.h"

#include "data/attempt_answers.h"
#include "data/shown_text.h"

namespace {

// Counts from zero: position 0 gives "A", position 2 gives "C".
QString letterOf(qint64 position)
{
    return QString(QChar(char16_t(65 + position)));
}

// The position must be a valid index into the options; AnswerFacts::of checks it with inRange
// first.
QString optionOf(const Question &question, qint64 position)
{
    return letterOf(position) + QStringLiteral(". ") +
           ShownText::capped(question.options.at(position).text);
}

QStringList lettersOf(const QList<qint64> &positions)
{
    QStringList letters;
    for (qint64 position : positions)
        letters.append(letterOf(position));
    return letters;
}

} // namespace

AnswerFacts AnswerFacts::of(const Question &question, const QList<qint64> &chosen, qint64 correct,
                            const QList<qint64> &explained)
{
    const auto inRange = [&](qint64 position) {
        return position >= 0 && position < question.options.size();
    };
    AnswerFacts facts;
    facts.answered = !chosen.isEmpty();
    facts.multiple = question.multipleAnswers;
    if (facts.multiple) {
        facts.chosenLetters = lettersOf(chosen);
        facts.correctLetters = lettersOf(QuestionAnswer::correctOptionsOf(question));
    } else {
        if (facts.answered && inRange(chosen.first()))
            facts.chosen = optionOf(question, chosen.first());
        // A position outside the options, such as -1, leaves the text empty.
        if (inRange(correct))
            facts.correct = optionOf(question, correct);
    }
    for (qint64 position : explained) {
        if (!inRange(position))
            continue;
        const QString &why = question.options.at(position).explanation;
        if (!why.isEmpty())
            facts.explanations.append(optionOf(question, position) + QStringLiteral(": ") +
                                      ShownText::capped(why));
    }
    if (!question.explanation.isEmpty())
        facts.explanations.append(ShownText::capped(question.explanation));
    return facts;
}
