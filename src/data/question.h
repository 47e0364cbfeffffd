#pragma once

#include "data/option.h"

#include <QList>
#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

#include <array>
#include <string_view>

namespace JsonStream {
template <typename T> class Fields;
}

// One question of a quiz; it owns its options in stored order.
struct Question {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString picture MEMBER picture)
    Q_PROPERTY(qint64 duration MEMBER duration)
    Q_PROPERTY(bool shuffleOptions MEMBER shuffleOptions)
    Q_PROPERTY(QList<Option> options MEMBER options)

public:
    QString text;
    QString picture;     // asset path of the picture shown with the question (JSON key "test")
    qint64 duration = 0; // seconds
    bool shuffleOptions = false;
    QList<Option> options;

    static constexpr std::array<std::string_view, 5> jsonKeys{"text", "test", "duration",
                                                              "shuffleOptions", "options"};
    using JsonListElement = Option;
    static constexpr std::string_view jsonListKey = "options";
    // Reads the record from the keys of one object (see JsonStream), asking for
    // them in the order of jsonKeys; throws JsonFormatError.
    static Question read(const JsonStream::Fields<Question> &fields);
    // {"text", "test", "duration", "shuffleOptions", "options"}
    boost::json::object toJson() const;

    friend bool operator==(const Question &, const Question &) = default;
};
