#pragma once

#include "data/option.h"

#include <QList>
#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

#include <array>
#include <string_view>

// One question of a quiz; it owns its options in stored order.
struct Question {
    Q_GADGET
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

    static constexpr std::array<std::string_view, 5> jsonKeys{"text", "test", "duration",
                                                              "shuffleOptions", "options"};
    using JsonListElement = Option;
    static constexpr std::string_view jsonListKey = "options";
    // Reads the record from the keys of one object, whether decoded
    // (JsonReader::ObjectFields) or met in a stream of text (JsonStream::Fields);
    // throws JsonFormatError. Asks for the keys in the order of jsonKeys.
    template <typename Fields> static Question read(const Fields &fields);
    // Reads a question object, each of its "options" by Option::fromJson;
    // throws JsonFormatError.
    static Question fromJson(const boost::json::value &json);
    // {"text", "test", "duration", "shuffleOptions", "options"}
    boost::json::object toJson() const;

    friend bool operator==(const Question &, const Question &) = default;
};
