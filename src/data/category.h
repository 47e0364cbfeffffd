/*
 * Holds a quiz category as a plain value that compares by its members and carries the description
 * of its own JSON, from which toJson() writes.
 */
#pragma once

#include "data/json_form.h"

#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

// One category of quizzes; quizzes name their category by its id.
struct Category {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString imagePath MEMBER imagePath)

public:
    qint64 id = 0;
    QString name;
    QString imagePath;

    // Ties each key to its member; a new member needs an entry here to reach the JSON.
    static constexpr auto jsonForm =
        JsonForm::record(JsonForm::key("id", &Category::id), JsonForm::key("name", &Category::name),
                         JsonForm::key("imagePath", &Category::imagePath, JsonForm::Text::Picture));
    boost::json::object toJson() const;

    friend bool operator==(const Category &, const Category &) = default;
};
