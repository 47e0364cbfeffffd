/*
 * Tells text from binary data, picks an encoding by the byte-order mark, decodes, and finds where
 * bad UTF-8 stands. The encoding from encodingOf is what decoded takes, and it also lets notText
 * pass UTF-16 before the control byte check. An offset from firstBadUtf8, unless it is -1, can go
 * to placeOf for a line and column. The functions share no state.
 */
#include "importer/bank_bytes.h"

#include <QStringDecoder>

#include <array>
#include <string_view>

namespace BankBytes {

Encoding encodingOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return Encoding::Utf16LittleEndian;
    if (bytes.startsWith("\xFE\xFF"))
        return Encoding::Utf16BigEndian;
    return Encoding::Utf8;
}

QString decoded(const QByteArray &bytes, Encoding encoding, bool *hadErrors)
{
    // Stateless because all the bytes come in one call: a sequence cut off at the end is an error,
    // not kept for a next call.
    QStringDecoder decoder(encoding == Encoding::Utf16LittleEndian ? QStringDecoder::Utf16LE
                           : encoding == Encoding::Utf16BigEndian  ? QStringDecoder::Utf16BE
                                                                   : QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    *hadErrors = decoder.hasError();
    if (encoding == Encoding::Utf8)
        return text;
    // This Qt keeps a lone half of a surrogate pair as it was: such a text has no UTF-8 form,
    // and would read back from the quiz file as something else. It becomes U+FFFD.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        // A high half followed by a low one is stepped over whole: D83D DE00 stays, while DE00
        // D83D becomes two U+FFFD.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (unit.isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
            *hadErrors = true;
        }
    }
    return text;
}

// Gives the offset of the lead byte of the first bad sequence, even where a later byte of it is at
// fault, or -1 when there is none.
qsizetype firstBadUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        qsizetype length = 0;
        char32_t least = 0;
        // The lead byte's high bits give the length; `least` is the smallest code point that needs
        // that many bytes. A stray continuation byte matches no case.
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            least = 0x10000;
        } else {
            return i;
        }
        if (i + length > size)
            return i;
        // The mask keeps the lead byte's payload, and each further byte adds six bits: E2 82 AC
        // gives 2, then 0x82, then 0x20AC.
        char32_t code = c & (0x7F >> length);
        for (qsizetype k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Well-formed bits can still be invalid: C0 AF is an overlong 0x2F, and ED A0 80 is the
        // surrogate D800.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return -1;
}

// Columns count characters, not bytes: a two-byte letter before the offset moves the column by
// one. An offset past the end gives the place at the end.
Place placeOf(const QByteArray &bytes, qsizetype offset)
{
    Place place;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes.at(i));
        if (c == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((c & 0xC0) != 0x80) { // not a continuation byte
            ++place.column;
        }
    }
    return place;
}

std::optional<NotText> notText(const QByteArray &bytes)
{
    // The files people most often pick by mistake, by their first bytes.
    struct Signature {
        std::string_view start;
        const char *what;
    };
    // "ELF" is a literal of its own because \x7F would otherwise take the E as another hex digit.
    static constexpr std::array<Signature, 9> signatures{{
        {"\x89PNG\r\n\x1A\n", "a PNG picture"},
        {"\xFF\xD8\xFF", "a JPEG picture"},
        {"GIF8", "a GIF picture"},
        {"%PDF-", "a PDF document"},
        {"PK\x03\x04", "a ZIP archive (a spreadsheet or document in its own format: save the "
                       "sheet as CSV)"},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "an Office document in its own format (save the "
                                             "sheet as CSV)"},
        {"\x1F\x8B", "a gzip archive"},
        {"\x7F"
         "ELF",
         "a program"},
        {"RIFF", "a sound, picture or video file"},
    }};
    const std::string_view start(bytes.constData(), std::size_t(bytes.size()));
    for (const Signature &signature : signatures)
        if (start.substr(0, signature.start.size()) == signature.start)
            return NotText{QString::fromLatin1(signature.what), std::nullopt};
    // Must come before the loop: UTF-16 holds a zero byte in every ASCII character, which would be
    // refused there.
    if (encodingOf(bytes) != Encoding::Utf8)
        return std::nullopt;
    // Text never holds a NUL or most other control characters; formats of
    // binary data hold many.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes.at(i));
        const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' &&
                             c != '\v' && c != 0x1A; // the end mark of old DOS text
        if (control)
            return NotText{
                QStringLiteral("byte 0x%1 is not text")
                    .arg(QString::number(c, 16).rightJustified(2, QLatin1Char('0')).toUpper()),
                placeOf(bytes, i)};
    }
    return std::nullopt;
}

} // namespace BankBytes
