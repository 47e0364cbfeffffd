#include "data/option.h"

#include "data/json_reader.h"
#include "data/json_stream.h"

template <typename Fields> Option Option::read(const Fields &fields)
{
    Option option;
    option.text = fields.string("text");
    option.isCorrect = fields.boolean("isCorrect");
    return option;
}
template Option Option::read(const JsonReader::ObjectFields &);
template Option Option::read(const JsonStream::Fields<Option> &);

Option Option::fromJson(const boost::json::value &json)
{
    return read(JsonReader::ObjectFields(json));
}

boost::json::object Option::toJson() const
{
    boost::json::object json;
    json.reserve(2);
    json.emplace("text", JsonWriter::string(text));
    json.emplace("isCorrect", isCorrect);
    return json;
}
