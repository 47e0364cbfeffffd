#pragma once

#include "data/exam_date.h"
#include "data/question.h"
#include "data/question_memory.h"
#include "data/quiz.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

// One question of a round of review, and the quiz it is asked from.
struct ReviewQuestion {
    Q_GADGET
    Q_PROPERTY(qint64 categoryId MEMBER categoryId)
    Q_PROPERTY(qint64 quizId MEMBER quizId)
    Q_PROPERTY(QString quizTitle MEMBER quizTitle)
    Q_PROPERTY(qint64 position MEMBER position)
    Q_PROPERTY(Question question MEMBER question)

public:
    qint64 categoryId = 0;
    qint64 quizId = 0;
    QString quizTitle;
    qint64 position = -1; // in the quiz's questions as stored
    Question question;

    friend bool operator==(const ReviewQuestion &, const ReviewQuestion &) = default;
};

// A round of spaced review over every quiz of the folder as it stands at one moment: the
// questions it asks, how many are waiting, and when the next ones come when none is.
struct ReviewRound {
    Q_GADGET
    Q_PROPERTY(QList<ReviewQuestion> questions MEMBER questions)
    Q_PROPERTY(qint64 dueCount MEMBER dueCount)

public:
    // What the round asks, in order: the questions a review brings (DueQuestions::select) that
    // a quiz of the folder still holds, at most the round's size of them. A question gone from
    // its quiz file, or whose text was edited, is not asked; its records stay.
    QList<ReviewQuestion> questions;
    // How many the review brings in all, the round's size aside.
    qint64 dueCount = 0;
    // Of the other questions the quiz files hold: when the first falls due, and how many fall
    // due on that day by the local calendar; none when there are no others.
    std::optional<qint64> nextDueMicros;
    qint64 nextDayCount = 0;

    // The questions as one quiz to play, in the round's order: each with its own time and
    // options, none shuffled in among the others.
    Quiz quiz() const;

    // The round at `nowMicros` from every question's memory, the exam dates, and the quizzes
    // that hold the questions remembered (the first of an id in its category, as the store
    // finds a quiz); with `size`, at most that many questions, without it every one.
    static ReviewRound of(const QList<QuestionMemory> &memories, const QList<ExamDate> &exams,
                          const QList<Quiz> &quizzes, qint64 nowMicros, std::optional<qint64> size);

    // The quizzes, by category and quiz id, whose questions `memories` remember: the ones of()
    // needs.
    static QSet<std::pair<qint64, qint64>> quizzesOf(const QList<QuestionMemory> &memories);

    friend bool operator==(const ReviewRound &, const ReviewRound &) = default;
};
