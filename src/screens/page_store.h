#pragma once

#include "data/attempt_answers.h"
#include "data/category.h"
#include "data/exam_date.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/quiz_store.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The data operations the screens use, as the app's store offers them (QuizStore). A screen
// is handed one, so that a test can hand a store whose futures it completes itself.
class PageStore : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QObject::QObject;

    virtual QFuture<QList<Category>> loadCategoriesAsync() const = 0;
    virtual QFuture<QList<Quiz>> loadQuizListByCategoryAsync(qint64 categoryId) const = 0;
    virtual QFuture<Quiz> getQuizByIdAsync(qint64 quizId, qint64 categoryId) const = 0;
    virtual QFuture<Quiz> getRandomQuizAsync() const = 0;
    virtual QFuture<void> saveQuizHistory(const QuizHistory &history,
                                          const AttemptAnswers &answers) const = 0;
    virtual QFuture<QList<QuizHistory>> loadQuizHistoryAsync() const = 0;
    // What the history operations found unreadable and kept aside since last asked
    // (QuizStore::takeHistoryNotice); empty when nothing.
    virtual QString takeHistoryNotice() const { return {}; }
    virtual QFuture<std::optional<AttemptAnswers>>
    loadAttemptAnswersAsync(const QuizHistory &entry) const = 0;
    // The answers of a round the history does not keep (a practice round).
    virtual QFuture<void> saveRoundAnswers(const RoundAnswers &round) const = 0;
    // What the progress screen shows of the learning records: the categories they know, the
    // questions of the quiz file, and the records' figures with those questions.
    virtual QFuture<QList<qint64>> loadStudyCategoriesAsync() const = 0;
    virtual QFuture<QuestionsOnFile> loadQuestionsOnFileAsync() const = 0;
    virtual QFuture<StudyReport> loadStudyReportAsync(const QuestionsOnFile &files,
                                                      qint64 nowMicros) const = 0;
    // The date of the latest whole quiz the question was missed in (its history entry's).
    virtual QFuture<QString>
    loadLastMissedQuizDateAsync(const QuestionIdentity &question) const = 0;
    // The categories' exam days, and a change of one (none removes it).
    virtual QFuture<QList<ExamDate>> loadExamDatesAsync() const = 0;
    virtual QFuture<void> saveExamDate(qint64 categoryId, std::optional<QDate> date) const = 0;
    // The round of review at `nowMicros`, asking at most `size` questions (none: every one).
    virtual QFuture<ReviewRound> loadReviewRoundAsync(qint64 nowMicros,
                                                      std::optional<qint64> size) const = 0;
    // A review round's answers, one round per quiz its questions came from, kept together.
    virtual QFuture<void> saveReviewAnswers(const QList<RoundAnswers> &rounds) const = 0;
};

// The application's store: the assets and the settings store that QuizStore opens. One per
// QML engine; every page of the app is handed it.
class LiveStore final : public PageStore {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LiveStore(QObject *parent = nullptr);

    QFuture<QList<Category>> loadCategoriesAsync() const override;
    QFuture<QList<Quiz>> loadQuizListByCategoryAsync(qint64 categoryId) const override;
    QFuture<Quiz> getQuizByIdAsync(qint64 quizId, qint64 categoryId) const override;
    QFuture<Quiz> getRandomQuizAsync() const override;
    QFuture<void> saveQuizHistory(const QuizHistory &history,
                                  const AttemptAnswers &answers) const override;
    QFuture<QList<QuizHistory>> loadQuizHistoryAsync() const override;
    QString takeHistoryNotice() const override;
    QFuture<std::optional<AttemptAnswers>>
    loadAttemptAnswersAsync(const QuizHistory &entry) const override;
    QFuture<void> saveRoundAnswers(const RoundAnswers &round) const override;
    QFuture<QList<qint64>> loadStudyCategoriesAsync() const override;
    QFuture<QuestionsOnFile> loadQuestionsOnFileAsync() const override;
    QFuture<StudyReport> loadStudyReportAsync(const QuestionsOnFile &files,
                                              qint64 nowMicros) const override;
    QFuture<QString> loadLastMissedQuizDateAsync(const QuestionIdentity &question) const override;
    QFuture<QList<ExamDate>> loadExamDatesAsync() const override;
    QFuture<void> saveExamDate(qint64 categoryId, std::optional<QDate> date) const override;
    QFuture<ReviewRound> loadReviewRoundAsync(qint64 nowMicros,
                                              std::optional<qint64> size) const override;
    QFuture<void> saveReviewAnswers(const QList<RoundAnswers> &rounds) const override;

private:
    // Stateless: every call reads its asset or the stored history anew.
    QuizStore _store;
};
