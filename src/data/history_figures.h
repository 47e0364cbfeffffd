#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The figures in a history entry's texts, as the app writes them.
namespace HistoryFigures {

struct Score {
    qint64 correct = 0;
    qint64 questions = 0;
    // 0 to 100; 0 for a quiz without questions.
    double percent() const
    {
        return questions > 0 ? 100.0 * double(correct) / double(questions) : 0;
    }
};

// "3.0/5" → 3 of 5; none for text of another form (a whole number of correct answers, written
// with or without ".0", "/", the number of questions, no more correct than questions).
std::optional<Score> score(const QString &text);
// "00:01:23" → 83; none for text of another form (hours, minutes and seconds, minutes and
// seconds below 60).
std::optional<qint64> seconds(const QString &timeTaken);
// 60 → "60", 66.666… → "66.7": at most one decimal.
QString percentText(double percent);

} // namespace HistoryFigures
