/*
 * Stores one JSON record per line in a text file and finds it again by its leading bytes. keep()
 * reads the whole file, lets recordLine() build the new line and withRecord() splice it in, then
 * replaces the file. find() searches the raw text for the same leading bytes and parses the one
 * line it settles on, checking it against the key fields that keyOf() also gave the writer.
 * Nothing is held between calls, and no lock is taken here.
 */
#include "data/answers_file.h"

#include "data/json_format_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <stdexcept>
#include <string>

namespace {

// Matches the written bytes because keyOf() inserts "entry" first, Boost.JSON objects keep
// insertion order and serialize() adds no spaces. A key put before it would make records
// unfindable.
constexpr std::string_view linePrefix = "{\"entry\":";

// The entry position a record line starts with, or -1 when it does not start as a record.
qint64 indexOf(const char *line, qsizetype length)
{
    if (length <= qsizetype(linePrefix.size()) ||
        std::string_view(line, linePrefix.size()) != linePrefix)
        return -1;
    qint64 value = 0;
    auto at = qsizetype(linePrefix.size());
    const qsizetype start = at;
    // At most 18 digits are read, which fit a qint64. With a 19th the loop stops on a digit
    // instead of the comma, so the line counts as no record.
    while (at < length && line[at] >= '0' && line[at] <= '9' && at - start < 18)
        value = value * 10 + (line[at++] - '0');
    return at > start && at < length && line[at] == ',' ? value : -1;
}

// The key fields of a history entry, as its record repeats them.
boost::json::object keyOf(qint64 index, const QuizHistory &entry)
{
    boost::json::object key;
    key["entry"] = index;
    key["quizId"] = entry.quizId;
    key["categoryId"] = entry.categoryId;
    // Taken from the entry's own JSON, so that the date is compared in find() in the very form it
    // was written in.
    key["quizDate"] = entry.toJson().at("quizDate");
    return key;
}

QByteArray readWhole(const QString &path, bool *ok)
{
    QFile file(path);
    // A missing file is an empty one, not a failure: the first keep() starts from nothing and
    // find() reports no answers.
    if (!file.exists()) {
        *ok = true;
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *ok = false;
        return {};
    }
    *ok = true;
    return file.readAll();
}

} // namespace

QString AnswersFile::pathFor(const QString &settingsFile)
{
    const QFileInfo info(settingsFile);
    // Only the last suffix is replaced: "a.b.conf" gives "a.b.answers".
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".answers");
}

QByteArray AnswersFile::recordLine(qint64 index, const QuizHistory &entry,
                                   const AttemptAnswers &answers)
{
    boost::json::object record = keyOf(index, entry);
    record["answers"] = answers.toJson();
    const std::string text = boost::json::serialize(record);
    QByteArray line(text.data(), qsizetype(text.size()));
    line += '\n';
    return line;
}

QByteArray AnswersFile::withRecord(QByteArray current, qint64 index, const QByteArray &line)
{
    // Records are in entry order, so those at `index` or later are at the end.
    qsizetype end = current.size();
    while (end > 0) {
        // Searching from end - 2 steps over the line's own newline to the one before it. When end
        // is 1 that would be -1, which Qt takes as the last character, hence the guard.
        const qsizetype start = end >= 2 ? current.lastIndexOf('\n', end - 2) + 1 : 0;
        if (indexOf(current.constData() + start, end - start) < index)
            break;
        end = start;
    }
    current.truncate(end);
    // A last line without its newline would otherwise run into the new record, which find()
    // accepts only at the start of a line.
    if (!current.isEmpty() && !current.endsWith('\n'))
        current += '\n';
    current += line;
    return current;
}

bool AnswersFile::keep(const QString &path, qint64 index, const QuizHistory &entry,
                       const AttemptAnswers &answers, QString *error)
{
    bool ok = false;
    const QByteArray current = readWhole(path, &ok);
    if (!ok) {
        *error = QStringLiteral("%1 cannot be read").arg(path);
        return false;
    }
    const QByteArray text = withRecord(current, index, recordLine(index, entry, answers));
    QSaveFile file(path);
    // The steps run in order and stop at the first failure. The old file stands until commit()
    // succeeds, and an uncommitted QSaveFile discards what it wrote.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        *error = QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

std::optional<AttemptAnswers> AnswersFile::find(const QString &path, qint64 index,
                                                const QuizHistory &entry)
{
    bool ok = false;
    const QByteArray text = readWhole(path, &ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("%1 cannot be read").arg(path).toStdString());
    // The closing comma makes the position exact: a search for entry 1 does not stop at entry 12.
    const QByteArray prefix =
        QByteArray::fromStdString(std::string(linePrefix)) + QByteArray::number(index) + ',';
    // The last record of that position: an earlier one would be a left-over of a killed save
    // that a later save replaced, which never stays in the file, but reading the last is safe.
    qsizetype at = -1;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype found = text.indexOf(prefix, from);
        if (found < 0)
            break;
        // The same bytes in the middle of a line are not a record's start.
        if (found == 0 || text.at(found - 1) == '\n')
            at = found;
        from = found + prefix.size();
    }
    if (at < 0)
        return std::nullopt;
    qsizetype end = text.indexOf('\n', at);
    if (end < 0)
        end = text.size();
    const std::string source = path.toStdString();
    try {
        boost::json::error_code error;
        const boost::json::value record = boost::json::parse(
            std::string_view(text.constData() + at, std::size_t(end - at)), error);
        if (error)
            throw JsonFormatError("not valid JSON: " + error.message());
        const boost::json::object *object = record.if_object();
        if (!object)
            throw JsonFormatError("expected an object");
        const boost::json::object &fields = *object;
        // A key that is absent or differs means no answers rather than an error, since the record
        // may be well formed and simply not belong to this entry.
        for (const auto &[key, value] : keyOf(index, entry)) {
            const boost::json::value *stored = fields.if_contains(key);
            if (!stored || *stored != value)
                return std::nullopt; // another attempt's record
        }
        const boost::json::value *answers = fields.if_contains("answers");
        if (!answers)
            throw JsonFormatError("missing key", "answers");
        // The inner catch adds "answers" to the error's place; its throw then reaches the outer
        // catch, which adds the entry and the file.
        try {
            return AttemptAnswers::fromJson(*answers);
        } catch (const JsonFormatError &error) {
            throw error.within("answers");
        }
    } catch (const JsonFormatError &error) {
        throw error.within("entry " + std::to_string(index)).from(source);
    }
}
