#include "data/json_stream.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace JsonStream {

namespace {

std::string numberText(double number)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    std::string text(buffer, result.ptr);
    // Show a whole double as a fraction so that it reads as what it is: 30.0.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return c == '-' || (c >= '0' && c <= '9'); }))
        text += ".0";
    return text;
}

std::string stringText(std::string_view text)
{
    constexpr std::size_t shown = 40;
    if (text.size() <= shown)
        return "the string \"" + std::string(text) + '"';
    // Cut on a character boundary: UTF-8 continuation bytes are 10xxxxxx.
    std::size_t cut = shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return "the string \"" + std::string(text.substr(0, cut)) + "...\"";
}

} // namespace

boost::json::parse_options parseOptions()
{
    boost::json::parse_options options;
    options.max_depth = maxDepth;
    return options;
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (text.substr(0, mark.size()) == mark)
        text.remove_prefix(mark.size());
    return text;
}

JsonFormatError notJson(std::string_view text, std::size_t offset,
                        const boost::json::error_code &error)
{
    offset = std::min(offset, text.size());
    const auto consumed = text.substr(0, offset);
    const auto line = std::count(consumed.begin(), consumed.end(), '\n') + 1;
    const auto lineStart = consumed.rfind('\n');
    const auto column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return JsonFormatError("not valid JSON: " + error.message() + " at line " +
                           std::to_string(line) + ", column " + std::to_string(column));
}

std::string Value::describe() const
{
    switch (kind) {
    case Kind::Absent:
    case Kind::Null:
        return "null";
    case Kind::Boolean:
        return boolean ? "true" : "false";
    case Kind::Integer:
        return std::to_string(integer);
    case Kind::OutOfRange:
        return std::string(text);
    case Kind::Number:
        return numberText(number);
    case Kind::String:
        return stringText(text);
    case Kind::Array:
        return "an array";
    case Kind::Object:
        return "an object";
    }
    return "an unknown value";
}

namespace {

// Follows the path to every value and notes the keys that an object repeats.
class DuplicateFinder {
public:
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);

    std::vector<DuplicateKey> found;

    // The keys are looked at where they lie in the text handed to the parser, between
    // `begin` and `end`, as long as it stays there; see textGoes().
    void setText(const char *begin, const char *end)
    {
        _begin = begin;
        _end = end;
    }
    // The text handed to the parser so far is overwritten next: the keys of the open
    // objects that lie in it are copied.
    void textGoes()
    {
        for (std::size_t i = 0; i < _depth; ++i)
            _open[i].own();
    }

    bool on_document_begin(boost::json::error_code &) { return true; }
    bool on_document_end(boost::json::error_code &) { return true; }
    bool on_array_begin(boost::json::error_code &) { return open(true); }
    bool on_array_end(std::size_t, boost::json::error_code &) { return close(); }
    bool on_object_begin(boost::json::error_code &) { return open(false); }
    bool on_object_end(std::size_t, boost::json::error_code &) { return close(); }
    bool on_string_part(boost::json::string_view, std::size_t, boost::json::error_code &)
    {
        return true;
    }
    bool on_string(boost::json::string_view, std::size_t, boost::json::error_code &)
    {
        return valueDone();
    }
    bool on_key_part(boost::json::string_view part, std::size_t, boost::json::error_code &)
    {
        _key.append(part.data(), part.size());
        return true;
    }
    bool on_key(boost::json::string_view last, std::size_t, boost::json::error_code &)
    {
        const char *data = last.data();
        std::size_t size = last.size();
        if (!_key.empty()) {
            _key.append(data, size);
            data = _key.data();
            size = _key.size();
        }
        Container &object = _open[_depth - 1];
        if (!object.addKey(data, size))
            found.push_back({path() + segment({data, size}), std::string(data, size)});
        // A key cut by the end of a piece, or unescaped by the parser, lies elsewhere.
        if (data < _begin || data + size > _end)
            object.own();
        _key.clear();
        return true;
    }
    bool on_number_part(boost::json::string_view, boost::json::error_code &) { return true; }
    bool on_int64(std::int64_t, boost::json::string_view, boost::json::error_code &)
    {
        return valueDone();
    }
    bool on_uint64(std::uint64_t, boost::json::string_view, boost::json::error_code &)
    {
        return valueDone();
    }
    bool on_double(double, boost::json::string_view, boost::json::error_code &)
    {
        return valueDone();
    }
    bool on_bool(bool, boost::json::error_code &) { return valueDone(); }
    bool on_null(boost::json::error_code &) { return valueDone(); }
    bool on_comment_part(boost::json::string_view, boost::json::error_code &) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code &) { return true; }

    // A value other than an array, object or string ends.
    bool valueDone()
    {
        if (_depth > 0 && _open[_depth - 1].array)
            ++_open[_depth - 1].index;
        return true;
    }

