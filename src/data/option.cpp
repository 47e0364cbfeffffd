#include "data/option.h"

#include "data/json_stream.h"
#include "data/json_writer.h"

#include <boost/json/object.hpp>

Option Option::read(const JsonStream::Fields<Option> &fields)
{
    Option option;
    option.text = fields.string("text");
    option.isCorrect = fields.boolean("isCorrect");
    option.explanation = fields.optionalString("explanation");
    option.imagePath = fields.optionalString("imagePath");
    return option;
}

boost::json::object Option::toJson() const
{
    boost::json::object json;
    json.reserve(4);
    json.emplace("text", JsonWriter::string(text));
    json.emplace("isCorrect", isCorrect);
    if (!explanation.isEmpty())
        json.emplace("explanation", JsonWriter::string(explanation));
    if (!imagePath.isEmpty())
        json.emplace("imagePath", JsonWriter::string(imagePath));
    return json;
}
