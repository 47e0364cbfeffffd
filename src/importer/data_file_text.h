#pragma once

#include "data/category.h"
#include "data/quiz.h"

#include <QByteArray>
#include <QList>

// The two data files of a quiz folder as text, one record a line, written
// straight from the records (JsonText): the bytes are those of
// boost::json::serialize over each record's toJson().
namespace DataFileText {

QByteArray categories(const QList<Category> &categories);
QByteArray quizzes(const QList<Quiz> &quizzes);

// The bytes of one record as the files above hold it; a quiz's without its
// questions ("questions":[]). A file of records is "[", each record after "\n"
// (the first) or ",\n", and "\n]\n"; a quiz's questions are separated by ",".
qsizetype recordBytes(const Category &category);
qsizetype recordBytes(const Quiz &quiz);
qsizetype recordBytes(const Question &question);

} // namespace DataFileText
