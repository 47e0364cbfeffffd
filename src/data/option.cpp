/*
 * Carries one answer option between its struct and its JSON object; both directions use the same
 * two keys, so renaming one means changing read, toJson and jsonKeys together.
 */
#include "data/option.h"

#include "data/json_stream.h"
#include "data/json_writer.h"

#include <boost/json/object.hpp>

Option Option::read(const JsonStream::Fields<Option> &fields)
{
    Option option;
    option.text = fields.string("text");
    option.isCorrect = fields.boolean("isCorrect");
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
