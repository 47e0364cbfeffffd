#include "models/category.h"

#include "common/json_reader.h"

Category Category::jsonToObject(const boost::json::value &json)
{
    const auto &object = JsonReader::object(json);
    Category category;
    category.id = JsonReader::integer(object, "id");
    category.name = JsonReader::string(object, "name");
    category.imagePath = JsonReader::string(object, "imagePath");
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
