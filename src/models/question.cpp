#include "models/question.h"

#include "common/json_reader.h"

Question Question::fromJson(const boost::json::value &json)
{
    const auto &object = JsonReader::object(json);
    Question question;
    question.text = JsonReader::string(object, "text");
    question.test = JsonReader::string(object, "test");
    question.duration = JsonReader::integer(object, "duration");
    question.shuffleOptions = JsonReader::boolean(object, "shuffleOptions");
    question.options =
        JsonReader::list(JsonReader::array(object, "options"), "options", &Option::fromJson);
    return question;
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
