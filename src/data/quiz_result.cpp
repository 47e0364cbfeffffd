#include "data/quiz_result.h"

#include <algorithm>
#include <charconv>

QString scoreText(double score, qsizetype questionCount)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, score).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    // A whole number still shows its fraction: 3 is "3.0".
    if (std::all_of(buffer, end, [](char c) { return c == '-' || (c >= '0' && c <= '9'); }))
        text += QLatin1String(".0");
    return text + QLatin1Char('/') + QString::number(questionCount);
}

bool passes(double score, qsizetype questionCount, qint64 passPercent)
{
    if (questionCount <= 0)
        return false;
    // In whole numbers: 15 of 30 at 50% passes, without a rounding error deciding it.
    const qint64 percent = std::clamp<qint64>(passPercent, 0, 100);
    return qint64(score) * 100 >= percent * qint64(questionCount);
}
