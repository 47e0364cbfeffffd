#include "checker.h"

#include "data/asset_bundle.h"
#include "data/json_stream.h"
#include "data/json_util.h"
#include "data/shown_text.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace {

QString escapeControls(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control) {
            escaped += c;
            continue;
        }
        switch (c.unicode()) {
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        default:
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return escaped;
}

// Why a text may have failed to parse when the parser's own reason ("syntax
// error") says little: both cases below always fail, at the reported place.
QString encodingHint(const QByteArray &text)
{
    // One mark at the very start is skipped; any other is not JSON.
    const QByteArray mark("\xEF\xBB\xBF");
    if (text.indexOf(mark, text.startsWith(mark) ? mark.size() : 0) >= 0)
        return QStringLiteral(" (the text holds a byte-order mark after its start; save it as "
                              "UTF-8 without one)");
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = utf8(text);
    if (utf8.hasError())
        return QStringLiteral(" (the text is not valid UTF-8)");
    return {};
}

QString indexed(const char *name, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index);
}

// Whether a text shows nothing. Asked of every text of a bank, so it copies none.
bool blank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

const QString emptyText = QStringLiteral("empty text");

} // namespace

QString Checker::Place::operator()(const char *key) const
{
    QString path = indexed("", record);
    if (question >= 0)
        path += QLatin1Char('.') + indexed("questions", question);
    if (option >= 0)
        path += QLatin1Char('.') + indexed("options", option);
    return path + QLatin1Char('.') + QLatin1String(key);
}

QString Finding::line() const
{
    QString text = file + QLatin1String(": ");
    if (!path.isEmpty())
        text += path + QLatin1String(": ");
    if (kind == Kind::Warning)
        text += QLatin1String("warning: ");
    return escapeControls(text + message);
}

QByteArray Checker::readFile(const QString &fileName, qint64 limit)
{
    const auto fail = [&fileName](const QString &why) {
        throw CheckReadError(QStringLiteral("%1: %2").arg(fileName, why).toStdString());
    };
    if (QFileInfo(fileName).isDir())
        fail(QStringLiteral("cannot be read: it is a folder"));
    QFile file;
    if (const auto refused = openRegularFile(file, fileName))
        fail(refused->notRegular ? refused->reason
                                 : QStringLiteral("cannot be read: %1").arg(refused->reason));
    const QString tooLarge = QStringLiteral("larger than %1 MiB, the most this checker reads")
                                 .arg(limit / (qint64{1024} * 1024));
    if (!file.isSequential() && file.size() > limit)
        fail(tooLarge);

    // Read in chunks and stop as soon as the limit is passed: a file can grow
    // while it is read.
    QByteArray text;
    constexpr qint64 chunk = qint64{64} * 1024;
    // A file's whole size at once, rather than one copy for each time it grows.
    if (!file.isSequential())
        text.reserve(qsizetype(file.size() + chunk));
    while (true) {
        const qint64 want = std::min(chunk, limit + 1 - text.size());
        const qsizetype had = text.size();
        text.resize(had + want);
        const qint64 got = file.read(text.data() + had, want);
        if (got < 0)
            fail(QStringLiteral("cannot be read: %1").arg(file.errorString()));
        text.resize(had + got);
        if (text.size() > limit)
            fail(tooLarge);
        if (got == 0)
            return text;
    }
}

Checker::Checker(QString assetRootName) : _assetRootName(std::move(assetRootName))
{}

template <typename T>
std::optional<QList<T>> Checker::decode(const QString &file, const QByteArray &text)
{
    // The search for keys given twice is a pass over the text of its own: on a
    // second core it costs no time. It reads `text`, so it ends before this does.
    QFuture<std::vector<JsonStream::DuplicateKey>> duplicates = QtConcurrent::run([&text] {
        return JsonStream::duplicateKeys({text.constData(), std::size_t(text.size())});
    });
    const auto waitForDuplicates = qScopeGuard([&duplicates] { duplicates.waitForFinished(); });
    try {
        auto records = JsonUtil::decode<T>(text);
        warnDuplicateKeys(file, duplicates.result());
        return records;
    } catch (const JsonFormatError &error) {
        QString reason = QString::fromStdString(error.reason());
        if (error.path().empty())
            reason += encodingHint(text);
        _findings.append(
            {Finding::Kind::Error, file, QString::fromStdString(error.path()), reason});
        return std::nullopt;
    }
}

