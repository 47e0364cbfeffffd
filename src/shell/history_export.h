#pragma once

#include <QString>

// `brainhop --export-history [--assets DIR] FILE`: the history of the built-in quizzes (or of
// DIR's) as CSV (HistoryCsv) in FILE, or on standard output for "-". Needs no window.
// A regular file, or none, is replaced whole (a new file beside it renamed over it);
// anything else that is there is written to as it is, never replaced: a FIFO, a pipe, a
// terminal, a device, and the process's own open files by name (/dev/stdout, /dev/fd/N).
namespace HistoryExport {

// Reads the history kept in `settingsFile` and writes it; the exit status: 0 when written, 1
// when the history cannot be read or FILE cannot be written (the reason on standard error,
// "no space left on the device" for a full disk).
int run(const QString &settingsFile, const QString &target);

// Writes `csv` to `target` as above ("-" for standard output); the exit status, and the
// reason on standard error naming `what` was written ("the history", "the answers").
int write(const QString &target, const QByteArray &csv, const QString &what);

} // namespace HistoryExport
