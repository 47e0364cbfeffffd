#pragma once

#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

#include <array>
#include <string_view>

// One answer option of a question.
struct Option {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isCorrect MEMBER isCorrect)

public:
    QString text;
    bool isCorrect = false;

    static constexpr std::array<std::string_view, 2> jsonKeys{"text", "isCorrect"};
    // Reads the record from the keys of one object, whether decoded
    // (JsonReader::ObjectFields) or met in a stream of text (JsonStream::Fields);
    // throws JsonFormatError. Asks for the keys in the order of jsonKeys.
    template <typename Fields> static Option read(const Fields &fields);
    // Reads an option object; throws JsonFormatError.
    static Option fromJson(const boost::json::value &json);
    // {"text", "isCorrect"}
    boost::json::object toJson() const;

    friend bool operator==(const Option &, const Option &) = default;
};
