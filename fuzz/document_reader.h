#pragma once

#include "data/category.h"
#include "data/quiz.h"
#include "data/quiz_history.h"

#include <QByteArray>
#include <QList>

// A second reader of the records, written apart from the app's stream reader:
// it parses the whole text into a document first and then reads the records
// from its values, with type checks, paths and fallbacks of its own. Of the app's
// reading it shares only the records' forms (JsonForm): which keys a record has,
// of which type, and which may be missing; the parser's events, the frames, the
// records kept or skipped and the reads in pieces are the stream reader's alone,
// and that is what it is held against. The fuzzer and the format tests hold the
// app's reader against it: both must give the same records, or the same error
// (JsonFormatError), for any text. Only a decoded document has lost how an integer
// beyond 64 bits was written; it shows such a number as a double. The forms
// themselves are held to the stored files by the fixtures and round trips of the
// format tests.
namespace DocumentReader {

QList<Category> categories(const QByteArray &json);
QList<Quiz> quizzes(const QByteArray &json);
QList<QuizHistory> history(const QByteArray &json);

} // namespace DocumentReader
