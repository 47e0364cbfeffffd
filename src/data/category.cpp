#include "data/category.h"

#include "data/json_writer.h"

boost::json::object Category::toJson() const
{
    return JsonWriter::object(*this);
}
