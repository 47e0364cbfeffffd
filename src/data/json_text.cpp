/*
 * Writes JSON through a cursor into a buffer made large enough before each piece, so single bytes
 * need no check. A string is tried as UTF-16 first and written over from its UTF-8 when that pass
 * gives up; take() finally cuts the buffer to the bytes written.
 */
#include "data/json_text.h"

#include <algorithm>
#include <type_traits>

void JsonText::string(const QString &text)
{
    // Written as ASCII in one pass; taken back and written from its UTF-8 at the
    // first unit that is not ASCII.
    room(text.size() * 6 + 2);
    char *const start = _at; // stays: escaped() finds room enough
    if (!escaped(QStringView(text).utf16(), text.size())) {
        _at = start;
        const QByteArray utf8 = text.toUtf8();
        escaped(utf8.constData(), utf8.size());
    }
}

QByteArray JsonText::take()
{
    _text.resize(_at - _text.constData());
    return std::move(_text);
}

void JsonText::grow(qsizetype bytes)
{
    // Counted as an offset, since resize() may move the bytes and leave _at dangling. At the first
    // call _at is null and nothing is used.
    const qsizetype used = _at ? _at - _text.constData() : 0;
    _text.resize(std::max(used + bytes, _text.size() * 2));
    _at = _text.data() + used;
    _end = _text.data() + _text.size();
}

template <typename Unit> bool JsonText::escaped(const Unit *units, qsizetype size)
{
    static constexpr char hex[] = "0123456789abcdef";
    room(size * 6 + 2); // each unit at most "\u00xx"
    *_at++ = '"';
    for (qsizetype i = 0; i < size; ++i) {
        // Unsigned, or UTF-8 bytes from 0x80 up would be negative where char is signed and pass
        // for control characters.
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
