#include "data/quiz.h"

#include "data/json_stream.h"
#include "data/json_writer.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

Quiz Quiz::read(const JsonStream::Fields<Quiz> &fields)
{
    Quiz quiz;
    quiz.id = fields.integer("id");
    quiz.title = fields.string("title");
    quiz.description = fields.string("description");
    quiz.shuffleQuestions = fields.boolean("shuffleQuestions");
    quiz.imagePath = fields.string("imagePath");
    quiz.categoryId = fields.integer("categoryId");
    quiz.questions = fields.optionalList<Question>("questions");
    quiz.passPercent = fields.optionalInteger("passPercent", defaultPassPercent);
    return quiz;
}

boost::json::object Quiz::toJson() const
{
    boost::json::array questionsJson;
    questionsJson.reserve(std::size_t(questions.size()));
    for (const auto &question : questions)
        questionsJson.emplace_back(question.toJson());

    boost::json::object json;
    json.reserve(8);
    json.emplace("id", id);
    json.emplace("title", JsonWriter::string(title));
    json.emplace("description", JsonWriter::string(description));
    json.emplace("shuffleQuestions", shuffleQuestions);
    json.emplace("imagePath", JsonWriter::string(imagePath));
    json.emplace("categoryId", categoryId);
    json.emplace("questions", std::move(questionsJson));
    if (passPercent != defaultPassPercent)
        json.emplace("passPercent", passPercent);
    return json;
}
