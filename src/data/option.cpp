/*
 * Hands the whole option to JsonWriter; keys are declared in Option::jsonForm.
 */
#include "data/option.h"

#include "data/json_writer.h"

boost::json::object Option::toJson() const
{
    return JsonWriter::object(*this);
}
