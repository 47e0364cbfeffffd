/*
 * Writes records as a JSON array with each record started on a new line, and gives the size of a
 * single record in bytes, measured by writing it out through JsonText as well.
 */
#include "importer/data_file_text.h"

#include "data/json_text.h"

namespace DataFileText {

namespace {

template <typename T> QByteArray lines(const QList<T> &records)
{
    // The 2 added for each record is for the comma and the line break.
    qsizetype expected = 8;
    for (const T &record : records)
        expected += JsonText::sizeOf(record) + 2;
    JsonText out(expected + expected / 8);
    out.raw("[");
    for (qsizetype i = 0; i < records.size(); ++i) {
        out.raw(i == 0 ? "\n" : ",\n");
        out.record(records.at(i));
    }
    out.raw("\n]\n");
    return out.take();
}

} // namespace

namespace {

template <typename T> qsizetype bytesOf(const T &record)
{
    JsonText out(JsonText::sizeOf(record));
    out.record(record);
    return out.take().size();
}

} // namespace

qsizetype recordBytes(const Category &category)
{
    return bytesOf(category);
}

qsizetype recordBytes(const Quiz &quiz)
{
    // The questions are cleared in a copy, so they are not counted and the caller's quiz stays
    // whole.
    Quiz bare = quiz;
    bare.questions.clear();
    return bytesOf(bare);
}

qsizetype recordBytes(const Question &question)
{
    return bytesOf(question);
}

QByteArray categories(const QList<Category> &categories)
{
    return lines(categories);
}

QByteArray quizzes(const QList<Quiz> &quizzes)
{
    return lines(quizzes);
}

} // namespace DataFileText
