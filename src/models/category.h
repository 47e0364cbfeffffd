#pragma once

#include <QString>
#include <QObject>
#include <QtQml/qqmlregistration.h>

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

    friend bool operator==(const Category &, const Category &) = default;
};
