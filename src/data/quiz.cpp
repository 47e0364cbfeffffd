#include "data/quiz.h"

#include "data/json_reader.h"
#include "data/json_stream.h"

template <typename Fields> Quiz Quiz::read(const Fields &fields)
{
    Quiz quiz;
    quiz.id = fields.integer("id");
    quiz.title = fields.string("title");
    quiz.description = fields.string("description");
    quiz.shuffleQuestions = fields.boolean("shuffleQuestions");
    quiz.imagePath = fields.string("imagePath");
    quiz.categoryId = fields.integer("categoryId");
    quiz.questions = fields.template optionalList<Question>("questions");
    return quiz;
}
template Quiz Quiz::read(const JsonReader::ObjectFields &);
template Quiz Quiz::read(const JsonStream::Fields<Quiz> &);

Quiz Quiz::jsonToObject(const boost::json::value &json)
{
    return read(JsonReader::ObjectFields(json));
}

boost::json::object Quiz::toJson() const
{
    boost::json::array questionsJson;
    questionsJson.reserve(std::size_t(questions.size()));
    for (const auto &question : questions)
        questionsJson.emplace_back(question.toJson());

    boost::json::object json;
    json.reserve(7);
    json.emplace("id", id);
    json.emplace("title", JsonWriter::string(title));
    json.emplace("description", JsonWriter::string(description));
    json.emplace("shuffleQuestions", shuffleQuestions);
    json.emplace("imagePath", JsonWriter::string(imagePath));
    json.emplace("categoryId", categoryId);
    json.emplace("questions", std::move(questionsJson));
    return json;
}
