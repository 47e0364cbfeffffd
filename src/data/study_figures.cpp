/*
 * Turns question memories, review counts and missed questions into figures per quiz, an overall
 * sum and the readiness for each exam ahead. QuestionsOnFile keeps the hashes of the questions in
 * the quizzes, and the builder drops what it does not hold. The add methods gather into one report
 * and the exam entries; finish() comes last, settles the question counts, then sums the quizzes
 * and sorts the exams.
 */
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

int percentDown(qint64 part, qint64 whole)
{
    // Rounds down, so 2 of 3 gives 66 and 199 of 200 gives 99, not 100. A whole of zero gives 0
    // instead of a division by zero.
    return whole > 0 ? int(part * 100 / whole) : 0;
}

} // namespace

void QuestionsOnFile::add(const Quiz &quiz)
{
    QHash<qint64, QSet<quint64>> &category = hashes[quiz.categoryId];
    // The first quiz of an id in its category counts, the same choice ReviewRound::of makes.
    if (category.contains(quiz.id))
        return;
    QSet<quint64> &questions = category[quiz.id];
    // Being a set, it counts two questions with the same text once.
    for (const Question &question : quiz.questions)
        questions.insert(hashValue(QuestionIdentity::hashOf(question.text)));
}

QuestionsOnFile QuestionsOnFile::of(const QList<Quiz> &quizzes)
{
    QuestionsOnFile files;
    for (const Quiz &quiz : quizzes)
        files.add(quiz);
    return files;
}

QuestionsOnFile QuestionsOnFile::unreadableFile()
{
    QuestionsOnFile files;
    files.unreadable = true;
    return files;
}

bool QuestionsOnFile::holds(const QuestionIdentity &question) const
{
    // Without a readable file nothing tells which questions are gone, so each one counts as held.
    if (unreadable)
        return true;
    const auto category = hashes.constFind(question.categoryId);
    if (category == hashes.cend())
        return false;
    const auto quiz = category->constFind(question.quizId);
    return quiz != category->cend() && quiz->contains(hashValue(question.textHash));
}

int QuestionsOnFile::questionsOf(qint64 categoryId, qint64 quizId) const
{
    return int(hashes.value(categoryId).value(quizId).size());
}

int QuestionsOnFile::questionsOf(qint64 categoryId) const
{
    int count = 0;
    for (const QSet<quint64> &quiz : hashes.value(categoryId))
        count += int(quiz.size());
    return count;
}

quint64 QuestionsOnFile::hashValue(const QString &textHash)
{
    // Expects at most 16 hexadecimal digits: toULongLong gives 0 for anything else, and such
    // hashes would all count as one question.
    return textHash.toULongLong(nullptr, 16);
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

// The end of today is built from tomorrow's date, not by adding 24 hours, because a day on which
// the clocks change is shorter or longer. It is computed from _today, which must therefore be
// declared before it.
StudyReportBuilder::StudyReportBuilder(QuestionsOnFile files, const QList<ExamDate> &exams,
                                       qint64 nowMicros)
    : _files(std::move(files)), _today(localDayOf(nowMicros)),
      _endOfToday(LocalDateTime::fromWallClock(_today.addDays(1), QTime(0, 0)).toMSecsSinceEpoch() *
                  1000)
{
    for (const ExamDate &exam : exams) {
        if (exam.aheadOn(_today))
            _exams.insert(exam.categoryId, {exam, 0, 0});
    }
}

void StudyReportBuilder::addMemory(const QuestionMemory &memory)
{
    if (!_files.holds(memory.question))
        return;
    StudyFigures &quiz =
        _report.quizzes[QuizKey(memory.question.categoryId, memory.question.quizId)];
    // This count lasts only when the file is unreadable; otherwise finish() replaces it.
    quiz.questions += 1;
    // Overdue questions count too, as does one due later today.
    quiz.dueToday += memory.dueMicros < _endOfToday ? 1 : 0;
    quiz.learned += memory.stability >= StudyReport::learnedStability ? 1 : 0;
    const auto exam = _exams.find(memory.question.categoryId);
    if (exam == _exams.end())
        return;
    exam->questions += 1;
    exam->ready += DueQuestions::readyFor(memory, exam->date) ? 1 : 0;
}

void StudyReportBuilder::addReviews(const QuestionReviews &reviews)
{
    if (!_files.holds(reviews.question))
        return;
    StudyFigures &quiz =
        _report.quizzes[QuizKey(reviews.question.categoryId, reviews.question.quizId)];
    quiz.reviews += reviews.reviews;
    quiz.recalled += reviews.recalled;
}

// Keeps questions in the order they come, so the caller must bring the hardest first. False means
// the list is full and no more are needed.
bool StudyReportBuilder::addMissed(const MissedQuestion &missed)
{
    if (_report.hardest.size() < StudyReport::hardestCount && _files.holds(missed.question))
        _report.hardest.append(missed);
    return _report.hardest.size() < StudyReport::hardestCount;
}

StudyReport StudyReportBuilder::finish()
{
    StudyReport report = std::move(_report);
    _report = {};
    // A quiz the file holds counts all its questions, answered or not.
    if (!_files.unreadable) {
        // Must run before the sum below, which adds up these counts. Only quizzes with a memory or
        // a review are in the report.
        for (auto quiz = report.quizzes.begin(); quiz != report.quizzes.end(); ++quiz)
            quiz->questions = _files.questionsOf(quiz.key().first, quiz.key().second);
    }
    for (const StudyFigures &quiz : std::as_const(report.quizzes))
        report.overall += quiz;
    for (const Exam &exam : std::as_const(_exams)) {
        ExamReadiness readiness;
        readiness.categoryId = exam.date.categoryId;
        readiness.date = exam.date.date;
        readiness.ready = exam.ready;
        // Unlike the overall sum, this takes in each quiz of the category on file, even one never
        // answered.
        readiness.questions =
            _files.unreadable ? exam.questions : _files.questionsOf(exam.date.categoryId);
        // An exam today is 0 days away; counting it as 1 keeps the division below from dividing by
        // zero.
        readiness.daysLeft = std::max<int>(1, int(_today.daysTo(exam.date.date)));
        const int notReady = readiness.questions - readiness.ready;
        // Rounds up: 10 questions not ready with 4 days left give (10 + 3) / 4 = 3 a day, and none
        // not ready gives 0.
        readiness.perDayNeeded = (notReady + readiness.daysLeft - 1) / readiness.daysLeft;
        report.exams.append(readiness);
    }
    std::sort(report.exams.begin(), report.exams.end(),
              [](const ExamReadiness &a, const ExamReadiness &b) {
                  return std::pair(a.date, a.categoryId) < std::pair(b.date, b.categoryId);
              });
    return report;
}
