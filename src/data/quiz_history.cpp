/*
 * Reads and writes the date of a finished attempt, keeping the microseconds that QDateTime cannot
 * hold in an int beside it. readDate() first tries the fixed layout that writtenDate() produces
 * and turns to Qt's general parsing for other texts; both ways end in local wall-clock time. A
 * change to the written layout must therefore be made in parseWrittenForm() too.
 */
#include "data/quiz_history.h"

#include "data/json_format_error.h"
#include "data/json_writer.h"
#include "data/local_date_time.h"
#include "data/wall_clock.h"

#include <QTimeZone>

#include <chrono>
#include <cstdio>
#include <optional>
#include <tuple>

namespace {

[[noreturn]] void badDate(std::string_view text, const char *why)
{
    throw JsonFormatError("expected an ISO 8601 date and time, found \"" + std::string(text) +
                              "\" (" + why + ")",
                          "quizDate");
}

// The writer's own form, yyyy-MM-ddTHH:mm:ss.zzz with three optional digits of
// microseconds, read straight from its digits; nothing for any other text.
std::optional<std::pair<QDateTime, int>> parseWrittenForm(std::string_view text)
{
    // Here d stands for a digit and any other character for itself; a text of 23 characters is
    // held against the first 23 only.
    static constexpr std::string_view pattern = "dddd-dd-ddTdd:dd:dd.dddddd";
    // 23 characters end at the milliseconds, 26 add the microseconds; this check also keeps the
    // index into pattern in range.
    if (text.size() != 23 && text.size() != 26)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i])
            return std::nullopt;
    }
    const auto number = [text](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    const int msec = number(20, 3);
    // A text such as 2024-13-01T10:00:00.000 fits the pattern but not the calendar; it goes on to
    // the general path in readDate(), which throws with the reason.
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, msec))
        return std::nullopt;
    return std::pair{
        LocalDateTime::fromWallClock(QDate(year, month, day), QTime(hour, minute, second, msec)),
        text.size() == 26 ? number(23, 3) : 0};
}

} // namespace

// "yyyy-MM-ddTHH:mm:ss[.fraction][zone]". Qt parses the date, the clock time and
// any zone; the fraction is read here because Qt rounds it to milliseconds and
// the microseconds are wanted too.
std::pair<QDateTime, int> QuizHistory::readDate(std::string_view text)
{
    if (auto written = parseWrittenForm(text))
        return *written;
    const auto t = text.find('T');
    if (t == std::string_view::npos)
        badDate(text, "no T between date and time");
    const QString datePart = QString::fromLatin1(text.data(), qsizetype(t));
    const QDate date = QDate::fromString(datePart, Qt::ISODate);
    if (!date.isValid() || datePart.size() != 10)
        badDate(text, "not a valid date");

    std::string_view rest = text.substr(t + 1);
    // Searched after the T only, so that the hyphens of the date are not taken for the sign of an
    // offset.
    const auto zoneAt = rest.find_first_of("Z+-");
    const std::string_view zone =
        zoneAt == std::string_view::npos ? std::string_view{} : rest.substr(zoneAt);
    std::string_view clock = rest.substr(0, zoneAt);

    int msecs = 0;
    int micros = 0;
    if (const auto point = clock.find_first_of(".,"); point != std::string_view::npos) {
        const std::string_view digits = clock.substr(point + 1);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            badDate(text, "not a valid fraction of a second");
        // Milliseconds and microseconds; finer digits are beyond the clock's resolution.
        for (std::size_t i = 0; i < 6; ++i) {
            // Missing digits count as 0: .5 gives 500 and 0, while .1234567 gives 123 and 456 and
            // drops the 7.
            const int digit = i < digits.size() ? digits[i] - '0' : 0;
            if (i < 3)
                msecs = msecs * 10 + digit;
            else
                micros = micros * 10 + digit;
        }
        clock = clock.substr(0, point);
    }
    const QTime whole =
        QTime::fromString(QString::fromLatin1(clock.data(), qsizetype(clock.size())), Qt::ISODate);
    if (!whole.isValid())
        badDate(text, "not a valid time of day");
    const QTime time(whole.hour(), whole.minute(), whole.second(), msecs);

    if (zone.empty()) {
        // No zone designator: local wall-clock time, as the writer produces.
        return {LocalDateTime::fromWallClock(date, time), micros};
    }
    // The fraction is put back as exactly three digits, so Qt has nothing to round.
    const QString withZone = datePart + QLatin1Char('T') + time.toString(Qt::ISODateWithMs) +
                             QString::fromLatin1(zone.data(), qsizetype(zone.size()));
    const QDateTime moment = QDateTime::fromString(withZone, Qt::ISODateWithMs);
    if (!moment.isValid())
        badDate(text, "not a valid zone designator");
    // The change of zone can move the date as well: 23:30Z is 01:30 on the next day where local
    // time is two hours ahead. The microseconds stay as read.
    const QDateTime local = moment.toLocalTime();
    return {LocalDateTime::fromWallClock(local.date(), local.time()), micros};
}

QuizHistory::QuizHistory(qint64 quizId, QString quizTitle, qint64 categoryId, QString score,
                         QString timeTaken, QDateTime quizDate, QString status, int quizDateMicros)
    : quizId(quizId), categoryId(categoryId), quizTitle(std::move(quizTitle)),
      score(std::move(score)), timeTaken(std::move(timeTaken)), quizDate(std::move(quizDate)),
      quizDateMicros(quizDateMicros), status(std::move(status))
{}

void QuizHistory::takeDate(QuizHistory &entry, std::string_view text)
{
    // When readDate() throws, nothing is assigned and the entry keeps its old date.
    std::tie(entry.quizDate, entry.quizDateMicros) = readDate(text);
}

QString QuizHistory::writtenDate() const
{
    if (!quizDate.isValid())
        throw JsonFormatError("not a valid date and time", "quizDate");
    // Outside this range the value would not print as exactly three digits, and the text would no
    // longer match the form parseWrittenForm() expects.
    if (quizDateMicros < 0 || quizDateMicros > 999)
        throw JsonFormatError("microseconds " + std::to_string(quizDateMicros) + " outside 0..999",
                              "quizDateMicros");
    // The text carries no zone, and readDate() takes such a text as local time.
    const QDateTime local = quizDate.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    if (date.year() < 0 || date.year() > 9999)
        throw JsonFormatError("year " + std::to_string(date.year()) + " outside 0..9999",
                              "quizDate");
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", date.year(),
                               date.month(), date.day(), time.hour(), time.minute(), time.second(),
                               time.msec());
    // Padded with zeros: 7 is written as 007, so .123 becomes .123007. With 0 the text stays at 23
    // characters, which reads back as 0.
    if (quizDateMicros != 0)
        length +=
            std::snprintf(text + length, sizeof text - std::size_t(length), "%03d", quizDateMicros);
    return QString::fromLatin1(text, length);
}

boost::json::object QuizHistory::toJson() const
{
    return JsonWriter::object(*this);
}

std::pair<QDateTime, int> QuizHistory::now()
{
    // Read once and then split, so both parts belong to the same moment: 1700000000123456 gives
    // 1700000000123 milliseconds and 456 microseconds.
    const qint64 micros = WallClock::nowMicros();
    return {QDateTime::fromMSecsSinceEpoch(micros / 1000), int(micros % 1000)};
}
