#pragma once

#include "data/exam_date.h"
#include "data/question_identity.h"
#include "data/question_memory.h"
#include "data/quiz.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

// The questions the quiz file holds now: a question of the learning records that is not among
// them was removed or edited, and counts no more.
struct QuestionsOnFile {
    // By category id and quiz id, the text hashes of the quiz's questions (QuestionIdentity, as
    // numbers); of a repeated id, the first quiz, as a quiz is looked up to be played.
    QHash<qint64, QHash<qint64, QSet<quint64>>> hashes;
    // The quiz file could not be read: every question of the records counts as it is.
    bool unreadable = false;

    // Adds a quiz read from the file, in file order.
    void add(const Quiz &quiz);
    static QuestionsOnFile of(const QList<Quiz> &quizzes);
    static QuestionsOnFile unreadableFile();

    bool holds(const QuestionIdentity &question) const;
    // The questions of a quiz, or of all the quizzes of a category.
    int questionsOf(qint64 categoryId, qint64 quizId) const;
    int questionsOf(qint64 categoryId) const;
    // A text hash (16 hexadecimal digits) as the number kept.
    static quint64 hashValue(const QString &textHash);

    friend bool operator==(const QuestionsOnFile &, const QuestionsOnFile &) = default;
};

// How often a question was reviewed since a moment (by the answers of the rounds that ended
// since, and otherwise), and how often recalled then (rated other than Again).
struct QuestionReviews {
    QuestionIdentity question;
    int reviews = 0;
    int recalled = 0;

    friend bool operator==(const QuestionReviews &, const QuestionReviews &) = default;
};

// A question answered wrong, or not at all, in some round.
struct MissedQuestion {
    QuestionIdentity question;
    QString text;
    int misses = 0;

    friend bool operator==(const MissedQuestion &, const MissedQuestion &) = default;
};

// Where the learning stands for one quiz, or for all of them.
struct StudyFigures {
    int questions = 0; // of the quiz file, or those the records know where it was not read
    int dueToday = 0;  // due by the end of the day, local time
    int learned = 0;   // with a stability of learnedStability days or more
    int reviews = 0;   // over the last retentionDays days
    int recalled = 0;  // of those, rated other than Again

    // The share of the reviews recalled, in percent, rounded down; 0 without reviews.
    int retentionPercent() const;
    StudyFigures &operator+=(const StudyFigures &other);

    friend bool operator==(const StudyFigures &, const StudyFigures &) = default;
};

// How ready a category is for its exam, if nothing more were reviewed.
struct ExamReadiness {
    qint64 categoryId = 0;
    QDate date;
    int questions = 0; // of the category's quizzes
    // Those whose predicted recall at the start of the exam day is at least 90%; a question
    // never answered is not among them.
    int ready = 0;
    int daysLeft = 0; // from today up to the day before the exam, at least 1
    // Reviews a day that would give every other question one before the exam, spread over
    // the days left: the least that could get there.
    int perDayNeeded = 0;

    // The share of ready questions in percent, rounded down (100 only when every one is).
    int percent() const;

    friend bool operator==(const ExamReadiness &, const ExamReadiness &) = default;
};

// The figures of the progress screen's study sections, from the learning records and the
// questions the quiz file holds.
struct StudyReport {
    static constexpr double learnedStability = 21;
    static constexpr int retentionDays = 30;
    static constexpr int hardestCount = 10;

    // By (category id, quiz id), of every quiz whose questions the records know.
    QHash<std::pair<qint64, qint64>, StudyFigures> quizzes;
    StudyFigures overall;
    // The questions missed most often, at most hardestCount, the most missed first.
    QList<MissedQuestion> hardest;
    // Of each exam still to come, the nearest first.
    QList<ExamReadiness> exams;

    // The moment from which the reviews count.
    static qint64 retentionSince(qint64 nowMicros);

    friend bool operator==(const StudyReport &, const StudyReport &) = default;
};

// Makes a StudyReport at a moment from the records handed to it a row at a time, so that a
// large store is never held whole: every question's memory, the reviews per question since
// StudyReport::retentionSince, and the questions missed, the most missed first. Only the
// questions the quiz file holds count (`files`).
class StudyReportBuilder {
public:
    StudyReportBuilder(QuestionsOnFile files, const QList<ExamDate> &exams, qint64 nowMicros);

    void addMemory(const QuestionMemory &memory);
    void addReviews(const QuestionReviews &reviews);
    // False once the hardest questions are all found: the rest need not be read.
    bool addMissed(const MissedQuestion &missed);
    StudyReport finish();

private:
    struct Exam {
        ExamDate date;
        int questions = 0; // studied, for a quiz file that does not read
        int ready = 0;
    };

    QuestionsOnFile _files;
    QDate _today;
    qint64 _endOfToday = 0;
    QHash<qint64, Exam> _exams; // still to come, by category
    StudyReport _report;
};
