#include "importer/data_file_text.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace DataFileText {

namespace {

class Writer;
void write(Writer &out, const Option &option);
void write(Writer &out, const Question &question);

// Writes through a pointer into a buffer grown ahead of each piece: a
// QByteArray appended to a byte at a time costs several times as much.
class Writer {
public:
    explicit Writer(qsizetype expected) { grow(expected); }

    void raw(std::string_view text)
    {
        room(qsizetype(text.size()));
        _at = std::copy(text.begin(), text.end(), _at);
    }

    // An object's braces; the members between them are written by field().
    void open()
    {
        raw("{");
        _firstMember = true;
    }
    void close() { raw("}"); }

    void field(std::string_view name, qint64 value)
    {
        key(name);
        integer(value);
    }
    void field(std::string_view name, bool value)
    {
        key(name);
        raw(value ? "true" : "false");
    }
    void field(std::string_view name, const QString &value)
    {
        key(name);
        string(value);
    }
    // A list of records, each written by the write() for its type.
    template <typename T> void field(std::string_view name, const QList<T> &records)
    {
        key(name);
        raw("[");
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (i > 0)
                raw(",");
            write(*this, records.at(i));
        }
        raw("]");
        _firstMember = false; // the records' own members reset it
    }

    void integer(qint64 value)
    {
        constexpr qsizetype digits = 20; // and the sign
        room(digits);
        _at = std::to_chars(_at, _at + digits, value).ptr;
    }

    // As boost::json escapes: '"', '\\', and the control characters, those with
    // a short form by it, the others as \u00xx; all else as UTF-8.
    void string(const QString &text)
    {
        // Written as ASCII in one pass; taken back and written from its UTF-8
        // at the first unit that is not ASCII.
        room(text.size() * 6 + 2);
        char *const start = _at; // stays: escaped() finds room enough
        if (!escaped(QStringView(text).utf16(), text.size())) {
            _at = start;
            const QByteArray utf8 = text.toUtf8();
            escaped(utf8.constData(), utf8.size());
        }
    }

    QByteArray take()
    {
        _text.resize(_at - _text.constData());
        return std::move(_text);
    }

private:
    void room(qsizetype bytes)
    {
        if (_end - _at < bytes)
            grow(bytes);
    }

    void grow(qsizetype bytes)
    {
        const qsizetype used = _at ? _at - _text.constData() : 0;
        _text.resize(std::max(used + bytes, _text.size() * 2));
        _at = _text.data() + used;
        _end = _text.data() + _text.size();
    }

    // Quoted. Units below 0x80 are ASCII as UTF-16 and as UTF-8 alike; UTF-16
    // units above are not written: false at the first.
    template <typename Unit> bool escaped(const Unit *units, qsizetype size)
    {
        static constexpr char hex[] = "0123456789abcdef";
        room(size * 6 + 2); // each unit at most "\u00xx"
        *_at++ = '"';
        for (qsizetype i = 0; i < size; ++i) {
            const auto c = static_cast<std::make_unsigned_t<Unit>>(units[i]);
            if (c >= 0x20 && c != '"' && c != '\\') {
                if constexpr (sizeof(Unit) > 1)
                    if (c >= 0x80)
                        return false;
                *_at++ = char(c);
                continue;
            }
            *_at++ = '\\';
            switch (c) {
            case '"':
            case '\\':
                *_at++ = char(c);
                break;
            case '\b':
                *_at++ = 'b';
                break;
            case '\t':
                *_at++ = 't';
                break;
            case '\n':
                *_at++ = 'n';
                break;
            case '\f':
                *_at++ = 'f';
                break;
            case '\r':
                *_at++ = 'r';
                break;
            default:
                *_at++ = 'u';
                *_at++ = '0';
                *_at++ = '0';
                *_at++ = hex[c >> 4];
                *_at++ = hex[c & 15];
            }
        }
        *_at++ = '"';
        return true;
    }

    // The name of an object's member, after a comma unless it is the first.
    void key(std::string_view name)
    {
        room(qsizetype(name.size()) + 4);
        if (!_firstMember)
            *_at++ = ',';
        _firstMember = false;
        *_at++ = '"';
        _at = std::copy(name.begin(), name.end(), _at);
        *_at++ = '"';
        *_at++ = ':';
    }

    QByteArray _text;
    bool _firstMember = true;
    char *_at = nullptr;
    char *_end = nullptr;
};

// Records are written with their members in the order the data library gives them, the
// optional ones only where toJson() writes them, so that the bytes are those of
// boost::json::serialize over each record's toJson().
void write(Writer &out, const Category &category)
{
    out.open();
    out.field("id", category.id);
    out.field("name", category.name);
    out.field("imagePath", category.imagePath);
    out.close();
}

void write(Writer &out, const Option &option)
{
    out.open();
    out.field("text", option.text);
    out.field("isCorrect", option.isCorrect);
    if (!option.explanation.isEmpty())
        out.field("explanation", option.explanation);
    if (!option.imagePath.isEmpty())
        out.field("imagePath", option.imagePath);
    out.close();
}

void write(Writer &out, const Question &question)
{
    out.open();
    out.field("text", question.text);
    out.field("test", question.picture);
    out.field("duration", question.duration);
    out.field("shuffleOptions", question.shuffleOptions);
    out.field("options", question.options);
    if (question.multipleAnswers)
        out.field("multipleAnswers", true);
    if (!question.explanation.isEmpty())
        out.field("explanation", question.explanation);
    out.close();
}

void write(Writer &out, const Quiz &quiz)
{
    out.open();
    out.field("id", quiz.id);
    out.field("title", quiz.title);
    out.field("description", quiz.description);
    out.field("shuffleQuestions", quiz.shuffleQuestions);
    out.field("imagePath", quiz.imagePath);
    out.field("categoryId", quiz.categoryId);
    out.field("questions", quiz.questions);
    if (quiz.passPercent != Quiz::defaultPassPercent)
        out.field("passPercent", quiz.passPercent);
    out.close();
}

template <typename T> QByteArray lines(const QList<T> &records, qsizetype expectedBytes)
{
    Writer out(expectedBytes);
    out.raw("[");
    for (qsizetype i = 0; i < records.size(); ++i) {
        out.raw(i == 0 ? "\n" : ",\n");
        write(out, records.at(i));
    }
    out.raw("\n]\n");
    return out.take();
}

} // namespace

QByteArray categories(const QList<Category> &categories)
{
    return lines(categories, categories.size() * 64 + 8);
}

QByteArray quizzes(const QList<Quiz> &quizzes)
{
    // The keys and their punctuation, and the texts as ASCII: most of the
    // file, so that the buffer seldom grows.
    qsizetype bytes = 8;
    for (const Quiz &quiz : quizzes) {
        bytes += 160 + quiz.title.size() + quiz.description.size() + quiz.imagePath.size();
        for (const Question &question : quiz.questions) {
            bytes +=
                96 + question.text.size() + question.picture.size() + question.explanation.size();
            for (const Option &option : question.options)
                bytes +=
                    48 + option.text.size() + option.explanation.size() + option.imagePath.size();
        }
    }
    return lines(quizzes, bytes + bytes / 8);
}

} // namespace DataFileText
