#include "data/json_reader.h"

#include <boost/json/parse.hpp>
#include <boost/json/stream_parser.hpp>

#include <algorithm>
#include <charconv>
#include <memory>

JsonFormatError::JsonFormatError(std::string reason, std::string path, std::string source)
    : std::runtime_error([&] {
          std::string message;
          if (!source.empty())
              message += source + ": ";
          if (!path.empty())
              message += path + ": ";
          return message + reason;
      }()),
      _reason(std::move(reason)), _path(std::move(path)), _source(std::move(source))
{}

JsonFormatError JsonFormatError::within(std::string_view segment) const
{
    std::string path(segment);
    if (!_path.empty()) {
        if (_path.front() != '[')
            path += '.';
        path += _path;
    }
    return JsonFormatError(_reason, std::move(path), _source);
}

JsonFormatError JsonFormatError::from(std::string_view source) const
{
    return JsonFormatError(_reason, _path, std::string(source));
}

namespace JsonReader {

namespace {

[[noreturn]] void fail(std::string_view key, std::string reason)
{
    throw JsonFormatError(std::move(reason), std::string(key));
}

const boost::json::value &required(const boost::json::object &object, std::string_view key,
                                   const char *expected)
{
    const auto *value = object.if_contains(key);
    if (!value)
        fail(key, "required key is missing");
    if (value->is_null())
        fail(key, std::string("expected ") + expected + ", found null");
    return *value;
}

std::string numberText(double number)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    std::string text(buffer, result.ptr);
    // Show a whole double as a fraction so that it reads as what it is: 30.0.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return c == '-' || (c >= '0' && c <= '9'); }))
        text += ".0";
    return text;
}

} // namespace

namespace {

struct ThreadBlock {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;
    bool inUse = false;
};
thread_local ThreadBlock threadBlock;

// A document takes about two to three times the size of its text.
constexpr std::size_t blockPerTextByte = 3;
constexpr std::size_t smallestBlock = std::size_t{64} * 1024;
// Larger documents get fresh memory that is given back after the parse.
constexpr std::size_t largestKeptBlock = std::size_t{64} * 1024 * 1024;

} // namespace

ParseArena::ParseArena(std::size_t textSize)
{
    const std::size_t wanted = std::max(textSize * blockPerTextByte, smallestBlock);
    if (threadBlock.inUse || wanted > largestKeptBlock) {
        _resource.emplace();
        return;
    }
    if (threadBlock.size < wanted) {
        threadBlock.data.reset(new unsigned char[wanted]);
        threadBlock.size = wanted;
    }
    threadBlock.inUse = true;
    _ownsThreadBlock = true;
    _resource.emplace(threadBlock.data.get(), threadBlock.size);
}

ParseArena::~ParseArena()
{
    _resource.reset();
    if (_ownsThreadBlock)
        threadBlock.inUse = false;
}

boost::json::storage_ptr ParseArena::storage()
{
    return boost::json::storage_ptr(&*_resource);
}

boost::json::parse_options parseOptions()
{
    boost::json::parse_options options;
    options.max_depth = maxDepth;
    return options;
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (text.substr(0, mark.size()) == mark)
        text.remove_prefix(mark.size());
    return text;
}

JsonFormatError notJson(std::string_view text, std::size_t offset,
                        const boost::json::error_code &error)
{
    offset = std::min(offset, text.size());
    const auto consumed = text.substr(0, offset);
    const auto line = std::count(consumed.begin(), consumed.end(), '\n') + 1;
    const auto lineStart = consumed.rfind('\n');
    const auto column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return JsonFormatError("not valid JSON: " + error.message() + " at line " +
                           std::to_string(line) + ", column " + std::to_string(column));
}