private:
    // The open arrays and objects stay allocated once closed, and are reused for the
    // next ones at their depth: a bank opens hundreds of thousands of them.
    struct Container {
        static constexpr std::size_t fewest = 16;

        bool array = false;
        std::size_t index = 0; // of the element being read, in an array
        std::string_view key;  // of the value being read, in an object
        // The keys met so far: a few in a list, searched in turn, more in a set. The list
        // is the first `few` of each array, pointer and size apart, which keeps the search
        // to plain loads.
        std::array<const char *, fewest> fewData{};
        std::array<std::size_t, fewest> fewSize{};
        std::size_t few = 0;
        std::uint64_t seen = 0; // a bit for each of the few keys, by keyBit()
        // Copies of the few keys, each at the index of its key, once they must outlive
        // where they lay.
        std::vector<std::string> owned;
        std::unordered_set<std::string> manyKeys;

        // One of 64 bits for a key: a key whose bit is not yet set is new to the object.
        static std::uint64_t keyBit(const char *data, std::size_t size)
        {
            if (size == 0)
                return 1;
            const auto byte = [data](std::size_t i) {
                return std::uint64_t(static_cast<unsigned char>(data[i]));
            };
            const std::uint64_t packed = (std::uint64_t(size) << 24) | (byte(0) << 16) |
                                         (byte(size / 2) << 8) | byte(size - 1);
            return std::uint64_t{1} << ((packed * 0x9E3779B97F4A7C15U) >> 58);
        }

        // False when the key was met before in this object; `key` is it from now on.
        bool addKey(const char *data, std::size_t size)
        {
            if (manyKeys.empty()) {
                const std::uint64_t bit = keyBit(data, size);
                if (seen & bit)
                    for (std::size_t i = 0; i < few; ++i)
                        if (fewSize[i] == size && std::memcmp(fewData[i], data, size) == 0) {
                            key = {fewData[i], size};
                            return false;
                        }
                if (few < fewest) {
                    fewData[few] = data;
                    fewSize[few] = size;
                    ++few;
                    seen |= bit;
                    key = {data, size};
                    return true;
                }
                for (std::size_t i = 0; i < few; ++i)
                    manyKeys.emplace(fewData[i], fewSize[i]);
                few = 0;
            }
            // The set's strings stay where they are as it grows.
            const auto [at, added] = manyKeys.emplace(data, size);
            key = *at;
            return added;
        }

        // Copies the few keys that do not lie in `owned` yet.
        void own()
        {
            if (owned.size() < fewest) {
                // All the room at once: the list points into these strings.
                owned.reserve(fewest);
                owned.resize(fewest);
            }
            for (std::size_t i = 0; i < few; ++i) {
                const char *was = fewData[i];
                if (was == owned[i].data())
                    continue;
                owned[i].assign(was, fewSize[i]);
                fewData[i] = owned[i].data();
                if (key.data() == was && key.size() == fewSize[i])
                    key = owned[i];
            }
        }
    };

    // Growing the list of containers moves them, the keys they own staying where they are.
    static_assert(std::is_nothrow_move_constructible_v<Container>);

    bool open(bool array)
    {
        if (_depth == _open.size())
            _open.emplace_back();
        Container &opened = _open[_depth++];
        opened.array = array;
        opened.index = 0;
        opened.key = {};
        opened.few = 0;
        opened.seen = 0;
        // A set that grew large is dropped: clearing it would sweep all its buckets
        // again for every small object opened here after it.
        if (!opened.manyKeys.empty())
            opened.manyKeys = {};
        return true;
    }
    bool close()
    {
        --_depth;
        return valueDone();
    }

    std::string segment(std::string_view key) const
    {
        std::string text(_depth > 1 ? "." : "");
        text += key;
        return text;
    }

    // The path of the innermost open object or array.
    std::string path() const
    {
        std::string text;
        for (std::size_t i = 0; i + 1 < _depth; ++i) {
            if (_open[i].array) {
                text += '[' + std::to_string(_open[i].index) + ']';
            } else {
                if (i > 0)
                    text += '.';
                text += _open[i].key;
            }
        }
        return text;
    }

    std::vector<Container> _open; // the first _depth are open
    std::size_t _depth = 0;
    std::string _key;
    const char *_begin = nullptr;
    const char *_end = nullptr;
};

