#pragma once

#include "importer/bank.h"
#include "importer/csv_header.h"

#include <QString>

#include <optional>

// One bank file on disk: its format, told or guessed, and its reading.
namespace BankFile {

enum class Format { Gift, Aiken, MoodleXml, Csv };

// "gift", "aiken", "moodle-xml", "csv"; nothing for any other name.
std::optional<Format> formatNamed(const QString &name);

// The format of a file from its extension (.gift, .aiken, .xml, .csv), or for
// any other (.txt) from its first bytes: XML, an "ANSWER:" line (Aiken), an
// opening brace (GIFT), a header row of the CSV table. Nothing when none tells.
std::optional<Format> guessFormat(const QString &fileName, const QByteArray &head);

// The largest file read, and the largest picture kept: the app's own bound.
constexpr qint64 maxFileSize = qint64{64} * 1024 * 1024;

// A bank file in memory with its format told: all that can fail before its
// questions are read.
struct Loaded {
    QString path;
    QString shownName; // names the file in warnings and errors
    Format format = Format::Gift;
    QByteArray bytes;
    CsvHeader::Mapping csvColumns; // a spreadsheet's columns as mapped by hand
};

// Reads the file; `format` when given, else guessed. Throws BankReadError when
// the file cannot be read, is too large, or its format cannot be told. Needs
// no application object.
Loaded load(const QString &path, std::optional<Format> format, const QString &shownName);

// Reads the questions of a loaded file, within `limits` (Bank::keep). Throws
// BankReadError when it is not well formed, BankReadCancelled when the reading
// is cancelled. Needs the QGuiApplication: Qt's HTML reader asks it for fonts;
// runs on any thread.
Bank read(const Loaded &file, const ReadLimits &limits = {});

// load() and read() in one.
Bank read(const QString &path, std::optional<Format> format, const QString &shownName);

} // namespace BankFile
