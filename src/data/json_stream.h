#pragma once

#include "data/json_form.h"
#include "data/json_format_error.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <boost/json/error.hpp>
#include <boost/json/parse_options.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// The app's JSON reader. It reads a JSON array of records straight from its
// text, without building a document: the parser's events fill the keys of one
// object at a time, and when the object closes its record is made from them,
// key by key in the order of the record's form (T::jsonForm, see JsonForm). A
// value is taken only in its own JSON type, without conversion: integers are
// numbers written without fraction or exponent, in the signed 64-bit range; a
// required key that is missing or null fails; keys that the form does not name
// are ignored. The first violation in the form's order fails the read, with its
// JSON path, and a text that is not JSON fails as such even when a record before
// the bad spot was wrong. A key that is given twice counts with its last value,
// as in a decoded object.
namespace JsonStream {

// Arrays and objects nest at most this deep; deeper text is not read at all,
// wherever it stands, so that a hostile file cannot exhaust the stack.
inline constexpr std::size_t maxDepth = 128; // as brainhop-check --help states
boost::json::parse_options parseOptions();

// The text without a UTF-8 byte-order mark at its very start (editors on some
// systems write one); a mark anywhere else stays and is refused by the parser.
std::string_view withoutByteOrderMark(std::string_view text);

// The error for a text that is not JSON: the parser's reason and the line and
// column of `offset`, the byte where the parser stopped.
JsonFormatError notJson(std::string_view text, std::size_t offset,
                        const boost::json::error_code &error);

// One value as the parser met it, kept until its object closes.
struct Value {
    enum class Kind : quint8 {
        Absent,
        Null,
        Boolean,
        Integer,
        OutOfRange, // an integer literal beyond the signed 64-bit range
        Number,     // written with a fraction or an exponent
        String,
        Array,
        Object
    };
    Kind kind = Kind::Absent;
    bool boolean = false;
    qint64 integer = 0;
    double number = 0;
    std::string_view text; // a string's UTF-8, or an out-of-range integer as written
    std::string own;       // holds `text` when it does not lie in the input

    std::string describe() const;
};

// Which records of the top-level array become values. Every record is read and
// checked all the same; the others only skip making their texts.
struct Keep {
    enum class Mode : quint8 { All, Textless, Where };
    Mode mode = Mode::All;
    std::string_view key; // Where: the integer key that must equal `value`
    qint64 value = 0;
    // Where: make every record in full and sort them out once each is read. Taken
    // when a record's key changed its value after its nested list was read.
    bool eager = false;

    static Keep all() { return {}; }
    // Every record, with empty texts: for a read that only checks.
    static Keep textless() { return {Mode::Textless, {}, 0, false}; }
    static Keep where(std::string_view key, qint64 value)
    {
        return {Mode::Where, key, value, false};
    }
};

// A text read from its start in pieces, so that a large file need not be held
// whole in memory.
class Source {
public:
    virtual ~Source() = default;
    // Starts again at the first byte.
    virtual void rewind() = 0;
    // Puts the next bytes, at most `capacity` of them, into `buffer` and returns
    // how many; 0 once the text has ended.
    virtual std::size_t read(char *buffer, std::size_t capacity) = 0;
};

// A key given more than once in one object: a decoded object keeps its last value.
struct DuplicateKey {
    std::string path; // of the key: "[3].questions[2].duration"
    std::string key;
};

// A string key of a record's form, as a TextWatch is told of it.
struct TextKey {
    std::string_view name;
    JsonForm::Text text = JsonForm::Text::Words;
    bool optional = false; // missing, null or empty is none
};

// Sees each string that a record's form takes, where it stands: a read that only
// checks texts looks at their bytes without making a QString of each.
class TextWatch {
public:
    virtual ~TextWatch() = default;
    // `places` holds the index of each record open around the text, outermost first
    // ({3, 2} for a key of question 2 of record 3); `key` is the text's key.
    virtual void text(const std::vector<std::size_t> &places, const TextKey &key,
                      std::string_view utf8) = 0;
};

// What a read that checks a text is told besides its records, in the same pass.
struct Observers {
    TextWatch *texts = nullptr; // sees every string that the records' forms take
    // Gets every key that an object repeats, in text order, once the whole text has
    // been read as JSON.
    std::vector<DuplicateKey> *duplicates = nullptr;
};

// Shared by the frames of one read.
struct Context {
    // The text the parser reads: the input, when it is in memory as a whole, or the
    // piece of a text read in pieces, which stays until Frame::textGoes.
    const char *begin = nullptr;
    const char *end = nullptr;
    bool redo = false; // a kept record's nested list was read without its texts
    Observers observers;
    std::vector<std::size_t> places; // kept for observers.texts alone

