#pragma once

#include "data/progress.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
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
// only multiplies by its size; the view puts the figures into words (ScreenWords.qml).
struct ProgressChart {
    Q_GADGET
    QML_VALUE_TYPE(progressChart)
    Q_PROPERTY(QList<QPointF> points MEMBER points)
    Q_PROPERTY(QList<ChartTick> ticks MEMBER ticks)
    Q_PROPERTY(bool passShown MEMBER passShown)
    Q_PROPERTY(double passAt MEMBER passAt)
    Q_PROPERTY(int passPercent MEMBER passPercent)
    Q_PROPERTY(QString firstDateText MEMBER firstDateText)
    Q_PROPERTY(QString lastDateText MEMBER lastDateText)
    Q_PROPERTY(int attempts MEMBER attempts)
    Q_PROPERTY(QString firstDay MEMBER firstDay)
    Q_PROPERTY(QString lastDay MEMBER lastDay)
    Q_PROPERTY(QStringList scores MEMBER scores)
    Q_PROPERTY(bool outlined MEMBER outlined)
    Q_PROPERTY(QString lowestScore MEMBER lowestScore)
    Q_PROPERTY(QString highestScore MEMBER highestScore)

public:
    // One per attempt, oldest at the left; a single attempt stands in the middle.
    QList<QPointF> points;
    // The score axis: 100%, 50% and 0%.
    QList<ChartTick> ticks;
    // The pass mark, once the quiz's pass percentage is known.
    bool passShown = false;
    double passAt = 0;
    int passPercent = 0; // 0 to 100
    // Under the first and the last point, from two attempts on: "2025-01-06".
    QString firstDateText;
    QString lastDateText;
    // What the chart tells a screen reader, and beside a single attempt's point: how many
    // attempts from which day to which, and the scores in order ("75%"); when there are too
    // many to read out (outlined), the first, lowest, highest and last ones stand for them.
    int attempts = 0;
    QString firstDay;
    QString lastDay;
    QStringList scores;
    bool outlined = false;
    QString lowestScore;
    QString highestScore;

    // The points in a plot of `size`, for the view's line.
    Q_INVOKABLE QList<QPointF> pointsIn(QSizeF size) const;

    // The chart of `quiz`, with the pass mark at `passPercent` (clamped to 0–100) or none.
    static ProgressChart of(const QuizProgress &quiz, std::optional<qint64> passPercent);

    friend bool operator==(const ProgressChart &, const ProgressChart &) = default;
};
