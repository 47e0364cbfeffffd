#pragma once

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

// Whether `entry` is attempt n, its date aside.
inline bool matches(const QuizHistory &entry, qint64 n)
{
    QuizHistory expected = make(n);
    expected.quizDate = entry.quizDate;
    expected.quizDateMicros = entry.quizDateMicros;
    return entry == expected;
}

} // namespace DurabilityEntry
