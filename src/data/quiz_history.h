#pragma once

#include "data/json_form.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

#include <string_view>
#include <utility>

// One finished attempt, as kept in the stored history.
struct QuizHistory {
    Q_GADGET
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
    // When the attempt ended. QDateTime holds milliseconds; the microseconds
    // within that millisecond (0..999) are kept beside it. Entries read back
    // from JSON carry the local UTC offset of that moment (Qt::OffsetFromUTC):
    // date() and time() are the local wall-clock fields and the value compares
    // equal to the Qt::LocalTime one it was written from.
    QDateTime quizDate;
    int quizDateMicros = 0;
    QString status;

    QuizHistory() = default;
    // The order of the JSON form, not the declared order.
    QuizHistory(qint64 quizId, QString quizTitle, qint64 categoryId, QString score,
                QString timeTaken, QDateTime quizDate, QString status, int quizDateMicros = 0);

    // The value of "quizDate" as quizDate and quizDateMicros: the writer's form,
    // or any ISO 8601 date and time (one with a zone is taken to local time).
    // Throws JsonFormatError at "quizDate".
    static std::pair<QDateTime, int> readDate(std::string_view text);
    // The value of "quizDate" as written: the local date and time without a zone,
    // yyyy-MM-ddTHH:mm:ss.zzz, followed by three more digits when quizDateMicros
    // is not 0. Throws JsonFormatError when quizDate is not valid or its year lies
    // outside 0..9999.
    QString writtenDate() const;
    static void takeDate(QuizHistory &entry, std::string_view text);
    static QString dateOf(const QuizHistory &entry) { return entry.writtenDate(); }

    static constexpr auto jsonForm = JsonForm::record(
        JsonForm::key("quizId", &QuizHistory::quizId),
        JsonForm::key("quizTitle", &QuizHistory::quizTitle),
        JsonForm::key("categoryId", &QuizHistory::categoryId),
        JsonForm::key("score", &QuizHistory::score),
        JsonForm::key("timeTaken", &QuizHistory::timeTaken),
        JsonForm::converted("quizDate", &QuizHistory::takeDate, &QuizHistory::dateOf),
        JsonForm::key("status", &QuizHistory::status));
    // Throws as writtenDate() does.
    boost::json::object toJson() const;

    // The current local date and time to the microsecond, for quizDate and
    // quizDateMicros.
    static std::pair<QDateTime, int> now();

    friend bool operator==(const QuizHistory &, const QuizHistory &) = default;
};