    bool inInput(std::string_view text) const
    {
        return text.data() >= begin && text.data() + text.size() <= end;
    }
};

// The reader of one array or object that is open in the text.
class Frame {
public:
    virtual ~Frame() = default;
    // A value begins inside this one; the frame that reads an array or object,
    // or nullptr when its content is skipped.
    virtual Frame *beginArray() = 0;
    virtual Frame *beginObject() = 0;
    virtual void scalar(const Value &value) = 0;
    virtual void key(std::string_view key) { static_cast<void>(key); }
    // This array or object closes.
    virtual void end() = 0;
    // The piece of text being read is read over next: what the frame keeps of it is
    // copied. A string is looked at where it lies in the piece and copied only then,
    // which few strings of a bank are.
    virtual void textGoes() {}
};

// Feeds `text` (a leading byte-order mark skipped) to the parser, with `document`
// reading the top-level value; throws JsonFormatError when the text is not JSON.
void run(std::string_view text, Frame &document, Context &context);
// The same for a text read in pieces from its start, but false when the text
// is not JSON: where the parser stops then depends on where the pieces were cut
// (a literal cut in two stops at its wrong byte, a whole one at its start).
// What `text` throws passes on.
bool run(Source &text, Frame &document, Context &context);
// The whole text, read from its start.
std::string readAll(Source &text);

template <typename T> using ListElement = JsonForm::ListElement<T>;

template <typename T> class ListFrame;
template <typename T> class RecordFrame;

// The keys of one object read from the text, taken into its record as T's form says.
template <typename T> class Fields {
public:
    static constexpr std::size_t size = JsonForm::size<T>;
    using Element = ListElement<T>;
    static constexpr bool hasList = !std::is_void_v<Element>;

    // The record, its keys taken in the form's order; throws JsonFormatError, with the
    // key, at the first violation. Each key is taken in line, as a reader written by hand
    // for the record would take it.
    T record() const { return make(std::make_index_sequence<size>{}); }

    static constexpr int indexOf(std::string_view key) { return JsonForm::indexOf<T>(key); }

private:
    friend class RecordFrame<T>;
    using Presence = JsonForm::Presence;

    template <std::size_t... I> Q_ALWAYS_INLINE T make(std::index_sequence<I...>) const
    {
        T made;
        (take(I, std::get<I>(T::jsonForm.keys), made), ...);
        return made;
    }

    Q_ALWAYS_INLINE void take(std::size_t index, const JsonForm::Integer<T> &key, T &record) const
    {
        record.*key.member = key.presence == Presence::Optional && isUnset(index)
                                 ? key.fallback
                                 : integer(index, key.key);
    }

    Q_ALWAYS_INLINE void take(std::size_t index, const JsonForm::Boolean<T> &key, T &record) const
    {
        record.*key.member = key.presence == Presence::Optional && isUnset(index)
                                 ? key.fallback
                                 : boolean(index, key.key);
    }

    // The record is made anew: a string left empty needs no assignment.
    Q_ALWAYS_INLINE void take(std::size_t index, const JsonForm::String<T> &key, T &record) const
    {
        QString &member = record.*key.member;
        const bool optional = key.presence == Presence::Optional;
        if (optional && isUnset(index)) {
            if (!member.isEmpty())
                member.clear();
            return;
        }
        const std::string_view text = utf8(index, key.key);
        if (_context->observers.texts)
            _context->observers.texts->text(_context->places, {key.key, key.text, optional}, text);
        // Empty for a record that is only checked.
        if (_build)
            member = QString::fromUtf8(text.data(), qsizetype(text.size()));
        else if (!member.isEmpty())
            member.clear();
    }

    template <typename U>
    Q_ALWAYS_INLINE void take(std::size_t index, const JsonForm::List<T, U> &key, T &record) const
    {
        const Value &value = _values[index];
        if (key.presence == Presence::EmptyIfMissing) {
            if (value.kind == Value::Kind::Absent || value.kind == Value::Kind::Null) {
                if (!(record.*key.member).isEmpty())
                    (record.*key.member).clear();
                return;
            }
            if (value.kind != Value::Kind::Array)
                fail(key.key, "expected an array or null, found " + value.describe());
        } else {
            required(index, key.key, "an array");
            if (value.kind != Value::Kind::Array)
                fail(key.key, "expected an array, found " + value.describe());
        }
        record.*key.member = takeList<U>();
    }

    Q_ALWAYS_INLINE void take(std::size_t index, const JsonForm::Converted<T> &key, T &record) const
    {
        key.read(record, utf8(index, key.key));
    }

    Q_ALWAYS_INLINE qint64 integer(std::size_t index, std::string_view key) const
    {
        const Value &value = required(index, key, "an integer");
        if (value.kind == Value::Kind::Integer)
            return value.integer;
        if (value.kind == Value::Kind::OutOfRange)
            fail(key, "expected an integer in the signed 64-bit range, found " +
                          std::string(value.text));
        fail(key, "expected an integer, found " + value.describe());
    }

    Q_ALWAYS_INLINE bool boolean(std::size_t index, std::string_view key) const
    {
        const Value &value = required(index, key, "true or false");
        if (value.kind != Value::Kind::Boolean)
            fail(key, "expected true or false, found " + value.describe());
        return value.boolean;
    }

    Q_ALWAYS_INLINE std::string_view utf8(std::size_t index, std::string_view key) const
    {
        const Value &value = required(index, key, "a string");
        if (value.kind != Value::Kind::String)
            fail(key, "expected a string, found " + value.describe());
        return value.text;
    }

    [[noreturn]] static void fail(std::string_view key, std::string reason)
    {
        throw JsonFormatError(std::move(reason), std::string(key));
    }

    Q_ALWAYS_INLINE bool isUnset(std::size_t index) const
    {
        const Value::Kind kind = _values[index].kind;
        return kind == Value::Kind::Absent || kind == Value::Kind::Null;
    }

    Q_ALWAYS_INLINE const Value &required(std::size_t index, std::string_view key,
                                          const char *expected) const
    {
        const Value &value = _values[index];
        if (value.kind == Value::Kind::Absent)
            fail(key, "required key is missing");
        if (value.kind == Value::Kind::Null)
            fail(key, std::string("expected ") + expected + ", found null");
        return value;
    }

    template <typename U> QList<U> takeList() const
    {
        static_assert(std::is_same_v<U, Element>, "a record's one list key");
        if (_listError)
            throw *_listError;
        return std::move(_list);
    }

    void reset()
    {
        for (Value &value : _values)
            value.kind = Value::Kind::Absent;
        if constexpr (hasList) {
            _list.clear();
            _listError.reset();
        }
    }

    bool _build = true;
    const Context *_context = nullptr;
    std::array<Value, size> _values;
    using List = std::conditional_t<hasList, QList<std::conditional_t<hasList, Element, int>>,
                                    std::monostate>;
    mutable List _list;
    std::optional<JsonFormatError> _listError;
};

// Reads one object of the array that a ListFrame<T> reads.
template <typename T> class RecordFrame final : public Frame {
public:
    using Element = ListElement<T>;
    static constexpr bool hasList = Fields<T>::hasList;

    RecordFrame(Context &context, ListFrame<T> &parent) : _context(context), _parent(parent)
    {
        _fields._context = &context;
    }

    // The record at `index` of its list opens.
    void start(bool build, bool texts, const Keep *keep, std::size_t index)
    {
        if (_context.observers.texts)
            _context.places.push_back(index);
        _fields.reset();
        _build = build;
        _texts = texts;
        _keep = keep;
        _current = -1;
        _listBuilt = true;
    }

    Frame *beginArray() override
    {
        if (_current < 0)
            return nullptr;
        _fields._values[std::size_t(_current)].kind = Value::Kind::Array;
        if constexpr (hasList) {
            if (_current == listIndex) {
                _listBuilt = mayKeep();
                if (!_children)
                    _children = std::make_unique<ListFrame<Element>>(
                        _context, JsonForm::keys<T>[std::size_t(listIndex)], this);
                _children->start(_listBuilt, _listBuilt && _texts, nullptr);
                return _children.get();
            }
        }
        return nullptr;
    }

    Frame *beginObject() override
    {
        if (_current >= 0)
            _fields._values[std::size_t(_current)].kind = Value::Kind::Object;
        return nullptr;
    }

    void key(std::string_view key) override
    {
        // Files usually give the keys in the reader's order: try the next one first.
        const int next = _current + 1;
        if (next >= 0 && std::size_t(next) < Fields<T>::size &&
            JsonForm::keys<T>[std::size_t(next)] == key)
            _current = next;
        else
            _current = Fields<T>::indexOf(key);
    }

    void scalar(const Value &value) override
    {
        if (_current < 0)
            return;
        Value &slot = _fields._values[std::size_t(_current)];
        slot.kind = value.kind;
        slot.boolean = value.boolean;
        slot.integer = value.integer;
        slot.number = value.number;
        if (value.text.empty() || _context.inInput(value.text)) {
            slot.text = value.text;
        } else {
            slot.own.assign(value.text);
            slot.text = slot.own;
        }
    }

    void textGoes() override
    {
        for (Value &slot : _fields._values)
            if (slot.kind != Value::Kind::Absent && !slot.text.empty() &&
                slot.text.data() != slot.own.data()) {
                slot.own.assign(slot.text);
                slot.text = slot.own;
            }
    }

    void end() override
    {
        const bool kept = keptInTheEnd();
        if (kept && !_listBuilt)
            _context.redo = true;
        _fields._build = kept && _texts;
        try {
            _parent.element(_fields.record(), kept);
        } catch (const JsonFormatError &error) {
            _parent.failed(error);
        }
        if (_context.observers.texts)
            _context.places.pop_back();
    }

    // The nested list has closed.
    template <typename Items> void listDone(Items &&items, std::optional<JsonFormatError> &&error)
    {
        _fields._list = std::forward<Items>(items);
        _fields._listError = std::move(error);
    }

private:
    static constexpr int listIndex = JsonForm::listIndex<T>;

    const Value *keyValue() const
    {
        const int index = Fields<T>::indexOf(_keep->key);
        return index < 0 ? nullptr : &_fields._values[std::size_t(index)];
    }

    // Whether the record may still be kept, from what has been read so far.
    bool mayKeep() const
    {
        if (!_keep)
            return _build;
        switch (_keep->mode) {
        case Keep::Mode::All:
        case Keep::Mode::Textless:
            return true;
        case Keep::Mode::Where:
            if (_keep->eager)
                return true;
            const Value *value = keyValue();
            return !value || value->kind != Value::Kind::Integer || value->integer == _keep->value;
        }
        return true;
    }

    bool keptInTheEnd() const
    {
        if (!_keep)
            return _build;
        if (_keep->mode != Keep::Mode::Where)
            return true;
        const Value *value = keyValue();
        return value && value->kind == Value::Kind::Integer && value->integer == _keep->value;
    }

    Context &_context;
    ListFrame<T> &_parent;
    Fields<T> _fields;
    bool _build = true; // kept, if no Keep decides
    bool _texts = true; // texts made for what is kept
    bool _listBuilt = true;
    const Keep *_keep = nullptr;
    int _current = -1;
    using Children =
        std::conditional_t<hasList, ListFrame<std::conditional_t<hasList, Element, T>>, Frame>;
    std::unique_ptr<Children> _children;
};

// Reads an array of T records: the top-level array, or the list that one key
// of a record holds.
template <typename T> class ListFrame final : public Frame {
public:
    // The top-level array, whose records are taken once the text is read.
    ListFrame(Context &context, std::string_view name) : _name(name), _record(context, *this) {}
    // The list that one key of `owner` holds; handed to it when it closes.
    template <typename Owner>
    ListFrame(Context &context, std::string_view name, Owner *owner) : ListFrame(context, name)
    {
        _done = [owner](ListFrame &list) {
            owner->listDone(std::move(list._items), std::move(list._error));
        };
    }

    // `build`: the records are kept; `texts`: with their texts.
    void start(bool build, bool texts, const Keep *keep)
    {
        _items.clear();
        // The lists at one place are mostly as long as each other: room for as many
        // records as the last one had, up to a few, spares growing each list step by step.
        if (build)
            _items.reserve(std::min(_lastSize, maxReserved));
        _error.reset();
        _index = 0;
        _build = build;
        _texts = texts;
        _keep = keep;
    }

    Frame *beginObject() override
    {
        if (_error)
            return nullptr; // the list has failed; the rest is only parsed
        _record.start(_build, _texts, _keep, _index);
        return &_record;
    }

    Frame *beginArray() override
    {
        fail("expected an object, found an array");
        return nullptr;
    }

    void scalar(const Value &value) override
    {
        fail("expected an object, found " + value.describe());
    }

    void end() override
    {
        _lastSize = _items.size();
        if (_done)
            _done(*this);
    }

    void element(T &&record, bool kept)
    {
        if (kept) {
            if (_each)
                _each(std::move(record));
            else
                _items.append(std::move(record));
        }
        ++_index;
    }

    // Each record kept goes to `each` as soon as it is read, instead of into the list.
    void handEach(std::function<void(T &&)> each) { _each = std::move(each); }

    void failed(const JsonFormatError &error)
    {
        if (!_error)
            _error = error.within(segment());
        ++_index;
    }

    // The records kept, or the first error; once the list has closed.
    QList<T> take()
    {
        if (_error)
            throw *_error;
        return std::move(_items);
    }

private:
    void fail(std::string reason) { failed(JsonFormatError(std::move(reason))); }

    std::string segment() const { return std::string(_name) + '[' + std::to_string(_index) + ']'; }

    static constexpr qsizetype maxReserved = 16;

    std::string_view _name;
    RecordFrame<T> _record;
    std::function<void(ListFrame &)> _done;
    std::function<void(T &&)> _each;
    QList<T> _items;
    qsizetype _lastSize = 0;
    std::optional<JsonFormatError> _error;
    std::size_t _index = 0;
    bool _build = true;
    bool _texts = true;
    const Keep *_keep = nullptr;
};

// The top-level value, which must be an array of T records.
template <typename T> class DocumentFrame final : public Frame {
public:
    // `each`, if set, takes each record kept as soon as it is read.
    DocumentFrame(Context &context, const Keep &keep, std::function<void(T &&)> each = {})
        : _keep(keep), _list(context, std::string_view())
    {
        if (each)
            _list.handEach(std::move(each));
    }

    Frame *beginArray() override
    {
        _list.start(true, _keep.mode != Keep::Mode::Textless, &_keep);
        _isArray = true;
        return &_list;
    }
    Frame *beginObject() override
    {
        _error = JsonFormatError("expected an array, found an object");
        return nullptr;
    }
    void scalar(const Value &value) override
    {
        _error = JsonFormatError("expected an array, found " + value.describe());
    }
    void end() override {}

    QList<T> result()
    {
        if (_error)
            throw *_error;
        Q_ASSERT(_isArray);
        return _list.take();
    }

private:
    Keep _keep;
    ListFrame<T> _list;
    std::optional<JsonFormatError> _error;
    bool _isArray = false;
};

// Every repeated key of a JSON text, in text order; nothing when the text is not JSON.
std::vector<DuplicateKey> duplicateKeys(std::string_view text);

namespace Detail {

template <typename T>
QList<T> read(std::string_view text, Keep keep, Observers observers,
              const std::function<void(T &&)> &each)
{
    Context context;
    context.observers = observers;
    DocumentFrame<T> document(context, keep, each);
    run(text, document, context);
    if (context.redo && keep.mode == Keep::Mode::Where && !keep.eager) {
        keep.eager = true;
        return read<T>(text, keep, observers, each);
    }
    return document.result();
}

template <typename T>
QList<T> read(Source &text, Keep keep, Observers observers, const std::function<void(T &&)> &each)
{
    Context context;
    context.observers = observers;
    DocumentFrame<T> document(context, keep, each);
    if (!run(text, document, context))
        return read<T>(std::string_view(readAll(text)), keep, observers, each);
    if (context.redo && keep.mode == Keep::Mode::Where && !keep.eager) {
        keep.eager = true;
        return read<T>(text, keep, observers, each);
    }
    return document.result();
}

} // namespace Detail

// The records of a JSON text that holds one array of T objects, those that
// `keep` accepts, in array order. Throws JsonFormatError: the text is not JSON,
// or the first violation, with its path ("[3].questions[2].duration").
// `observers` see the read (again when the read starts over).
template <typename T>
QList<T> decode(std::string_view text, Keep keep = Keep::all(), Observers observers = {})
{
    return Detail::read<T>(text, keep, observers, {});
}

// The same for a text read in pieces, so that only the records kept are held.
// It is read again from its start when a record has to be made again, and read
// again whole when it is not JSON, for the error that the whole text gives.
template <typename T>
QList<T> decode(Source &text, Keep keep = Keep::all(), Observers observers = {})
{
    return Detail::read<T>(text, keep, observers, {});
}

// The same, handing each record kept to `each` as soon as it is read, so that only one
// is held at a time: for a read that sums the records up. Those before the first
// violation have been handed over by the time it throws. A filtered read makes every
// record in full, so that none is handed over twice.
template <typename T>
void forEach(Source &text, const std::function<void(T &&)> &each, Keep keep = Keep::all(),
             Observers observers = {})
{
    keep.eager = true;
    Detail::read<T>(text, keep, observers, each);
}

} // namespace JsonStream
