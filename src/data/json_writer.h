#pragma once

#include <QByteArray>
#include <QString>

#include <boost/json/string.hpp>

// Writing helpers for the records' toJson.
namespace JsonWriter {

inline boost::json::string string(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace JsonWriter
