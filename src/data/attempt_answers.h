#pragma once

#include "data/question.h"
#include "data/quiz_history.h"

#include <QList>
#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

// How one question of a finished attempt was answered.
struct QuestionAnswer {
    Q_GADGET
    Q_PROPERTY(qint64 position MEMBER position)
    Q_PROPERTY(QString check MEMBER check)
    Q_PROPERTY(qint64 chosen MEMBER chosen)
    Q_PROPERTY(qint64 correct MEMBER correct)
    Q_PROPERTY(End end MEMBER end)
    Q_PROPERTY(qint64 milliseconds MEMBER milliseconds)
    Q_PROPERTY(bool multiple MEMBER multiple)
    Q_PROPERTY(QList<qint64> chosenOptions MEMBER chosenOptions)
    Q_PROPERTY(QList<qint64> correctOptions MEMBER correctOptions)
    Q_PROPERTY(QString text MEMBER text)

public:
    // How the question was left: with an option chosen, by its time running out with none,
    // or by "Next" with none.
    enum class End { Answered, TimedOut, Skipped };
    Q_ENUM(End)

    qint64 position = -1; // in the quiz's questions as stored
    // checkOf() of the question when it was asked: a question changed since reads as such.
    QString check;
    qint64 chosen = -1; // the option chosen last, or -1
    // The option counted correct: the chosen one when it was correct, otherwise the first
    // correct one; -1 when the question had none.
    qint64 correct = -1;
    End end = End::Answered;
    qint64 milliseconds = 0; // from the question being shown to its end
    // A "select all that apply" question: the options ticked when it ended and its correct
    // options, both in stored order; `chosen` and `correct` then hold the first of each, or -1.
    bool multiple = false;
    QList<qint64> chosenOptions;
    QList<qint64> correctOptions;
    // The question's text when it was asked, which tells which question it is
    // (QuestionIdentity); empty in answers kept before it was noted.
    QString text;
    // The question's time limit as it was served; none without one (or in answers kept before
    // it was noted). How quickly a right answer came rates it for spaced review.
    std::optional<qint64> limitMilliseconds = std::nullopt;

    bool right() const
    {
        if (multiple)
            return !chosenOptions.isEmpty() && chosenOptions == correctOptions;
        return chosen >= 0 && chosen == correct;
    }
    // Missed: answered wrong or not answered; what a practice round asks again.
    bool missed() const { return !right(); }

    // A short digest of what the question asks and which options are right.
    static QString checkOf(const Question &question);
    // The correct option to record when `chosen` (or -1) was picked.
    static qint64 correctOf(const Question &question, qint64 chosen);
    // The positions of the question's correct options, in stored order.
    static QList<qint64> correctOptionsOf(const Question &question);

    friend bool operator==(const QuestionAnswer &, const QuestionAnswer &) = default;
};

// The answers of one finished attempt, in the order the questions were asked.
struct AttemptAnswers {
    Q_GADGET
    Q_PROPERTY(QList<QuestionAnswer> questions MEMBER questions)

public:
    QList<QuestionAnswer> questions;

    qsizetype rightCount() const;

    // [[position, "check", chosen, correct, "answered"|"timeout"|"skipped", milliseconds], ...];
    // a multiple-answer question adds [chosen options] and [correct options], and the
    // question's text, when noted, comes last.
    boost::json::array toJson() const;
    // Throws JsonFormatError.
    static AttemptAnswers fromJson(const boost::json::value &json);

    friend bool operator==(const AttemptAnswers &, const AttemptAnswers &) = default;
};

// One entry of the history as a screen names it: the entry and its position in the stored
// history, 0 the oldest.
struct AttemptRef {
    Q_GADGET
    Q_PROPERTY(QuizHistory entry MEMBER entry)
    Q_PROPERTY(qint64 storedIndex MEMBER storedIndex)

public:
    QuizHistory entry;
    qint64 storedIndex = -1;

    friend bool operator==(const AttemptRef &, const AttemptRef &) = default;
};
