#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <boost/json/fwd.hpp>

// One category of quizzes; quizzes name their category by its id.
struct Category {
    Q_GADGET
    QML_VALUE_TYPE(category)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString imagePath MEMBER imagePath)

public:
    qint64 id = 0;
    QString name;
    QString imagePath;

    // Reads one element of the category file; throws JsonFormatError.
    static Category jsonToObject(const boost::json::value &json);
    // {"id", "name", "imagePath"}
    boost::json::object toJson() const;

    friend bool operator==(const Category &, const Category &) = default;
};
