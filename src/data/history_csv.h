#pragma once

#include "data/quiz_history.h"

#include <QByteArray>
#include <QList>

// The history as comma-separated values (RFC 4180: CRLF line ends, fields quoted when they hold
// a comma, a quote or a line break, quotes doubled; UTF-8), for a spreadsheet or a gradebook.
// A header row, then one row per attempt in the order given:
//   local_date_time  the local date and time of the attempt's end as the history keeps it,
//                    ISO 8601 to the second without a UTC offset (2024-03-07T09:05:03): the
//                    history keeps no zone, so the column names the time as local rather than
//                    writing an offset of the zone the export happens to run in
//   category_id, quiz_id, quiz_title
//                    a title that starts with = + - @, a tab or a carriage return gets an
//                    apostrophe before it and quotes around it, so that a spreadsheet shows
//                    it as text rather than running it as a formula
//   correct_answers, questions   from the score, "3.0/5" → 3, 5
//   percent          correct answers over questions, 0 to 100, at most one decimal; 0 for a
//                    quiz without questions
//   seconds_taken    from the time taken, "00:01:23" → 83
// A score or a time that is not in the form the app writes leaves its fields empty.
namespace HistoryCsv {

QByteArray write(const QList<QuizHistory> &entries);

// One field as written: quoted when it holds a comma, a quote or a line break, and kept from
// being run as a formula.
QString field(const QString &text);

} // namespace HistoryCsv
