#pragma once

#include "data/question.h"

#include <QList>
#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

#include <array>
#include <string_view>

namespace JsonStream {
template <typename T> class Fields;
}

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
    Q_PROPERTY(qint64 passPercent MEMBER passPercent)

public:
    qint64 id = 0;
    QString title;
    QString description;
    bool shuffleQuestions = false;
    QString imagePath;
    qint64 categoryId = 0;
    QList<Question> questions; // empty when "questions" is missing or null
    // The share of right answers, in percent of the questions, that an attempt needs to pass.
    qint64 passPercent = defaultPassPercent;

    static constexpr qint64 defaultPassPercent = 50;
    static constexpr std::array<std::string_view, 8> jsonKeys{
        "id",        "title",      "description", "shuffleQuestions",
        "imagePath", "categoryId", "questions",   "passPercent"};
    using JsonListElement = Question;
    static constexpr std::string_view jsonListKey = "questions";
    // Reads the record from the keys of one object (see JsonStream), asking for
    // them in the order of jsonKeys; throws JsonFormatError.
    static Quiz read(const JsonStream::Fields<Quiz> &fields);
    // {"id", "title", "description", "shuffleQuestions", "imagePath", "categoryId", "questions"},
    // then "passPercent" when it is not the default
    boost::json::object toJson() const;

    friend bool operator==(const Quiz &, const Quiz &) = default;
};
