#include "document_reader.h"

#include "data/json_stream.h"

#include <boost/json/parse.hpp>
#include <boost/json/stream_parser.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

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

// The keys of one decoded object, read strictly.
class Fields {
public:
    explicit Fields(const boost::json::value &value)
    {
        if (!value.is_object())
            throw JsonFormatError("expected an object, found " + describe(value));
        _object = &value.get_object();
    }

    qint64 integer(std::string_view key) const
    {
        const auto &value = required(key, "an integer");
        if (value.is_int64())
            return value.get_int64();
        if (value.is_uint64())
            fail(key, "expected an integer in the signed 64-bit range, found " + describe(value));
        fail(key, "expected an integer, found " + describe(value));
    }

    bool boolean(std::string_view key) const
    {
        const auto &value = required(key, "true or false");
        if (!value.is_bool())
            fail(key, "expected true or false, found " + describe(value));
        return value.get_bool();
    }

    std::string_view utf8(std::string_view key) const
    {
        const auto &value = required(key, "a string");
        if (!value.is_string())
            fail(key, "expected a string, found " + describe(value));
        return value.get_string();
    }

    QString string(std::string_view key) const
    {
        const std::string_view text = utf8(key);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }

    const boost::json::array &array(std::string_view key) const
    {
        const auto &value = required(key, "an array");
        if (!value.is_array())
            fail(key, "expected an array, found " + describe(value));
        return value.get_array();
    }

    bool optionalBoolean(std::string_view key, bool fallback) const
    {
        return isUnset(key) ? fallback : boolean(key);
    }

    qint64 optionalInteger(std::string_view key, qint64 fallback) const
    {
        return isUnset(key) ? fallback : integer(key);
    }

    QString optionalString(std::string_view key) const
    {
        return isUnset(key) ? QString() : string(key);
    }

    // nullptr for a missing or null key.
    const boost::json::array *optionalArray(std::string_view key) const
    {
        const auto *value = _object->if_contains(key);
        if (!value || value->is_null())
            return nullptr;
        if (!value->is_array())
            fail(key, "expected an array or null, found " + describe(*value));
        return &value->get_array();
    }

private:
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

// Every element of `array` read by `read`; a failure names the element as
// `name[i]`.
template <typename Read>
auto list(const boost::json::array &array, std::string_view name, Read read)
{
    QList<std::invoke_result_t<Read, const Fields &>> result;
    std::size_t index = 0;
    try {
        for (; index < array.size(); ++index)
            result.append(read(Fields(array[index])));
    } catch (const JsonFormatError &error) {
        throw error.within(std::string(name) + '[' + std::to_string(index) + ']');
    }
    return result;
}

template <typename Read> auto document(const QByteArray &json, Read read)
{
    const boost::json::value value = parse(json);
    if (!value.is_array())
        throw JsonFormatError("expected an array, found " + describe(value));
    return list(value.get_array(), "", read);
}

Option option(const Fields &fields)
{
    Option option;
    option.text = fields.string("text");
    option.isCorrect = fields.boolean("isCorrect");
    option.explanation = fields.optionalString("explanation");
    option.imagePath = fields.optionalString("imagePath");
    return option;
}

Question question(const Fields &fields)
{
    Question question;
    question.text = fields.string("text");
    question.picture = fields.string("test");
    question.duration = fields.integer("duration");
    question.shuffleOptions = fields.boolean("shuffleOptions");
    question.options = list(fields.array("options"), "options", option);
    question.multipleAnswers = fields.optionalBoolean("multipleAnswers", false);
    question.explanation = fields.optionalString("explanation");
    return question;
}

Quiz quiz(const Fields &fields)
{
    Quiz quiz;
    quiz.id = fields.integer("id");
    quiz.title = fields.string("title");
    quiz.description = fields.string("description");
    quiz.shuffleQuestions = fields.boolean("shuffleQuestions");
    quiz.imagePath = fields.string("imagePath");
    quiz.categoryId = fields.integer("categoryId");
    if (const auto *questions = fields.optionalArray("questions"))
        quiz.questions = list(*questions, "questions", question);
    quiz.passPercent = fields.optionalInteger("passPercent", Quiz::defaultPassPercent);
    return quiz;
}

Category category(const Fields &fields)
{
    Category category;
    category.id = fields.integer("id");
    category.name = fields.string("name");
    category.imagePath = fields.string("imagePath");
    return category;
}

QuizHistory entry(const Fields &fields)
{
    QuizHistory entry;
    entry.quizId = fields.integer("quizId");
    entry.quizTitle = fields.string("quizTitle");
    entry.categoryId = fields.integer("categoryId");
    entry.score = fields.string("score");
    entry.timeTaken = fields.string("timeTaken");
    std::tie(entry.quizDate, entry.quizDateMicros) = QuizHistory::readDate(fields.utf8("quizDate"));
    entry.status = fields.string("status");
    return entry;
}

} // namespace

QList<Category> categories(const QByteArray &json)
{
    return document(json, category);
}

QList<Quiz> quizzes(const QByteArray &json)
{
    return document(json, quiz);
}

QList<QuizHistory> history(const QByteArray &json)
{
    return document(json, entry);
}

} // namespace DocumentReader
