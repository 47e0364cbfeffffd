#include "data/category.h"

#include "data/json_stream.h"
#include "data/json_writer.h"

#include <boost/json/object.hpp>

Category Category::read(const JsonStream::Fields<Category> &fields)
{
    Category category;
    category.id = fields.integer("id");
    category.name = fields.string("name");
    category.imagePath = fields.string("imagePath");
    return category;
}

boost::json::object Category::toJson() const
{
    boost::json::object json;
    json.reserve(3);
    json.emplace("id", id);
    json.emplace("name", JsonWriter::string(name));
    json.emplace("imagePath", JsonWriter::string(imagePath));
    return json;
}
