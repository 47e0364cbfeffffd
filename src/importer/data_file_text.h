#pragma once

#include "data/category.h"
#include "data/quiz.h"

#include <QByteArray>
#include <QList>

// The two data files of a quiz folder as text, one record a line, written
// straight from the records: the bytes are those of boost::json::serialize
// over each record's toJson(), without building a document per record (for a
// large bank that building was most of the import's time).
namespace DataFileText {

QByteArray categories(const QList<Category> &categories);
QByteArray quizzes(const QList<Quiz> &quizzes);

} // namespace DataFileText
