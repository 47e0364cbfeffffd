#pragma once

#include "data/exam_date.h"
#include "data/learning_records.h"
#include "data/quiz.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

// The questions of one category's quizzes as the quiz file holds them now: a question of the
// learning records that is not among them was removed or edited, and counts no more.
struct QuizQuestions {
    qint64 categoryId = 0;
    // By quiz id, the text hashes of its questions (QuestionIdentity); of a repeated id, the
    // first quiz, as a quiz is looked up to be played.
    QHash<qint64, QSet<QString>> hashesByQuiz;
    // The category's quizzes could not be read: its records count as they are.
    bool unreadable = false;

    static QuizQuestions of(qint64 categoryId, const QList<Quiz> &quizzes);
    static QuizQuestions unreadableCategory(qint64 categoryId);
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
    // Of each exam still to come whose category's quizzes have been read (or could not be),
    // the nearest first.
    QList<ExamReadiness> exams;

    // `records` read with the reviews since retentionDays before `nowMicros`; `files` by
    // category id, of the categories read so far. A question of a category not read yet
    // counts as the records have it.
    static StudyReport of(const StudyRecords &records, const QHash<qint64, QuizQuestions> &files,
                          qint64 nowMicros);
    // The moment from which the reviews count.
    static qint64 retentionSince(qint64 nowMicros);
};
