#pragma once

#include "data/json_form.h"

#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

// One answer option of a question.
struct Option {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isCorrect MEMBER isCorrect)
    Q_PROPERTY(QString explanation MEMBER explanation)
    Q_PROPERTY(QString imagePath MEMBER imagePath)

public:
    QString text;
    bool isCorrect = false;
    QString explanation; // feedback for choosing this option; optional
    QString imagePath;   // asset path of a picture shown in the option; optional

    // An option with a text and no explanation or picture.
    static Option of(QString text, bool isCorrect)
    {
        Option option;
        option.text = std::move(text);
        option.isCorrect = isCorrect;
        return option;
    }

    // The optional keys are written only when they are not empty, so that a file without
    // them is written back as it was read.
    static constexpr auto jsonForm = JsonForm::record(
        JsonForm::key("text", &Option::text), JsonForm::key("isCorrect", &Option::isCorrect),
        JsonForm::optional("explanation", &Option::explanation),
        JsonForm::optional("imagePath", &Option::imagePath, JsonForm::Text::Picture));
    boost::json::object toJson() const;

    friend bool operator==(const Option &, const Option &) = default;
};
