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

public:
    QString text;
    bool isCorrect = false;

    static constexpr std::array<std::string_view, 2> jsonKeys{"text", "isCorrect"};
    // Reads the record from the keys of one object (see JsonStream), asking for
    // them in the order of jsonKeys; throws JsonFormatError.
    static Option read(const JsonStream::Fields<Option> &fields);
    // {"text", "isCorrect"}
    boost::json::object toJson() const;

    friend bool operator==(const Option &, const Option &) = default;
};
