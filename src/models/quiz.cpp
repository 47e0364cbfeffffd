#include "models/quiz.h"

#include "common/json_reader.h"

Quiz Quiz::jsonToObject(const boost::json::value &json)
{
    const auto &object = JsonReader::object(json);
    Quiz quiz;
    quiz.id = JsonReader::integer(object, "id");
    quiz.title = JsonReader::string(object, "title");
    quiz.description = JsonReader::string(object, "description");
    quiz.shuffleQuestions = JsonReader::boolean(object, "shuffleQuestions");
    quiz.imagePath = JsonReader::string(object, "imagePath");
    quiz.categoryId = JsonReader::integer(object, "categoryId");
    if (const auto *questions = JsonReader::optionalArray(object, "questions"))
        quiz.questions = JsonReader::list(*questions, "questions", &Question::fromJson);
    return quiz;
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
