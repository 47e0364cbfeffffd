#include "data/question.h"

#include "data/json_reader.h"
#include "data/json_stream.h"

template <typename Fields> Question Question::read(const Fields &fields)
{
    Question question;
    question.text = fields.string("text");
    question.test = fields.string("test");
    question.duration = fields.integer("duration");
    question.shuffleOptions = fields.boolean("shuffleOptions");
    question.options = fields.template list<Option>("options");
    return question;
}
template Question Question::read(const JsonReader::ObjectFields &);
template Question Question::read(const JsonStream::Fields<Question> &);

Question Question::fromJson(const boost::json::value &json)
{
    return read(JsonReader::ObjectFields(json));
}

boost::json::object Question::toJson() const
{
    boost::json::array optionsJson;
    optionsJson.reserve(std::size_t(options.size()));
    for (const auto &option : options)
        optionsJson.emplace_back(option.toJson());

    boost::json::object json;
    json.reserve(5);
    json.emplace("text", JsonWriter::string(text));
    json.emplace("test", JsonWriter::string(test));
    json.emplace("duration", duration);
    json.emplace("shuffleOptions", shuffleOptions);
    json.emplace("options", std::move(optionsJson));
    return json;
}
