#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <boost/json/fwd.hpp>

// One answer option of a question.
struct Option {
    Q_GADGET
    QML_VALUE_TYPE(option)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isCorrect MEMBER isCorrect)

public:
    QString text;
    bool isCorrect = false;

    // Reads an option object; throws JsonFormatError.
    static Option fromJson(const boost::json::value &json);
    // {"text", "isCorrect"}
    boost::json::object toJson() const;

    friend bool operator==(const Option &, const Option &) = default;
};
