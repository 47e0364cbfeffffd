#pragma once

#include "data/attempt_answers.h"
#include "data/exam_date.h"
#include "data/question_identity.h"
#include "data/question_memory.h"
#include "data/quiz_history.h"
#include "data/study_figures.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

// The round answers were given in: a whole quiz (which the history keeps too), a practice
// round of its missed questions, or a review of questions due.
enum class AnswerRound { Quiz = 0, Practice = 1, Review = 2 };

// One round's answers and what they belong to. `entry` names the quiz (quizId, categoryId,
// quizTitle) and when the round ended (quizDate, quizDateMicros); for a whole quiz it is the
// round's history entry, which finds its answers again.
struct RoundAnswers {
    QuizHistory entry;
    AnswerRound round = AnswerRound::Quiz;
    AttemptAnswers answers;
};

// The learning records could not be read or written; what() names the file and the reason.
class RecordsError : public std::runtime_error {
public:
    enum class Kind {
        // Not a database, damaged, or not a file that can be opened or written (a folder, a
        // link, a read-only file): kept aside, a fresh one takes its place.
        Unusable,
        // Held by another program beyond the busy timeout, or the disk is full or failing:
        // the file itself is left alone.
        Unavailable,
    };
    RecordsError(Kind kind, const QString &message);
    Kind kind() const { return _kind; }

private:
    Kind _kind;
};

// One review of a question: when, how it was rated (1 again, 2 hard, 3 good, 4 easy), and its
// memory after it.
struct QuestionReview {
    qint64 reviewedMicros = 0;
    int rating = 0;
    QuestionMemory after;
};

// One stored answer with its round, as the export lists them.
struct AnswerRow {
    QString quizDate; // the round's date as its history entry writes it
    qint64 categoryId = 0;
    qint64 quizId = 0;
    QString quizTitle;
    AnswerRound round = AnswerRound::Quiz;
    QuestionAnswer answer; // with the question's text, empty when it is not known
};

// The learning records in SQLite, through Qt SQL's driver: every answer of every round, each
// question's memory for spaced review, and each review. One connection, used on the thread
// that opened it. The journal is a write-ahead log; a database another process writes is
// waited for (the busy timeout); each call that writes is one transaction.
//
// Tables: attempts (a round: its quiz, date, title, round, when it ended, and whether its
// history entry was still being written), questions (QuestionIdentity and the text), answers
// (of an attempt, in the order asked; an answer to a known question is also its review, with
// its rating), memory (one row per question), reviews (those made elsewhere than by an
// answer), and exam_dates (a category's exam day). The schema's version is
// PRAGMA user_version; an older one is brought up to date on opening.
class QSqlError;

class LearningRecords {
public:
    // "<folder>/Brainhop.db" beside "<folder>/Brainhop.conf".
    static QString pathFor(const QString &settingsFile);

    // Opens the database at `path`, making it when there is none. Refuses, as Unusable, a
    // symbolic link or anything else but a regular file at `path` or at its journals'
    // names, never opening through it. With `check`, runs SQLite's quick integrity check
    // first. Throws RecordsError.
    LearningRecords(const QString &path, bool check);
    ~LearningRecords();
    LearningRecords(const LearningRecords &) = delete;
    LearningRecords &operator=(const LearningRecords &) = delete;

    const QString &path() const { return _path; }

    // Moves the file at `path` and its journals aside, byte for byte, under a free name
    // beside it ("<path>.unusable-<date>-<time>", "-wal" and "-shm" after it); a link is
    // moved, never followed. The new name, or an empty one when nothing could be moved.
    static QString keepAside(const QString &path);

    // How long a write waits for another process's write to end (10 s unless set; tests).
    static void setBusyTimeoutMs(int ms);

    // Adds the round and its answers; its id. Each answer to a question whose text is known
    // reviews that question as the round ended (the entry's date), in the same transaction:
    // the answer keeps its rating (Fsrs::ratingOfAnswer), and the question's memory moves on
    // by the scheduler (FSRS-6 with its defaults). A `pending` round counts as not written
    // until confirm(): the history entry it goes with is being written.
    qint64 add(const RoundAnswers &round, bool pending);
    // Adds the rounds as add() does, all in one transaction: a review round's answers, one
    // round per quiz its questions came from.
    void addAll(const QList<RoundAnswers> &rounds);
    void confirm(qint64 attempt);
    // Removes the round with its answers and reviews; the memory of each question it reviewed
    // is made again from the reviews left, as if the round had never been.
    void remove(qint64 attempt);
    // Settles the rounds left pending by a process that ended before it confirmed them: each
    // is confirmed when `history` holds its entry and removed otherwise. `history` is asked
    // for only when one is pending.
    void settlePending(const std::function<QList<QuizHistory>()> &history);

    // Adds those of `rounds` that are not stored yet, all in one transaction.
    void addMissing(const QList<RoundAnswers> &rounds);

    // The answers of the whole quiz whose history entry is `entry`; none when none are kept.
    std::optional<AttemptAnswers> answersOf(const QuizHistory &entry);
    // Every answer of every written round, oldest round first, in the order asked.
    void forEachAnswer(const std::function<void(const AnswerRow &)> &visit);

    // Every question's memory.
    QList<QuestionMemory> memories();
    // The same, one at a time.
    void forEachMemory(const std::function<void(const QuestionMemory &)> &visit);
    // Stores a review made elsewhere and the question's memory after it, in one transaction.
    void addReview(const QuestionReview &review);

    // The categories of the questions the records know, and of the exam days.
    QList<qint64> studyCategories();
    // The progress screen's figures at `nowMicros` (StudyReportBuilder) from every memory, the
    // reviews of the last days, the questions missed in written rounds and the exam days,
    // read a row at a time; `files` holds the questions of the categories read.
    StudyReport studyReport(const QuestionsOnFile &files, qint64 nowMicros);
    // The date, as its history entry writes it, of the latest whole quiz the question was
    // missed in; empty when it was missed in practice or review rounds only, or never.
    QString lastMissedInQuiz(const QuestionIdentity &question);

    // The categories' exam days, by category id.
    QList<ExamDate> examDates();
    // Sets the exam day of the category, or removes it with none (or an invalid date).
    void setExamDate(qint64 categoryId, std::optional<QDate> date);

private:
    class Transaction;
    class MemoryWriter;

    void migrate();
    // The answers stored before answers reviewed their questions review them, oldest round
    // first, as answers without a time limit.
    void reviewStoredAnswers();
    // Removes the rounds, and makes the memories they moved again (see remove()).
    void drop(const QList<qint64> &attempts);
    [[noreturn]] void fail(const QString &what, const QSqlError &error) const;
    qint64 questionId(const QuestionIdentity &identity, const QString &text);
    qint64 insert(const RoundAnswers &round, bool pending);

    QString _path;
    QString _connection;
};
