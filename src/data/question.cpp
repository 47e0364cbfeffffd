/*
 * Hands the whole question, options included, to JsonWriter; Question::jsonForm declares its keys.
 */
#include "data/question.h"

#include "data/json_writer.h"

boost::json::object Question::toJson() const
{
    return JsonWriter::object(*this);
}
