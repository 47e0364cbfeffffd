#pragma once

#include "data/progress.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A line across the chart's score axis: its label and its height as a share of the plot's,
// 0 at the top (100%) and 1 at the bottom (0%).
struct ChartTick {
    Q_GADGET
    QML_VALUE_TYPE(chartTick)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(double at MEMBER at)

public:
    QString text; // "50%"
    double at = 0;

    friend bool operator==(const ChartTick &, const ChartTick &) = default;
};

// One quiz's scores over time as the progress screen draws them. Every place is a share of
// the plot (x from 0 at the left to 1 at the right, y from 0 at 100% to 1 at 0%), so the view
// only multiplies by its size.
struct ProgressChart {
    Q_GADGET
    QML_VALUE_TYPE(progressChart)
    Q_PROPERTY(QList<QPointF> points MEMBER points)
    Q_PROPERTY(QList<ChartTick> ticks MEMBER ticks)
    Q_PROPERTY(bool passShown MEMBER passShown)
    Q_PROPERTY(double passAt MEMBER passAt)
    Q_PROPERTY(QString passText MEMBER passText)
    Q_PROPERTY(QString firstDateText MEMBER firstDateText)
    Q_PROPERTY(QString lastDateText MEMBER lastDateText)
    Q_PROPERTY(QString pointText MEMBER pointText)
    Q_PROPERTY(QString spokenText MEMBER spokenText)

public:
    // One per attempt, oldest at the left; a single attempt stands in the middle.
    QList<QPointF> points;
    // The score axis: 100%, 50% and 0%.
    QList<ChartTick> ticks;
    // The pass mark, once the quiz's pass percentage is known.
    bool passShown = false;
    double passAt = 0;
    QString passText; // "pass 80%"
    // Under the first and the last point, from two attempts on: "2025-01-06".
    QString firstDateText;
    QString lastDateText;
    // Beside a single attempt's point, its score and day: "75% on 2025-01-06"; empty otherwise.
    QString pointText;
    // The chart in words, for a screen reader: how many attempts from when to when, the
    // scores in order (the first, lowest, highest and last ones when there are many), and
    // the pass mark when it is known.
    QString spokenText;

    // The points in a plot of `size`, for the view's line.
    Q_INVOKABLE QList<QPointF> pointsIn(QSizeF size) const;

    // The chart of `quiz`, with the pass mark at `passPercent` (clamped to 0–100) or none.
    static ProgressChart of(const QuizProgress &quiz, std::optional<qint64> passPercent);

    friend bool operator==(const ProgressChart &, const ProgressChart &) = default;
};
