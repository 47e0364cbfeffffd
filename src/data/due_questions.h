#pragma once

#include "data/exam_date.h"
#include "data/question_memory.h"

#include <QList>
#include <QtGlobal>

// Which questions a round of spaced review brings, from their memory in the learning records.
namespace DueQuestions {

// The recall the review aims for on an exam day: a question of a category with an exam
// still to come is brought while its predicted recall on that day is under this.
inline constexpr double examRecall = 0.9;

// The predicted probability of recalling the question at `micros` (since 1970, UTC), by the
// spaced-review scheduler (FSRS-6 with its defaults): 0 for a question never reviewed.
double recallAt(const QuestionMemory &memory, qint64 micros);

// Whether the question would be recalled on the exam day as the review aims for.
bool readyFor(const QuestionMemory &memory, const ExamDate &exam);

// The questions of `memories` a review round brings at `nowMicros`: first each one due by
// then, the most overdue first; then, of each category whose exam in `examDates` is still to
// come (the exam day included, by the local calendar), every other question whose predicted
// recall at the start of the exam day is under examRecall, the least likely to be recalled
// first. A question never reviewed has no memory and is in neither.
QList<QuestionMemory> select(const QList<QuestionMemory> &memories, qint64 nowMicros,
                             const QList<ExamDate> &examDates);

} // namespace DueQuestions