// Hands the parser's events to the frame of the innermost open array or object.
// Content that no frame reads (keys the records do not name, the rest of a list
// that has failed) is only counted through, so that its end is found. A finder
// of repeated keys, if any, sees every event too.
class Handler {
public:
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);

    Handler(Frame &document, DuplicateFinder *finder) : _finder(finder)
    {
        _stack.push_back(&document);
    }

    bool on_document_begin(boost::json::error_code &) { return true; }
    bool on_document_end(boost::json::error_code &) { return true; }

    bool on_array_begin(boost::json::error_code &error)
    {
        if (_finder)
            _finder->on_array_begin(error);
        return begin(&Frame::beginArray);
    }
    bool on_array_end(std::size_t size, boost::json::error_code &error)
    {
        if (_finder)
            _finder->on_array_end(size, error);
        return end();
    }
    bool on_object_begin(boost::json::error_code &error)
    {
        if (_finder)
            _finder->on_object_begin(error);
        return begin(&Frame::beginObject);
    }
    bool on_object_end(std::size_t size, boost::json::error_code &error)
    {
        if (_finder)
            _finder->on_object_end(size, error);
        return end();
    }

    bool on_string_part(boost::json::string_view part, std::size_t, boost::json::error_code &)
    {
        if (!_skipped)
            _text.append(part.data(), part.size());
        return true;
    }
    bool on_string(boost::json::string_view last, std::size_t size, boost::json::error_code &error)
    {
        if (_finder)
            _finder->on_string(last, size, error);
        if (_skipped)
            return true;
        Value value;
        value.kind = Value::Kind::String;
        value.text = joined(last);
        _stack.back()->scalar(value);
        _text.clear();
        return true;
    }
    bool on_key_part(boost::json::string_view part, std::size_t size,
                     boost::json::error_code &error)
    {
        if (_finder)
            _finder->on_key_part(part, size, error);
        if (!_skipped)
            _text.append(part.data(), part.size());
        return true;
    }
    bool on_key(boost::json::string_view last, std::size_t size, boost::json::error_code &error)
    {
        if (_finder)
            _finder->on_key(last, size, error);
        if (_skipped)
            return true;
        _stack.back()->key(joined(last));
        _text.clear();
        return true;
    }

    bool on_number_part(boost::json::string_view part, boost::json::error_code &)
    {
        if (!_skipped)
            _number.append(part.data(), part.size());
        return true;
    }
    bool on_int64(std::int64_t number, boost::json::string_view, boost::json::error_code &)
    {
        if (_finder)
            _finder->valueDone();
        Value value;
        value.kind = Value::Kind::Integer;
        value.integer = number;
        return scalar(value);
    }
    bool on_uint64(std::uint64_t, boost::json::string_view last, boost::json::error_code &)
    {
        if (_finder)
            _finder->valueDone();
        return outOfRange(numberText(last));
    }
    bool on_double(double number, boost::json::string_view last, boost::json::error_code &)
    {
        if (_finder)
            _finder->valueDone();
        // The parser hands an integer literal beyond 64 bits over as a double:
        // keep its text, which says what was written.
        const bool split = !_number.empty();
        const std::string_view written = numberText(last);
        if (written.find_first_of(".eE") == std::string_view::npos)
            return outOfRange(written);
        // A number cut by the pieces of a text is worked out by the parser piece by piece,
        // which can end a long one a digit away from the same number read at once: read its
        // whole text again, as a read of the whole text does.
        if (split) {
            boost::json::error_code again;
            const boost::json::value whole =
                boost::json::parse(boost::json::string_view(written.data(), written.size()), again);
            if (!again && whole.is_double())
                number = whole.get_double();
        }
        Value value;
        value.kind = Value::Kind::Number;
        value.number = number;
        return scalar(value);
    }
    bool on_bool(bool boolean, boost::json::error_code &)
    {
        if (_finder)
            _finder->valueDone();
        Value value;
        value.kind = Value::Kind::Boolean;
        value.boolean = boolean;
        return scalar(value);
    }
    bool on_null(boost::json::error_code &)
    {
        if (_finder)
            _finder->valueDone();
        Value value;
        value.kind = Value::Kind::Null;
        return scalar(value);
    }
    bool on_comment_part(boost::json::string_view, boost::json::error_code &) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code &) { return true; }

    // The text handed to the parser so far is overwritten next.
    void textGoes()
    {
        for (Frame *frame : _stack)
            frame->textGoes();
    }