boost::json::value parse(std::string_view text, boost::json::storage_ptr storage)
{
    // Line and column count after the mark, as an editor shows them.
    const std::string_view json = withoutByteOrderMark(text);
    boost::json::error_code error;
    boost::json::value value = boost::json::parse(json, error, std::move(storage), parseOptions());
    if (!error)
        return value;

    // Parse again, only to find where the parser stopped.
    boost::json::stream_parser parser({}, parseOptions());
    boost::json::error_code again;
    std::size_t offset = parser.write(json.data(), json.size(), again);
    if (!again)
        parser.finish(again);
    throw notJson(json, offset, error);
}

std::string describe(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        return "null";
    case boost::json::kind::bool_:
        return value.get_bool() ? "true" : "false";
    case boost::json::kind::int64:
        return std::to_string(value.get_int64());
    case boost::json::kind::uint64:
        return std::to_string(value.get_uint64());
    case boost::json::kind::double_:
        return numberText(value.get_double());
    case boost::json::kind::string: {
        const auto &text = value.get_string();
        return describeString({text.data(), text.size()});
    }
    case boost::json::kind::array:
        return "an array";
    case boost::json::kind::object:
        return "an object";
    }
    return "an unknown value";
}

std::string describeString(std::string_view text)
{
    constexpr std::size_t shown = 40;
    if (text.size() <= shown)
        return "the string \"" + std::string(text) + '"';
    // Cut on a character boundary: UTF-8 continuation bytes are 10xxxxxx.
    std::size_t cut = shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return "the string \"" + std::string(text.substr(0, cut)) + "...\"";
}

std::string describeNumber(double number)
{
    return numberText(number);
}

const boost::json::object &object(const boost::json::value &value)
{
    if (const auto *object = value.if_object())
        return *object;
    throw JsonFormatError("expected an object, found " + describe(value));
}

const boost::json::array &array(const boost::json::value &value)
{
    if (const auto *array = value.if_array())
        return *array;
    throw JsonFormatError("expected an array, found " + describe(value));
}

qint64 integer(const boost::json::object &object, std::string_view key)
{
    const auto &value = required(object, key, "an integer");
    // The parser keeps numbers written without fraction or exponent as int64
    // (uint64 above the signed range); 30.0 and 3e1 arrive as doubles.
    if (value.is_int64())
        return value.get_int64();
    if (value.is_uint64())
        fail(key, "expected an integer in the signed 64-bit range, found " + describe(value));
    fail(key, "expected an integer, found " + describe(value));
}

bool boolean(const boost::json::object &object, std::string_view key)
{
    const auto &value = required(object, key, "true or false");
    if (!value.is_bool())
        fail(key, "expected true or false, found " + describe(value));
    return value.get_bool();
}

std::string_view utf8(const boost::json::object &object, std::string_view key)
{
    const auto &value = required(object, key, "a string");
    const auto *text = value.if_string();
    if (!text)
        fail(key, "expected a string, found " + describe(value));
    return {text->data(), text->size()};
}

namespace {
thread_local bool validating = false;
}

ValidationScope::ValidationScope() : _outer(validating)
{
    validating = true;
}

ValidationScope::~ValidationScope()
{
    validating = _outer;
}

bool validatingOnly()
{
    return validating;
}

QString string(const boost::json::object &object, std::string_view key)
{
    const std::string_view text = utf8(object, key);
    if (validating)
        return {};
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

const boost::json::array &array(const boost::json::object &object, std::string_view key)
{
    const auto &value = required(object, key, "an array");
    const auto *array = value.if_array();
    if (!array)
        fail(key, "expected an array, found " + describe(value));
    return *array;
}

const boost::json::array *optionalArray(const boost::json::object &object, std::string_view key)
{
    const auto *value = object.if_contains(key);
    if (!value || value->is_null())
        return nullptr;
    const auto *array = value->if_array();
    if (!array)
        fail(key, "expected an array or null, found " + describe(*value));
    return array;
}

} // namespace JsonReader

namespace JsonWriter {

boost::json::string string(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace JsonWriter
