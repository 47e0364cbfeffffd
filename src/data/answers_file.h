#pragma once

#include "data/learning_records.h"
#include "data/quiz_history.h"

#include <QList>
#include <QString>

// The file that kept the answers of finished attempts before the learning records did,
// "<folder>/Brainhop.answers" beside "<folder>/Brainhop.conf": one line per attempt,
// {"entry":N,"quizId":..,"categoryId":..,"quizDate":"..","answers":[..]}, where N is the
// position of its history entry (0 the oldest) and the other keys repeat that entry. It is
// only read now, once, into the learning records.
namespace AnswersFile {

QString pathFor(const QString &settingsFile);

struct Read {
    // The attempts whose records match their entry in the history, in history order.
    QList<RoundAnswers> rounds;
    // Lines that do not read as a record.
    qsizetype unreadable = 0;
};

// The records of the regular file at `path` that belong to entries of `history` (oldest
// first): a record whose entry differs, or lies past the history's end, was left by a save
// killed before its entry was written, and is nobody's; of two for one entry, the later
// counts. Throws std::runtime_error naming the file when it cannot be read.
Read read(const QString &path, const QList<QuizHistory> &history);

} // namespace AnswersFile
