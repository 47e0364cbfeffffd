#include "importer/data_file_text.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace DataFileText {

namespace {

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

    void key(std::string_view name)
    {
        room(qsizetype(name.size()) + 3);
        *_at++ = '"';
        _at = std::copy(name.begin(), name.end(), _at);
        *_at++ = '"';
        *_at++ = ':';
    }

    void integer(qint64 value)
    {
        constexpr qsizetype digits = 20; // and the sign
        room(digits);
        _at = std::to_chars(_at, _at + digits, value).ptr;
    }

    void boolean(bool value) { raw(value ? "true" : "false"); }

    // As boost::json escapes: '"', '\\', and the control characters, those with
    // a short form by it, the others as \u00xx; all else as UTF-8.
    void string(const QString &text)
    {
        const char16_t *units = QStringView(text).utf16();
        const qsizetype size = text.size();
        bool ascii = true;
        for (qsizetype i = 0; i < size && ascii; ++i)
            ascii = units[i] < 0x80;
        if (ascii) {
            escaped(units, size);
        } else {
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

    // Quoted. Units below 0x80 are ASCII as UTF-16 and as UTF-8 alike.
    template <typename Unit> void escaped(const Unit *units, qsizetype size)
    {
        static constexpr char hex[] = "0123456789abcdef";
        room(size * 6 + 2); // each unit at most "\u00xx"
        *_at++ = '"';
        for (qsizetype i = 0; i < size; ++i) {
            const auto c = static_cast<std::make_unsigned_t<Unit>>(units[i]);
            if (c >= 0x20 && c != '"' && c != '\\') {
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
    }

    QByteArray _text;
    char *_at = nullptr;
    char *_end = nullptr;
};

void write(Writer &out, const Category &category)
{
    out.raw("{");
    out.key("id");
    out.integer(category.id);
    out.raw(",");
    out.key("name");
    out.string(category.name);
    out.raw(",");
    out.key("imagePath");
    out.string(category.imagePath);
    out.raw("}");
}

void write(Writer &out, const Option &option)
{
    out.raw("{");
    out.key("text");
    out.string(option.text);
    out.raw(",");
    out.key("isCorrect");
    out.boolean(option.isCorrect);
    out.raw("}");
}

void write(Writer &out, const Question &question)
{
    out.raw("{");
    out.key("text");
    out.string(question.text);
    out.raw(",");
    out.key("test");
    out.string(question.picture);
    out.raw(",");
    out.key("duration");
    out.integer(question.duration);
    out.raw(",");
    out.key("shuffleOptions");
    out.boolean(question.shuffleOptions);
    out.raw(",");
    out.key("options");
    out.raw("[");
    for (qsizetype i = 0; i < question.options.size(); ++i) {
        if (i > 0)
            out.raw(",");
        write(out, question.options.at(i));
    }
    out.raw("]}");
}

void write(Writer &out, const Quiz &quiz)
{
    out.raw("{");
    out.key("id");
    out.integer(quiz.id);
    out.raw(",");
    out.key("title");
    out.string(quiz.title);
    out.raw(",");
    out.key("description");
    out.string(quiz.description);
    out.raw(",");
    out.key("shuffleQuestions");
    out.boolean(quiz.shuffleQuestions);
    out.raw(",");
    out.key("imagePath");
    out.string(quiz.imagePath);
    out.raw(",");
    out.key("categoryId");
    out.integer(quiz.categoryId);
    out.raw(",");
    out.key("questions");
    out.raw("[");
    for (qsizetype i = 0; i < quiz.questions.size(); ++i) {
        if (i > 0)
            out.raw(",");
        write(out, quiz.questions.at(i));
    }
    out.raw("]}");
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
    qsizetype questions = 0;
    for (const Quiz &quiz : quizzes)
        questions += quiz.questions.size();
    return lines(quizzes, (quizzes.size() + questions) * 256 + 8);
}

} // namespace DataFileText