private:
    bool begin(Frame *(Frame::*open)())
    {
        if (_skipped) {
            ++_skipped;
            return true;
        }
        if (Frame *inner = (_stack.back()->*open)())
            _stack.push_back(inner);
        else
            _skipped = 1;
        return true;
    }

    bool end()
    {
        if (_skipped) {
            --_skipped;
            return true;
        }
        Frame *closing = _stack.back();
        _stack.pop_back();
        closing->end();
        return true;
    }

    bool scalar(const Value &value)
    {
        _number.clear();
        if (!_skipped)
            _stack.back()->scalar(value);
        return true;
    }

    bool outOfRange(std::string_view written)
    {
        if (_skipped) {
            _number.clear();
            return true;
        }
        Value value;
        value.kind = Value::Kind::OutOfRange;
        value.text = written;
        _stack.back()->scalar(value);
        _number.clear();
        return true;
    }

    std::string_view numberText(boost::json::string_view last)
    {
        if (_number.empty())
            return {last.data(), last.size()};
        _number.append(last.data(), last.size());
        return _number;
    }

    std::string_view joined(boost::json::string_view last)
    {
        if (_text.empty())
            return {last.data(), last.size()};
        _text.append(last.data(), last.size());
        return _text;
    }

    DuplicateFinder *_finder;
    std::vector<Frame *> _stack;
    std::size_t _skipped = 0; // depth inside content that no frame reads
    std::string _text;        // a string or key that came in parts
    std::string _number;      // a number that came in parts
};

} // namespace

std::vector<DuplicateKey> duplicateKeys(std::string_view text)
{
    const std::string_view json = withoutByteOrderMark(text);
    boost::json::basic_parser<DuplicateFinder> parser(parseOptions());
    parser.handler().setText(json.data(), json.data() + json.size());
    boost::json::error_code error;
    const std::size_t consumed = parser.write_some(false, json.data(), json.size(), error);
    if (error || consumed < json.size())
        return {};
    return std::move(parser.handler().found);
}

void run(std::string_view text, Frame &document, Context &context)
{
    const std::string_view json = withoutByteOrderMark(text);
    context.begin = json.data();
    context.end = json.data() + json.size();
    std::optional<DuplicateFinder> finder;
    if (context.observers.duplicates) {
        finder.emplace();
        finder->setText(json.data(), json.data() + json.size());
    }
    boost::json::basic_parser<Handler> parser(parseOptions(), document,
                                              finder ? &*finder : nullptr);
    boost::json::error_code error;
    const std::size_t consumed = parser.write_some(false, json.data(), json.size(), error);
    if (!error && consumed < json.size())
        error = boost::json::error::extra_data;
    if (error)
        throw notJson(json, consumed, error);
    if (finder)
        *context.observers.duplicates = std::move(finder->found);
}

// How much of a text read in pieces is read at a time. Small enough to come
// from the heap's free lists on every read, unlike a buffer of the file's size,
// which costs fresh pages each time.
constexpr std::size_t pieceSize = std::size_t{64} * 1024;

bool run(Source &text, Frame &document, Context &context)
{
    const auto buffer = std::make_unique<char[]>(pieceSize);
    context.begin = context.end = nullptr;
    text.rewind();

    std::optional<DuplicateFinder> finder;
    if (context.observers.duplicates) {
        finder.emplace();
        finder->setText(buffer.get(), buffer.get() + pieceSize);
    }
    boost::json::basic_parser<Handler> parser(parseOptions(), document,
                                              finder ? &*finder : nullptr);
    boost::json::error_code error;
    // The first piece holds a whole byte-order mark, when the text starts with one.
    constexpr std::size_t markSize = 3;
    std::size_t size = 0;
    for (std::size_t got = 1; got > 0 && size < markSize;) {
        got = text.read(buffer.get() + size, pieceSize - size);
        size += got;
    }
    std::string_view piece = withoutByteOrderMark({buffer.get(), size});
    while (true) {
        context.begin = piece.data();
        context.end = piece.data() + piece.size();
        const std::size_t consumed = parser.write_some(true, piece.data(), piece.size(), error);
        if (error || consumed < piece.size())
            return false;
        if (finder)
            finder->textGoes();
        parser.handler().textGoes();
        context.begin = context.end = nullptr;
        const std::size_t got = text.read(buffer.get(), pieceSize);
        if (got == 0)
            break;
        piece = {buffer.get(), got};
    }
    parser.write_some(false, nullptr, 0, error);
    if (error)
        return false;
    if (finder)
        *context.observers.duplicates = std::move(finder->found);
    return true;
}

std::string readAll(Source &text)
{
    std::string whole;
    text.rewind();
    while (true) {
        const std::size_t had = whole.size();
        whole.resize(had + pieceSize);
        whole.resize(had + text.read(whole.data() + had, pieceSize));
        if (whole.size() == had)
            return whole;
    }
}

} // namespace JsonStream
