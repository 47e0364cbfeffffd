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
    Q_PROPERTY(bool multipleAnswers MEMBER multipleAnswers)
    Q_PROPERTY(QString explanation MEMBER explanation)

public:
    QString text;
    QString picture;     // asset path of the picture shown with the question (JSON key "test")
    qint64 duration = 0; // seconds
    bool shuffleOptions = false;
    QList<Option> options;
    // "Select all that apply": right when the options chosen are exactly the correct ones.
    bool multipleAnswers = false;
    QString explanation; // why the right answer is right; optional

    static constexpr std::array<std::string_view, 7> jsonKeys{
        "text", "test", "duration", "shuffleOptions", "options", "multipleAnswers", "explanation"};
    using JsonListElement = Option;
    static constexpr std::string_view jsonListKey = "options";
    // Reads the record from the keys of one object (see JsonStream), asking for
    // them in the order of jsonKeys; throws JsonFormatError.
    static Question read(const JsonStream::Fields<Question> &fields);
    // {"text", "test", "duration", "shuffleOptions", "options"}, then "multipleAnswers" and
    // "explanation" when they differ from their defaults
    boost::json::object toJson() const;

    friend bool operator==(const Question &, const Question &) = default;
};
