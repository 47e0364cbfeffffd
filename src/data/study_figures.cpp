#include "data/study_figures.h"

#include "data/due_questions.h"
#include "data/local_date_time.h"
#include "data/question_identity.h"

#include <QDateTime>

#include <algorithm>

namespace {

using QuizKey = std::pair<qint64, qint64>;

constexpr qint64 dayMicros = qint64(86400) * 1000 * 1000;

QDate localDayOf(qint64 micros)
{
    return QDateTime::fromMSecsSinceEpoch(micros / 1000).date();
}

// Whether the quiz file still holds the question; one of a category not read counts.
bool onFile(const QuestionIdentity &question, const QHash<qint64, QuizQuestions> &files)
{
    const auto category = files.constFind(question.categoryId);
    if (category == files.cend() || category->unreadable)
        return true;
    const auto quiz = category->hashesByQuiz.constFind(question.quizId);
    return quiz != category->hashesByQuiz.cend() && quiz->contains(question.textHash);
}

int percentDown(qint64 part, qint64 whole)
{
    return whole > 0 ? int(part * 100 / whole) : 0;
}

} // namespace

QuizQuestions QuizQuestions::of(qint64 categoryId, const QList<Quiz> &quizzes)
{
    QuizQuestions questions;
    questions.categoryId = categoryId;
    for (const Quiz &quiz : quizzes) {
        if (questions.hashesByQuiz.contains(quiz.id))
            continue;
        QSet<QString> &hashes = questions.hashesByQuiz[quiz.id];
        for (const Question &question : quiz.questions)
            hashes.insert(QuestionIdentity::hashOf(question.text));
    }
    return questions;
}

QuizQuestions QuizQuestions::unreadableCategory(qint64 categoryId)
{
    QuizQuestions questions;
    questions.categoryId = categoryId;
    questions.unreadable = true;
    return questions;
}

int StudyFigures::retentionPercent() const
{
    return percentDown(recalled, reviews);
}

StudyFigures &StudyFigures::operator+=(const StudyFigures &other)
{
    questions += other.questions;
    dueToday += other.dueToday;
    learned += other.learned;
    reviews += other.reviews;
    recalled += other.recalled;
    return *this;
}

int ExamReadiness::percent() const
{
    return percentDown(ready, questions);
}

qint64 StudyReport::retentionSince(qint64 nowMicros)
{
    return nowMicros - retentionDays * dayMicros;
}

StudyReport StudyReport::of(const StudyRecords &records, const QHash<qint64, QuizQuestions> &files,
                            qint64 nowMicros)
{
    StudyReport report;
    const QDate today = localDayOf(nowMicros);
    const qint64 endOfToday =
        LocalDateTime::fromWallClock(today.addDays(1), QTime(0, 0)).toMSecsSinceEpoch() * 1000;

    QHash<QuestionIdentity, const QuestionMemory *> memories;
    memories.reserve(records.memories.size());
    for (const QuestionMemory &memory : records.memories) {
        if (!onFile(memory.question, files))
            continue;
        memories.insert(memory.question, &memory);
        StudyFigures &quiz =
            report.quizzes[QuizKey(memory.question.categoryId, memory.question.quizId)];
        quiz.questions += 1;
        quiz.dueToday += memory.dueMicros < endOfToday ? 1 : 0;
        quiz.learned += memory.stability >= learnedStability ? 1 : 0;
    }
    for (const QuestionReviews &reviewed : records.recentReviews) {
        if (!onFile(reviewed.question, files))
            continue;
        StudyFigures &quiz =
            report.quizzes[QuizKey(reviewed.question.categoryId, reviewed.question.quizId)];
        quiz.reviews += reviewed.reviews;
        quiz.recalled += reviewed.recalled;
    }
    // A quiz the file holds counts all its questions, answered or not.
    for (auto quiz = report.quizzes.begin(); quiz != report.quizzes.end(); ++quiz) {
        const auto category = files.constFind(quiz.key().first);
        if (category == files.cend() || category->unreadable)
            continue;
        quiz->questions = int(category->hashesByQuiz.value(quiz.key().second).size());
    }
    for (const StudyFigures &quiz : std::as_const(report.quizzes))
        report.overall += quiz;

    for (const MissedQuestion &missed : records.missed) {
        if (report.hardest.size() == hardestCount)
            break;
        if (onFile(missed.question, files))
            report.hardest.append(missed);
    }

    for (const ExamDate &exam : records.examDates) {
        const auto category = files.constFind(exam.categoryId);
        if (!exam.aheadOn(today) || category == files.cend())
            continue;
        ExamReadiness readiness;
        readiness.categoryId = exam.categoryId;
        readiness.date = exam.date;
        if (category->unreadable) {
            for (const QuestionMemory *memory : std::as_const(memories)) {
                if (memory->question.categoryId != exam.categoryId)
                    continue;
                ++readiness.questions;
                readiness.ready += DueQuestions::readyFor(*memory, exam) ? 1 : 0;
            }
        } else {
            for (auto quiz = category->hashesByQuiz.cbegin(); quiz != category->hashesByQuiz.cend();
                 ++quiz) {
                for (const QString &hash : quiz.value()) {
                    ++readiness.questions;
                    const QuestionMemory *memory =
                        memories.value({exam.categoryId, quiz.key(), hash}, nullptr);
                    readiness.ready += memory && DueQuestions::readyFor(*memory, exam) ? 1 : 0;
                }
            }
        }
        readiness.daysLeft = std::max<int>(1, int(today.daysTo(exam.date)));
        const int notReady = readiness.questions - readiness.ready;
        readiness.perDayNeeded = (notReady + readiness.daysLeft - 1) / readiness.daysLeft;
        report.exams.append(readiness);
    }
    std::stable_sort(
        report.exams.begin(), report.exams.end(),
        [](const ExamReadiness &a, const ExamReadiness &b) { return a.date < b.date; });
    return report;
}
