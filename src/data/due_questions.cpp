/*
 * Picks the questions for a review round by their due time and by the recall predicted for a
 * coming exam. select() gathers pointers into two lists, sorts each and joins them, with
 * recallAt() supplying the predictions from one shared scheduler. The inputs are only read, and
 * the result holds copies.
 */
#include "data/due_questions.h"

#include "data/fsrs.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <utility>

namespace DueQuestions {

namespace {

// Built on first use and shared from then on; C++ runs the construction once even when several
// threads arrive together.
const Fsrs::Scheduler &scheduler()
{
    static const Fsrs::Scheduler defaults;
    return defaults;
}

QDate localDayOf(qint64 micros)
{
    return QDateTime::fromMSecsSinceEpoch(micros / 1000).date();
}

} // namespace

double recallAt(const QuestionMemory &memory, qint64 micros)
{
    // A memory that does not read (a state out of range, no stability) is recalled by none.
    if (!(memory.stability > 0))
        return 0;
    return scheduler().retrievability(memory.card(), Fsrs::timeOf(micros));
}

bool readyFor(const QuestionMemory &memory, const ExamDate &exam)
{
    return recallAt(memory, exam.momentMicros()) >= examRecall;
}

QList<QuestionMemory> select(const QList<QuestionMemory> &memories, qint64 nowMicros,
                             const QList<ExamDate> &examDates)
{
    const QDate today = localDayOf(nowMicros);
    QHash<qint64, qint64> examMoments; // by category, of the exams still to come
    for (const ExamDate &exam : examDates) {
        // A later entry for the same category replaces an earlier one.
        if (exam.aheadOn(today))
            examMoments.insert(exam.categoryId, exam.momentMicros());
    }
    // These pointers lead into `memories`, which must stay unchanged until the copies are made at
    // the end.
    QList<const QuestionMemory *> due;
    QList<std::pair<double, const QuestionMemory *>> forExam;
    for (const QuestionMemory &memory : memories) {
        if (memory.dueMicros <= nowMicros) {
            due.append(&memory);
            // A due question is not tried for an exam as well, so no entry is selected twice.
            continue;
        }
        const auto moment = examMoments.constFind(memory.question.categoryId);
        if (moment == examMoments.cend())
            continue;
        const double recall = recallAt(memory, *moment);
        if (recall < examRecall)
            forExam.append({recall, &memory});
    }
    // The sort is stable, so equal due times keep the order of `memories`.
    std::stable_sort(due.begin(), due.end(), [](const QuestionMemory *a, const QuestionMemory *b) {
        return a->dueMicros < b->dueMicros;
    });
    std::stable_sort(forExam.begin(), forExam.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QuestionMemory> selected;
    selected.reserve(due.size() + forExam.size());
    for (const QuestionMemory *memory : std::as_const(due))
        selected.append(*memory);
    for (const auto &[recall, memory] : std::as_const(forExam))
        selected.append(*memory);
    return selected;
}

} // namespace DueQuestions
