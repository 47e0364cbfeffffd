/*
 * Recovers the answers of past attempts from a file of JSON lines and pairs them with the history.
 * read() hands the lines to recordOf() and collects the matches by history position. A line that
 * is not blank ends as a match, as a record of no known entry, which is dropped uncounted, or as a
 * JsonFormatError, which adds to the unreadable count.
 */
#include "data/answers_file.h"

#include "data/asset_bundle.h"
#include "data/json_format_error.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <stdexcept>

namespace {

// The attempt one line records, when it reads and names an entry of `history`.
std::optional<std::pair<qint64, AttemptAnswers>> recordOf(const QByteArray &line,
                                                          const QList<QuizHistory> &history)
{
    boost::json::error_code error;
    const boost::json::value record =
        boost::json::parse(std::string_view(line.constData(), std::size_t(line.size())), error);
    const boost::json::object *fields = error ? nullptr : record.if_object();
    if (!fields)
        throw JsonFormatError("not a JSON object");
    const boost::json::value *index = fields->if_contains("entry");
    if (!index || !index->is_int64())
        throw JsonFormatError("expected an integer", "entry");
    const qint64 at = index->get_int64();
    if (at < 0 || at >= history.size())
        return std::nullopt;
    const QuizHistory &entry = history.at(at);
    // The date is taken from toJson() so that it is compared in the form the history itself
    // writes.
    const boost::json::object key = [&] {
        boost::json::object made;
        made["quizId"] = entry.quizId;
        made["categoryId"] = entry.categoryId;
        made["quizDate"] = entry.toJson().at("quizDate");
        return made;
    }();
    for (const auto &[name, value] : key) {
        const boost::json::value *stored = fields->if_contains(name);
        if (!stored || *stored != value)
            return std::nullopt; // another attempt's record
    }
    // Looked for after the match, so another attempt's record without answers is dropped and not
    // counted as unreadable.
    const boost::json::value *answers = fields->if_contains("answers");
    if (!answers)
        throw JsonFormatError("missing key", "answers");
    return std::pair{at, AttemptAnswers::fromJson(*answers)};
}

} // namespace

QString AnswersFile::pathFor(const QString &settingsFile)
{
    const QFileInfo info(settingsFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".answers");
}

AnswersFile::Read AnswersFile::read(const QString &path, const QList<QuizHistory> &history)
{
    QFile file;
    // Asked before the open, which would follow the link and find a regular file at its end.
    if (QFileInfo(path).isSymLink())
        throw std::runtime_error(
            QStringLiteral("%1 is a symbolic link, not an answers file").arg(path).toStdString());
    if (const auto refused = openRegularFile(file, path))
        throw std::runtime_error(
            QStringLiteral("%1 cannot be read: %2").arg(path, refused->reason).toStdString());
    Read read;
    QHash<qint64, AttemptAnswers> found;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        try {
            if (auto record = recordOf(line, history))
                found.insert(record->first, record->second);
        } catch (const JsonFormatError &) {
            // A bad line costs that line alone; exceptions of other types leave read().
            ++read.unreadable;
        }
    }
    // A failed read can end the loop just as the file's end does; unasked, part of the file would
    // pass for the whole.
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(
            QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()).toStdString());
    // A QHash keeps no order, so the history is walked instead: lines for entries 4, 1 and 4 give
    // entry 1, then entry 4 with the third line's answers.
    for (qint64 at = 0; at < history.size(); ++at) {
        if (const auto answers = found.constFind(at); answers != found.cend())
            read.rounds.append({history.at(at), AnswerRound::Quiz, *answers});
    }
    return read;
}