void Checker::readCategories(const QString &file, const QByteArray &text)
{
    _categoryFile = file;
    _categories = decode<Category>(file, text);
}

void Checker::readQuizzes(const QString &file, const QByteArray &text)
{
    _quizFile = file;
    _quizzes = decode<Quiz>(file, text);
}

void Checker::checkDataFileLocation(const QString &file, const QString &assetPath)
{
    const auto where = AssetBundle::locate(assetPath);
    const QFileInfo given(file);
    if (!where || QFileInfo(*where).absoluteFilePath() != given.absoluteFilePath() ||
        !given.exists() || AssetBundle::resolve(assetPath))
        return;
    _findings.append({Finding::Kind::Error, file, QString(),
                      QStringLiteral("reached through a link that leads out of %1; the app "
                                     "refuses it")
                          .arg(_assetRootName)});
}

bool Checker::hasErrors() const
{
    return std::any_of(_findings.begin(), _findings.end(),
                       [](const Finding &f) { return f.kind == Finding::Kind::Error; });
}

bool Checker::hasWarnings() const
{
    return std::any_of(_findings.begin(), _findings.end(),
                       [](const Finding &f) { return f.kind == Finding::Kind::Warning; });
}

void Checker::warn(const QString &file, const QString &path, const QString &message)
{
    _findings.append({Finding::Kind::Warning, file, path, message});
}

// A decoded object keeps the last of two equal keys and the app reads that one
// without a word; the author most likely meant something else.
void Checker::warnDuplicateKeys(const QString &file,
                                const std::vector<JsonStream::DuplicateKey> &duplicates)
{
    for (const JsonStream::DuplicateKey &duplicate : duplicates)
        warn(file, QString::fromStdString(duplicate.path),
             QStringLiteral("key \"%1\" appears more than once in this object; the app reads "
                            "only its last value")
                 .arg(QString::fromStdString(duplicate.key)));
}

void Checker::checkText(const QString &file, const Place &place, const char *key,
                        const QString &text)
{
    if (blank(text))
        warn(file, place(key), emptyText);
    else if (text.size() > ShownText::maxLength)
        warn(file, place(key),
             QStringLiteral("text of %1 characters, too long to show whole: the app shows the "
                            "first %2, then \u2026")
                 .arg(text.size())
                 .arg(ShownText::maxLength - 1));
}

// The same lookups the views make through AssetBundle::url, once for each
// distinct path: a bank names the same few pictures thousands of times, and each
// lookup follows every link on the way.
Checker::PictureVerdict Checker::lookUpPicture(const QString &picture)
{
    if (!AssetBundle::locate(picture))
        return {PictureLookup::Refused, {}};
    // A NUL names no file; asking the file system would only draw a warning from Qt.
    if (picture.contains(QChar(0)))
        return {PictureLookup::Missing, {}};
    // The app's own pictures stand in for those a quiz folder lacks.
    if (const QUrl url = AssetBundle::url(picture); !url.isEmpty()) {
        QString why = whyNotShown(url);
        if (why.isEmpty())
            return {PictureLookup::Found, {}};
        return {PictureLookup::Undecodable, why};
    }
    if (const auto file = AssetBundle::resolve(picture);
        file && QFileInfo(*file).size() > AssetBundle::maxFileSize)
        return {PictureLookup::TooLarge, {}};
    return {PictureLookup::Missing, {}};
}

QString Checker::whyNotShown(const QUrl &url)
{
    // The app's own pictures are known to read.
    if (!url.isLocalFile())
        return {};
    QFile file;
    if (const auto refused = openRegularFile(file, url.toLocalFile()))
        return QStringLiteral("cannot be read: %1").arg(refused->reason);
    QImageReader reader(&file);
    const QSize size = reader.size();
    if (!reader.read().isNull())
        return {};
    // The reader refuses to decode more than its allocation limit (4 bytes a pixel).
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > limit)
        return QStringLiteral("is %1 x %2 pixels, more than the image reader takes (%3 MiB "
                              "decoded)")
            .arg(size.width())
            .arg(size.height())
            .arg(QImageReader::allocationLimit());
    return QStringLiteral("cannot be decoded: %1").arg(reader.errorString());
}

