#pragma once

#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

#include <array>
#include <string_view>

namespace JsonStream {
template <typename T> class Fields;
}

// One answer option of a question.
struct Option {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isCorrect MEMBER isCorrect)
    Q_PROPERTY(QString explanation MEMBER explanation)
    Q_PROPERTY(QString imagePath MEMBER imagePath)

public:
    QString text;
    bool isCorrect = false;
    QString explanation; // feedback for choosing this option; optional
    QString imagePath;   // asset path of a picture shown in the option; optional

    // An option with a text and no explanation or picture.
    static Option of(QString text, bool isCorrect)
    {
        Option option;
        option.text = std::move(text);
        option.isCorrect = isCorrect;
        return option;
    }

    static constexpr std::array<std::string_view, 4> jsonKeys{"text", "isCorrect", "explanation",
                                                              "imagePath"};
    // Reads the record from the keys of one object (see JsonStream), asking for
    // them in the order of jsonKeys; throws JsonFormatError.
    static Option read(const JsonStream::Fields<Option> &fields);
    // {"text", "isCorrect"}, then "explanation" and "imagePath" when they are not empty
    // (so that a file without them is written back as it was read)
    boost::json::object toJson() const;

    friend bool operator==(const Option &, const Option &) = default;
};
