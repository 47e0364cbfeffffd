#pragma once

#include "data/json_form.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <charconv>
#include <string_view>

// JSON text written straight from records, as their form says (JsonForm): the
// bytes are those of boost::json::serialize over each record's toJson(), without
// building a document per record (for a large bank that building was most of the
// import's time). Writes through a pointer into a buffer grown ahead of each
// piece: a QByteArray appended to a byte at a time costs several times as much.
class JsonText {
public:
    // Room for `expected` bytes at first.
    explicit JsonText(qsizetype expected) { grow(expected); }

    void raw(std::string_view text)
    {
        room(qsizetype(text.size()));
        _at = std::copy(text.begin(), text.end(), _at);
    }

    // The record as one object, its keys in stored order, an optional one only where
    // it differs from its fallback.
    template <typename T> void record(const T &record)
    {
        raw("{");
        bool first = true;
        JsonForm::forEach<T>([&](std::size_t, const auto &key) {
            if (!JsonForm::written(key, record))
                return;
            member(key.key, first);
            first = false;
            value(key, record);
        });
        raw("}");
    }

    // About how many bytes record() writes: its keys and punctuation, and its texts as
    // ASCII, as most texts are; for a buffer that seldom grows.
    template <typename T> static qsizetype sizeOf(const T &record)
    {
        qsizetype bytes = 2;
        JsonForm::forEach<T>([&](std::size_t, const auto &key) {
            if (JsonForm::written(key, record))
                bytes += qsizetype(key.key.size()) + 4 + sizeOf(key, record);
        });
        return bytes;
    }

    void integer(qint64 value)
    {
        constexpr qsizetype digits = 20; // and the sign
        room(digits);
        _at = std::to_chars(_at, _at + digits, value).ptr;
    }
    // As boost::json escapes: '"', '\\', and the control characters, those with a
    // short form by it, the others as \u00xx; all else as UTF-8.
    void string(const QString &text);

    QByteArray take();

private:
    template <typename R> static qsizetype sizeOf(const JsonForm::Integer<R> &, const R &)
    {
        return 8;
    }
    template <typename R> static qsizetype sizeOf(const JsonForm::Boolean<R> &, const R &)
    {
        return 5;
    }
    template <typename R> static qsizetype sizeOf(const JsonForm::String<R> &key, const R &record)
    {
        return (record.*key.member).size() + 2;
    }
    template <typename R, typename U>
    static qsizetype sizeOf(const JsonForm::List<R, U> &key, const R &record)
    {
        qsizetype bytes = 2;
        for (const U &item : record.*key.member)
            bytes += sizeOf(item) + 1;
        return bytes;
    }
    template <typename R> static qsizetype sizeOf(const JsonForm::Converted<R> &, const R &)
    {
        return 28;
    }

    template <typename R> void value(const JsonForm::Integer<R> &key, const R &record)
    {
        integer(record.*key.member);
    }
    template <typename R> void value(const JsonForm::Boolean<R> &key, const R &record)
    {
        raw(record.*key.member ? "true" : "false");
    }
    template <typename R> void value(const JsonForm::String<R> &key, const R &record)
    {
        string(record.*key.member);
    }
    template <typename R, typename U> void value(const JsonForm::List<R, U> &key, const R &record)
    {
        const QList<U> &items = record.*key.member;
        raw("[");
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0)
                raw(",");
            this->record(items.at(i));
        }
        raw("]");
    }
    template <typename R> void value(const JsonForm::Converted<R> &key, const R &record)
    {
        string(key.write(record));
    }

    // The name of an object's member, after a comma unless it is the first.
    void member(std::string_view name, bool first)
    {
        room(qsizetype(name.size()) + 4);
        if (!first)
            *_at++ = ',';
        *_at++ = '"';
        _at = std::copy(name.begin(), name.end(), _at);
        *_at++ = '"';
        *_at++ = ':';
    }
    void room(qsizetype bytes)
    {
        if (_end - _at < bytes)
            grow(bytes);
    }
    void grow(qsizetype bytes);
    // Quoted. Units below 0x80 are ASCII as UTF-16 and as UTF-8 alike; UTF-16 units
    // above are not written: false at the first.
    template <typename Unit> bool escaped(const Unit *units, qsizetype size);

    QByteArray _text;
    char *_at = nullptr;
    char *_end = nullptr;
};
