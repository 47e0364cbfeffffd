#include "document_reader.h"

#include "data/json_stream.h"

#include <boost/json/parse.hpp>
#include <boost/json/stream_parser.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace DocumentReader {

namespace {

[[noreturn]] void fail(std::string_view key, std::string reason)
{
    throw JsonFormatError(std::move(reason), std::string(key));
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
    case boost::json::kind::double_: {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.get_double()).ptr;
        std::string text(buffer, end);
        if (text.find_first_not_of("-0123456789") == std::string::npos)
            text += ".0";
        return text;
    }
    case boost::json::kind::string: {
        const std::string_view text = value.get_string();
        constexpr std::size_t shown = 40;
        if (text.size() <= shown)
            return "the string \"" + std::string(text) + '"';
        std::size_t cut = shown;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        return "the string \"" + std::string(text.substr(0, cut)) + "...\"";
    }
    case boost::json::kind::array:
        return "an array";
    case boost::json::kind::object:
        return "an object";
    }
    return "an unknown value";
}

boost::json::value parse(const QByteArray &text)
{
    const std::string_view json = JsonStream::withoutByteOrderMark(
        std::string_view(text.constData(), std::size_t(text.size())));
    boost::json::error_code error;
    boost::json::value value =
        boost::json::parse(json, error, boost::json::storage_ptr(), JsonStream::parseOptions());
    if (!error)
        return value;
    // Parse again, only to find where the parser stopped.
    boost::json::stream_parser parser({}, JsonStream::parseOptions());
    boost::json::error_code again;
    const std::size_t offset = parser.write(json.data(), json.size(), again);
    throw JsonStream::notJson(json, offset, error);
}

template <typename T> QList<T> list(const boost::json::array &array, std::string_view name);

// One decoded object, read strictly into the record of type T: key by key in the
// order of T's form, with type checks of its own.
template <typename T> class Fields {
public:
    explicit Fields(const boost::json::value &value)
    {
        if (!value.is_object())
            throw JsonFormatError("expected an object, found " + describe(value));
        _object = &value.get_object();
    }

    T record() const
    {
        T made;
        JsonForm::forEach<T>([&](std::size_t, const auto &key) { take(key, made); });
        return made;
    }

private:
    using Presence = JsonForm::Presence;

    void take(const JsonForm::Integer<T> &key, T &record) const
    {
        if (key.presence == Presence::Optional && isUnset(key.key)) {
            record.*key.member = key.fallback;
            return;
        }
        const auto &value = required(key.key, "an integer");
        if (value.is_uint64())
            fail(key.key,
                 "expected an integer in the signed 64-bit range, found " + describe(value));
        if (!value.is_int64())
            fail(key.key, "expected an integer, found " + describe(value));
        record.*key.member = value.get_int64();
    }

    void take(const JsonForm::Boolean<T> &key, T &record) const
    {
        if (key.presence == Presence::Optional && isUnset(key.key)) {
            record.*key.member = key.fallback;
            return;
        }
        const auto &value = required(key.key, "true or false");
        if (!value.is_bool())
            fail(key.key, "expected true or false, found " + describe(value));
        record.*key.member = value.get_bool();
    }

    void take(const JsonForm::String<T> &key, T &record) const
    {
        if (key.presence == Presence::Optional && isUnset(key.key)) {
            record.*key.member = QString();
            return;
        }
        const std::string_view text = utf8(key.key);
        record.*key.member = QString::fromUtf8(text.data(), qsizetype(text.size()));
    }

    template <typename U> void take(const JsonForm::List<T, U> &key, T &record) const
    {
        const auto *value = _object->if_contains(key.key);
        if (key.presence == Presence::EmptyIfMissing) {
            if (!value || value->is_null()) {
                record.*key.member = {};
                return;
            }
            if (!value->is_array())
                fail(key.key, "expected an array or null, found " + describe(*value));
        } else {
            required(key.key, "an array");
            if (!value->is_array())
                fail(key.key, "expected an array, found " + describe(*value));
        }
        record.*key.member = list<U>(value->get_array(), key.key);
    }

    void take(const JsonForm::Converted<T> &key, T &record) const
    {
        key.read(record, utf8(key.key));
    }

    std::string_view utf8(std::string_view key) const
    {
        const auto &value = required(key, "a string");
        if (!value.is_string())
            fail(key, "expected a string, found " + describe(value));
        return value.get_string();
    }

    bool isUnset(std::string_view key) const
    {
        const auto *value = _object->if_contains(key);
        return !value || value->is_null();
    }

    const boost::json::value &required(std::string_view key, const char *expected) const
    {
        const auto *value = _object->if_contains(key);
        if (!value)
            fail(key, "required key is missing");
        if (value->is_null())
            fail(key, std::string("expected ") + expected + ", found null");
        return *value;
    }

    const boost::json::object *_object = nullptr;
};

// Every element of `array` read as a T; a failure names the element as `name[i]`.
template <typename T> QList<T> list(const boost::json::array &array, std::string_view name)
{
    QList<T> result;
    std::size_t index = 0;
    try {
        for (; index < array.size(); ++index)
            result.append(Fields<T>(array[index]).record());
    } catch (const JsonFormatError &error) {
        throw error.within(std::string(name) + '[' + std::to_string(index) + ']');
    }
    return result;
}

template <typename T> QList<T> document(const QByteArray &json)
{
    const boost::json::value value = parse(json);
    if (!value.is_array())
        throw JsonFormatError("expected an array, found " + describe(value));
    return list<T>(value.get_array(), "");
}

} // namespace

QList<Category> categories(const QByteArray &json)
{
    return document<Category>(json);
}

QList<Quiz> quizzes(const QByteArray &json)
{
    return document<Quiz>(json);
}

QList<QuizHistory> history(const QByteArray &json)
{
    return document<QuizHistory>(json);
}

} // namespace DocumentReader
