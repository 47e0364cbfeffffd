#pragma once

#include "data/json_form.h"

#include <QByteArray>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

// The records' JSON as Boost.JSON values, written as each record's form says
// (JsonForm): the keys in stored order, an optional one only where it differs
// from its fallback.
namespace JsonWriter {

inline boost::json::string string(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(utf8.constData(), std::size_t(utf8.size()));
}

template <typename T> boost::json::object object(const T &record);

template <typename R> boost::json::value value(const JsonForm::Integer<R> &key, const R &record)
{
    return record.*key.member;
}
template <typename R> boost::json::value value(const JsonForm::Boolean<R> &key, const R &record)
{
    return record.*key.member;
}
template <typename R> boost::json::value value(const JsonForm::String<R> &key, const R &record)
{
    return string(record.*key.member);
}
template <typename R, typename U>
boost::json::value value(const JsonForm::List<R, U> &key, const R &record)
{
    const QList<U> &items = record.*key.member;
    boost::json::array list;
    list.reserve(std::size_t(items.size()));
    for (const U &item : items)
        list.emplace_back(object(item));
    return list;
}
template <typename R> boost::json::value value(const JsonForm::Converted<R> &key, const R &record)
{
    return string(key.write(record));
}

// The record as an object: boost::json::serialize writes its keys in stored order.
template <typename T> boost::json::object object(const T &record)
{
    boost::json::object json;
    json.reserve(JsonForm::size<T>);
    JsonForm::forEach<T>([&](std::size_t, const auto &key) {
        if (JsonForm::written(key, record))
            json.emplace(key.key, value(key, record));
    });
    return json;
}

} // namespace JsonWriter
