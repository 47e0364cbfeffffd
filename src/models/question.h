#pragma once

#include "models/option.h"

#include <QList>
#include <QString>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// One question of a quiz; it owns its options in stored order.
struct Question {
    Q_GADGET
    QML_VALUE_TYPE(question)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString test MEMBER test)
    Q_PROPERTY(qint64 duration MEMBER duration)
    Q_PROPERTY(bool shuffleOptions MEMBER shuffleOptions)
    Q_PROPERTY(QList<Option> options MEMBER options)

public:
    QString text;
    QString test; // asset path of the picture shown with the question
    qint64 duration = 0; // seconds
    bool shuffleOptions = false;
    QList<Option> options;

    friend bool operator==(const Question &, const Question &) = default;
};
