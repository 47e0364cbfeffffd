/*
 * Turns the answers of an attempt into compact JSON arrays and back, and works out what an answer
 * records about its question. Each answer is an array read by place, not by key, so toJson() and
 * questionFromJson() have to keep the same order and the same rule for optional values. Reading
 * checks the type of the values it takes and throws JsonFormatError with their place in brackets,
 * which fromJson() rethrows with the answer's index.
 */
#include "data/attempt_answers.h"

#include "data/json_format_error.h"

#include <QCryptographicHash>

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <array>
#include <string>
#include <utility>

namespace {

// Both directions use this table: nameOf() writes by it and questionFromJson() reads by it. Once a
// name is changed, stored answers that hold the old one fail to read.
constexpr std::array<std::pair<QuestionAnswer::End, std::string_view>, 3> endNames{{
    {QuestionAnswer::End::Answered, "answered"},
    {QuestionAnswer::End::TimedOut, "timeout"},
    {QuestionAnswer::End::Skipped, "skipped"},
}};

std::string_view nameOf(QuestionAnswer::End end)
{
    for (const auto &[value, name] : endNames) {
        if (value == end)
            return name;
    }
    return "answered";
}

qint64 integerAt(const boost::json::array &fields, std::size_t at)
{
    const boost::json::value &value = fields.at(at);
    // The parser keeps a number with a fraction or an exponent as a double, so 2.0 is refused
    // here, as is an integer beyond the signed 64-bit range.
    if (!value.is_int64())
        throw JsonFormatError("expected an integer", "[" + std::to_string(at) + "]");
    return value.get_int64();
}

// The view points into the JSON value and holds only while that value lives; questionFromJson()
// copies it into a QString or compares it at once.
std::string_view stringAt(const boost::json::array &fields, std::size_t at)
{
    const boost::json::value &value = fields.at(at);
    if (!value.is_string())
        throw JsonFormatError("expected a string", "[" + std::to_string(at) + "]");
    const boost::json::string &text = value.get_string();
    return {text.data(), text.size()};
}

QList<qint64> positionsAt(const boost::json::array &fields, std::size_t at)
{
    const auto *list = fields.at(at).if_array();
    if (!list)
        throw JsonFormatError("expected an array of positions", "[" + std::to_string(at) + "]");
    QList<qint64> positions;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!list->at(i).is_int64())
            throw JsonFormatError("expected an integer",
                                  "[" + std::to_string(at) + "][" + std::to_string(i) + "]");
        positions.append(list->at(i).get_int64());
    }
    return positions;
}

boost::json::array positionsJson(const QList<qint64> &positions)
{
    boost::json::array list;
    for (qint64 position : positions)
        list.emplace_back(position);
    return list;
}

QuestionAnswer questionFromJson(const boost::json::value &json)
{
    const auto *fields = json.if_array();
    // Six values are the plain answer, seven add the text, eight add the two option lists and nine
    // add both. The lists come as a pair, so they never change whether the count is odd.
    if (!fields || fields->size() < 6 || fields->size() > 9)
        throw JsonFormatError("expected an array of 6 to 9 values");
    // The text, when noted, comes last: an odd count.
    const bool withText = fields->size() % 2 == 1;
    QuestionAnswer answer;
    answer.position = integerAt(*fields, 0);
    const std::string_view check = stringAt(*fields, 1);
    answer.check = QString::fromUtf8(check.data(), qsizetype(check.size()));
    answer.chosen = integerAt(*fields, 2);
    answer.correct = integerAt(*fields, 3);
    const std::string_view end = stringAt(*fields, 4);
    bool known = false;
    for (const auto &[value, name] : endNames) {
        if (name == end) {
            answer.end = value;
            known = true;
        }
    }
    if (!known)
        throw JsonFormatError(R"(expected "answered", "timeout" or "skipped")", "[4]");
    answer.milliseconds = integerAt(*fields, 5);
    if (fields->size() >= 8) {
        answer.multiple = true;
        answer.chosenOptions = positionsAt(*fields, 6);
        answer.correctOptions = positionsAt(*fields, 7);
    }
    if (withText) {
        const std::string_view text = stringAt(*fields, fields->size() - 1);
        answer.text = QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    return answer;
}

} // namespace

