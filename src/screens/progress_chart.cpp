#include "screens/progress_chart.h"

#include "data/history_figures.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace {

QString percent(double value)
{
    return HistoryFigures::percentText(value) + QLatin1Char('%');
}

QString dayOf(const QDateTime &date)
{
    return date.date().toString(Qt::ISODate);
}

// Down from the top of the plot: 100% at 0, 0% at 1.
double heightOf(double percentValue)
{
    return 1.0 - std::clamp(percentValue, 0.0, 100.0) / 100.0;
}

// Past this many attempts the chart's words give its outline, not every score.
constexpr qsizetype longestSpokenList = 12;

QString spoken(const QuizProgress &quiz)
{
    const QString span =
        quiz.attempts == 1
            ? QStringLiteral("Score over time: 1 attempt on %1").arg(dayOf(quiz.firstDate))
            : QStringLiteral("Score over time: %1 attempts from %2 to %3")
                  .arg(quiz.attempts)
                  .arg(dayOf(quiz.firstDate), dayOf(quiz.lastDate));
    if (quiz.percents.size() <= longestSpokenList) {
        QStringList scores;
        for (double value : quiz.percents)
            scores.append(percent(value));
        return span + QStringLiteral(", scoring in order ") + scores.join(QStringLiteral(", ")) +
               QLatin1Char('.');
    }
    const auto [lowest, highest] = std::minmax_element(quiz.percents.begin(), quiz.percents.end());
    return span + QStringLiteral(", first %1, lowest %2, highest %3, last %4.")
                      .arg(percent(quiz.percents.first()), percent(*lowest), percent(*highest),
                           percent(quiz.percents.last()));
}

} // namespace

ProgressChart ProgressChart::of(const QuizProgress &quiz, std::optional<qint64> passPercent)
{
    ProgressChart chart;
    for (const int value : {100, 50, 0})
        chart.ticks.append({percent(value), heightOf(value)});
    std::optional<qint64> pass;
    if (passPercent) {
        pass = std::clamp<qint64>(*passPercent, 0, 100);
        chart.passShown = true;
        chart.passAt = heightOf(double(*pass));
        chart.passText = QStringLiteral("pass %1%").arg(*pass);
    }

    const qsizetype count = quiz.percents.size();
    if (count == 0)
        return chart;
    chart.points.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double x = count == 1 ? 0.5 : double(i) / double(count - 1);
        chart.points.append(QPointF(x, heightOf(quiz.percents.at(i))));
    }
    if (count == 1) {
        chart.pointText =
            QStringLiteral("%1 on %2").arg(percent(quiz.percents.first()), dayOf(quiz.firstDate));
    } else {
        chart.firstDateText = dayOf(quiz.firstDate);
        chart.lastDateText = dayOf(quiz.lastDate);
    }

    chart.spokenText = spoken(quiz);
    if (pass)
        chart.spokenText += QStringLiteral(" The pass mark is %1%.").arg(*pass);
    return chart;
}

QList<QPointF> ProgressChart::pointsIn(QSizeF size) const
{
    QList<QPointF> placed;
    placed.reserve(points.size());
    for (const QPointF &point : points)
        placed.append(QPointF(point.x() * size.width(), point.y() * size.height()));
    return placed;
}
