#include "models/option.h"

#include "common/json_reader.h"

Option Option::fromJson(const boost::json::value &json)
{
    const auto &object = JsonReader::object(json);
    Option option;
    option.text = JsonReader::string(object, "text");
    option.isCorrect = JsonReader::boolean(object, "isCorrect");
    return option;
}

boost::json::object Option::toJson() const
{
    boost::json::object json;
    json.reserve(2);
    json.emplace("text", JsonWriter::string(text));
    json.emplace("isCorrect", isCorrect);
    return json;
}
