#pragma once

#include "data/json_form.h"
#include "data/option.h"

#include <QList>
#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

// One question of a quiz; it owns its options in stored order.
struct Question {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString picture MEMBER picture)
    Q_PROPERTY(qint64 duration MEMBER duration)
    Q_PROPERTY(bool shuffleOptions MEMBER shuffleOptions)
    Q_PROPERTY(QList<Option> options MEMBER options)
    Q_PROPERTY(bool multipleAnswers MEMBER multipleAnswers)
    Q_PROPERTY(QString explanation MEMBER explanation)

public:
    QString text;
    QString picture;     // asset path of the picture shown with the question (JSON key "test")
    qint64 duration = 0; // seconds
    bool shuffleOptions = false;
    QList<Option> options;
    // "Select all that apply": right when the options chosen are exactly the correct ones.
    bool multipleAnswers = false;
    QString explanation; // why the right answer is right; optional

    static constexpr auto jsonForm =
        JsonForm::record(JsonForm::key("text", &Question::text),
                         JsonForm::key("test", &Question::picture, JsonForm::Text::Picture),
                         JsonForm::key("duration", &Question::duration),
                         JsonForm::key("shuffleOptions", &Question::shuffleOptions),
                         JsonForm::key("options", &Question::options),
                         JsonForm::optional("multipleAnswers", &Question::multipleAnswers),
                         JsonForm::optional("explanation", &Question::explanation));
    boost::json::object toJson() const;

    friend bool operator==(const Question &, const Question &) = default;
};
