#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The length of the countdown bar, kept apart from the view so that it can be tested.
class TimeIndicatorGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The share of the time left times the frame's width, less the bar's inset on both
    // sides; never below 0 and not capped, so more time than the total overflows the
    // frame. An empty bar when there is no total time to share.
    Q_INVOKABLE static qreal barWidth(int timeLeft, int totalTime, qreal frameWidth,
                                      qreal borderWidth);
};
