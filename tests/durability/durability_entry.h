#pragma once

#include "data/attempt_answers.h"
#include "data/quiz_history.h"
#include "data/quiz_result.h"

#include <QString>

// The attempt saved under number n: everything but its date follows from n,
// so that a reader can tell a lost, repeated, reordered or damaged entry.
namespace DurabilityEntry {

inline QuizHistory make(qint64 n)
{
    const auto [date, micros] = QuizHistory::now();
    return QuizHistory(n, QStringLiteral("Attempt %1 · محاولة رقم %1").arg(n), n % 5 + 1,
                       scoreText(double(n % 6), 5),
                       QStringLiteral("00:%1:%2")
                           .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(n % 60, 2, 10, QLatin1Char('0')),
                       date, QStringLiteral("Complete"), micros);
}

// The answers saved with attempt n: one to four questions, all following from n.
inline AttemptAnswers answers(qint64 n)
{
    AttemptAnswers made;
    for (qint64 q = 0; q <= n % 4; ++q) {
        const auto end = QuestionAnswer::End((n + q) % 3);
        const qint64 chosen = end == QuestionAnswer::End::Answered ? (n + q) % 4 : -1;
        made.questions.append({q,
                               QStringLiteral("%1-%2").arg(n).arg(q),
                               chosen,
                               (n * q) % 4,
                               end,
                               n * 10 + q,
                               false,
                               {},
                               {},
                               QStringLiteral("Question %1 of attempt %2").arg(q).arg(n)});
    }
    return made;
}

// Whether `entry` is attempt n, its date aside.
inline bool matches(const QuizHistory &entry, qint64 n)
{
    QuizHistory expected = make(n);
    expected.quizDate = entry.quizDate;
    expected.quizDateMicros = entry.quizDateMicros;
    return entry == expected;
}

} // namespace DurabilityEntry
