#pragma once

// A store for screen states whose every operation returns a future that the test
// completes itself, and the navigator and placement a state needs without a window.

#include "navigation/navigator.h"
#include "screens/page_state.h"
#include "screens/page_store.h"

#include <QList>
#include <QPromise>
#include <QSignalSpy>
#include <QString>
#include <QVariant>

#include <exception>
#include <memory>
#include <optional>

namespace support {

class PromisedStore final : public PageStore {
public:
    // One pending operation: its name, its argument(s) and the promise behind its future.
    template <typename T> struct Pending {
        QString operation;
        QVariantList arguments;
        std::shared_ptr<QPromise<T>> promise;

        void finish(const T &value) const
        {
            promise->addResult(value);
            promise->finish();
        }
        void fail(std::exception_ptr error) const
        {
            promise->setException(error);
            promise->finish();
        }
    };

    QFuture<QList<Category>> loadCategoriesAsync() const override;
    QFuture<QList<Quiz>> loadQuizListByCategoryAsync(qint64 categoryId) const override;
    QFuture<Quiz> getQuizByIdAsync(qint64 quizId, qint64 categoryId) const override;
    QFuture<Quiz> getRandomQuizAsync() const override;
    // Noted in savedEntries, its answers in savedAnswers at the same position; completes when
    // the test finishes its promise in saves.
    QFuture<void> saveQuizHistory(const QuizHistory &history,
                                  const AttemptAnswers &answers) const override;
    QFuture<QList<QuizHistory>> loadQuizHistoryAsync() const override;
    QFuture<std::optional<AttemptAnswers>>
    loadAttemptAnswersAsync(const QuizHistory &entry) const override;
    // Noted in savedRounds; completes at once.
    QFuture<void> saveRoundAnswers(const RoundAnswers &round) const override;
    QFuture<QList<qint64>> loadStudyCategoriesAsync() const override;
    QFuture<QuestionsOnFile> loadQuestionsOnFileAsync() const override;
    // Its arguments in studyReportFiles, at the same position as in studyReports.
    QFuture<StudyReport> loadStudyReportAsync(const QuestionsOnFile &files,
                                              qint64 nowMicros) const override;
    QFuture<QString> loadLastMissedQuizDateAsync(const QuestionIdentity &question) const override;
    QFuture<QList<ExamDate>> loadExamDatesAsync() const override;
    // Noted in savedExamDates, completed by the test through examDateSaves.
    QFuture<void> saveExamDate(qint64 categoryId, std::optional<QDate> date) const override;
    // Noted in reviewLoads, with the time and the size (-1 for none) as arguments.
    QFuture<ReviewRound> loadReviewRoundAsync(qint64 nowMicros,
                                              std::optional<qint64> size) const override;
    // Noted in savedReviews; completes at once.
    QFuture<void> saveReviewAnswers(const QList<RoundAnswers> &rounds) const override;

    // What was asked for, in call order, per kind of result.
    mutable QList<Pending<QList<Category>>> categoryLists;
    mutable QList<Pending<QList<Quiz>>> quizLists;
    mutable QList<Pending<Quiz>> quizzes;
    mutable QList<QuizHistory> savedEntries;
    // The answers saved with each entry of savedEntries.
    mutable QList<AttemptAnswers> savedAnswers;
    mutable QList<std::shared_ptr<QPromise<void>>> saves;
    mutable QList<RoundAnswers> savedRounds;
    mutable QList<Pending<QList<QuizHistory>>> historyLoads;
    mutable QList<Pending<std::optional<AttemptAnswers>>> answerLoads;
    mutable QList<Pending<QList<ExamDate>>> examDateLoads;
    mutable QList<Pending<QList<qint64>>> studyCategoryLoads;
    mutable QList<Pending<QuestionsOnFile>> questionLoads;
    mutable QList<Pending<StudyReport>> studyReports;
    mutable QList<QuestionsOnFile> studyReportFiles;
    mutable QList<Pending<QString>> missedDateLoads;
    mutable QList<std::pair<qint64, std::optional<QDate>>> savedExamDates;
    mutable QList<std::shared_ptr<QPromise<void>>> examDateSaves;
    mutable QList<Pending<ReviewRound>> reviewLoads;
    mutable QList<QList<RoundAnswers>> savedReviews;

    static void finishSave(const std::shared_ptr<QPromise<void>> &save);
};

// A navigator with `depth` pages as a root view would report them, whose requests are
// watched and carried out on the depth alone.
class WatchedNavigator {
public:
    explicit WatchedNavigator(int depth = 2);

    Navigator navigator{nullptr};
    QSignalSpy pushes{&navigator, &Navigator::pushRequested};
    QSignalSpy replacements{&navigator, &Navigator::replaceRequested};
    QSignalSpy pops{&navigator, &Navigator::popRequested};

    // The page of the last request, as a route's file name ("QuizScreen.qml").
    static QString pageOf(const QSignalSpy &spy);
    // The argument of the last request, as a route's properties hold it.
    static QVariant argumentOf(const QSignalSpy &spy, const QString &property);
};

// Hands `state` the navigator and store and places it on top, as the page's view would.
void placeOnTop(PageState &state, Navigator &navigator, PageStore &store);

} // namespace support