void Checker::checkPicture(const QString &file, const Place &place, const char *key,
                           const QString &picture)
{
    if (picture.isEmpty()) {
        warn(file, place(key), QStringLiteral("empty picture path"));
        return;
    }
    auto known = _pictures.constFind(picture);
    if (known == _pictures.cend())
        known = _pictures.insert(picture, lookUpPicture(picture));
    switch (known->lookup) {
    case PictureLookup::Refused:
        warn(file, place(key),
             QStringLiteral("picture path \"%1\" leads out of the asset folder; the app refuses it")
                 .arg(picture));
        break;
    case PictureLookup::Missing:
        warn(file, place(key),
             QStringLiteral("picture \"%1\" names no file in %2").arg(picture, _assetRootName));
        break;
    case PictureLookup::TooLarge:
        warn(file, place(key),
             QStringLiteral("picture \"%1\" is larger than %2 MiB; the app does not show it")
                 .arg(picture)
                 .arg(AssetBundle::maxFileSize / (qint64{1024} * 1024)));
        break;
    case PictureLookup::Undecodable:
        warn(file, place(key),
             QStringLiteral("picture \"%1\" %2; the app shows nothing in its place")
                 .arg(picture, known->reason));
        break;
    case PictureLookup::Found:
        break;
    }
}

void Checker::checkContent()
{
    if (_categories)
        checkCategories();
    if (_quizzes)
        checkQuizzes();
}

void Checker::checkCategories()
{
    QHash<qint64, qsizetype> firstWithId;
    for (qsizetype i = 0; i < _categories->size(); ++i) {
        const Category &category = _categories->at(i);
        const Place at{i};
        const auto first = firstWithId.constFind(category.id);
        if (first == firstWithId.cend())
            firstWithId.insert(category.id, i);
        else
            warn(_categoryFile, at("id"),
                 QStringLiteral("category id %1 is already used by [%2], whose quizzes this "
                                "one shows too")
                     .arg(category.id)
                     .arg(*first));
        checkText(_categoryFile, at, "name", category.name);
        checkPicture(_categoryFile, at, "imagePath", category.imagePath);
    }
}

void Checker::checkQuizzes()
{
    // The history finds a quiz again by category and id, first match in file order.
    QHash<std::pair<qint64, qint64>, qsizetype> firstWithId;
    QSet<qint64> categoryIds;
    if (_categories)
        for (const Category &category : *_categories)
            categoryIds.insert(category.id);
    for (qsizetype i = 0; i < _quizzes->size(); ++i) {
        const Quiz &quiz = _quizzes->at(i);
        const Place at{i};
        const std::pair key{quiz.categoryId, quiz.id};
        const auto first = firstWithId.constFind(key);
        if (first == firstWithId.cend())
            firstWithId.insert(key, i);
        else
            warn(_quizFile, at("id"),
                 QStringLiteral("quiz id %1 is already used in category %2 by [%3]; this one "
                                "cannot be started again from the history")
                     .arg(quiz.id)
                     .arg(quiz.categoryId)
                     .arg(*first));
        checkText(_quizFile, at, "title", quiz.title);
        checkText(_quizFile, at, "description", quiz.description);
        checkPicture(_quizFile, at, "imagePath", quiz.imagePath);
        if (_categories && !categoryIds.contains(quiz.categoryId))
            warn(_quizFile, at("categoryId"),
                 QStringLiteral("no category with id %1 in %2")
                     .arg(quiz.categoryId)
                     .arg(_categoryFile));

        for (qsizetype j = 0; j < quiz.questions.size(); ++j) {
            const Question &question = quiz.questions.at(j);
            const Place q{i, j};
            checkText(_quizFile, q, "text", question.text);
            checkPicture(_quizFile, q, "test", question.picture);
            if (question.duration < minDuration)
                warn(_quizFile, q("duration"),
                     QStringLiteral("%1 is under %2 seconds, too short to answer in")
                         .arg(question.duration)
                         .arg(minDuration));
            else if (question.duration > maxDuration)
                warn(_quizFile, q("duration"),
                     QStringLiteral("%1 is over %2 seconds, longer than any question needs")
                         .arg(question.duration)
                         .arg(maxDuration));

            const auto correct = std::count_if(question.options.begin(), question.options.end(),
                                               [](const Option &o) { return o.isCorrect; });
            if (question.options.isEmpty())
                warn(_quizFile, q("options"),
                     QStringLiteral("no options, so the question cannot be answered"));
            else if (correct != 1)
                warn(_quizFile, q("options"),
                     QStringLiteral("%1 correct options; a question needs exactly one")
                         .arg(correct));
            for (qsizetype k = 0; k < question.options.size(); ++k)
                checkText(_quizFile, Place{i, j, k}, "text", question.options.at(k).text);
        }
    }
}
