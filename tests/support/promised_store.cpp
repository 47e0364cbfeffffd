/*
 * Lets a screen state run against answers that the test controls. A load files a started promise,
 * with the operation's name and arguments, in the list for its kind of result and returns the
 * unfinished future. The test later finishes or fails that entry, so it decides when and in what
 * order answers arrive. Saves note their data at the call; some complete there and then, the
 * others wait for the test.
 */
#include "support/promised_store.h"

#include "navigation/route_generator.h"

namespace support {

namespace {

// The list's shared pointer keeps the promise alive after the return: a QPromise destroyed
// unfinished cancels its future.
template <typename T>
QFuture<T> pending(QList<PromisedStore::Pending<T>> &list, const char *operation,
                   QVariantList arguments = {})
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    list.append({QString::fromLatin1(operation), std::move(arguments), promise});
    return promise->future();
}

} // namespace

QFuture<QList<Category>> PromisedStore::loadCategoriesAsync() const
{
    return pending(categoryLists, "loadCategoriesAsync");
}

QFuture<QList<Quiz>> PromisedStore::loadQuizListByCategoryAsync(qint64 categoryId) const
{
    return pending(quizLists, "loadQuizListByCategoryAsync", {categoryId});
}

QFuture<Quiz> PromisedStore::getQuizByIdAsync(qint64 quizId, qint64 categoryId) const
{
    return pending(quizzes, "getQuizByIdAsync", {quizId, categoryId});
}

QFuture<Quiz> PromisedStore::getRandomQuizAsync() const
{
    // Shares its list with getQuizByIdAsync; the entry's operation name and its empty arguments
    // tell the two apart.
    return pending(quizzes, "getRandomQuizAsync");
}

QFuture<void> PromisedStore::saveQuizHistory(const QuizHistory &history,
                                             const AttemptAnswers &answers) const
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // Noted before the outcome is known, so a save that the test fails later still has its entry
    // here.
    savedEntries.append(history);
    savedAnswers.append(answers);
    saves.append(promise);
    return promise->future();
}

QFuture<std::optional<AttemptAnswers>>
PromisedStore::loadAttemptAnswersAsync(const QuizHistory &entry) const
{
    return pending(answerLoads, "loadAttemptAnswersAsync", {QVariant::fromValue(entry)});
}

QFuture<void> PromisedStore::saveRoundAnswers(const RoundAnswers &round) const
{
    savedRounds.append(round);
    return QtFuture::makeReadyFuture();
}

QFuture<QList<qint64>> PromisedStore::loadStudyCategoriesAsync() const
{
    return pending(studyCategoryLoads, "loadStudyCategoriesAsync");
}

QFuture<QuestionsOnFile> PromisedStore::loadQuestionsOnFileAsync() const
{
    return pending(questionLoads, "loadQuestionsOnFileAsync");
}

QFuture<StudyReport> PromisedStore::loadStudyReportAsync(const QuestionsOnFile &files,
                                                         qint64 nowMicros) const
{
    studyReportFiles.append(files);
    return pending(studyReports, "loadStudyReportAsync", {nowMicros});
}

QFuture<QString> PromisedStore::loadLastMissedQuizDateAsync(const QuestionIdentity &question) const
{
    return pending(missedDateLoads, "loadLastMissedQuizDateAsync",
                   {question.categoryId, question.quizId, question.textHash});
}

QFuture<QList<ExamDate>> PromisedStore::loadExamDatesAsync() const
{
    return pending(examDateLoads, "loadExamDatesAsync");
}

QFuture<void> PromisedStore::saveExamDate(qint64 categoryId, std::optional<QDate> date) const
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    savedExamDates.append({categoryId, date});
    examDateSaves.append(promise);
    return promise->future();
}

QFuture<ReviewRound> PromisedStore::loadReviewRoundAsync(qint64 nowMicros,
                                                         std::optional<qint64> size) const
{
    // Two arguments either way: a size of 20 gives {nowMicros, 20}, no size gives {nowMicros, -1}.
    return pending(reviewLoads, "loadReviewRoundAsync", {nowMicros, size.value_or(-1)});
}

QFuture<void> PromisedStore::saveReviewAnswers(const QList<RoundAnswers> &rounds) const
{
    savedReviews.append(rounds);
    return QtFuture::makeReadyFuture();
}

QFuture<QList<QuizHistory>> PromisedStore::loadQuizHistoryAsync() const
{
    return pending(historyLoads, "loadQuizHistoryAsync");
}

void PromisedStore::finishSave(const std::shared_ptr<QPromise<void>> &save)
{
    save->finish();
}

WatchedNavigator::WatchedNavigator(int depth)
{
    // The spies are members, so they already listen when this body runs.
    navigator.setRouteFactory(&RouteGenerator::generateRoute);
    navigator.setDepth(depth);
}

QString WatchedNavigator::pageOf(const QSignalSpy &spy)
{
    if (spy.isEmpty())
        return {};
    // A spy entry is one signal's argument list, whose first argument is the Route; without a
    // request the name is empty.
    return spy.constLast().constFirst().value<Route>().page.fileName();
}

QVariant WatchedNavigator::argumentOf(const QSignalSpy &spy, const QString &property)
{
    if (spy.isEmpty())
        return {};
    // An invalid variant can mean that no request was made or that the route lacks the property;
    // check the spy's count to tell which.
    return spy.constLast().constFirst().value<Route>().properties.value(property);
}

void placeOnTop(PageState &state, Navigator &navigator, PageStore &store)
{
    // Navigator and store come before the shown and stack flags, so anything the state starts on
    // those changes finds both in place.
    state.setNavigator(&navigator);
    state.setStore(&store);
    state.setShown(true);
    state.setInStack(true);
}

} // namespace support
