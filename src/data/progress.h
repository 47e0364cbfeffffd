#pragma once

#include "data/quiz_history.h"

#include <QList>
#include <QObject>
#include <QString>

// One quiz played: its attempts in the order made.
struct QuizProgress {
    Q_GADGET
    Q_PROPERTY(qint64 quizId MEMBER quizId)
    Q_PROPERTY(qint64 categoryId MEMBER categoryId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int attempts MEMBER attempts)
    Q_PROPERTY(double bestPercent MEMBER bestPercent)
    Q_PROPERTY(double lastPercent MEMBER lastPercent)
    Q_PROPERTY(QList<double> percents MEMBER percents)
    Q_PROPERTY(QDateTime firstDate MEMBER firstDate)
    Q_PROPERTY(QDateTime lastDate MEMBER lastDate)

public:
    qint64 quizId = 0;
    qint64 categoryId = 0;
    QString title;    // as the latest attempt names it, cut as the screens show texts
    int attempts = 0; // those whose score reads
    double bestPercent = 0;
    double lastPercent = 0;
    QList<double> percents; // each attempt's score in percent, oldest first
    QDateTime firstDate;
    QDateTime lastDate;

    friend bool operator==(const QuizProgress &, const QuizProgress &) = default;
};

// One category's totals over all its attempts.
struct CategoryProgress {
    Q_GADGET
    Q_PROPERTY(qint64 categoryId MEMBER categoryId)
    Q_PROPERTY(int attempts MEMBER attempts)
    Q_PROPERTY(int quizzes MEMBER quizzes)
    Q_PROPERTY(qint64 correct MEMBER correct)
    Q_PROPERTY(qint64 questions MEMBER questions)
    Q_PROPERTY(qint64 seconds MEMBER seconds)

public:
    qint64 categoryId = 0;
    int attempts = 0;
    int quizzes = 0; // different quizzes played
    qint64 correct = 0;
    qint64 questions = 0;
    qint64 seconds = 0; // time taken, summed
    double percent() const;

    friend bool operator==(const CategoryProgress &, const CategoryProgress &) = default;
};

struct ProgressFigures {
    // Quizzes by their latest attempt, most recent first; categories by id.
    QList<QuizProgress> quizzes;
    QList<CategoryProgress> categories;
    // Entries whose score is not in the form the app writes, left out of every figure.
    int unreadable = 0;

    // From the history in stored order, oldest first.
    static ProgressFigures of(const QList<QuizHistory> &oldestFirst);
};
