#pragma once

#include "data/json_form.h"

#include <QByteArray>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

#include <cstddef>
#include <tuple>
#include <utility>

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

// Each key of a record, emplaced where it is written.
template <typename R>
Q_ALWAYS_INLINE void put(boost::json::object &json, const JsonForm::Integer<R> &key,
                         const R &record)
{
    if (JsonForm::written(key, record))
        json.emplace(key.key, record.*key.member);
}
template <typename R>
Q_ALWAYS_INLINE void put(boost::json::object &json, const JsonForm::Boolean<R> &key,
                         const R &record)
{
    if (JsonForm::written(key, record))
        json.emplace(key.key, record.*key.member);
}
template <typename R>
Q_ALWAYS_INLINE void put(boost::json::object &json, const JsonForm::String<R> &key, const R &record)
{
    if (JsonForm::written(key, record))
        json.emplace(key.key, string(record.*key.member));
}
template <typename R, typename U>
Q_ALWAYS_INLINE void put(boost::json::object &json, const JsonForm::List<R, U> &key,
                         const R &record)
{
    const QList<U> &items = record.*key.member;
    boost::json::array list;
    list.reserve(std::size_t(items.size()));
    for (const U &item : items)
        list.emplace_back(object(item));
    json.emplace(key.key, std::move(list));
}
template <typename R>
Q_ALWAYS_INLINE void put(boost::json::object &json, const JsonForm::Converted<R> &key,
                         const R &record)
{
    json.emplace(key.key, string(key.write(record)));
}

template <typename T, std::size_t... I>
Q_ALWAYS_INLINE void put(boost::json::object &json, const T &record, std::index_sequence<I...>)
{
    (put(json, std::get<I>(T::jsonForm.keys), record), ...);
}

// The record as an object: boost::json::serialize writes its keys in stored order.
template <typename T> boost::json::object object(const T &record)
{
    boost::json::object json;
    json.reserve(JsonForm::size<T>);
    put(json, record, std::make_index_sequence<JsonForm::size<T>>{});
    return json;
}

} // namespace JsonWriter
