#include "data/history_csv.h"

#include "data/history_figures.h"

#include <QString>
#include <QStringList>

namespace {

// A spreadsheet runs a cell that starts with one of these as a formula.
bool startsLikeFormula(const QString &text)
{
    return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front());
}

} // namespace

QString HistoryCsv::field(const QString &text)
{
    const bool formula = startsLikeFormula(text);
    if (!formula && !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    // A leading apostrophe makes a spreadsheet show the text as it is, never evaluate it.
    QString quoted = formula ? QLatin1Char('\'') + text : text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

QString dateTimeOf(const QuizHistory &entry)
{
    // The wall-clock fields the history keeps, to the second, and no UTC offset: the history
    // keeps none, and one worked out at export time would depend on the zone of the export
    // rather than of the attempt.
    return entry.quizDate.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace

QByteArray HistoryCsv::write(const QList<QuizHistory> &entries)
{
    QString text = QStringLiteral("local_date_time,category_id,quiz_id,quiz_title,correct_answers,"
                                  "questions,percent,seconds_taken\r\n");
    for (const QuizHistory &entry : entries) {
        QStringList row{dateTimeOf(entry), QString::number(entry.categoryId),
                        QString::number(entry.quizId), field(entry.quizTitle)};
        if (const auto score = HistoryFigures::score(entry.score)) {
            row << QString::number(score->correct) << QString::number(score->questions)
                << HistoryFigures::percentText(score->percent());
        } else {
            row << QString() << QString() << QString();
        }
        const auto seconds = HistoryFigures::seconds(entry.timeTaken);
        row << (seconds ? QString::number(*seconds) : QString());
        text += row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}
