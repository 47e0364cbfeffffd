#pragma once

#include "importer/bank.h"

#include <QByteArray>
#include <QString>

// Reads a spreadsheet saved as CSV: RFC 4180 quoting (separators, quotes and
// line breaks inside quoted fields), UTF-8 with or without a byte-order mark,
// fields separated by commas or by semicolons (as the header row shows). The
// header names the columns: "Question", "Option 1" ... "Option N", "Correct"
// (an option's number or its exact text), and optionally "Time limit (sec)",
// "Picture" (a file beside the CSV), "Category" and "Quiz". A row that does not
// make a question is skipped with a warning. Throws BankReadError when the
// header lacks a required column or a quoted field never closes.
//
// `folder` is where pictures are looked up: a picture outside it, symbolic
// links followed, or larger than `maxPicture` bytes is dropped.
Bank readCsv(const QByteArray &text, const QString &fileName, const QString &folder,
             qint64 maxPicture);
