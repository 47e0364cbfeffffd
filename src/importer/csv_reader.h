#pragma once

#include "importer/bank.h"
#include "importer/csv_header.h"

#include <QByteArray>
#include <QString>

// Reads a spreadsheet saved as CSV: RFC 4180 quoting (separators, quotes and
// line breaks inside quoted fields), UTF-8 with or without a byte-order mark
// or UTF-16 with one, fields separated by commas, semicolons or tabs (as the
// header row shows). The header names the columns by the table of CsvHeader,
// or as `mapping` maps them: the question, the options (a column each, or one
// cell split by ';' or '|'), the key (the right options by number, letter or
// text; several make a multiple-answer question) or a column of the right
// option's own, and optionally an explanation, the time, a picture (a file
// beside the CSV), the category, the quiz and the type (mc, tf, multiple). A
// row that does not make a question is skipped with a warning. Throws
// BankReadError when the header lacks what questions need, or a quoted field
// never closes.
//
// `folder` is where pictures are looked up: a picture outside it, symbolic
// links followed, or larger than `maxPicture` bytes is dropped. Stops where
// `limits` say (Bank::keep).
Bank readCsv(const QByteArray &text, const QString &fileName, const QString &folder,
             qint64 maxPicture, const CsvHeader::Mapping &mapping = {},
             const ReadLimits &limits = {});
