#pragma once

#include "data/attempt_answers.h"
#include "data/quiz_history.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The answers of finished attempts, kept beside the history in a file of their own: one line
// per attempt, {"entry":N,"quizId":..,"categoryId":..,"quizDate":"..","answers":[..]}, where N
// is the position of its history entry (0 is the oldest) and the other keys repeat that entry,
// so that a record never speaks for another attempt. Records are in entry order.
//
// The history's save writes the record first and the history entry second, both under the
// history's update lock, so a kill between the two leaves a record past the history's end,
// which is read as nobody's and dropped by the next save. Each write replaces the whole file
// atomically (a temporary file, synced, renamed over it).
namespace AnswersFile {

// "<folder>/Brainhop.answers" beside "<folder>/Brainhop.conf".
QString pathFor(const QString &settingsFile);

// The line that records `answers` as those of history entry `entry` at `index`.
QByteArray recordLine(qint64 index, const QuizHistory &entry, const AttemptAnswers &answers);

// `current` (the file's text) without records at `index` or later, with `line` at its end.
QByteArray withRecord(QByteArray current, qint64 index, const QByteArray &line);

// Adds the record of entry `index`, dropping any at that position or later first. False and
// *error set when the file cannot be read or replaced; it is then left as it was.
bool keep(const QString &path, qint64 index, const QuizHistory &entry,
          const AttemptAnswers &answers, QString *error);

// The answers of history entry `entry` at `index`, or none when none were kept for it (saved
// before answers were kept, or the record belongs to another attempt). Throws JsonFormatError
// naming the file when its record does not read, and std::runtime_error when the file exists
// but cannot be read.
std::optional<AttemptAnswers> find(const QString &path, qint64 index, const QuizHistory &entry);

} // namespace AnswersFile
