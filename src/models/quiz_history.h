#pragma once

#include <QDateTime>
#include <QString>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// One finished attempt, as kept in the stored history.
struct QuizHistory {
    Q_GADGET
    QML_VALUE_TYPE(quizHistory)
    Q_PROPERTY(qint64 quizId MEMBER quizId)
    Q_PROPERTY(qint64 categoryId MEMBER categoryId)
    Q_PROPERTY(QString quizTitle MEMBER quizTitle)
    Q_PROPERTY(QString score MEMBER score)
    Q_PROPERTY(QString timeTaken MEMBER timeTaken)
    Q_PROPERTY(QDateTime quizDate MEMBER quizDate)
    Q_PROPERTY(int quizDateMicros MEMBER quizDateMicros)
    Q_PROPERTY(QString status MEMBER status)

public:
    qint64 quizId = 0;
    qint64 categoryId = 0;
    QString quizTitle;
    QString score;     // "3.0/5"
    QString timeTaken; // "00:01:23"
    // When the attempt ended, local time. QDateTime holds milliseconds; the
    // microseconds within that millisecond (0..999) are kept beside it.
    QDateTime quizDate;
    int quizDateMicros = 0;
    QString status;

    friend bool operator==(const QuizHistory &, const QuizHistory &) = default;
};
