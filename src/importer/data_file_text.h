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

} // namespace DataFileText
