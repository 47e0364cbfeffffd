/*
 * Joins remembered questions to the quizzes that still hold them, matching on category id, quiz id
 * and a hash of the text. of() indexes the quizzes first, then walks what DueQuestions::select
 * returns, in its order, to fill and count the round, and last searches the remaining memories for
 * the next due time. quiz() turns a finished round into a Quiz.
 */
#include "data/review_round.h"

#include "data/due_questions.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace {

struct Found {
    // Points into the `quizzes` list given to of(), so it is valid only while that list lives
    // unchanged.
    const Quiz *quiz = nullptr;
    qint64 position = -1;
};

// A question by its category, quiz and text.
struct Key {
    qint64 categoryId = 0;
    qint64 quizId = 0;
    QString textHash;
    friend bool operator==(const Key &, const Key &) = default;
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.categoryId, key.quizId, key.textHash);
}

Key keyOf(const QuestionIdentity &question)
{
    return {question.categoryId, question.quizId, question.textHash};
}

QDate localDayOf(qint64 micros)
{
    // The date is taken in local time, so days change at local midnight, not at UTC's.
    return QDateTime::fromMSecsSinceEpoch(micros / 1000).date();
}

} // namespace

Quiz ReviewRound::quiz() const
{
    Quiz quiz;
    quiz.shuffleQuestions = false;
    quiz.questions.reserve(questions.size());
    for (const ReviewQuestion &asked : questions)
        quiz.questions.append(asked.question);
    return quiz;
}

QSet<std::pair<qint64, qint64>> ReviewRound::quizzesOf(const QList<QuestionMemory> &memories)
{
    QSet<std::pair<qint64, qint64>> quizzes;
    for (const QuestionMemory &memory : memories)
        quizzes.insert({memory.question.categoryId, memory.question.quizId});
    return quizzes;
}

ReviewRound ReviewRound::of(const QList<QuestionMemory> &memories, const QList<ExamDate> &exams,
                            const QList<Quiz> &quizzes, qint64 nowMicros,
                            std::optional<qint64> size)
{
    // Where each question of the quizzes stands: the first quiz of an id in its category, the
    // first question of a text in its quiz.
    const QSet<std::pair<qint64, qint64>> remembered = quizzesOf(memories);
    QSet<std::pair<qint64, qint64>> seen;
    QHash<Key, Found> held;
    for (const Quiz &quiz : quizzes) {
        const std::pair id{quiz.categoryId, quiz.id};
        // A quiz without memories is skipped to spare hashing its questions. A second quiz with
        // the same id is skipped whole, even for texts the first lacks.
        if (!remembered.contains(id) || seen.contains(id))
            continue;
        seen.insert(id);
        for (qint64 at = 0; at < quiz.questions.size(); ++at) {
            const Key key{quiz.categoryId, quiz.id,
                          QuestionIdentity::hashOf(quiz.questions.at(at).text)};
            if (!held.contains(key))
                held.insert(key, {&quiz, at});
        }
    }

    ReviewRound round;
    QSet<Key> brought;
    for (const QuestionMemory &memory : DueQuestions::select(memories, nowMicros, exams)) {
        const Key key = keyOf(memory.question);
        const auto found = held.constFind(key);
        if (found == held.cend() || brought.contains(key))
            continue;
        brought.insert(key);
        ++round.dueCount;
        // A full round goes on counting instead of stopping: with 30 due and a size of 20,
        // dueCount reaches 30. The questions left out must also enter `brought`, or the search
        // below would take them for others not yet due.
        if (size && qint64(round.questions.size()) >= *size)
            continue;
        const Quiz &quiz = *found->quiz;
        round.questions.append({quiz.categoryId, quiz.id, quiz.title, found->position,
                                quiz.questions.at(found->position)});
    }

    QList<qint64> others;
    for (const QuestionMemory &memory : memories) {
        const Key key = keyOf(memory.question);
        if (held.contains(key) && !brought.contains(key))
            others.append(memory.dueMicros);
    }
    if (!others.isEmpty()) {
        const qint64 first = *std::min_element(others.cbegin(), others.cend());
        const QDate day = localDayOf(first);
        round.nextDueMicros = first;
        // Counts the first question itself too, so it is at least 1 here.
        round.nextDayCount = std::count_if(others.cbegin(), others.cend(),
                                           [day](qint64 due) { return localDayOf(due) == day; });
    }
    return round;
}