// Joins the text, the picture and the options into one string and keeps the first 16 hex digits
// (64 bits) of its SHA-256. Options enter in stored order with a 1 or 0 for right or wrong, so
// reordering them or moving the right mark changes the digest. A change to what is joined here
// makes stored digests stop matching their questions.
QString QuestionAnswer::checkOf(const Question &question)
{
    // Separated by a character no text holds, so that moved words change the digest.
    QByteArray text = question.text.toUtf8();
    text += '\x1f';
    text += question.picture.toUtf8();
    for (const Option &option : question.options) {
        text += '\x1f';
        text += option.text.toUtf8();
        text += '\x1e';
        text += option.isCorrect ? '1' : '0';
        // Only what a question without the newer keys lacks: its digest stays as it was.
        if (!option.imagePath.isEmpty()) {
            text += '\x1d';
            text += option.imagePath.toUtf8();
        }
    }
    // Added only when set, so that single-answer questions keep the digest they have without this
    // part. The escape ends before the "m", which is no hex digit.
    if (question.multipleAnswers)
        text += "\x1fmultiple";
    return QString::fromLatin1(
        QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(16));
}

qint64 QuestionAnswer::correctOf(const Question &question, qint64 chosen)
{
    // With options 1 and 3 right, choosing 3 records 3, while choosing 0 or nothing (-1) records
    // 1. A position outside the options falls through to the search.
    if (chosen >= 0 && chosen < question.options.size() && question.options.at(chosen).isCorrect)
        return chosen;
    for (qint64 position = 0; position < question.options.size(); ++position) {
        if (question.options.at(position).isCorrect)
            return position;
    }
    return -1;
}

QList<qint64> QuestionAnswer::correctOptionsOf(const Question &question)
{
    QList<qint64> positions;
    for (qint64 position = 0; position < question.options.size(); ++position) {
        if (question.options.at(position).isCorrect)
            positions.append(position);
    }
    return positions;
}

qsizetype AttemptAnswers::rightCount() const
{
    qsizetype count = 0;
    for (const QuestionAnswer &answer : questions)
        count += answer.right() ? 1 : 0;
    return count;
}

boost::json::array AttemptAnswers::toJson() const
{
    boost::json::array list;
    list.reserve(std::size_t(questions.size()));
    for (const QuestionAnswer &answer : questions) {
        // Kept in a variable so that the bytes outlive the string view made from them below.
        const QByteArray check = answer.check.toUtf8();
        const std::string_view end = nameOf(answer.end);
        const boost::json::string_view endName(end.data(), end.size());
        boost::json::array fields{
            answer.position, boost::json::string_view(check.constData(), std::size_t(check.size())),
            answer.chosen,   answer.correct,
            endName,         answer.milliseconds};
        if (answer.multiple) {
            fields.emplace_back(positionsJson(answer.chosenOptions));
            fields.emplace_back(positionsJson(answer.correctOptions));
        }
        // An empty text is left out rather than written as "", which keeps the count even, the
        // sign of no text when read back.
        if (!answer.text.isEmpty()) {
            const QByteArray text = answer.text.toUtf8();
            fields.emplace_back(
                boost::json::string_view(text.constData(), std::size_t(text.size())));
        }
        list.emplace_back(std::move(fields));
    }
    return list;
}

AttemptAnswers AttemptAnswers::fromJson(const boost::json::value &json)
{
    const auto *list = json.if_array();
    if (!list)
        throw JsonFormatError("expected an array of answers");
    AttemptAnswers answers;
    answers.questions.reserve(qsizetype(list->size()));
    for (std::size_t i = 0; i < list->size(); ++i) {
        try {
            answers.questions.append(questionFromJson(list->at(i)));
        } catch (const JsonFormatError &error) {
            throw error.within("[" + std::to_string(i) + "]");
        }
    }
    return answers;
}
