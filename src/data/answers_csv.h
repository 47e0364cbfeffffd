#pragma once

#include "data/learning_records.h"

#include <QByteArray>

// Every stored answer as comma-separated values, written as HistoryCsv writes (RFC 4180, CRLF,
// UTF-8, a field quoted when it must be, one that starts like a formula kept as text). A
// header row, then one row per answer, rounds oldest first, answers in the order asked:
//   local_date_time  when the round ended, as its history entry keeps it, to the second
//   category_id, quiz_id, quiz_title
//   question         the question's text; empty for an answer kept before texts were noted
//                    whose question has changed since
//   options_chosen   the options chosen by their letters as the quiz shows them (A, B, ...),
//                    separated by spaces; empty when none was chosen
//   correct_options  the correct options the same way: every one of a multiple-answer
//                    question, the one counted of another
//   right            1 or 0
//   seconds          the time the question was shown, to a tenth of a second
//   round            quiz, practice or review
namespace AnswersCsv {

QByteArray header();
QByteArray row(const AnswerRow &row);

} // namespace AnswersCsv
