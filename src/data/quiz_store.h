#pragma once

#include "data/attempt_answers.h"
#include "data/category.h"
#include "data/learning_records.h"
#include "data/quiz.h"
#include "data/quiz_history.h"
#include "data/review_round.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>

class QSettings;

// A lookup that matched nothing; the message says what was looked for.
class NotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The settings store is not open, or cannot be opened or used; the message
// names the settings file and what failed.
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A settings file that is there but does not parse; the message says what is
// wrong with it, and file() names it.
class SettingsFormatError : public PrefsError {
public:
    SettingsFormatError(const std::string &message, QString file)
        : PrefsError(message), _file(std::move(file))
    {}
    const QString &file() const { return _file; }

private:
    QString _file;
};

// The only access to data: the two JSON assets and the history of attempts.
//
// Every operation returns a future that completes later: reading and decoding
// run on worker threads, and a caller continues with future.then(context, ...)
// to come back to its own thread. Failures travel in the future as the
// exception thrown: AssetError, JsonFormatError, NotFoundError,
// std::out_of_range (random draw from no quizzes) or PrefsError. Nothing is
// cached: each call reads its asset or the stored history anew.
//
// The history is one JSON string under "QuizHistoryListKey" in the settings
// store (QSettings in the form of SettingsFile). History operations run one at
// a time, in the order they were called, on a worker thread of their own; each
// opens its own QSettings on the store's file there (QSettings objects on
// different threads may share a file), so the shared prefs() object is only
// ever touched on the thread that opened it.
class QuizStore {
public:
    static constexpr auto historyKey = "QuizHistoryListKey";
    static constexpr auto categoryFilePath = "assets/data/category.json";
    static constexpr auto quizFilePath = "assets/data/quiz.json";

    QuizStore();

    // Opens the user's settings file (SettingsFile::userFilePath(),
    // ".../Brainhop/Brainhop.conf" in the user's configuration folder), and no
    // other, on a worker thread and keeps it in prefs(), owned by the calling
    // thread. Fails with a PrefsError naming the file when it cannot be read,
    // and with a SettingsFormatError when it does not parse. A file that cannot
    // be written opens (prefsWritable() is then false) and every save fails.
    static QFuture<void> initPrefs();
    // The same with the store at `settingsFilePath` (tests and tools).
    static QFuture<void> initPrefs(const QString &settingsFilePath);
    // Whether the opened store's file can be written.
    static bool prefsWritable();
    // The opened store, or nullptr before initPrefs has completed.
    static QSettings *prefs();
    // Waits for pending history work and closes the store; on the thread that
    // called initPrefs.
    static void closePrefs();
    // Blocks until every history save queued so far has reached the file (or failed);
    // the application calls it on the way out so that no ended attempt is lost.
    static void waitForPendingSaves();
    // The same for at most `timeoutMs`; false when a save was still running then.
    static bool waitForPendingSaves(int timeoutMs);

    // The categories, in file order.
    QFuture<QList<Category>> loadCategoriesAsync() const;
    // The first category in file order with that id; NotFoundError when none.
    QFuture<Category> getCategoryAsync(qint64 categoryId) const;
    // The quizzes of that category, in file order; empty when none.
    QFuture<QList<Quiz>> loadQuizListByCategoryAsync(qint64 categoryId) const;
    // The first quiz of that category, in file order, with that id; NotFoundError when none.
    QFuture<Quiz> getQuizByIdAsync(qint64 quizId, qint64 categoryId) const;
    // One quiz of all categories, drawn uniformly; std::out_of_range when there is none.
    QFuture<Quiz> getRandomQuizAsync() const;

