#pragma once

#include <QString>

// `brainhop --export-answers [--assets DIR] FILE`: every answer kept in the learning records of
// the built-in quizzes (or of DIR's) as CSV (AnswersCsv) in FILE, or on standard output for
// "-", written as --export-history writes (HistoryExport::write). Needs no window.
namespace AnswersExport {

// The exit status: 0 when written, 1 when the records cannot be read or FILE cannot be
// written (the reason on standard error).
int run(const QString &settingsFile, const QString &target);

} // namespace AnswersExport
