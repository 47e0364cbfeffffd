#include "data/category.h"

#include "data/json_reader.h"
#include "data/json_stream.h"

template <typename Fields> Category Category::read(const Fields &fields)
{
    Category category;
    category.id = fields.integer("id");
    category.name = fields.string("name");
    category.imagePath = fields.string("imagePath");
    return category;
}
template Category Category::read(const JsonReader::ObjectFields &);
template Category Category::read(const JsonStream::Fields<Category> &);

Category Category::jsonToObject(const boost::json::value &json)
{
    return read(JsonReader::ObjectFields(json));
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
