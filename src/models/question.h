#pragma once

#include "models/option.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <boost/json/fwd.hpp>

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
    QString test;        // asset path of the picture shown with the question
    qint64 duration = 0; // seconds
    bool shuffleOptions = false;
    QList<Option> options;

    // Reads a question object, each of its "options" by Option::fromJson;
    // throws JsonFormatError.
    static Question fromJson(const boost::json::value &json);
    // {"text", "test", "duration", "shuffleOptions", "options"}
    boost::json::object toJson() const;

    friend bool operator==(const Question &, const Question &) = default;
};
