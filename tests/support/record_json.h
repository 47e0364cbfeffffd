#pragma once

#include "data/json_util.h"

#include <QByteArray>

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <stdexcept>
#include <string_view>

namespace support {

// The record that the app's reader makes of the JSON of one object. The reader
// takes arrays of records, so the object is read as the only element of one;
// throws JsonFormatError (its path starts with "[0]").
template <typename T> T readRecord(std::string_view objectJson)
{
    const QList<T> records = JsonUtil::decode<T>(
        '[' + QByteArray(objectJson.data(), qsizetype(objectJson.size())) + ']');
    if (records.size() != 1)
        throw std::invalid_argument("not the JSON of one object");
    return records.constFirst();
}

// The same for a value, such as a record's toJson().
template <typename T> T readRecord(const boost::json::value &json)
{
    return readRecord<T>(boost::json::serialize(json));
}

} // namespace support
