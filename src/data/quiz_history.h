#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

#include <array>
#include <string_view>
#include <utility>

namespace JsonStream {
template <typename T> class Fields;
}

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

    static constexpr std::array<std::string_view, 7> jsonKeys{
        "quizId", "quizTitle", "categoryId", "score", "timeTaken", "quizDate", "status"};
    // Reads the record from the keys of one object (see JsonStream), asking for
    // them in the order of jsonKeys; throws JsonFormatError, also for a
    // "quizDate" that is not an ISO 8601 date and time (see readDate).
    static QuizHistory read(const JsonStream::Fields<QuizHistory> &fields);
    // The value of "quizDate" as quizDate and quizDateMicros: the writer's form,
    // or any ISO 8601 date and time (one with a zone is taken to local time).
    // Throws JsonFormatError at "quizDate".
    static std::pair<QDateTime, int> readDate(std::string_view text);
    // The keys in the order quizId, quizTitle, categoryId, score, timeTaken,
    // quizDate, status. "quizDate" is the local date and time without a zone,
    // yyyy-MM-ddTHH:mm:ss.zzz, followed by three more digits when
    // quizDateMicros is not 0. Throws JsonFormatError when quizDate is not
    // valid or its year lies outside 0..9999.
    boost::json::object toJson() const;
    // The value of "quizDate" as toJson() writes it; throws as toJson() does.
    QString writtenDate() const;

    // The current local date and time to the microsecond, for quizDate and
    // quizDateMicros.
    static std::pair<QDateTime, int> now();

    friend bool operator==(const QuizHistory &, const QuizHistory &) = default;
};
