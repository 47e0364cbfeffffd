#pragma once

#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

#include <array>
#include <string_view>

namespace JsonStream {
template <typename T> class Fields;
}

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

    static constexpr std::array<std::string_view, 3> jsonKeys{"id", "name", "imagePath"};
    // Reads the record from the keys of one object (see JsonStream), asking for
    // them in the order of jsonKeys; throws JsonFormatError.
    static Category read(const JsonStream::Fields<Category> &fields);
    // {"id", "name", "imagePath"}
    boost::json::object toJson() const;

    friend bool operator==(const Category &, const Category &) = default;
};
