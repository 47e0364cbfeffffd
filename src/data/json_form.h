#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// A record's JSON form, said once: its keys in stored order, each with the member it
// fills, its JSON type, whether it may be missing and when it is written. The one
// description drives the app's reader (JsonStream), the records' writers (JsonWriter:
// the records' toJson() and the data files the importer writes) and the checker's
// look at each text. A record names its form in one member,
//
//   static constexpr auto jsonForm = JsonForm::record(
//       JsonForm::key("id", &Category::id),
//       JsonForm::key("name", &Category::name),
//       JsonForm::key("imagePath", &Category::imagePath, JsonForm::Text::Picture));
//
// so that a new key is one line there. The JSON type comes from the member's type:
// qint64 an integer, bool true or false, QString a string, QList<U> an array of U
// records (at most one such key a record; U has a form of its own).
namespace JsonForm {

// How a key stands in the stored form.
enum class Presence : quint8 {
    Required,       // read: missing or null fails; always written
    Optional,       // read: missing or null is the fallback; written only where it differs from it
    EmptyIfMissing, // read: missing or null is an empty list; always written
};

// What a string is to the checker: words that the app shows, or the asset path of a
// picture it shows.
enum class Text : quint8 { Words, Picture };

template <typename R> struct Integer {
    std::string_view key;
    qint64 R::*member;
    Presence presence;
    qint64 fallback;
};

template <typename R> struct Boolean {
    std::string_view key;
    bool R::*member;
    Presence presence;
    bool fallback;
};

// An optional string falls back to the empty one.
template <typename R> struct String {
    std::string_view key;
    QString R::*member;
    Presence presence;
    Text text;
};

template <typename R, typename U> struct List {
    using Element = U;
    std::string_view key;
    QList<U> R::*member;
    Presence presence;
};

// A required string in a form of its own (a date and time): `read` takes its UTF-8
// into the record and throws JsonFormatError; `write` gives it as stored, and throws
// the same for a record that cannot be written.
template <typename R> struct Converted {
    std::string_view key;
    void (*read)(R &record, std::string_view utf8);
    QString (*write)(const R &record);
};

template <typename... Keys> struct Record {
    static constexpr std::size_t size = sizeof...(Keys);
    std::tuple<Keys...> keys;
};

// The form, its keys in stored order.
template <typename... Keys> constexpr Record<Keys...> record(Keys... keys)
{
    return {{keys...}};
}

// A required key.
template <typename R> constexpr Integer<R> key(std::string_view name, qint64 R::*member)
{
    return {name, member, Presence::Required, 0};
}
template <typename R> constexpr Boolean<R> key(std::string_view name, bool R::*member)
{
    return {name, member, Presence::Required, false};
}
template <typename R>
constexpr String<R> key(std::string_view name, QString R::*member, Text text = Text::Words)
{
    return {name, member, Presence::Required, text};
}
template <typename R, typename U>
constexpr List<R, U> key(std::string_view name, QList<U> R::*member)
{
    return {name, member, Presence::Required};
}

// A key that may be missing or null, and is written only where its value is not the
// fallback (for a string: where it is not empty).
template <typename R>
constexpr Integer<R> optional(std::string_view name, qint64 R::*member, qint64 fallback)
{
    return {name, member, Presence::Optional, fallback};
}
template <typename R>
constexpr Boolean<R> optional(std::string_view name, bool R::*member, bool fallback = false)
{
    return {name, member, Presence::Optional, fallback};
}
template <typename R>
constexpr String<R> optional(std::string_view name, QString R::*member, Text text = Text::Words)
{
    return {name, member, Presence::Optional, text};
}

// A list that may be missing or null (read as empty), and is always written.
template <typename R, typename U>
constexpr List<R, U> emptyIfMissing(std::string_view name, QList<U> R::*member)
{
    return {name, member, Presence::EmptyIfMissing};
}

// A required string that `read` and `write` turn into members and back.
template <typename R>
constexpr Converted<R> converted(std::string_view name, void (*read)(R &, std::string_view),
                                 QString (*write)(const R &))
{
    return {name, read, write};
}

// --- what the form tells -------------------------------------------------------------

// Whether `key` of `record` is written: an optional key only where it differs from
// its fallback.
template <typename R> constexpr bool written(const Integer<R> &key, const R &record)
{
    return key.presence != Presence::Optional || record.*key.member != key.fallback;
}
template <typename R> constexpr bool written(const Boolean<R> &key, const R &record)
{
    return key.presence != Presence::Optional || record.*key.member != key.fallback;
}
template <typename R> bool written(const String<R> &key, const R &record)
{
    return key.presence != Presence::Optional || !(record.*key.member).isEmpty();
}
template <typename R, typename U> constexpr bool written(const List<R, U> &, const R &)
{
    return true;
}
template <typename R> constexpr bool written(const Converted<R> &, const R &)
{
    return true;
}

template <typename T>
inline constexpr std::size_t size = std::remove_cvref_t<decltype(T::jsonForm)>::size;

// Calls `visit(index, key)` for each key of T's form, in stored order; `index` is a
// std::integral_constant.
template <typename T, typename Visit> constexpr void forEach(Visit &&visit)
{
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (visit(std::integral_constant<std::size_t, I>{}, std::get<I>(T::jsonForm.keys)), ...);
    }
    (std::make_index_sequence<size<T>>{});
}

// The names of T's keys, in stored order.
template <typename T>
inline constexpr std::array<std::string_view, size<T>> keys = [] {
    std::array<std::string_view, size<T>> names{};
    forEach<T>([&](auto index, const auto &key) { names[index] = key.key; });
    return names;
}();

// The index of `name` among T's keys, or -1.
template <typename T> constexpr int indexOf(std::string_view name)
{
    for (std::size_t i = 0; i < size<T>; ++i)
        if (keys<T>[i] == name)
            return int(i);
    return -1;
}

template <typename Key> struct IsList : std::false_type {};
template <typename R, typename U> struct IsList<List<R, U>> : std::true_type {};

// The index of T's list key, or -1 when it has none.
template <typename T>
inline constexpr int listIndex = [] {
    int found = -1;
    int lists = 0;
    forEach<T>([&](auto index, const auto &key) {
        if constexpr (IsList<std::remove_cvref_t<decltype(key)>>::value) {
            found = int(index);
            ++lists;
        }
    });
    return lists > 1 ? -2 : found;
}();

template <typename T, int Index = listIndex<T>> struct ListOf {
    using type = typename std::remove_cvref_t<decltype(std::get<Index>(T::jsonForm.keys))>::Element;
};
template <typename T> struct ListOf<T, -1> {
    using type = void;
};
template <typename T> struct ListOf<T, -2> {
    static_assert(sizeof(T) == 0, "a record's form has at most one list key");
};

// The records of T's list key, or void when it has none.
template <typename T> using ListElement = typename ListOf<T>::type;

} // namespace JsonForm
