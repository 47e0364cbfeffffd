#pragma once

#include <QString>

// `brainhop --export-history [--assets DIR] FILE`: the history of the built-in quizzes (or of
// DIR's) as CSV (HistoryCsv) in FILE, or on standard output for "-". Needs no window.
namespace HistoryExport {

// Reads the history kept in `settingsFile` and writes it; the exit status: 0 when written, 1
// when the history cannot be read or FILE cannot be written (the reason on standard error).
int run(const QString &settingsFile, const QString &target);

} // namespace HistoryExport
