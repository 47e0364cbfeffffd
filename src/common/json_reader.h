#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <boost/json/array.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/object.hpp>
#include <boost/json/storage_ptr.hpp>
#include <boost/json/value.hpp>

#include <optional>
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
// and the line and column where it stopped. The value's memory comes from
// `storage` (the default heap when none is given).
boost::json::value parse(std::string_view text, boost::json::storage_ptr storage = {});

const boost::json::object &object(const boost::json::value &value);
const boost::json::array &array(const boost::json::value &value);

qint64 integer(const boost::json::object &object, std::string_view key);
bool boolean(const boost::json::object &object, std::string_view key);
QString string(const boost::json::object &object, std::string_view key);
// The same string as UTF-8 bytes inside the decoded value.
std::string_view utf8(const boost::json::object &object, std::string_view key);
const boost::json::array &array(const boost::json::object &object, std::string_view key);
// A missing or null key gives nullptr; anything else must be an array.
const boost::json::array *optionalArray(const boost::json::object &object, std::string_view key);

// Memory for one parsed document: a monotonic resource over a block that each
// thread keeps for its next parse. Building a document then costs a pointer
// bump per node and freeing it nothing, and the block's pages are not mapped
// afresh for every load. Values parsed into it must not outlive the arena.
class ParseArena {
public:
    explicit ParseArena(std::size_t textSize);
    ~ParseArena();
    ParseArena(const ParseArena &) = delete;
    ParseArena &operator=(const ParseArena &) = delete;

    boost::json::storage_ptr storage();

private:
    std::optional<boost::json::monotonic_resource> _resource;
    bool _ownsThreadBlock = false;
};

// While one is alive on a thread, string() checks its value as always but
// hands back an empty string: for elements that are read only to be validated,
// whose texts nobody will look at.
class ValidationScope {
public:
    ValidationScope();
    ~ValidationScope();
    ValidationScope(const ValidationScope &) = delete;
    ValidationScope &operator=(const ValidationScope &) = delete;

private:
    bool _outer;
};

// A short account of a value for messages: 30.0, "abc", true, null, an object.
std::string describe(const boost::json::value &value);

// Reads every element of `array` with `read`, in order, and keeps the records
// of those that `keep` accepts; the others are still read in full, under a
// ValidationScope, so that any element that breaks its form fails the whole
// list. A failure names the element as `name[i]` ("[i]" when name is empty).
template <typename Read, typename Keep>
auto list(const boost::json::array &array, std::string_view name, Read read, Keep keep)
{
    using T = std::decay_t<std::invoke_result_t<Read, const boost::json::value &>>;
    QList<T> result;
    std::size_t index = 0;
    try {
        for (; index < array.size(); ++index) {
            if (keep(array[index])) {
                result.append(read(array[index]));
            } else {
                const ValidationScope validating;
                read(array[index]);
            }
        }
    } catch (const JsonFormatError &error) {
        throw error.within(std::string(name) + '[' + std::to_string(index) + ']');
    }
    return result;
}

// The same, keeping every record.
template <typename Read>
auto list(const boost::json::array &array, std::string_view name, Read read)
{
    return list(array, name, read, [](const boost::json::value &) { return true; });
}

} // namespace JsonReader

// Writing helpers for the records' toJson.
namespace JsonWriter {
boost::json::string string(const QString &text);
}
