/*
 * Turns one stored answer into one line of UTF-8 text, and gives the header line that names its
 * columns. The fields in row() must keep the number and order of the names in header(), since
 * nothing else ties a value to its column. The title and the question pass through
 * HistoryCsv::field; the other fields are joined as they are.
 */
#include "data/answers_csv.h"

#include "data/history_csv.h"

#include <QStringList>

namespace {

// Positions count from 0, so {0, 2} gives "A C"; 26, one past Z, gives the number "27".
QString letters(const QList<qint64> &positions)
{
    QStringList names;
    for (qint64 position : positions)
        names << (position >= 0 && position < 26 ? QString(QChar(u'A' + int(position)))
                                                 : QString::number(position + 1));
    return names.join(QLatin1Char(' '));
}

QString roundName(AnswerRound round)
{
    switch (round) {
    case AnswerRound::Practice:
        return QStringLiteral("practice");
    case AnswerRound::Review:
        return QStringLiteral("review");
    case AnswerRound::Quiz:
        break;
    }
    return QStringLiteral("quiz");
}

} // namespace

QByteArray AnswersCsv::header()
{
    return QByteArrayLiteral("local_date_time,category_id,quiz_id,quiz_title,question,"
                             "options_chosen,correct_options,right,seconds,round\r\n");
}

QByteArray AnswersCsv::row(const AnswerRow &row)
{
    const QuestionAnswer &answer = row.answer;
    // A position below 0 becomes an empty list, because letters() would write -1 as "0".
    const auto one = [](qint64 position) {
        return position < 0 ? QList<qint64>() : QList<qint64>{position};
    };
    const QStringList fields{
        // The history's form to the second: "2024-03-07T09:05:03".
        row.quizDate.left(19),
        QString::number(row.categoryId),
        QString::number(row.quizId),
        HistoryCsv::field(row.quizTitle),
        HistoryCsv::field(answer.text),
        letters(answer.multiple ? answer.chosenOptions : one(answer.chosen)),
        letters(answer.multiple ? answer.correctOptions : one(answer.correct)),
        answer.right() ? QStringLiteral("1") : QStringLiteral("0"),
        QString::number(double(answer.milliseconds) / 1000.0, 'f', 1),
        roundName(row.round),
    };
    return (fields.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
}
