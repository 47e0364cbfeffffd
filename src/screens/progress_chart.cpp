/*
 * Turns a quiz's past scores into what a chart draws and says: points, ticks, a pass line and
 * texts. Positions are fractions of the plot, so the chart is built once by of() and pointsIn()
 * fits it to any size.
 */
#include "screens/progress_chart.h"

#include "data/history_figures.h"

#include <QDateTime>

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
    // 75 gives 0.25. A score outside 0 to 100 is drawn on the nearest edge, while its text keeps
    // the real value.
    return 1.0 - std::clamp(percentValue, 0.0, 100.0) / 100.0;
}

// Past this many attempts the chart's words give its outline, not every score.
constexpr qsizetype longestSpokenList = 12;

} // namespace

ProgressChart ProgressChart::of(const QuizProgress &quiz, std::optional<qint64> passPercent)
{
    ProgressChart chart;
    for (const int value : {100, 50, 0})
        chart.ticks.append({percent(value), heightOf(value)});
    if (passPercent) {
        // Clamped before both uses, so the line and its number agree: 120 becomes 100, drawn at 0.
        const qint64 pass = std::clamp<qint64>(*passPercent, 0, 100);
        chart.passShown = true;
        chart.passAt = heightOf(double(pass));
        chart.passPercent = int(pass);
    }

    const qsizetype count = quiz.percents.size();
    // Ticks and pass line are kept for an empty chart. The lowest and highest scores below need at
    // least one value.
    if (count == 0)
        return chart;
    chart.points.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        // Attempts are spaced by order, not by date: three land at 0, 0.5 and 1. A single one is
        // centred, which also avoids dividing by zero.
        const double x = count == 1 ? 0.5 : double(i) / double(count - 1);
        chart.points.append(QPointF(x, heightOf(quiz.percents.at(i))));
    }
    chart.attempts = quiz.attempts;
    chart.firstDay = dayOf(quiz.firstDate);
    chart.lastDay = dayOf(quiz.lastDate);
    if (count > 1) {
        chart.firstDateText = chart.firstDay;
        chart.lastDateText = chart.lastDay;
    }
    for (double value : quiz.percents)
        chart.scores.append(percent(value));
    // 12 attempts are still listed; 13 are outlined.
    chart.outlined = count > longestSpokenList;
    const auto [lowest, highest] = std::minmax_element(quiz.percents.begin(), quiz.percents.end());
    chart.lowestScore = percent(*lowest);
    chart.highestScore = percent(*highest);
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
