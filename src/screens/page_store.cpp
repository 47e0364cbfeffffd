/*
 * Passes the screens' data requests straight to one QuizStore member and hands back the futures it
 * returns. Nothing is cached, awaited or caught here, so results and failures reach the screen as
 * the store produced them. A screen sees only the PageStore interface, which keeps this class
 * replaceable by another store.
 */
#include "screens/page_store.h"

LiveStore::LiveStore(QObject *parent) : PageStore(parent)
{}

QFuture<QList<Category>> LiveStore::loadCategoriesAsync() const
{
    return _store.loadCategoriesAsync();
}

QFuture<QList<Quiz>> LiveStore::loadQuizListByCategoryAsync(qint64 categoryId) const
{
    return _store.loadQuizListByCategoryAsync(categoryId);
}

QFuture<Quiz> LiveStore::getQuizByIdAsync(qint64 quizId, qint64 categoryId) const
{
    return _store.getQuizByIdAsync(quizId, categoryId);
}

QFuture<Quiz> LiveStore::getRandomQuizAsync() const
{
    return _store.getRandomQuizAsync();
}

QFuture<QList<QuizHistory>> LiveStore::loadQuizHistoryAsync() const
{
    return _store.loadQuizHistoryAsync();
}

QString LiveStore::takeHistoryNotice() const
{
    // Called on the class, not on _store, so the notice does not belong to this object's store.
    // The base class has a default that returns an empty string: without this override the code
    // would still compile, and the notices would be lost.
    return QuizStore::takeHistoryNotice();
}

QFuture<void> LiveStore::saveQuizHistory(const QuizHistory &history,
                                         const AttemptAnswers &answers) const
{
    return _store.saveQuizHistory(history, answers);
}

QFuture<std::optional<AttemptAnswers>>
LiveStore::loadAttemptAnswersAsync(const QuizHistory &entry) const
{
    return _store.loadAttemptAnswersAsync(entry);
}

QFuture<void> LiveStore::saveRoundAnswers(const RoundAnswers &round) const
{
    return _store.saveRoundAnswers(round);
}

QFuture<QList<ExamDate>> LiveStore::loadExamDatesAsync() const
{
    return _store.loadExamDatesAsync();
}

QFuture<void> LiveStore::saveExamDate(qint64 categoryId, std::optional<QDate> date) const
{
    // An empty date travels on as it is, since it is the request to remove the exam day.
    return _store.saveExamDate(categoryId, date);
}

QFuture<QList<qint64>> LiveStore::loadStudyCategoriesAsync() const
{
    return _store.loadStudyCategoriesAsync();
}

QFuture<QuestionsOnFile> LiveStore::loadQuestionsOnFileAsync() const
{
    return _store.loadQuestionsOnFileAsync();
}

// Needs the result of loadQuestionsOnFileAsync(), so a caller has to finish that step first. The
// time is the caller's too; no clock is read here.
QFuture<StudyReport> LiveStore::loadStudyReportAsync(const QuestionsOnFile &files,
                                                     qint64 nowMicros) const
{
    return _store.loadStudyReportAsync(files, nowMicros);
}

QFuture<ReviewRound> LiveStore::loadReviewRoundAsync(qint64 nowMicros,
                                                     std::optional<qint64> size) const
{
    // An empty size means no limit and is not turned into a number on the way.
    return _store.loadReviewRoundAsync(nowMicros, size);
}

QFuture<void> LiveStore::saveReviewAnswers(const QList<RoundAnswers> &rounds) const
{
    return _store.saveReviewAnswers(rounds);
}

QFuture<QString> LiveStore::loadLastMissedQuizDateAsync(const QuestionIdentity &question) const
{
    return _store.loadLastMissedQuizDateAsync(question);
}
