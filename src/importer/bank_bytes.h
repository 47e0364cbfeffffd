#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What the bytes of a bank file are, before any format reads them.
namespace BankBytes {

enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

// UTF-16 when the bytes open with its byte-order mark (as editors and
// spreadsheets save "Unicode text"), else UTF-8.
Encoding encodingOf(const QByteArray &bytes);

// The bytes as text in their encoding, byte-order marks left in.
QString decoded(const QByteArray &bytes, Encoding encoding, bool *hadErrors);

// The offset of the first byte that does not begin a valid UTF-8 sequence, or -1.
qsizetype firstBadUtf8(const QByteArray &bytes);

// Where a byte offset of UTF-8 text stands, both from 1; the column counts
// characters, the bad ones each as one.
struct Place {
    qsizetype line = 1;
    qsizetype column = 1;
};
Place placeOf(const QByteArray &bytes, qsizetype offset);

// Why the bytes are no text file at all: "a PNG picture", "a PDF document"...,
// or a byte that text never holds, with its place. Nothing for text.
struct NotText {
    QString what;
    std::optional<Place> place;
};
std::optional<NotText> notText(const QByteArray &bytes);

} // namespace BankBytes
