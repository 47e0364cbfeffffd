#pragma once

#include <QString>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// One answer option of a question.
struct Option {
    Q_GADGET
    QML_VALUE_TYPE(option)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isCorrect MEMBER isCorrect)

public:
    QString text;
    bool isCorrect = false;

    friend bool operator==(const Option &, const Option &) = default;
};
