#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

// A JSON text, or a value in it, that breaks the expected form. The message names
// where and what: "assets/data/quiz.json: [3].questions[2].duration: expected an
// integer, found 30.0". Readers throw it with a path relative to the value they
// read; each enclosing reader adds its own segment on the way out.
class JsonFormatError : public std::runtime_error {
public:
    explicit JsonFormatError(std::string reason, std::string path = {}, std::string source = {});

    const std::string &reason() const { return _reason; }
    const std::string &path() const { return _path; } // "" for the value itself
    const std::string &source() const { return _source; }

    // The same error seen from the enclosing value; `segment` names the element
    // in it: "[3]" for an array index, "questions" or "questions[2]" for a key.
    JsonFormatError within(std::string_view segment) const;
    // The same error with the name of the text it came from (an asset path).
    JsonFormatError from(std::string_view source) const;

private:
    std::string _reason;
    std::string _path;
    std::string _source;
};

// Strict reading of decoded JSON: a value is taken only in its own JSON type,
// without conversion. Integers are JSON numbers written without fraction or
// exponent, in the signed 64-bit range; a required key that is missing or null
// fails; keys that are not asked for are ignored.
namespace JsonReader {

// Parses a whole text; a text that is not JSON fails with the parser's reason
// and the line and column where it stopped.
boost::json::value parse(std::string_view text);

const boost::json::object &object(const boost::json::value &value);
const boost::json::array &array(const boost::json::value &value);

qint64 integer(const boost::json::object &object, std::string_view key);
bool boolean(const boost::json::object &object, std::string_view key);
QString string(const boost::json::object &object, std::string_view key);
const boost::json::array &array(const boost::json::object &object, std::string_view key);
// A missing or null key gives nullptr; anything else must be an array.
const boost::json::array *optionalArray(const boost::json::object &object, std::string_view key);

// A short account of a value for messages: 30.0, "abc", true, null, an object.
std::string describe(const boost::json::value &value);

// Reads every element of `array` with `read`, in order; a failure names the
// element as `name[i]` ("[i]" when name is empty).
template <typename Read>
auto list(const boost::json::array &array, std::string_view name, Read read)
{
    using T = std::decay_t<std::invoke_result_t<Read, const boost::json::value &>>;
    QList<T> result;
    result.reserve(qsizetype(array.size()));
    std::size_t index = 0;
    try {
        for (; index < array.size(); ++index)
            result.append(read(array[index]));
    } catch (const JsonFormatError &error) {
        throw error.within(std::string(name) + '[' + std::to_string(index) + ']');
    }
    return result;
}

} // namespace JsonReader

// Writing helpers for the records' toJson.
namespace JsonWriter {
boost::json::string string(const QString &text);
}
