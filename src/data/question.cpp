#include "data/question.h"

#include "data/json_stream.h"
#include "data/json_writer.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

Question Question::read(const JsonStream::Fields<Question> &fields)
{
    Question question;
    question.text = fields.string("text");
    question.picture = fields.string("test");
    question.duration = fields.integer("duration");
    question.shuffleOptions = fields.boolean("shuffleOptions");
    question.options = fields.list<Option>("options");
    question.multipleAnswers = fields.optionalBoolean("multipleAnswers", false);
    question.explanation = fields.optionalString("explanation");
    return question;
}

boost::json::object Question::toJson() const
{
    boost::json::array optionsJson;
    optionsJson.reserve(std::size_t(options.size()));
    for (const auto &option : options)
        optionsJson.emplace_back(option.toJson());

    boost::json::object json;
    json.reserve(7);
    json.emplace("text", JsonWriter::string(text));
    json.emplace("test", JsonWriter::string(picture));
    json.emplace("duration", duration);
    json.emplace("shuffleOptions", shuffleOptions);
    json.emplace("options", std::move(optionsJson));
    if (multipleAnswers)
        json.emplace("multipleAnswers", true);
    if (!explanation.isEmpty())
        json.emplace("explanation", JsonWriter::string(explanation));
    return json;
}