    // Adds the entry at the end of the stored history. Completes once the file
    // holds it (QSettings::sync); a failed write fails the save (PrefsError) and
    // leaves the stored value as it was. The read, append and write hold
    // SettingsFile::lockForUpdate, so saves of several processes each keep
    // their entry.
    //
    // A stored history that does not decode is never lost: its value is first
    // kept, byte for byte, in a file beside the settings file
    // ("<file>.unreadable-history-<date>-<time>.txt"), and the history goes on
    // with the entries that still read (or afresh when none can be told apart).
    // takeHistoryNotice() then says so. A value that cannot be kept aside fails
    // the save, and nothing is written.
    QFuture<void> saveQuizHistory(const QuizHistory &history) const;
    // The same, with the attempt's answers kept in the learning records (LearningRecords,
    // beside the settings file), written before the entry under the same lock and confirmed
    // after it: once the app has started again after any kill, an attempt is in both or in
    // neither. Answers that cannot be kept there wait in memory until the store closes, and
    // the entry is written all the same (RecordsSession says so once).
    QFuture<void> saveQuizHistory(const QuizHistory &history, const AttemptAnswers &answers) const;
    // The stored entries, newest first; empty when nothing was saved yet. A
    // stored history that does not decode is dealt with as a save would.
    QFuture<QList<QuizHistory>> loadQuizHistoryAsync() const;
    // What was found and done about unreadable stored history since the last
    // call ("2 stored attempts could not be read; kept in FILE"), one line
    // each; empty when nothing. Known once the history operation that found it
    // has completed.
    static QString takeHistoryNotice();
    // The answers kept for the history entry `entry`, found by its quiz, category and date;
    // none when they were not kept. Fails with a RecordsError when the records cannot be read.
    QFuture<std::optional<AttemptAnswers>> loadAttemptAnswersAsync(const QuizHistory &entry) const;
    // Keeps the answers of a round that the history does not keep (a practice round), in turn
    // with the history operations; they wait in memory when the records cannot be written.
    QFuture<void> saveRoundAnswers(const RoundAnswers &round) const;
    // Every stored answer, oldest round first, each handed to `visit` on the history worker.
    QFuture<void> forEachStoredAnswer(const std::function<void(const AnswerRow &)> &visit) const;

    // The spaced-review scheduler's memory of every question that has one.
    QFuture<QList<QuestionMemory>> loadQuestionMemoryAsync() const;
    // Keeps a review and the question's memory after it, in one transaction; fails with a
    // RecordsError when the records cannot be written.
    QFuture<void> saveReview(const QuestionReview &review) const;
    // The round of review at `nowMicros` over every quiz of the quiz file (ReviewRound::of),
    // asking at most `size` questions (none: every one brought). The memories are read on the
    // history worker, then the quiz file on another, keeping only the quizzes that hold a
    // question remembered; a quiz file that does not read fails it (JsonFormatError).
    QFuture<ReviewRound> loadReviewRoundAsync(qint64 nowMicros, std::optional<qint64> size) const;
    // Keeps the answers of a review round, one round per quiz its questions came from, in one
    // transaction and in turn with the history operations; they wait in memory when the
    // records cannot be written. Nothing goes into the history.
    QFuture<void> saveReviewAnswers(const QList<RoundAnswers> &rounds) const;

    // The categories the learning records know questions or exam days of; none without
    // records.
    QFuture<QList<qint64>> loadStudyCategoriesAsync() const;
    // The questions of every quiz of the quiz file, read once, a quiz at a time.
    QFuture<QuestionsOnFile> loadQuestionsOnFileAsync() const;
    // The progress screen's figures of the learning records at `nowMicros`
    // (LearningRecords::studyReport) with the questions of `files`; empty without records.
    QFuture<StudyReport> loadStudyReportAsync(const QuestionsOnFile &files, qint64 nowMicros) const;
    // LearningRecords::lastMissedInQuiz; empty when there are no records.
    QFuture<QString> loadLastMissedQuizDateAsync(const QuestionIdentity &question) const;

    // The categories' exam days, by category id; none when the records hold none.
    QFuture<QList<ExamDate>> loadExamDatesAsync() const;
    // Sets the exam day of a category in the learning records, or removes it with none; fails
    // with a RecordsError when the records cannot be written.
    QFuture<void> saveExamDate(qint64 categoryId, std::optional<QDate> date) const;

    // Stores `value` under `key`, which must not be the history's, in turn with the history
    // saves and under the same lock; completes once the file holds it. An invalid `value`
    // removes the key. A failed write fails
    // with a PrefsError and leaves the stored value as it was.
    static QFuture<void> saveSetting(const QString &key, const QVariant &value);

private:
    QFuture<void> save(const QuizHistory &history,
                       const std::optional<AttemptAnswers> &answers) const;

    QString _categoryFile;
    QString _quizFile;
};
