#pragma once

#include "data/question.h"

#include <QList>
#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

#include <array>
#include <string_view>

// One quiz; it owns its questions in stored order.
struct Quiz {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(bool shuffleQuestions MEMBER shuffleQuestions)
    Q_PROPERTY(QString imagePath MEMBER imagePath)
    Q_PROPERTY(qint64 categoryId MEMBER categoryId)
    Q_PROPERTY(QList<Question> questions MEMBER questions)

public:
    qint64 id = 0;
    QString title;
    QString description;
    bool shuffleQuestions = false;
    QString imagePath;
    qint64 categoryId = 0;
    QList<Question> questions; // empty when "questions" is missing or null

    static constexpr std::array<std::string_view, 7> jsonKeys{
        "id", "title", "description", "shuffleQuestions", "imagePath", "categoryId", "questions"};
    using JsonListElement = Question;
    static constexpr std::string_view jsonListKey = "questions";
    // Reads the record from the keys of one object, whether decoded
    // (JsonReader::ObjectFields) or met in a stream of text (JsonStream::Fields);
    // throws JsonFormatError. Asks for the keys in the order of jsonKeys.
    template <typename Fields> static Quiz read(const Fields &fields);
    // Reads one element of the quiz file, each of its "questions" by
    // Question::fromJson; throws JsonFormatError.
    static Quiz jsonToObject(const boost::json::value &json);
    // {"id", "title", "description", "shuffleQuestions", "imagePath", "categoryId", "questions"}
    boost::json::object toJson() const;

    friend bool operator==(const Quiz &, const Quiz &) = default;
};
