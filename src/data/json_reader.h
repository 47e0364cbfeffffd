#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <boost/json/array.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parse_options.hpp>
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

// Arrays and objects nest at most this deep; deeper text is not read at all,
// wherever it stands, so that a hostile file cannot exhaust the stack.
inline constexpr std::size_t maxDepth = 128; // as brainhop-check --help states
boost::json::parse_options parseOptions();

// The text without a UTF-8 byte-order mark at its very start (editors on some
// systems write one); a mark anywhere else stays and is refused by the parser.
std::string_view withoutByteOrderMark(std::string_view text);

// The error for a text that is not JSON: the parser's reason and the line and
// column of `offset`, the byte where the parser stopped.
JsonFormatError notJson(std::string_view text, std::size_t offset,
                        const boost::json::error_code &error);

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
std::string describeString(std::string_view text);
std::string describeNumber(double number);

// Whether string() currently hands back empty texts (see ValidationScope).
bool validatingOnly();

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

// The keys of one decoded object, as a record's reader asks for them. The same
// reader runs over a stream of text (JsonStream), so the two read alike.
class ObjectFields {
public:
    explicit ObjectFields(const boost::json::value &value) : _object(object(value)) {}

    qint64 integer(std::string_view key) const { return JsonReader::integer(_object, key); }
    bool boolean(std::string_view key) const { return JsonReader::boolean(_object, key); }
    QString string(std::string_view key) const { return JsonReader::string(_object, key); }
    std::string_view utf8(std::string_view key) const { return JsonReader::utf8(_object, key); }
    // A required array of records, each read by T::fromJson.
    template <typename T> QList<T> list(std::string_view key) const
    {
        return JsonReader::list(JsonReader::array(_object, key), key, &T::fromJson);
    }
    // The same, where a missing or null key gives an empty list.
    template <typename T> QList<T> optionalList(std::string_view key) const
    {
        if (const auto *array = JsonReader::optionalArray(_object, key))
            return JsonReader::list(*array, key, &T::fromJson);
        return {};
    }

private:
    const boost::json::object &_object;
};

} // namespace JsonReader

// Writing helpers for the records' toJson.
namespace JsonWriter {
boost::json::string string(const QString &text);
}
