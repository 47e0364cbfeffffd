/*
 * Holds one quiz as a value: its members are exposed as meta-object properties, and jsonForm ties
 * the same members to their JSON keys. A new member needs an entry in both lists to be seen by
 * property readers and kept in JSON.
 */
#pragma once

#include "data/json_form.h"
#include "data/question.h"

#include <QList>
#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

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
    // With id, part of the identity that answers are remembered under, so changing either one
    // parts the questions from their past.
    qint64 categoryId = 0;
    QList<Question> questions; // empty when "questions" is missing or null
    // The share of right answers, in percent of the questions, that an attempt needs to pass.
    qint64 passPercent = defaultPassPercent;

    static constexpr qint64 defaultPassPercent = 50;
    // A quiz file without passPercent gets 50, the value a default-built Quiz has.
    static constexpr auto jsonForm =
        JsonForm::record(JsonForm::key("id", &Quiz::id), JsonForm::key("title", &Quiz::title),
                         JsonForm::key("description", &Quiz::description),
                         JsonForm::key("shuffleQuestions", &Quiz::shuffleQuestions),
                         JsonForm::key("imagePath", &Quiz::imagePath, JsonForm::Text::Picture),
                         JsonForm::key("categoryId", &Quiz::categoryId),
                         JsonForm::emptyIfMissing("questions", &Quiz::questions),
                         JsonForm::optional("passPercent", &Quiz::passPercent, defaultPassPercent));
    boost::json::object toJson() const;

    // Member by member, so the order of the questions counts.
    friend bool operator==(const Quiz &, const Quiz &) = default;
};
