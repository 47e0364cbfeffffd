/*
 * Turns a quiz into a JSON object through the shared writer.
 */
#include "data/quiz.h"

#include "data/json_writer.h"

boost::json::object Quiz::toJson() const
{
    return JsonWriter::object(*this);
}
